/*
 * Starts a python FTP server as a child process and learns its port from the first line it prints.
 * The constructor blocks until that line is there or a wait fails, and a port left at 0 means the
 * server is not running. The logins are read from a text file in the served folder, and the
 * destructor kills the child.
 */
#include "LoopbackFtpServer.h"

#include "LoopbackCertificate.h"

#include <QDir>
#include <QFile>

LoopbackFtpServer::LoopbackFtpServer(const QString& folder, bool tls)
    : LoopbackFtpServer(folder, tls ? Tls::Required : Tls::None) {}

LoopbackFtpServer::LoopbackFtpServer(const QString& folder, Tls tls) : m_folder(folder) {
    QDir().mkpath(folder);
    m_certPath = folder + QStringLiteral("/ftp-cert.pem");
    const QString keyPath = folder + QStringLiteral("/ftp-key.pem");
    // Returning here leaves the port at 0. Without TLS no certificate is made, though its paths
    // are still passed on.
    if (tls != Tls::None && !MakeLoopbackCertificate(m_certPath, keyPath)) {
        return;
    }
    const QString mode = tls == Tls::Required  ? QStringLiteral("1")
                         : tls == Tls::Offered ? QStringLiteral("2")
                                               : QStringLiteral("0");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                    {QStringLiteral(VS_FTP_STANDIN), folder, m_certPath, keyPath, mode});
    if (!m_process.waitForStarted(30000)) {
        return;
    }
    // Output can arrive in pieces, so this waits for a whole line; it also ends when the child
    // exits or is silent for 30 seconds.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
    }
    m_port = quint16(m_process.readLine().trimmed().toUInt());
}

LoopbackFtpServer::~LoopbackFtpServer() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString LoopbackFtpServer::host() const {
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QStringList LoopbackFtpServer::logins() const {
    QFile file(m_folder + QStringLiteral("/logins.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString LoopbackFtpServer::clubFolder() const {
    return m_folder + QStringLiteral("/club");
}
