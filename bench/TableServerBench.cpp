// The table server at the size of a large club night: 120 tables (4 sections of 30) each sending
// a result at the same moment over loopback, every table from an address of its own as the
// phones are, while a hostile device holds 500 connections open (half idle, half trickling a
// request that never ends), for several rounds of boards, once every table's phone has joined its table as the
// players sit down; as the table's page does, each phone reads its table again once its result is
// in. The phones' threads run on cores other than the server's (TableServerProcess.h says why).
// Prints the median and 99th percentile of a result's request time and the server's CPU per
// result beside their goals, each wave's wall time and the CPU per result as min / median / max,
// and the weight on the wire of what a phone loads for its table.
// The control panel's tick with these 120 tables' results waiting is vs_bench_wireless's
// BM_PanelTickPhones, beside the panel's other ticks.
#include "HostileConnections.h"
#include "PhoneScorerFile.h"
#include "TableServerProcess.h"

#include "tables/TableStore.h"

#include <httplib.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr PhoneSession kSession{4, 30, 2};
constexpr int kWaves = 10;  // five rounds of two boards
constexpr int kHostile = 500;

struct PhoneRequest {
    QByteArray target;
    QByteArray body;  // empty for a GET
};

// What each phone sent in a wave, step by step: the time of each request in ms and its status.
struct Wave {
    std::vector<std::vector<double>> times;  // [step][phone]
    std::vector<int> statuses;
    double wallMs = 0;

    int failed() const {
        return int(std::count_if(statuses.begin(), statuses.end(), [](int s) { return s != 200; }));
    }
};

// Every phone sends its first request at the same moment, and each of its others once the one
// before is answered.
Wave allAtOnce(int port, int phones,
               const std::function<std::vector<PhoneRequest>(int phone)>& requestsOf) {
    Wave wave;
    std::latch ready(phones + 1);
    std::vector<std::thread> threads;
    std::mutex statusesMutex;
    for (int phone = 0; phone < phones; ++phone) {
        const quint32 from = 0x7f000002u + quint32(phone);  // 127.0.0.2 onwards
        const std::vector<PhoneRequest> requests = requestsOf(phone);
        wave.times.resize(std::max(wave.times.size(), requests.size()),
                          std::vector<double>(size_t(phones), 0.0));
        threads.emplace_back([&, phone, from, requests] {
            ready.arrive_and_wait();
            for (size_t step = 0; step < requests.size(); ++step) {
                int status = 0;
                wave.times[step][size_t(phone)] =
                    RequestFrom(port, from, requests[step].target, requests[step].body, status);
                std::lock_guard guard(statusesMutex);
                wave.statuses.push_back(status);
            }
        });
    }
    QElapsedTimer wall;
    ready.arrive_and_wait();
    wall.start();
    for (std::thread& thread : threads) {
        thread.join();
    }
    wave.wallMs = double(wall.nsecsElapsed()) / 1e6;
    return wave;
}

