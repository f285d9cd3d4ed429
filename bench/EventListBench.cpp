// The event list of a club with years of events: 3,000 events, 1,000 of them members of 500
// multi-sections. Opening the list window and refreshing it (as on the way back from the event
// window), with the number of statements each costs; and one event read through the database
// layer against the same read through the raw SQLite API with one reused statement.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/EventStore.h"
#include "events/frmScorer.h"

#include "BenchDatabase.h"
#include "BenchMain.h"

#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
// Each benchmark builds its own club in a temporary folder, so none sees data another left behind,
// and the building stays outside the timed loop. The window benchmarks count statements with a
// trace hook on the same SQLite handle the program's connection uses, and report the count of the
// last pass. The two read benchmarks walk the same keys in the same order, so their times can be
// divided. That handle exists only while the score database is open, so the club is always built
// first and closed last.
constexpr int kEvents = 3000;
constexpr int kSections = 500;
constexpr int kMembersPerSection = 2;

sqlite3* scoreHandle()
{
    // The variant holds the sqlite3 pointer itself and data() gives the address of that pointer,
    // hence the cast to a pointer to a pointer and the extra dereference. The handle belongs to
    // the connection and must not be closed here.
    const QVariant handle = Db::connection(ScoreDb).driver()->handle();
    return *static_cast<sqlite3* const*>(handle.data());
}

// Counts the statements the score database runs while it lives.
class StatementCounter {
public:
    // SQLite keeps one trace callback for a connection, so two counters must not live at once: the
    // second would take over the first one's counts.
    StatementCounter() { sqlite3_trace_v2(scoreHandle(), SQLITE_TRACE_STMT, &StatementCounter::count, this); }
    // An empty mask removes the callback, which would otherwise be called with the address of a
    // counter that is gone.
    ~StatementCounter() { sqlite3_trace_v2(scoreHandle(), 0, nullptr, nullptr); }
    // The callback holds this object's address, and a copy's destructor would end the count early.
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    qint64 statements = 0;

private:
    static int count(unsigned, void* self, void*, void*)
    {
        ++static_cast<StatementCounter*>(self)->statements;
        return 0;
    }
};

// A data path with the club's events; open on the score database.
class ClubWithYearsOfEvents {
public:
    ClubWithYearsOfEvents()
    {
        // The folder has to be set before the files are created in it, and the files must exist
        // before the database is opened.
        SetFolderGlobals(m_dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        // addEvent reads this key for each event, so the club goes in first.
        gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("Club")}},
                                    ScoreDb);
        // One transaction takes all 3,500 inserts, 500 sections and 3,000 events, instead of a
        // commit for each.
        DbTransaction transaction(ScoreDb);
        const QDate first(2010, 1, 4);
        int event = 0;
        for (int s = 0; s < kSections; ++s) {
            // Sections are a week apart, from 2010-01-04 for s = 0 to 2019-07-29 for s = 499, and
            // both members share their section's date.
            const QString date = first.addDays(7 * s).toString(Qt::ISODate);
            const qint64 section =
                *DbInsert(QStringLiteral("tblMSections"),
                          {{QStringLiteral("Club_key"), gCurrentClubKey},
                           {QStringLiteral("Section_Name"), QStringLiteral("Multi %1").arg(s)},
                           {QStringLiteral("Section_Date"), date}},
                          ScoreDb);
            for (int m = 0; m < kMembersPerSection; ++m, ++event) {
                addEvent(event, date, section);
            }
        }
        // The counter goes on from the sections' members, so these are events 1000 to 2999, two
        // days apart from 2015-06-28 to 2026-06-08. Section key 0 means no multi-section.
        for (; event < kEvents; ++event) {
            addEvent(event, first.addDays(event * 2 + 1).toString(Qt::ISODate), 0);
        }
        transaction.commit();
    }
    // The body runs before m_dir is destroyed, so the database is closed before its folder is
    // deleted.
    ~ClubWithYearsOfEvents() { CloseScoreDatabase(); }
    ClubWithYearsOfEvents(const ClubWithYearsOfEvents&) = delete;
    ClubWithYearsOfEvents& operator=(const ClubWithYearsOfEvents&) = delete;

private:
    static void addEvent(int i, const QString& date, qint64 section)
    {
        DbInsert(QStringLiteral("tblEvent"),
                 {{QStringLiteral("Club_key"), gCurrentClubKey},
                  {QStringLiteral("Description"), QStringLiteral("Event %1").arg(i)},
                  {QStringLiteral("Event_Date"), date},
                  {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                  {QStringLiteral("P_Section_Key"), section},
                  {QStringLiteral("Data_changed"), i % 3 == 0 ? 1 : 0}},
                 ScoreDb);
    }
    QTemporaryDir m_dir;
};

