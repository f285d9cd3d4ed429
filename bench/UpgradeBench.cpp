// Upgrading a version-20 score database of a club with years of play: 3,000 events and 600,000
// traveller rows, from the safety copy to the committed version-56 file.
#include "../tests/shell/OldScoreDatabase.h"
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "core/Files.h"
#include "shell/SchemaUpgrade.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
constexpr int kEvents = 3000;
constexpr int kTravellersPerEvent = 200;

bool fillOldDatabase() {
    if (!MakeOldScoreDatabase(20)) {
        return false;
    }
    const qint64 club =
        InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Club"}, {"Club_folder", "club"}});
    DbTransaction transaction(ScoreDb);
    const QDate first(2004, 1, 5);
    for (int e = 0; e < kEvents; ++e) {
        const qint64 event =
            InsertOldRow(QStringLiteral("tblEvent"),
                         {{"Club_key", club},
                          {"Description", "Pairs"},
                          {"Event_qual", "Pairs"},
                          {"Event_Date", first.addDays(e * 2).toString(Qt::ISODate)}});
        for (int row = 0; row < kTravellersPerEvent; ++row) {
            ExecuteCommand(
                QStringLiteral(
                    "insert into tblTravellers (Event_Key, Board_no, Table_no, Contract, "
                    "NS_score, Fine_NS) values (?, ?, ?, '4S', 420, 0)"),
                ScoreDb, true, {event, row / 8 + 1, row % 8 + 1});
        }
    }
    return transaction.commit();
}

void BM_UpgradeVersion20(benchmark::State& state) {
    BenchScoreDatabase world;
    if (!fillOldDatabase()) {
        state.SkipWithError("the old database could not be made");
        return;
    }
    CloseScoreDatabase();
    const QString original = world.filePath(QStringLiteral("version20.mdb"));
    CopyFileTo(ScoreDatabasePath(), original, true);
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
BENCHMARK(BM_UpgradeVersion20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
