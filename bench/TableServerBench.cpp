// The table server at the size of a large club night: 120 tables (4 sections of 30) each sending
// a result at the same moment over loopback, every table from an address of its own as the
// phones are, for several rounds of boards. Prints the median and 99th percentile of a request's
// time and the server's CPU per result beside their goals, each wave's wall time and the CPU per
// result as min / median / max, and the weight on the wire of what a phone loads for its table.
// The control panel's tick with these 120 tables' results waiting is vs_bench_wireless's
// BM_PanelTickPhones, beside the panel's other ticks.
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
#include <latch>
#include <thread>
#include <vector>

namespace {
constexpr PhoneSession kSession{4, 30, 2};
constexpr int kWaves = 10;  // five rounds of two boards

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
    if (!server.start(kSession)) {
        return 1;
    }
    const auto codes = ReadTableCodes(server.scorerFile());
    const int phones = kSession.sections * kSession.tables;
    std::vector<double> requestMs;
    std::vector<double> waveMs;
    std::vector<double> cpuPerResult;
    int refused = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        const int round = wave / kSession.boardsPerRound + 1;
        std::vector<double> times(size_t(phones), 0.0);
        std::vector<int> statuses(size_t(phones), 0);
        std::latch ready(phones + 1);
        std::vector<std::thread> threads;
        for (int phone = 0; phone < phones; ++phone) {
            const int section = phone / kSession.tables + 1;
            const int table = phone % kSession.tables + 1;
            const RoundSeat seat = PhoneSeatOf(kSession, table, round);
            const QByteArray body =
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
                    .toJson(QJsonDocument::Compact);
            const quint32 from = 0x7f000002u + quint32(phone);  // 127.0.0.2 onwards
            threads.emplace_back([&, phone, body, from] {
                ready.arrive_and_wait();
                times[size_t(phone)] =
                    PostFrom(server.port, from, "/api/result", body, statuses[size_t(phone)]);
            });
        }
        const double cpuBefore = server.cpuMs();
        QElapsedTimer wall;
        ready.arrive_and_wait();
        wall.start();
        for (std::thread& thread : threads) {
            thread.join();
        }
        waveMs.push_back(double(wall.nsecsElapsed()) / 1e6);
        cpuPerResult.push_back((server.cpuMs() - cpuBefore) / phones);
        requestMs.insert(requestMs.end(), times.begin(), times.end());
        refused +=
            int(std::count_if(statuses.begin(), statuses.end(), [](int s) { return s != 200; }));
    }
    std::printf("%d tables (%d sections of %d) sending at once, %d waves; %d requests not stored\n",
                phones, kSession.sections, kSession.tables, kWaves, refused);
    std::printf("  %-44s %8.2f ms  (goal 20 ms)\n", "request time, median",
                percentile(requestMs, 0.5));
    std::printf("  %-44s %8.2f ms  (goal 50 ms)\n", "request time, 99th percentile",
                percentile(requestMs, 0.99));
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
    return refused == 0 ? 0 : 1;
}
