// Writing a session's travellers: 5,000 tblTravellers rows in one transaction through DbInsert,
// against the same rows through the raw SQLite API with one reused statement.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"

#include "BenchDatabase.h"
#include "BenchTimes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
// Times the same batch of rows twice, through the program's database layer and through bare SQLite
// calls, and prints how much the layer adds. Each side creates its own database in a temporary
// folder and rolls every batch back, so each pass starts from an equally empty table. The ratio is
// fair only while both sides write the same columns and values.
constexpr int kRows = 5000;

ColumnValues travellerRow(int i)
{
    // The remainders vary the numbers within small ranges: row 30 gets board 4, round 4, and pairs
    // 7 and 9. The raw statement's bindings repeat these formulas, so a change here must be made
    // there too.
    return {{QStringLiteral("Event_key"), 1},          {QStringLiteral("Board_no"), i % 27 + 1},
            {QStringLiteral("Round_no"), i % 9 + 1},   {QStringLiteral("Pair_NS"), i % 12 + 1},
            {QStringLiteral("Pair_EW"), i % 11 + 1},   {QStringLiteral("Contract"), QStringLiteral("3NTx")},
            {QStringLiteral("Declarer"), QStringLiteral("N")}, {QStringLiteral("Result_tricks"), 9},
            {QStringLiteral("NS_score"), 600},         {QStringLiteral("EW_score"), 0}};
}

void BM_DbInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    SetFolderGlobals(dir.path());
    AppError error;
    EnsureDatabaseFiles(&error);
    OpenScoreDatabase();
    for (auto _ : state) {
        // Building each row's column list happens inside the timed loop, so it counts as part of
        // the layer's cost.
        DbTransaction transaction(ScoreDb);
        for (int i = 0; i < kRows; ++i) {
            benchmark::DoNotOptimize(DbInsert(QStringLiteral("tblTravellers"), travellerRow(i), ScoreDb));
        }
        transaction.rollback();
    }
    CloseScoreDatabase();
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    // The folder has to be set first, as the database files are created there and
    // ScoreDatabasePath is asked for afterwards.
    SetFolderGlobals(dir.path());
    AppError error;
    EnsureDatabaseFiles(&error);
    sqlite3* db = nullptr;
    sqlite3_open(ScoreDatabasePath().toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into tblTravellers (Event_key,Board_no,Round_no,Pair_NS,Pair_EW,"
                       "Contract,Declarer,Result_tricks,NS_score,EW_score) values (?,?,?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(stmt, 1, 1);
            sqlite3_bind_int(stmt, 2, i % 27 + 1);
            sqlite3_bind_int(stmt, 3, i % 9 + 1);
            sqlite3_bind_int(stmt, 4, i % 12 + 1);
            sqlite3_bind_int(stmt, 5, i % 11 + 1);
            // SQLITE_STATIC tells SQLite not to copy the text, which is allowed because a literal
            // outlives the statement.
            sqlite3_bind_text(stmt, 6, "3NTx", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 7, "N", -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 8, 9);
            sqlite3_bind_int(stmt, 9, 600);
            sqlite3_bind_int(stmt, 10, 0);
            sqlite3_step(stmt);
            // Asking for the new row's id matches DbInsert, which hands back the key.
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(stmt);
        }
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Counting rows rather than passes makes the report show rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_DbInsert)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_RawSqlite)->Apply(MinMedianMaxMs<5>);

// Prints both times and the ratio of the layer's median to the raw API's, wall and CPU.
void printRatio(const BenchTimes& times)
{
    std::printf("\n%d rows in one transaction, wall and CPU ms min / median / max:\n", kRows);
    PrintGoalLine(times, "BM_DbInsert", "DbInsert", "<= 1.3x raw");
    PrintGoalLine(times, "BM_RawSqlite", "raw SQLite", "the reference");
    const BenchTimes::Times ratio = times.ratio("BM_DbInsert", "BM_RawSqlite");
    // The ratio is 0 when either benchmark was filtered out, and then no line is printed. Medians
    // of 13 ms and 10 ms would give 1.30x, just at the goal.
    if (ratio.real > 0) {
        std::printf("DbInsert / raw SQLite ratio: %.2fx wall, %.2fx CPU (goal <= 1.3x)\n",
                    ratio.real, ratio.cpu);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(printRatio);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
