#include "LoopbackFtpServer.h"

#include "LoopbackCertificate.h"

#include <QDir>

LoopbackFtpServer::LoopbackFtpServer(const QString& folder, bool tls) : m_folder(folder) {
    QDir().mkpath(folder);
    m_certPath = folder + QStringLiteral("/ftp-cert.pem");
    const QString keyPath = folder + QStringLiteral("/ftp-key.pem");
    if (tls && !MakeLoopbackCertificate(m_certPath, keyPath)) {
        return;
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                    {QStringLiteral(VS_FTP_STANDIN), folder, m_certPath, keyPath,
                     tls ? QStringLiteral("1") : QStringLiteral("0")});
    if (!m_process.waitForStarted(30000)) {
        return;
    }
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

QString LoopbackFtpServer::clubFolder() const {
    return m_folder + QStringLiteral("/club");
}
