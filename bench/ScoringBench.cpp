// Score entry at the speed of a scorer: saving a board of 15 lines, opening the traveller window
// on a board of a 30-table event, and a session of 14 boards of 7 lines typed cell by cell.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementGenerators.h"
#include "scoring/TravellerEntry.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"
#include "scoring/frmTraveller.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A fresh score database with one club and a pairs event played as a Mitchell of the given size,
// two boards a round, its pairs and blank travellers.
struct MitchellWorld {
    // The order matters: the folder is set before the database files are made in it, the files
    // exist before they are opened, and both databases are open before the first row is stored.
    explicit MitchellWorld(int tables)
    {
        SetFolderGlobals(dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        OpenMoveDatabase();
        BuildConstantTables();
        gCurrentClubKey = DbInsert(QStringLiteral("tblClub"),
                                   {{QStringLiteral("Club_name"), QStringLiteral("Bench")}}, ScoreDb)
                              .value_or(0);
        // There are as many rounds as tables and two boards a round, so 7 tables give 14 boards
        // and 30 tables give 60.
        eventKey = DbInsert(QStringLiteral("tblEvent"),
                            {{QStringLiteral("Club_key"), gCurrentClubKey},
                             {QStringLiteral("Description"), QStringLiteral("Bench Pairs")},
                             {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                             {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                             {QStringLiteral("Winners"), QStringLiteral("Two")},
                             {QStringLiteral("No_of_tables"), tables},
                             {QStringLiteral("No_of_rounds"), tables},
                             {QStringLiteral("No_of_boards"), 2 * tables},
                             {QStringLiteral("Boards_per_round"), 2},
                             {QStringLiteral("Movement_defined"), 1},
                             {QStringLiteral("Show_contract"), 1},
                             {QStringLiteral("Scoring"), 0}},
                            ScoreDb)
                       .value_or(0);
        MitchellArgs args;
        args.tables = tables;
        args.rounds = tables;
        CreateMitchellPlayers(eventKey, QStringLiteral("Two"), 1, 1, tables, {});
        // The 2 is the boards per round and must agree with Boards_per_round in the event row.
        CreatePairsTravellers(eventKey, 2, GetMitchellMovement(args));
        // The traveller window is constructed without an event, so the key is left in the global
        // for it.
        gCurrentEventKey = eventKey;
    }
    // A destructor's body runs before the members are destroyed, so the databases are closed
    // before QTemporaryDir removes the folder that holds them.
    ~MitchellWorld() { CloseDatabases(); }

    // Built before the constructor's body, which needs its path at once. The folder and its files
    // last as long as this object.
    QTemporaryDir dir;
    qint64 eventKey = 0;
};

void BM_SaveBoardOf15Lines(benchmark::State& state)
{
    MitchellWorld world(15);
    Grid grid;
    LoadTravellerGrid(grid, world.eventKey, 1, QStringLiteral("Pair_NS"), true);
    int score = 0;
    for (auto _ : state) {
        // Steps through 60 values, 10 up to 590 and then 0, so each iteration stores other scores
        // than the last. Row 1 gets 120 in the first iteration; the highest possible is 840, in
        // row 15.
        score = (score + 10) % 600;
        for (int row = 1; row <= 15; ++row) {
            grid.setTextMatrix(row, kTrNSScore, QString::number(100 + score + 10 * row));
            grid.setTextMatrix(row, kTrStatus, kRowChanged);
        }
        // The three steps work on the same grid in this order: the typed lines are checked, then
        // scored, and the scored lines are written.
        benchmark::DoNotOptimize(IsTravelValid(grid, world.eventKey, true));
        ScoreTravellerGrid(grid, world.eventKey);
        benchmark::DoNotOptimize(WriteTravellerBoard(grid, world.eventKey, nullptr));
    }
}
BENCHMARK(BM_SaveBoardOf15Lines)->Apply(MinMedianMaxMs<7>);

void BM_OpenTravellerOn30Tables(benchmark::State& state)
{
    MitchellWorld world(30);
    for (auto _ : state) {
        auto form = std::make_unique<frmTraveller>(nullptr);
        form->show();
        // Paints at once instead of queueing a paint event, which no event loop would handle here.
        // The time includes this painting and, at the end of the iteration, destroying the window.
        form->repaint();
        form->dbExit = true;
    }
}
BENCHMARK(BM_OpenTravellerOn30Tables)->Apply(MinMedianMaxMs<7>);

// Contract, declarer and tricks typed on every line, each board saved as the next is shown.
void BM_TypeSessionOf14Boards(benchmark::State& state)
{
    MitchellWorld world(7);
    // One window serves all the passes, so opening it is not part of the measured time. The grid
    // reference below is valid only while this window lives.
    auto form = std::make_unique<frmTraveller>(nullptr);
    Grid& grid = *form->fgTraveller;
    int pass = 0;
    for (auto _ : state) {
        ++pass;
        for (int board = 1; board <= 14; ++board) {
            for (int row = 1; row <= 7; ++row) {
                ProcessTrText(grid, row, kTrContract, QStringLiteral("3n"), form->entry);
                ProcessTrText(grid, row, kTrBy, QStringLiteral("s"), form->entry);
                // Gives 6 to 13 tricks, different on all seven rows: in pass 1, row 1 has 8 and
                // row 7 has 6. The pass moves the numbers on, so a board does not get the same
                // results as in the pass before.
                ProcessTrText(grid, row, kTrTricks, QString::number(6 + (row + pass) % 8),
                              form->entry);
            }
            // After board 14 this goes back to board 1, so the last board is left too and the next
            // pass begins on the first.
            form->GetNext(board % 14 + 1);
        }
    }
    form->dbExit = true;
}
BENCHMARK(BM_TypeSessionOf14Boards)->Apply(MinMedianMaxMs<7>);

// The names must match the benchmark functions exactly to find their times. The typed session has
// no goal line here.
void printGoals(const BenchTimes& times) {
    std::printf("\nWall and CPU ms min / median / max:\n");
    PrintGoalLine(times, "BM_SaveBoardOf15Lines", "a board of 15 lines stored", "< 50 ms");
    PrintGoalLine(times, "BM_OpenTravellerOn30Tables", "traveller window, 30 tables, painted",
                  "< 50 ms");
}
}  // namespace

int main(int argc, char** argv)
{
    // The goals are handed over as a callback, because they need times that exist only once the
    // benchmarks have run.
    return RunWindowBenchmarks(argc, argv, printGoals);
}
