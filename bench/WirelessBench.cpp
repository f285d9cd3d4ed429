// Wireless scoring at club size: the start of a session for a 15-table Mitchell on all three
// scorer families with 5,000 names in the register (files made and written, the servers not
// started), a changed movement sent to a live section, and a section removed from its session.
#include "BenchTimes.h"
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"
#include "shell/ConstantTables.h"
#include "wireless/ReceivedResults.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/SessionFiles.h"
#include "wireless/WlSession.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {
constexpr int kNames = 5000;
constexpr int kTables = 15;

struct World {
    QTemporaryDir dir;
    UiScript ui;
    World() {
        AppSettings::useFileForTesting(dir.filePath(QStringLiteral("settings.ini")));
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"),
                              dir.filePath(QStringLiteral("Nimbalink/")));
        SetFolderGlobals(dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        OpenMoveDatabase();
        BuildConstantTables();
        gCurrentClubKey = DbInsert(QStringLiteral("tblClub"),
                                   {{QStringLiteral("Club_name"), QStringLiteral("Bench")},
                                    {QStringLiteral("Club_scoring"), 1},
                                    {QStringLiteral("Enable_bridgepads"), 1},
                                    {QStringLiteral("Enable_bridgemates"), 1},
                                    {QStringLiteral("Enable_smartphones"), 1}},
                                   ScoreDb)
                              .value_or(0);
        gClubFolder = dir.filePath(QStringLiteral("club"));
        gWlDatabaseFolder = gClubFolder + QStringLiteral("/BridgePad/");
        QDir().mkpath(gWlDatabaseFolder);
        DbTransaction transaction(ScoreDb);
        for (int i = 1; i <= kNames; ++i) {
            DbInsert(QStringLiteral("tblNames"),
                     {{QStringLiteral("Club_key"), gCurrentClubKey},
                      {QStringLiteral("Firstname"), QStringLiteral("First%1").arg(i)},
                      {QStringLiteral("Surname"), QStringLiteral("Surname%1").arg(i % 700)},
                      {QStringLiteral("EBU_no"), QString::number(100000 + i)},
                      {QStringLiteral("Player_number"), i}},
                     ScoreDb);
        }
        transaction.commit();
    }
    ~World() {
        CloseWlDatabase();
        CloseMoveDatabase();
        CloseScoreDatabase();
        AppSettings::useFileForTesting(QString());
    }
    qint64 mitchell(const QString& name) {
        return DbInsert(QStringLiteral("tblEvent"),
                        {{QStringLiteral("Club_key"), gCurrentClubKey},
                         {QStringLiteral("Description"), name},
                         {QStringLiteral("Event_Date"), QStringLiteral("2026-12-08")},
                         {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                         {QStringLiteral("Winners"), QStringLiteral("Two")},
                         {QStringLiteral("Use_wireless"), 1},
                         {QStringLiteral("Movement_defined"), 1},
                         {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                         {QStringLiteral("No_of_tables"), kTables},
                         {QStringLiteral("No_of_rounds"), 8},
                         {QStringLiteral("Boards_per_round"), 3},
                         {QStringLiteral("No_of_boards"), 24},
                         {QStringLiteral("Skip_ShareRelay"), QStringLiteral("Skip")},
                         {QStringLiteral("First_set_table"), 1},
                         {QStringLiteral("First_NS"), 1},
                         {QStringLiteral("First_EW"), 1}},
                        ScoreDb)
            .value_or(0);
    }
    // What Start does once the scorer has said Yes, up to starting the servers.
    QString start(qint64 event) {
        ClearWlEventIds(event);
        const QString suffix = AllocateWlDatabaseNo(event);
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            CreateWlDatabase(family, suffix);
        }
        OpenScorerFiles(suffix);
        AddWlClient();
        WriteWlSessionData(event, GetWlClientId(), false);
        CloseWlDatabase();
        return suffix;
    }
};

void BM_StartSession(benchmark::State& state) {
    World world;
    const qint64 event = world.mitchell(QStringLiteral("Tuesday Pairs"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.start(event));
    }
}

void BM_RewriteRoundData(benchmark::State& state) {
    World world;
    const qint64 event = world.mitchell(QStringLiteral("Tuesday Pairs"));
    OpenScorerFiles(world.start(event));
    const int section = GetWlSectionId(event);
    for (auto _ : state) {
        RewriteWlRoundData(event, GetWlClientId(), section, GetBpMaxRound(section));
    }
}

void BM_DeleteSection(benchmark::State& state) {
    World world;
    const qint64 first = world.mitchell(QStringLiteral("Tuesday Pairs"));
    const QString suffix = world.start(first);
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 second = world.mitchell(QStringLiteral("Parallel Pairs"));
        UpdateEvent({{QStringLiteral("Bridgepad_file_no"), GetWlFileNo(first)}}, second);
        OpenScorerFiles(suffix);
        WriteWlSessionData(second, GetWlClientId(), true);
        CloseWlDatabase();
        state.ResumeTiming();
        DeleteWlSection(second);
    }
}

