/*
 * Makes a certificate with the openssl command, then serves one connection at a time on a single
 * worker thread: handshake, read the request, record it, send the current reply, close. The
 * constructor returns only once the thread has a port or has failed to get one; in the latter
 * case, or without a certificate, the port stays 0. The reply and the recorded requests are shared
 * with the test under m_mutex, while the stop flag and port are atomics. The destructor raises the
 * flag and joins the thread.
 */
#include "LoopbackHttpsServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <vector>

namespace {
// Hands over the descriptor of each new connection, so that it can be encrypted.
class DescriptorServer : public QTcpServer {
public:
    // Filled and emptied on the server thread alone, so it needs no lock.
    std::vector<qintptr> pending;

protected:
    // The inherited version would wrap the descriptor in a plain QTcpSocket, leaving none for the
    // QSslSocket.
    void incomingConnection(qintptr descriptor) override { pending.push_back(descriptor); }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isComplete(const QByteArray& request)
{
    // A request is complete when the blank line has come and as many bytes follow it as
    // Content-Length states. With the blank line at 100 and a length of 5, that is 109 bytes.
    // Without the header, the blank line is enough.
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        return false;
    }
    qsizetype length = 0;
    for (const QByteArray& line : request.left(end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // 15 is the length of "content-length:"; trimming also removes the \r left over from
            // splitting at \n.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    return request.size() >= end + 4 + length;
}
}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(const QString& folder)
{
    m_certPath = folder + QStringLiteral("/loopback-cert.pem");
    const QString keyPath = folder + QStringLiteral("/loopback-key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), m_certPath,
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // Also true when openssl cannot be started at all. No thread is created then, and isRunning()
    // stays false.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        return;
    }
    // The thread uses this local by reference, which works because the constructor waits for the
    // release and the thread does not touch it afterwards.
    QSemaphore started;
    m_thread = std::thread([this, &started, cert = readAll(m_certPath), key = readAll(keyPath)] {
        DescriptorServer listener;
        // Port 0 lets the system pick a free one.
        if (listener.listen(QHostAddress::LocalHost, 0)) {
            m_port = listener.serverPort();
        }
        // Released even if listening failed, or the constructor would wait for ever.
        started.release();
        while (!m_stop && m_port != 0) {
            // The short wait is what lets an idle thread notice m_stop within about 50 ms.
            if (!listener.waitForNewConnection(50) || listener.pending.empty()) {
                continue;
            }
            const qintptr descriptor = listener.pending.front();
            listener.pending.erase(listener.pending.begin());
            QSslSocket socket;
            socket.setSocketDescriptor(descriptor);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(cert));
            config.setPrivateKey(QSslKey(key, QSsl::Ec));
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket.setSslConfiguration(config);
            socket.startServerEncryption();
            // A client that refuses the certificate ends here, and no request is recorded for it.
            if (!socket.waitForEncrypted(30000)) {
                continue;
            }
            QByteArray request;
            // A wait can end on TLS records that carry no data yet; only the deadline gives up.
            const QDeadlineTimer deadline(30000);
            while (!isComplete(request) && !deadline.hasExpired() &&
                   socket.state() == QAbstractSocket::ConnectedState) {
                socket.waitForReadyRead(100);
                request += socket.readAll();
            }
            QByteArray body;
            {
                // The request is recorded before the reply is written, so a client that has its
                // answer can rely on finding the request in requests(). The lock is not held
                // during network traffic.
                QMutexLocker lock(&m_mutex);
                m_requests << request;
                body = m_body;
            }
            socket.write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: "
                "close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // write() only fills a buffer, and this thread runs no event loop to empty it, so the
            // data has to be pushed out here.
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
            }
            socket.disconnectFromHost();
            if (socket.state() != QAbstractSocket::UnconnectedState) {
                socket.waitForDisconnected(1000);
            }
        }
    });
    started.acquire();
}

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    m_stop = true;
    // There is no thread to join when the certificate could not be made.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

QString LoopbackHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_port.load());
}

void LoopbackHttpsServer::answer(const QByteArray& body)
{
    QMutexLocker lock(&m_mutex);
    // Stays in force for all later requests until it is replaced.
    m_body = body;
}

QList<QByteArray> LoopbackHttpsServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}