void BM_EventListOpen(benchmark::State& state)
{
    ClubWithYearsOfEvents club;
    QWidget mainWindow;
    qint64 statements = 0;
    for (auto _ : state) {
        // Declared before the window so that the statements of its constructor count too. The
        // count is read at the end of the pass, before the window is destroyed.
        StatementCounter counter;
        frmScorer list(&mainWindow);
        list.show();
        // Paints at once; no event loop runs here to deliver a paint later.
        list.repaint();
        statements = counter.statements;
    }
    state.counters["statements"] = double(statements);
}

void BM_EventListRefresh(benchmark::State& state)
{
    ClubWithYearsOfEvents club;
    QWidget mainWindow;
    // Declared after its parent, so it is destroyed first; a parent going first would delete a
    // window that lives on the stack.
    frmScorer list(&mainWindow);
    list.show();
    qint64 statements = 0;
    for (auto _ : state) {
        StatementCounter counter;
        list.LoadEvents();
        list.repaint();
        statements = counter.statements;
    }
    state.counters["statements"] = double(statements);
}

void BM_GetEvent(benchmark::State& state)
{
    ClubWithYearsOfEvents club;
    qint64 key = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetEvent(key));
        // Runs through 1 to 3000 and starts again: 2999 gives 3000, and 3000 gives 1.
        key = key % kEvents + 1;
    }
}

// The same columns into the same record, through one statement compiled once.
void BM_GetEventRaw(benchmark::State& state)
{
    ClubWithYearsOfEvents club;
    sqlite3* db = scoreHandle();
    sqlite3_stmt* stmt = nullptr;
    // GetEvent's columns at the current schema version.
    const QString sql = QStringLiteral(
        "select Event_Key,Description,Event_Date,Movement_defined,Movement_Key,Movement_type,"
        "No_of_tables,Skip_ShareRelay,No_of_boards,No_of_rounds,Boards_per_round,Winners,"
        "Arrow_switch,Miss_rover_no,Miss_rover_dir,Miss_or_rover,Sorted_by,Omit_last_zero,"
        "Boards_dealt_at_table,First_NS,First_EW,MP_scale,Scoring,Scores_omitted,DblHow_2Div,"
        "First_set_table,Skip_relay_table,Aw_down,Init_EW_move,Event_vpscale,Section_letter,"
        "Show_contract,P2P_charge_rate,NGS_event_exempt,Results_only,League,MP_colour,"
        "Master_factor,Restricted_event,Event_handicapped,Handicap_file from tblEvent where Event_key = ?");
    sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt, nullptr);
    const auto text = [stmt](int i) {
        // The length comes in bytes, two to a QChar: "Event 12" is 16 bytes and so 8 characters.
        // The QString copies them, since SQLite's buffer does not outlive the next step or reset.
        return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                       sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar)));
    };
    qint64 key = 1;
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, key);
        EventRecord e;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // Each value is read by the type it is stored with; a null takes the default case
                // and reads as 0.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_TEXT: benchmark::DoNotOptimize(text(i)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, i)); break;
                default: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i)); break;
                }
            }
            e.Event_Key = sqlite3_column_int64(stmt, 0);
            e.Description = text(1);
        }
        benchmark::DoNotOptimize(e);
        // A statement that has been stepped must be reset before the next key can be bound to it.
        sqlite3_reset(stmt);
        key = key % kEvents + 1;
    }
    // Must come before club closes the connection at the end of the function.
    sqlite3_finalize(stmt);
}

BENCHMARK(BM_EventListOpen)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_EventListRefresh)->Apply(MinMedianMaxMs<5>);
BENCHMARK(BM_GetEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetEventRaw)->Unit(benchmark::kMicrosecond);

// Prints the goals beside the figures: the list under 50 ms, a read within 1.2x of the raw API.
void printGoals(const BenchTimes& times)
{
    std::printf(
        "\nEvent list of %d events (%d multi-sections), wall and CPU ms min / median / max:\n",
        kEvents, kSections);
    PrintGoalLine(times, "BM_EventListOpen", "open", "< 50 ms");
    PrintGoalLine(times, "BM_EventListRefresh", "refresh", "< 50 ms");
    // Looked up by the benchmark functions' names, so renaming one means changing it here too.
    // Without a ratio above zero the line is not printed.
    const BenchTimes::Times ratio = times.ratio("BM_GetEvent", "BM_GetEventRaw");
    if (ratio.real > 0) {
        std::printf("GetEvent / raw SQLite ratio: %.2fx wall, %.2fx CPU (goal <= 1.2x)\n",
                    ratio.real, ratio.cpu);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, printGoals);
}
