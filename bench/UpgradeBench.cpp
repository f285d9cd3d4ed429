// Upgrading a score database of version 20 that holds the club of twenty years (10,000 events,
// 2.0 million traveller lines and 60,000 names, made by the program's own functions and copied
// into a database of that version), from the safety copy to the committed version-56 file, with the
// progress window up on the window thread as at start-up. The CPU time is the whole process's, the
// upgrade's own thread included.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "TwentyYearClub.h"
#include "TwentyYearClubVersion20.h"

#include "core/Files.h"
#include "platform/UiScript.h"
#include "shell/SchemaUpgrade.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
constexpr int kNames = TwentyYearClub::kNames;

void BM_UpgradeVersion20TwentyYearClub(benchmark::State& state) {
    const QString original = TwentyYearClub::version20File();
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
        TwentyYearClub::kEvents, TwentyYearClub::kLines, kNames);
    PrintGoalLine(times, "BM_UpgradeVersion20TwentyYearClub", "version 20 to 56",
                  "< 4000 ms CPU (2 s a decade)");
}
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, printGoal);
}
