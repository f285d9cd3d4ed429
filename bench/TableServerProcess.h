// The table server's own program on a scorer file of a session, started for a benchmark on
// loopback, with what its benchmarks print.
#pragma once

#include "LoopbackClient.h"
#include "PhoneScorerFile.h"

#include <sched.h>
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

inline constexpr int kWaitMs = kLoopbackWaitMs;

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
             QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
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
    double cpuMs() const { return ProcessCpuMs(process.processId()); }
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