void pageWeights(int port) {
    httplib::Client client("127.0.0.1", port);
    int total = 0;
    std::printf("What a phone loads for its table, on the wire (goal: under 30 kB):\n");
    for (const char* path : {"/", "/table.js", "/table.css"}) {
        const auto reply = client.Get(path);
        int bytes = 0;
        if (reply) {
            bytes = int(reply->body.size());
            for (const auto& [name, value] : reply->headers) {
                bytes += int(name.size() + value.size() + 4);
            }
        }
        total += bytes;
        std::printf("  %-12s %6d bytes\n", path, bytes);
    }
    std::printf("  %-12s %6d bytes (%s)\n", "together", total,
                total < 30 * 1024 ? "met" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TableServerProcess server;
    const std::optional<CoreSplit> split = SplitCores();
    if (split) {
        server.cores = split->server;
    }
    if (!server.start(kSession)) {
        return 1;
    }
    // Set after the server is started, whose process would otherwise take the phones' cores.
    if (split) {
        sched_setaffinity(0, sizeof split->phones, &split->phones);
        std::printf("the server on cores %s, the phones on cores %s\n",
                    qPrintable(CoresText(split->server)), qPrintable(CoresText(split->phones)));
    }
    const auto codes = ReadTableCodes(server.scorerFile());
    const int phones = kSession.sections * kSession.tables;
    const auto tableOf = [](int phone) {
        return std::pair{phone / kSession.tables + 1, phone % kSession.tables + 1};
    };
    // What the table's page reads of its table: on joining, and again once a result is in.
    const auto tablePage = [&](int phone) {
        const auto [section, table] = tableOf(phone);
        return PhoneRequest{QByteArray("/api/table?s=") + QByteArray::number(section) +
                                "&t=" + QByteArray::number(table) +
                                "&c=" + codes.at({section, table}).toUtf8(),
                            {}};
    };
    const Wave joining = allAtOnce(server.port, phones, [&](int phone) {
        return std::vector<PhoneRequest>{tablePage(phone)};
    });
    HostileConnections hostile(server.port, kHostile);
    QElapsedTimer opening;
    opening.start();
    while (hostile.open() < kHostile && opening.elapsed() < kWaitMs) {
        QThread::msleep(50);
    }
    std::vector<double> requestMs;
    std::vector<double> reloadMs;
    std::vector<double> waveMs;
    std::vector<double> cpuPerResult;
    int refused = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        const int round = wave / kSession.boardsPerRound + 1;
        const double cpuBefore = server.cpuMs();
        const Wave sent = allAtOnce(server.port, phones, [&](int phone) {
            const auto [section, table] = tableOf(phone);
            const RoundSeat seat = PhoneSeatOf(kSession, table, round);
            const PhoneRequest result{
                "/api/result",
                QJsonDocument(
                    QJsonObject{
                        {QStringLiteral("s"), section},
                        {QStringLiteral("t"), table},
                        {QStringLiteral("c"), codes.at({section, table})},
                        {QStringLiteral("id"), QStringLiteral("bench-%1-%2").arg(phone).arg(wave)},
                        {QStringLiteral("round"), round},
                        {QStringLiteral("board"), seat.low + wave % kSession.boardsPerRound},
                        {QStringLiteral("level"), 4},
                        {QStringLiteral("strain"), QStringLiteral("S")},
                        {QStringLiteral("dbl"), QString()},
                        {QStringLiteral("declarer"), QStringLiteral("N")},
                        {QStringLiteral("tricks"), 10},
                        {QStringLiteral("lead"), QStringLiteral("HK")}})
                    .toJson(QJsonDocument::Compact)};
            return std::vector<PhoneRequest>{result, tablePage(phone)};
        });
        waveMs.push_back(sent.wallMs);
        cpuPerResult.push_back((server.cpuMs() - cpuBefore) / phones);
        requestMs.insert(requestMs.end(), sent.times[0].begin(), sent.times[0].end());
        reloadMs.insert(reloadMs.end(), sent.times[1].begin(), sent.times[1].end());
        refused += sent.failed();
    }
    std::printf(
        "%d phones joining their tables at once, %d not joined: request time median "
        "%.2f ms, 99th percentile %.2f ms (goal -)\n",
        phones, joining.failed(), percentile(joining.times[0], 0.5),
        percentile(joining.times[0], 0.99));
    std::printf("%d tables (%d sections of %d) sending at once, %d waves; %d requests failed\n",
                phones, kSession.sections, kSession.tables, kWaves, refused);
    std::printf("  beside %d hostile connections held open (%d open at the end)\n", kHostile,
                hostile.open());
    std::printf("  %-44s %8.2f ms  (goal 20 ms)\n", "request time, median",
                percentile(requestMs, 0.5));
    std::printf("  %-44s %8.2f ms  (goal 50 ms)\n", "request time, 99th percentile",
                percentile(requestMs, 0.99));
    std::printf("  %-44s %8.2f ms  (goal -)\n", "the table read again after it, median",
                percentile(reloadMs, 0.5));
    std::printf("  %-44s %8.2f ms  (goal -)\n", "the table read again, 99th percentile",
                percentile(reloadMs, 0.99));
    std::printf("  %-44s %8.2f ms  (goal 2 ms)\n", "server CPU per result, median",
                percentile(cpuPerResult, 0.5));
    printLine("wall time of a wave of 120 results, ms", waveMs, "-");
    printLine("server CPU per result, ms", cpuPerResult, "2 ms");
    std::vector<double> cpuPerWave;
    for (const double perResult : cpuPerResult) {
        cpuPerWave.push_back(perResult * phones);
    }
    printLine("server CPU of a wave, ms", cpuPerWave, "-");
    pageWeights(server.port);
    std::printf(
        "The control panel's tick with 120 tables' results waiting (goal under 50 ms CPU): "
        "vs_bench_wireless, BM_PanelTickPhones\n");
    server.process.kill();
    server.process.waitForFinished();
    return refused == 0 && joining.failed() == 0 ? 0 : 1;
}