// One poll's reading of results: 45 new rows, one per table, over three 15-table sections of
// one session, each row on its traveller line.
void BM_ReadReceivedResults(benchmark::State& state) {
    World world;
    std::vector<qint64> events{world.mitchell(QStringLiteral("Tuesday Pairs"))};
    const QString suffix = world.start(events.front());
    OpenScorerFiles(suffix);
    for (const char* name : {"Parallel Pairs", "Third Pairs"}) {
        const qint64 event = world.mitchell(QLatin1String(name));
        UpdateEvent({{QStringLiteral("Bridgepad_file_no"), GetWlFileNo(events.front())}}, event);
        WriteWlSessionData(event, GetWlClientId(), true);
        events.push_back(event);
    }
    {
        DbTransaction transaction(ScoreDb);
        for (const qint64 event : events) {
            for (int board = 1; board <= 24; ++board) {
                for (int table = 1; table <= kTables; ++table) {
                    DbInsert(QStringLiteral("tblTravellers"),
                             {{QStringLiteral("Event_Key"), event},
                              {QStringLiteral("Board_no"), board},
                              {QStringLiteral("Pair_NS"), table},
                              {QStringLiteral("Pair_EW"), table}},
                             ScoreDb);
                }
            }
        }
        transaction.commit();
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int board = round++ % 24 + 1;
        for (const qint64 event : events) {
            for (int table = 1; table <= kTables; ++table) {
                ExecuteCommand(QStringLiteral("insert into ReceivedData ([Section],[Table],Round,"
                                              "Board,PairNS,PairEW,[NS/EW],Contract,Result) "
                                              "values (?,?,1,?,?,?,'N','4S','=')"),
                               BridgepadDb, true,
                               {GetWlSectionId(event), table, board, table, table});
            }
        }
        state.ResumeTiming();
        for (const qint64 event : events) {
            int count = 0;
            ReadWlReceivedData(event, GetWlSectionId(event), false, count);
        }
        state.PauseTiming();
        // The sections share the file's IDs: each event has read up to its section's last row.
        for (const qint64 event : events) {
            const auto last = DbScalar(QStringLiteral("select max(ID) from ReceivedData where "
                                                      "[Section]=?"),
                                       BridgepadDb, {GetWlSectionId(event)});
            if (!last || last->toLongLong() != GetWlLastReadId(BridgepadDb, event)) {
                state.SkipWithError("not every new row was read");
            }
        }
        state.ResumeTiming();
    }
}

void printGoals(const BenchTimes& times) {
    const struct {
        const char* name;
        const char* what;
        int goalMs;
    } goals[] = {
        {"BM_StartSession", "Start, 15-table Mitchell, three families, 5000 names", 1000},
        {"BM_RewriteRoundData", "RewriteWlRoundData, 15 tables, three families", 50},
        {"BM_DeleteSection", "DeleteWlSection, 15 tables, three families", 50},
        {"BM_ReadReceivedResults", "ReadWlReceivedData, 45 rows over three sections", 100}};
    for (const auto& goal : goals) {
        if (const auto it = times.byName.find(goal.name); it != times.byName.end()) {
            std::printf("%s: %.1f ms (goal < %d ms)\n", goal.what, it->second.real, goal.goalMs);
        }
    }
}
}  // namespace

BENCHMARK(BM_StartSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteRoundData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadReceivedResults)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(printGoals);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
