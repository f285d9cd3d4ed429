// The names register at club size: opening the names window on 5,000 names, importing a
// 5,000-line names file and handicap file, renaming a player across 500 events, and the player
// statistics of 5,000 names over 5,000 events.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/HandicapFileReader.h"
#include "names/HandicapFiles.h"
#include "names/NameRegister.h"
#include "names/NamesTextFile.h"
#include "names/StatsSpreadsheet.h"
#include "names/frmNames.h"
#include "platform/UiScript.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

namespace {
constexpr int kNames = 5000;
// The event count of the rename benchmark. The statistics benchmark sets its own, larger count.
constexpr int kEvents = 500;

// A fresh score database with one club, its folder, and a scripted user that says OK.
struct World {
    // Declared before the other members, so it is destroyed last: the destructor's body closes the
    // score database first, and the folder that holds it is removed afterwards.
    QTemporaryDir dir;
    UiScript ui;
    World()
    {
        // The folder is set before the database files are ensured and opened, so that the run
        // works in the temporary directory.
        SetFolderGlobals(dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        BuildConstantTables();
        // The inserted row's key, or 0 if the insert failed. The names and events added later
        // carry it as their Club_key, so it has to be set before any of them.
        gCurrentClubKey =
            DbInsert(QStringLiteral("tblClub"),
                     {{QStringLiteral("Club_name"), QStringLiteral("Bench")}}, ScoreDb)
                .value_or(0);
        gClubFolder = dir.filePath(QStringLiteral("club"));
        QDir().mkpath(gClubFolder);
    }
    ~World() { CloseScoreDatabase(); }
    // Fills the register in one transaction, so 5,000 inserts share a single commit. First names
    // are unique while surnames repeat every 700: names 1 and 701 are First1 Surname1 and First701
    // Surname1. Handicaps are whole numbers from -20 to 19, so name 45 gets 45 % 40 - 20 = -15.
    void fillNames()
    {
        DbTransaction transaction(ScoreDb);
        for (int i = 1; i <= kNames; ++i) {
            DbInsert(QStringLiteral("tblNames"),
                     {{QStringLiteral("Club_key"), gCurrentClubKey},
                      {QStringLiteral("Firstname"), QStringLiteral("First%1").arg(i)},
                      {QStringLiteral("Surname"), QStringLiteral("Surname%1").arg(i % 700)},
                      {QStringLiteral("Nickname"), QStringLiteral("F%1").arg(i)},
                      {QStringLiteral("Player_number"), i},
                      {QStringLiteral("Handicap"), double(i % 40) - 20}},
                     ScoreDb);
        }
        transaction.commit();
    }
    // Writes the lines as Latin-1 with CRLF between them and after the last one, replacing any
    // file of that name, and returns the full path for the import to read.
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    // Enough OK answers for every box an import shows.
    void answerBoxes()
    {
        for (int i = 0; i < 4; ++i) {
            ui.answerMessage(MsgResult::Ok);
        }
    }
};

// The register is filled before timing starts. A pass covers building the window, showing it,
// painting it and destroying it, since the window is local to the loop body.
void BM_OpenNamesWindow(benchmark::State& state)
{
    World world;
    world.fillNames();
    QWidget parent;
    for (auto _ : state) {
        frmNames window(&parent);
        window.show();
        // Paints at once. No event loop is turned here, so an ordinary update request could stay
        // queued and leave the painting out of the figure.
        window.repaint();
    }
}

// The register starts empty here, unlike in the handicap import, so the first pass brings in names
// the database has not seen. Any further pass of the same run reads the same file into the
// database the earlier one left.
void BM_ImportNamesFile(benchmark::State& state)
{
    World world;
    QStringList lines{kNamesFileHeader};
    for (int i = 1; i <= kNames; ++i) {
        lines << QStringLiteral("First%1,Surname%2,F%1,%1,,,%1,0,,,1,AB1,,,%3")
                     .arg(i)
                     .arg(i % 700)
                     .arg(i % 40 - 20);
    }
    const QString path = world.write(QStringLiteral("names.txt"), lines);
    for (auto _ : state) {
        world.answerBoxes();
        benchmark::DoNotOptimize(ImportNames(path, true));
    }
}

// The names are put in the register first, and the file's lines use the same first name and
// surname formulas, so every line names a player who is already there.
void BM_ImportHandicapFile(benchmark::State& state)
{
    World world;
    world.fillNames();
    QStringList lines{QStringLiteral("Date= 2026-01-01"), kHandicapFileHeader};
    for (int i = 1; i <= kNames; ++i) {
        lines << QStringLiteral("First%1,Surname%2,%3.25").arg(i).arg(i % 700).arg(i % 40 - 20);
    }
    const QString path = world.write(QStringLiteral("h.txt"), lines);
    for (auto _ : state) {
        world.answerBoxes();
        benchmark::DoNotOptimize(ImportHandicaps(path, true));
    }
}

void BM_RenameAcross500Events(benchmark::State& state)
{
    World world;
    {
        DbTransaction transaction(ScoreDb);
        // Each event gets twelve pair rows and four team rows, and John Smyth is in one of each:
        // first player of pair 1 and first North-South player of team 1. That makes 8,000 rows in
        // all, of which 1,000 carry the name to be changed.
        for (int e = 0; e < kEvents; ++e) {
            const qint64 event = DbInsert(QStringLiteral("tblEvent"),
                                          {{QStringLiteral("Club_key"), gCurrentClubKey}}, ScoreDb)
                                     .value_or(0);
            for (int p = 1; p <= 12; ++p) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), event},
                          {QStringLiteral("Pair_Number"), p},
                          {QStringLiteral("First1"),
                           p == 1 ? QStringLiteral("John") : QStringLiteral("A%1").arg(p)},
                          {QStringLiteral("Sur1"),
                           p == 1 ? QStringLiteral("Smyth") : QStringLiteral("B%1").arg(p)},
                          {QStringLiteral("First2"), QStringLiteral("C%1").arg(p)},
                          {QStringLiteral("Sur2"), QStringLiteral("D%1").arg(p)}},
                         ScoreDb);
            }
            for (int t = 1; t <= 4; ++t) {
                DbInsert(QStringLiteral("tblTeams"),
                         {{QStringLiteral("Event_key"), event},
                          {QStringLiteral("Team_no"), t},
                          {QStringLiteral("FirstNS1"),
                           t == 1 ? QStringLiteral("John") : QStringLiteral("X")},
                          {QStringLiteral("SurNS1"),
                           t == 1 ? QStringLiteral("Smyth") : QStringLiteral("Y")}},
                         ScoreDb);
            }
        }
        transaction.commit();
    }
    // Must start true, because the rows were inserted as Smyth. Starting with false would make the
    // first pass look for Smith, whom no row holds yet.
    bool forward = true;
    for (auto _ : state) {
        // Back and forth, so that every run renames all 500 events' rows.
        benchmark::DoNotOptimize(RenamePlayerAcrossEvents(
            QStringLiteral("John"), forward ? QStringLiteral("Smyth") : QStringLiteral("Smith"),
            QStringLiteral("John"), forward ? QStringLiteral("Smith") : QStringLiteral("Smyth")));
        forward = !forward;
    }
}

