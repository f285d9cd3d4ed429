#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <cerrno>

namespace {
// Address and port come in host order and are turned to network order here. Port 0 lets the system
// choose a free one when binding.
sockaddr_in loopback(quint32 address, int port) {
    sockaddr_in made{};
    made.sin_family = AF_INET;
    made.sin_port = htons(quint16(port));
    made.sin_addr.s_addr = htonl(address);
    return made;
}

// The caller owns the socket returned. Linux lets a socket bind to any 127.x.y.z address without
// setting it up first.
int socketFrom(quint32 from) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = loopback(from, 0);
    if (socket >= 0 &&
        ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}
}  // namespace

// A failure at any step leaves the answer empty and status 0; the time spent is returned all the
// same.
double RequestFrom(int port, quint32 from, const QByteArray& target, const QByteArray& body,
                   int& status, QByteArray* reply) {
    QElapsedTimer timer;
    timer.start();
    status = 0;
    const int socket = socketFrom(from);
    const sockaddr_in server = loopback(INADDR_LOOPBACK, port);
    // The limit holds for each blocking call, not for the whole exchange.
    const timeval wait{kLoopbackWaitMs / 1000, 0};
    // "Connection: close" matters: the reading loop takes the server's closing as the end of the
    // answer and does not look at its length.
    const QByteArray request =
        (body.isEmpty() ? "GET " : "POST ") + target + " HTTP/1.1\r\nHost: 127.0.0.1:" +
        QByteArray::number(port) + "\r\nConnection: close\r\n" +
        (body.isEmpty() ? QByteArray()
                        : "Content-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n") +
        "\r\n" + body;
    QByteArray answer;
    // The steps run in order and stop at the first that fails. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE that would end the process.
    if (socket >= 0 &&
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0 &&
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) == 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
        ::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) ==
            ssize_t(request.size())) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(socket, buffer, sizeof buffer, 0)) > 0) {
            answer.append(buffer, qsizetype(got));
        }
    }
    if (socket >= 0) {
        ::close(socket);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The status line's first nine characters are "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
    status = answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
    if (reply) {
        *reply = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    }
    return ms;
}

int ConnectFrom(int port, quint32 from) {
    const int socket = socketFrom(from);
    const sockaddr_in server = loopback(INADDR_LOOPBACK, port);
    if (socket < 0) {
        return -1;
    }
    // Loopback connects at once, or is refused at once: then made non-blocking for the sends.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 ||
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

bool ClosedByServer(int socket) {
    pollfd watched{socket, POLLIN, 0};
    // With a wait of 0 poll only looks: nothing to report means the connection is still open.
    if (::poll(&watched, 1, 0) <= 0) {
        return false;
    }
    char byte = 0;
    // MSG_PEEK leaves the byte in place for a later read. Waiting data alone does not count as
    // closed; a read of 0 is the orderly end.
    const ssize_t got = ::recv(socket, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
           (watched.revents & (POLLHUP | POLLERR)) != 0;
}

double ProcessCpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray text = stat.readAll();
    // The name stands in parentheses and may itself hold spaces or ")", so the split starts after
    // the last one.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    // At 100 ticks a second, 250 ticks are 2500 ms.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

qint64 ProcessMemoryKb(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The colon keeps a field from matching a longer one that begins the same.
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

int ProcessOpenFiles(qint64 pid) {
    // QDir::System is needed because the links of sockets and pipes point to no real file and
    // would otherwise be left out.
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot |
                                                                        QDir::AllEntries |
                                                                        QDir::System)
                   .size());
}
