// The table server's own program on a scorer file of a session, started for a benchmark on
// loopback, with what its benchmarks print.
#pragma once

#include "PhoneScorerFile.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

inline constexpr int kWaitMs = 30000;

// The phones are other devices: where this benchmark may use more than one core, the server is
// given the upper half of them and the phones' threads the lower half, so that what a phone does
// on its side of the wire does not queue before the server's work. Nothing when there is one.
struct CoreSplit {
    cpu_set_t server;
    cpu_set_t phones;
};

inline std::optional<CoreSplit> SplitCores() {
    cpu_set_t mine;
    if (sched_getaffinity(0, sizeof mine, &mine) != 0 || CPU_COUNT(&mine) < 2) {
        return std::nullopt;
    }
    CoreSplit split;
    CPU_ZERO(&split.server);
    CPU_ZERO(&split.phones);
    const int half = CPU_COUNT(&mine) / 2;
    int seen = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, seen++ < half ? &split.phones : &split.server);
        }
    }
    return split;
}

inline QString CoresText(const cpu_set_t& cores) {
    QStringList list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &cores)) {
            list << QString::number(cpu);
        }
    }
    return list.join(QLatin1Char(','));
}

struct TableServerProcess {
    QTemporaryDir dir;
    QProcess process;
    // The cores the server runs on; all of this benchmark's when not given.
    std::optional<cpu_set_t> cores;
    QString scorerFile() const { return dir.filePath(QStringLiteral("nimbalinkdb1.bws")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("xdb/")); }
    int port = 0;

    bool start(const PhoneSession& session) { return makeFile(session) && launch(); }
    // The session's scorer file, as the program writes it.
    bool makeFile(const PhoneSession& session) {
        QString why;
        if (!QDir().mkpath(dataFolder()) ||
            !MakePhoneScorerFile(scorerFile(), QStringLiteral(VS_WIRELESS_DDL), session, why)) {
            std::fprintf(stderr, "no scorer file: %s\n", qPrintable(why));
            return false;
        }
        return true;
    }
    // The server on the file, once it listens.
    bool launch() {
        process.start(
            QStringLiteral(VS_TABLE_SERVER),
            {QStringLiteral("/f:[%1]").arg(scorerFile()), QStringLiteral("--data"), dataFolder(),
             QStringLiteral("--lock"), dataFolder() + QStringLiteral("phpsem123456.txt"),
             QStringLiteral("--listen"), QStringLiteral("0.0.0.0"), QStringLiteral("--port"),
             QStringLiteral("0")});
        // Set before the server makes its threads, which take its main thread's cores.
        if (cores && process.waitForStarted(kWaitMs)) {
            sched_setaffinity(pid_t(process.processId()), sizeof *cores, &*cores);
        }
        const QString address = dataFolder() + QStringLiteral("velloscribe-tables.address");
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(address) && waited.elapsed() < kWaitMs) {
            QThread::msleep(10);
        }
        QFile file(address);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the table server did not start\n");
            return false;
        }
        port = QUrl(QString::fromUtf8(file.readAll()).trimmed()).port();
        return port > 0;
    }
    // The server's user and system CPU so far, in milliseconds, from /proc.
    double cpuMs() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
        const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
        return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }
};

inline double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[size_t(share * double(values.size() - 1) + 0.5)];
}

inline void printLine(const char* what, std::vector<double> values, const char* goal) {
    std::sort(values.begin(), values.end());
    std::printf("  %-44s min %8.2f / median %8.2f / max %8.2f  (goal %s)\n", what, values.front(),
                percentile(values, 0.5), values.back(), goal);
}

// A phone: a connection from its own loopback address (host order), one request (a POST when it
// has a body), the whole answer (its body into reply, where given); the time it took in
// milliseconds. Plain sockets, so that what is timed is the server's work and the wire, not a
// client library's (a QTcpSocket asks the system's proxy set-up first).
inline double RequestFrom(int port, quint32 from, const QByteArray& target, const QByteArray& body,
                          int& status, QByteArray* reply = nullptr) {
    QElapsedTimer timer;
    timer.start();
    status = 0;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(quint16(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval wait{kWaitMs / 1000, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const QByteArray request =
        (body.isEmpty() ? "GET " : "POST ") + target +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
        (body.isEmpty() ? QByteArray()
                        : "Content-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n") +
        "\r\n" + body;
    QByteArray answer;
    if (socket >= 0 &&
        ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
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
    status = answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
    if (reply) {
        *reply = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    }
    return ms;
}
