/*
 * Serves HTTPS on a thread of its own, one connection at a time: it encrypts the connection,
 * collects a whole request, picks the reply, records the raw bytes, waits out any delay or hold,
 * and answers. Requests, routes and the default body are shared with the test under one mutex,
 * while the port, the flags and the connection count are atomics. The constructor returns once the
 * listener has tried to take a port. The destructor raises the stop flag, which the accept, read
 * and delay loops poll, and joins the thread.
 */
#include "LoopbackHttpsServer.h"

#include "LoopbackCertificate.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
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
    std::vector<qintptr> pending;

protected:
    // The base method is not called, so Qt makes no plain socket for the connection and the
    // descriptor is free for a QSslSocket.
    void incomingConnection(qintptr descriptor) override { pending.push_back(descriptor); }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length of the first whole request in the bytes received; 0 while it is not all there.
qsizetype wholeRequestLength(const QByteArray& received) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0) {
        return 0;
    }
    qsizetype length = 0;
    for (const QByteArray& line : received.left(end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // 15 is the length of "content-length:"; trimming also drops the CR that splitting at
            // LF leaves behind.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    // With the blank line found at 40 and a Content-Length of 5, the request is 40 + 4 + 5 = 49
    // bytes long; with 48 received the result is still 0. Without that header the body counts as
    // empty.
    return received.size() >= end + 4 + length ? end + 4 + length : 0;
}

// How long a kept connection waits for its next request, as a real server's keep-alive does.
constexpr int kKeptConnectionIdleMs = 5000;

// Accepts partial input too: without the blank line everything counts as head and the body stays
// empty, and value() gives empty fields where the first line lacks parts.
LoopbackHttpsServer::Request parse(const QByteArray& raw) {
    LoopbackHttpsServer::Request request;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(end < 0 ? raw.size() : end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers.append(
                {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
    }
    request.body = end < 0 ? QByteArray() : raw.mid(end + 4);
    return request;
}

QByteArray statusLine(int status) {
    static const QHash<int, QByteArray> texts{
        {200, "OK"},           {201, "Created"},
        {204, "No Content"},   {400, "Bad Request"},
        {401, "Unauthorized"}, {403, "Forbidden"},
        {404, "Not Found"},    {500, "Internal Server Error"}};
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + texts.value(status, "Status") + "\r\n";
}
}  // namespace

QByteArray LoopbackHttpsServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QByteArray LoopbackHttpsServer::Request::path() const {
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

LoopbackHttpsServer::LoopbackHttpsServer(const QString& folder) {
    m_certPath = folder + QStringLiteral("/loopback-cert.pem");
    const QString keyPath = folder + QStringLiteral("/loopback-key.pem");
    if (!MakeLoopbackCertificate(m_certPath, keyPath)) {
        return;
    }
    QSemaphore started;
    // The semaphore lives on the constructor's stack; capturing it by reference works because the
    // constructor waits for the release, after which the thread no longer uses it.
    m_thread = std::thread([this, &started, cert = readAll(m_certPath), key = readAll(keyPath)] {
        DescriptorServer listener;
        if (listener.listen(QHostAddress::LocalHost, 0)) {
            // Set before the release, so that isRunning() is right once the constructor returns.
            // When listening fails, the port stays 0 and the loop below never runs.
            m_port = listener.serverPort();
        }
        started.release();
        while (!m_stop && m_port != 0) {
            if (!listener.waitForNewConnection(50) || listener.pending.empty()) {
                continue;
            }
            const qintptr descriptor = listener.pending.front();
            listener.pending.erase(listener.pending.begin());
            ++m_connections;
            QSslSocket socket;
            socket.setSocketDescriptor(descriptor);
            // As servers do on kept connections, so that a reply never waits for the client's
            // delayed acknowledgement of the one before.
            socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(cert));
            config.setPrivateKey(QSslKey(key, QSsl::Ec));
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket.setSslConfiguration(config);
            socket.startServerEncryption();
            if (!socket.waitForEncrypted(30000)) {
                continue;
            }
            QByteArray received;
            // The first request may take its time; a kept connection waits for the next one as
            // long as a real server's keep-alive does.
            bool first = true;
            while (!m_stop) {
                // A wait can end on TLS records that carry no data yet; only the deadline gives
                // up.
                const QDeadlineTimer deadline(first ? 30000 : kKeptConnectionIdleMs);
                qsizetype length = 0;
                // The buffer is checked before the socket, so a request that came along with the
                // one before is served without another read. The short waits let a stop be
                // noticed.
                while ((length = wholeRequestLength(received)) == 0 && !m_stop &&
                       !deadline.hasExpired() &&
                       socket.state() == QAbstractSocket::ConnectedState) {
                    socket.waitForReadyRead(100);
                    received += socket.readAll();
                }
                if (length == 0 && !first) {
                    break;  // the client closed the kept connection, or left it idle
                }
                // A first request that never became whole is still recorded and answered with the
                // bytes that came. Otherwise only one request is cut off, and what follows it
                // stays for the next round.
                const QByteArray request = length == 0 ? received : received.left(length);
                received.remove(0, length == 0 ? received.size() : length);
                const Reply reply = replyFor(parse(request));
                {
                    // Recorded before the delay or hold, so a test can see a request whose reply
                    // is still waiting.
                    QMutexLocker lock(&m_mutex);
                    m_requests << request;
                }
                // A client that gives up (a Cancel) closes its end, and the server stops waiting
                // to answer it, as a real one would, so that its next request is heard.
                const QDeadlineTimer delay(reply.delayMs);
                // The delay and the hold must both be over. Waiting on the socket, rather than
                // sleeping, is what lets a closed connection show in its state.
                while (!m_stop && (!delay.hasExpired() || (reply.held && !m_released)) &&
                       socket.state() == QAbstractSocket::ConnectedState) {
                    socket.waitForReadyRead(20);
                }
                // A shortened reply announces more than it sends, so only closing the connection
                // tells the client that the rest will not come. A sentBytes of 0 counts as
                // shortened too: head only.
                const bool keep = m_keepAlive && !reply.silent && reply.sentBytes < 0;
                if (!reply.silent && !m_stop) {
                    socket.write(
                        statusLine(reply.status) + "Content-Type: " + reply.contentType +
                        "\r\nConnection: " + (keep ? "keep-alive" : "close") +
                        "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                        "\r\n\r\n" +
                        (reply.sentBytes >= 0 ? reply.body.left(reply.sentBytes) : reply.body));
                }
                // This thread runs no event loop, so buffered bytes go out only while something
                // waits for them.
                while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) {
                }
                if (!keep) {
                    break;
                }
                first = false;
            }
            socket.disconnectFromHost();
            if (socket.state() != QAbstractSocket::UnconnectedState) {
                socket.waitForDisconnected(1000);
            }
        }
    });
    started.acquire();
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    m_stop = true;
    // Without a certificate no thread was started, and joining one would throw.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

QString LoopbackHttpsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_port.load());
}