void BM_StatsSpreadsheet(benchmark::State& state)
{
    constexpr int kStatsEvents = 5000;
    World world;
    world.fillNames();
    {
        // Ten years of club evenings: twelve pairs a night, a teams evening one night in ten.
        DbTransaction transaction(ScoreDb);
        const QDate first(2016, 1, 4);
        // The day offset multiplies before it divides: e * 3650 / 5000 spreads the events from day
        // 0 to day 3649, whereas 3650 / 5000 on its own is 0 in integers and would put them all on
        // one date.
        for (int e = 0; e < kStatsEvents; ++e) {
            const bool teams = e % 10 == 9;
            const qint64 event =
                DbInsert(QStringLiteral("tblEvent"),
                         {{QStringLiteral("Club_key"), gCurrentClubKey},
                          {QStringLiteral("Event_Date"), first.addDays(e * 3650 / kStatsEvents).toString(Qt::ISODate)},
                          {QStringLiteral("Event_qual"), teams ? QStringLiteral("Teams") : QStringLiteral("Pairs")},
                          {QStringLiteral("Data_changed"), 0}},
                         ScoreDb)
                    .value_or(0);
            // Picks a register name for a seat, numbered 1 to 5,000, by the same formulas as
            // fillNames, so every player in an event exists in the register. Event 1, seat 2 gives
            // (37 + 202) % 5000 + 1 = 240, First240 Surname240. As 101 shares no factor with
            // 5,000, the seats of one event get different people.
            const auto name = [e](int seat) {
                const int i = (e * 37 + seat * 101) % kNames + 1;
                return std::pair{QStringLiteral("First%1").arg(i), QStringLiteral("Surname%1").arg(i % 700)};
            };
            if (teams) {
                // Team t takes seats t and t + 4, so the four teams use seats 1 to 8. Only the
                // first team earns master points.
                for (int t = 1; t <= 4; ++t) {
                    DbInsert(QStringLiteral("tblTeams"),
                             {{QStringLiteral("Event_key"), event},
                              {QStringLiteral("Team_no"), t},
                              {QStringLiteral("FirstNS1"), name(t).first},
                              {QStringLiteral("SurNS1"), name(t).second},
                              {QStringLiteral("FirstEW1"), name(t + 4).first},
                              {QStringLiteral("SurEW1"), name(t + 4).second},
                              {QStringLiteral("Master_points"), t == 1 ? 6 : 0}},
                             ScoreDb);
                }
                continue;
            }
            // Pair p sits in seats 2p and 2p + 1, so twelve pairs fill seats 2 to 25 without
            // overlap. Percentages run from 35 to 64: event 1, pair 2 gets 35 + 15 = 50. Pairs 1
            // to 3 earn 3, 2 and 1 master points whatever their percentage.
            for (int p = 1; p <= 12; ++p) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), event},
                          {QStringLiteral("Pair_Number"), p},
                          {QStringLiteral("Pair_Direction"), QStringLiteral("N/E")},
                          {QStringLiteral("First1"), name(2 * p).first},
                          {QStringLiteral("Sur1"), name(2 * p).second},
                          {QStringLiteral("First2"), name(2 * p + 1).first},
                          {QStringLiteral("Sur2"), name(2 * p + 1).second},
                          {QStringLiteral("Total_percent"), 35.0 + (e + p * 7) % 30},
                          {QStringLiteral("Master_points"), p <= 3 ? 4 - p : 0}},
                         ScoreDb);
            }
        }
        transaction.commit();
    }
    // The range is wider than the events' dates, which run from 4 January 2016 to the end of 2025,
    // so no event falls outside it.
    const QDate from(2016, 1, 1);
    const QDate to(2026, 12, 31);
    const QString path = world.dir.filePath(QStringLiteral("VLnames.csv"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteStatsSpreadsheet(path, &from, &to));
    }
}

// Prints the goals beside the figures.
void printGoals(const BenchTimes& times) {
    std::printf("\nWall and CPU ms min / median / max:\n");
    PrintGoalLine(times, "BM_OpenNamesWindow", "names window, 5,000 names, painted", "< 50 ms");
    PrintGoalLine(times, "BM_StatsSpreadsheet", "player statistics, 5,000 names, 5,000 events",
                  "< 1000 ms");
}
}  // namespace

BENCHMARK(BM_OpenNamesWindow)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_ImportNamesFile)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_ImportHandicapFile)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_RenameAcross500Events)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_StatsSpreadsheet)->Apply(MinMedianMaxMs<5>);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, printGoals);
}
