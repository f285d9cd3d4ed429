// The players' pages at the size of a large club night: a 30-table session three rounds in, its
// results handed to the table server as the program hands them over, and 500 phones each reading
// its pair's page every 10 seconds over loopback, each from an address of its own and with the
// version it was last shown, while the program hands over new results every 10 seconds. Prints
// the server's CPU per page and the 99th percentile of a request's time beside their goals, how
// many pages were answered as unchanged, and the request time as min / median / max.
// The control panel's tick that writes the results is vs_bench_wireless's BM_PanelTickPhones.
#include "TableServerProcess.h"

#include "game/GameTables.h"
#include "tables/LiveResultsFile.h"
#include "tables/TableStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {
constexpr PhoneSession kSession{1, 30, 2};
constexpr int kRoundsPlayed = 3;
constexpr int kPhones = 500;
constexpr int kSeconds = 30;
constexpr int kEverySeconds = 10;
constexpr int kThreads = 48;

// The session's first rounds entered at every table, as the phones enter them.
bool playRounds(const TableServerProcess& server) {
    TableStore store;
    QString why;
    if (!store.open(server.scorerFile(), server.dataFolder() + QStringLiteral("phpsem123456.txt"),
                    why) ||
        !store.ensureCodes()) {
        std::fprintf(stderr, "the scorer file cannot be used: %s\n", qPrintable(why));
        return false;
    }
    for (int round = 1; round <= kRoundsPlayed; ++round) {
        for (int table = 1; table <= kSession.tables; ++table) {
            const RoundSeat seat = PhoneSeatOf(kSession, table, round);
            for (int board = seat.low; board <= seat.high; ++board) {
                const ResultEntry entry{round,
                                        board,
                                        4,
                                        QStringLiteral("S"),
                                        QString(),
                                        QStringLiteral("N"),
                                        9 + (table + board) % 3,
                                        QStringLiteral("HK")};
                const auto id = QStringLiteral("bench-%1-%2").arg(table).arg(board);
                if (store.submitResult(1, table, id, entry).outcome != WriteOutcome::Stored) {
                    std::fprintf(stderr, "table %d board %d not stored\n", table, board);
                    return false;
                }
            }
        }
    }
    return true;
}

