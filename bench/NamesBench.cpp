// The names register at club size: opening the names window on 5,000 names, importing a
// 5,000-line names file and handicap file, and renaming a player across 500 events.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/HandicapFileReader.h"
#include "names/HandicapFiles.h"
#include "names/NameRegister.h"
#include "names/NamesTextFile.h"
#include "names/frmNames.h"
#include "platform/UiScript.h"
#include "shell/ConstantTables.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
constexpr int kNames = 5000;
constexpr int kEvents = 500;

// A fresh score database with one club, its folder, and a scripted user that says OK.
struct World {
    QTemporaryDir dir;
    UiScript ui;
    World()
    {
        SetFolderGlobals(dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        BuildConstantTables();
        gCurrentClubKey =
            DbInsert(QStringLiteral("tblClub"),
                     {{QStringLiteral("Club_name"), QStringLiteral("Bench")}}, ScoreDb)
                .value_or(0);
        gClubFolder = dir.filePath(QStringLiteral("club"));
        QDir().mkpath(gClubFolder);
    }
    ~World() { CloseScoreDatabase(); }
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

void BM_OpenNamesWindow(benchmark::State& state)
{
    World world;
    world.fillNames();
    QWidget parent;
    for (auto _ : state) {
        frmNames window(&parent);
        benchmark::DoNotOptimize(window.fgNames);
    }
}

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
    bool forward = true;
    for (auto _ : state) {
        // Back and forth, so that every run renames all 500 events' rows.
        benchmark::DoNotOptimize(RenamePlayerAcrossEvents(
            QStringLiteral("John"), forward ? QStringLiteral("Smyth") : QStringLiteral("Smith"),
            QStringLiteral("John"), forward ? QStringLiteral("Smith") : QStringLiteral("Smyth")));
        forward = !forward;
    }
}
}  // namespace

BENCHMARK(BM_OpenNamesWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportNamesFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportHandicapFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameAcross500Events)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
