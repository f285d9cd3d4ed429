/*
 * Runs a one-thread HTTP server on the loopback address, which gives the tests controlled replies
 * and failures. The constructor opens the listener and starts the thread; the thread accepts one
 * connection at a time, reads a request, records it, replies and closes. The test's thread sets
 * the reply and reads the record, so both sides share that state under one mutex. An atomic stop
 * flag, looked at between short waits, lets the destructor end the thread.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A request is whole once its headers have ended and the announced body has arrived.
bool isComplete(const QByteArray& request)
{
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        return false;
    }
    qsizetype length = 0;
    for (const QByteArray& line : request.left(end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // The name with its colon is 15 characters long; trimmed also removes the carriage
            // return that splitting at the line feed leaves behind. Without this header the length
            // stays 0 and the request ends with its headers.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    return request.size() >= end + 4 + length;
}

bool waitReadable(int fd, int milliseconds)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

void sendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a signal that would end the test program.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += n;
    }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_listener, 8) == 0 &&
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        m_port = ntohs(address.sin_port);
    }
    // The thread starts last because it uses the listener at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The flag must be set before the join, and the socket closed after it, since the thread polls
    // the listener until it ends.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void LoopbackHttpServer::answer(int status, const QByteArray& body, Mode mode)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
    m_body = body;
    m_mode = mode;
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

QList<QByteArray> LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

// The caller must hold m_mutex: m_status is read here without locking, and a second lock on this
// mutex by the same thread would deadlock.
QByteArray LoopbackHttpServer::replyHead(qsizetype contentLength) const
{
    return "HTTP/1.1 " + QByteArray::number(m_status) + " Test\r\nContent-Length: " +
           QByteArray::number(contentLength) + "\r\nConnection: close\r\n\r\n";
}

void LoopbackHttpServer::serve()
{
    while (!m_stop) {
        if (!waitReadable(m_listener, 20)) {
            continue;
        }
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection >= 0) {
            handle(connection);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::handle(int connection)
{
    QByteArray request;
    char buffer[4096];
    while (!isComplete(request) && waitReadable(connection, 30000)) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, n);
    }
    QMutexLocker lock(&m_mutex);
    // Recorded before the reply goes out, so a client that has its answer finds its request in the
    // list.
    m_requests << request;
    const Mode mode = m_mode;
    switch (mode) {
    case Mode::Reply: sendAll(connection, replyHead(m_body.size()) + m_body); break;
    case Mode::Drop: sendAll(connection, replyHead(m_body.size() + 1000) + m_body); break;
    case Mode::Stall: sendAll(connection, replyHead(m_body.size() + 1000)); break;
    }
    // A stalled exchange must not keep the mutex, or answer() and requests() would block until the
    // server stops.
    lock.unlock();
    while (mode == Mode::Stall && !m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