// The results as the program hands them over after a tick: the ranking of the 60 pairs and a
// traveller line for every board played.
LiveResults results(int tick) {
    LiveSection section;
    section.section = 1;
    section.letter = QStringLiteral("A");
    section.description = QStringLiteral("Club night");
    section.status = QStringLiteral("%1 score(s) missing").arg(100 - tick);
    section.scoreHeading = QStringLiteral("%");
    section.pointsName = QStringLiteral("MPs");
    section.rankingShown = true;
    for (int pair = 1; pair <= 2 * kSession.tables; ++pair) {
        const int number = (pair - 1) % kSession.tables + 1;
        section.ranking.push_back(
            {pair, false, number,
             pair <= kSession.tables ? QStringLiteral("N/S") : QStringLiteral("E/W"),
             QStringLiteral("Firstname Surname & Firstname Surname"),
             QStringLiteral("%1.%2").arg(70 - pair / 2).arg(tick % 100)});
    }
    std::map<int, LiveBoard> boards;
    for (int round = 1; round <= kRoundsPlayed; ++round) {
        for (int table = 1; table <= kSession.tables; ++table) {
            const RoundSeat seat = PhoneSeatOf(kSession, table, round);
            for (int board = seat.low; board <= seat.high; ++board) {
                boards[board].board = board;
                boards[board].lines.push_back({round, seat.ns, seat.ew, QStringLiteral("4S"),
                                               QStringLiteral("N"), 10, QStringLiteral("HK"),
                                               QStringLiteral("420"), QStringLiteral("0"),
                                               QStringLiteral("2.00"), QStringLiteral("0.00")});
            }
        }
    }
    for (auto& [number, board] : boards) {
        section.boards.push_back(board);
    }
    return {false, {section}};
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The results are entered as the phones enter them, scored by the game's own rules.
    BuildGameTables();
    TableServerProcess server;
    if (!server.makeFile(kSession) || !playRounds(server) ||
        !WriteLiveResults(server.dataFolder(), results(0)) || !server.launch()) {
        return 1;
    }
    const auto codes = ReadTableCodes(server.scorerFile());
    // Phone p reads at p * 10 s / 500 and every 10 s after: an even stream of pages.
    struct Read {
        double atMs;
        int phone;
    };
    std::vector<Read> reads;
    for (int round = 0; round < kSeconds / kEverySeconds; ++round) {
        for (int phone = 0; phone < kPhones; ++phone) {
            reads.push_back(
                {1000.0 * (round * kEverySeconds + double(phone) * kEverySeconds / kPhones),
                 phone});
        }
    }
    std::vector<double> times(reads.size(), 0.0);
    // Each phone's page as it last read it: its next read asks whether it changed, as the page's
    // script does.
    std::vector<QString> shownVersion(kPhones);
    std::vector<std::mutex> phoneMutex(kPhones);
    std::atomic<int> unchanged{0};
    std::atomic<int> next{0};
    std::atomic<int> refused{0};
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = server.cpuMs();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = next++; i < int(reads.size()); i = next++) {
                const Read& read = reads[size_t(i)];
                std::this_thread::sleep_until(start +
                                              std::chrono::microseconds(qint64(read.atMs * 1000)));
                const int table = read.phone % kSession.tables + 1;
                const RoundSeat seat = PhoneSeatOf(kSession, table, kRoundsPlayed + 1);
                const bool northSouth = read.phone / kSession.tables % 2 == 0;
                std::lock_guard phone(phoneMutex[size_t(read.phone)]);
                QString& shown = shownVersion[size_t(read.phone)];
                QJsonObject asked{
                    {QStringLiteral("s"), 1},
                    {QStringLiteral("t"), table},
                    {QStringLiteral("c"), codes.at({1, table})},
                    {QStringLiteral("pair"), northSouth ? seat.ns : seat.ew},
                    {QStringLiteral("direction"),
                     northSouth ? QStringLiteral("N/S") : QStringLiteral("E/W")}};
                if (!shown.isEmpty()) {
                    asked.insert(QStringLiteral("v"), shown);
                }
                int status = 0;
                QByteArray reply;
                times[size_t(i)] =
                    RequestFrom(server.port, 0x7f000002u + quint32(read.phone), "/api/pair",
                                QJsonDocument(asked).toJson(QJsonDocument::Compact), status,
                                &reply);
                const QJsonObject page = QJsonDocument::fromJson(reply).object();
                if (status != 200) {
                    ++refused;
                } else if (!page.contains(QStringLiteral("card"))) {
                    ++unchanged;
                }
                shown = page.value(QStringLiteral("version")).toString();
            }
        });
    }
    // The program's ticks: new results every 10 seconds.
    for (int tick = 1; tick < kSeconds / kEverySeconds; ++tick) {
        std::this_thread::sleep_until(start + std::chrono::seconds(tick * kEverySeconds));
        WriteLiveResults(server.dataFolder(), results(tick));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double cpuPerPage = (server.cpuMs() - cpuBefore) / double(reads.size());
    std::printf(
        "%d phones reading their pair's page every %d s for %d s (%zu pages), a %d-table "
        "session %d rounds in; %d pages not answered, %d answered as unchanged\n",
        kPhones, kEverySeconds, kSeconds, reads.size(), kSession.tables, kRoundsPlayed,
        refused.load(), unchanged.load());
    std::printf("  %-44s %8.3f ms  (goal 2 ms: %s)\n", "server CPU per page", cpuPerPage,
                cpuPerPage < 2 ? "met" : "MISSED");
    const double p99 = percentile(times, 0.99);
    std::printf("  %-44s %8.2f ms  (goal 50 ms: %s)\n", "request time, 99th percentile", p99,
                p99 < 50 ? "met" : "MISSED");
    printLine("request time, ms", times, "-");
    std::printf(
        "The control panel's tick that hands the results over (goal under 50 ms CPU): "
        "vs_bench_wireless, BM_PanelTickPhones\n");
    server.process.kill();
    server.process.waitForFinished();
    return refused == 0 ? 0 : 1;
}
