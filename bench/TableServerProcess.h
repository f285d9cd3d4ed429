// The table server's own program on a scorer file of a session, started for a benchmark on
// loopback, with what its benchmarks print.
#pragma once

#include "PhoneScorerFile.h"

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

inline constexpr int kWaitMs = 30000;

struct TableServerProcess {
    QTemporaryDir dir;
    QProcess process;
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

// A phone: a connection from its own loopback address, one request, the whole answer; the time
// it took in milliseconds.
inline double PostFrom(int port, const QHostAddress& from, const char* path, const QByteArray& body,
                       int& status) {
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    status = 0;
    if (!socket.waitForConnected(kWaitMs)) {
        return double(timer.nsecsElapsed()) / 1e6;
    }
    socket.write(QByteArray("POST ") + path +
                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 "Content-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    while (socket.waitForReadyRead(kWaitMs)) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    status = answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
    return double(timer.nsecsElapsed()) / 1e6;
}