void LoopbackHttpsServer::keepConnectionsAlive() {
    m_keepAlive = true;
}

void LoopbackHttpsServer::releaseHeld() {
    m_released = true;
}

void LoopbackHttpsServer::answer(const QByteArray& body) {
    QMutexLocker lock(&m_mutex);
    m_body = body;
}

void LoopbackHttpsServer::route(const QByteArray& method, const QByteArray& pathPrefix,
                                const Reply& reply) {
    QMutexLocker lock(&m_mutex);
    // Removed before the new one is added, so a method and prefix pair is held at most once.
    m_routes.removeIf([&](const Route& r) { return r.method == method && r.prefix == pathPrefix; });
    m_routes.append({method, pathPrefix, reply});
}

void LoopbackHttpsServer::clearRoutes() {
    QMutexLocker lock(&m_mutex);
    m_routes.clear();
}

// The reply is returned as a copy, so routes changed later do not affect a request already waiting
// out its delay.
LoopbackHttpsServer::Reply LoopbackHttpsServer::replyFor(const Request& request) const {
    QMutexLocker lock(&m_mutex);
    const QByteArray path = request.path();
    const Route* best = nullptr;
    for (const Route& r : m_routes) {
        // For "/api/v2/x" the prefix "/api/v2" beats "/api". At equal length the route added
        // earlier stays, even if it is "*" and the later one names the method.
        if ((r.method == "*" || r.method == request.method) && path.startsWith(r.prefix) &&
            (best == nullptr || r.prefix.size() > best->prefix.size())) {
            best = &r;
        }
    }
    if (best != nullptr) {
        return best->reply;
    }
    Reply fallback;
    fallback.body = m_body;
    return fallback;
}

QList<LoopbackHttpsServer::Request> LoopbackHttpsServer::parsedRequests() const {
    QList<Request> parsed;
    // requests() locks and returns a copy; holding the mutex here as well would deadlock, as it is
    // not recursive.
    for (const QByteArray& raw : requests()) {
        parsed << parse(raw);
    }
    return parsed;
}

QList<QByteArray> LoopbackHttpsServer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}
