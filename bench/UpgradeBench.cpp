// Upgrading a score database of version 20 that holds a club of twenty years (10,000 events,
// 2.6 million traveller lines and 60,000 names, written by the program's own inserts into a
// database of that version), from the safety copy to the committed version-56 file, with the
// progress window up on the window thread as at start-up. The CPU time is the whole process's, the
// upgrade's own thread included.
#include "../tests/shell/OldScoreDatabase.h"
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "TwentyYearClub.h"

#include "core/Files.h"
#include "platform/UiScript.h"
#include "shell/SchemaUpgrade.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
constexpr int kNames = TwentyYearClub::kNames;

// The version-20 file, built once into a folder under the temporary folder (a few minutes) and
// kept there for later runs.
QString version20File() {
    const QString cache = QDir::temp().filePath(QStringLiteral("velloscribe-bench-upgrade20-%1-%2")
                                                    .arg(TwentyYearClub::kVersion)
                                                    .arg(kNames));
    const QString file = QDir(cache).filePath(QStringLiteral("version20.mdb"));
    if (QFileInfo::exists(file)) {
        return file;
    }
    QTemporaryDir building;
    SetFolderGlobals(building.path());
    AppError error;
    EnsureDatabaseFiles(&error);
    OpenScoreDatabase();
    const bool made = MakeOldScoreDatabase(20);
    if (made) {
        TwentyYearClub::build(kNames, false);
    }
    CloseScoreDatabase();
    QDir().mkpath(cache);
    return made && CopyFileTo(ScoreDatabasePath(), file, true) ? file : QString();
}

void BM_UpgradeVersion20TwentyYearClub(benchmark::State& state) {
    const QString original = version20File();
    BenchScoreDatabase world;
    UiScript ui;  // a refusal is recorded, not waited for
    CloseScoreDatabase();
    if (original.isEmpty()) {
        state.SkipWithError("the version-20 database could not be made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CopyFileTo(original, ScoreDatabasePath(), true);
        OpenScoreDatabase();
        state.ResumeTiming();
        if (!UpgradeScoreDatabase(20)) {
            state.SkipWithError("the upgrade failed");
        }
        state.PauseTiming();
        CloseScoreDatabase();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(QFileInfo(original).size()) / (1024.0 * 1024.0);
    state.counters["upgraded_MB"] =
        double(QFileInfo(ScoreDatabasePath()).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UpgradeVersion20TwentyYearClub)
    ->Iterations(1)
    ->Apply(MinMedianMaxMs<5>)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void printGoal(const BenchTimes& times) {
    std::printf(
        "\nUpgrade of a version-20 club of twenty years (%d events, %d traveller lines, %d "
        "names), whole process:\n",
        TwentyYearClub::kEvents, TwentyYearClub::kEvents * TwentyYearClub::kTravellerLines, kNames);
    PrintGoalLine(times, "BM_UpgradeVersion20TwentyYearClub", "version 20 to 56",
                  "< 4000 ms CPU (2 s a decade)");
}
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, printGoal);
}
