// Defining a large event's movement: a 30-table, 15-round Mitchell generated and written
// (pairs, travellers and the event's columns) in one transaction, as Save does on club night.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Only the loop is timed. The temporary folder, the score database and its single event are made
// before it, so the passes of one run all define the movement of that same event.
void BM_DefineMitchell30x15(benchmark::State& state)
{
    QTemporaryDir dir;
    SetFolderGlobals(dir.path());
    AppError error;
    EnsureDatabaseFiles(&error);
    OpenScoreDatabase();
    const qint64 event = *DbInsert(QStringLiteral("tblEvent"),
                                   {{QStringLiteral("Event_qual"), QStringLiteral("Pairs")}}, ScoreDb);
    bool defined = false;
    for (auto _ : state) {
        MovementRequest request;
        request.eventKey = event;
        request.kind = kMitchell;
        request.tables = 30;
        request.rounds = 15;
        request.skipRelay = 15;
        PairsDefinition d;
        d.array = GetMovement(request);
        // False on the first pass, when the event has no movement yet. Once a definition has
        // succeeded it is true, so later passes ask for a reset before writing.
        d.resetFirst = defined;
        d.columns.kind = kMitchell;
        d.columns.tables = 30;
        d.columns.rounds = 15;
        d.columns.boardsPerRound = 2;
        // 60 is 30 tables times 2 boards a round, because every table of a Mitchell starts on its
        // own set. Counting 15 rounds times 2 would give 30.
        d.columns.boards = 60;
        d.columns.winners = kTwoWinners;
        defined = DefinePairsMovement(event, d);
        benchmark::DoNotOptimize(defined);
    }
    CloseScoreDatabase();
}

}  // namespace

BENCHMARK(BM_DefineMitchell30x15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
