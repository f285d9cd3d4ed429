// The administration at a busy club's size: 5,000 events in the window's date window, each with
// twelve pairs. Opening the window in the pay-to-play mode (every event matched among 5,000
// sessions, half of them storing the session's id) and in the masterpoint mode; the
// spreadsheet job over 50 selected events; the masterpoint files and the handicaps of 400 events.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "admin/AdminEvents.h"
#include "admin/AdminGrid.h"
#include "admin/AwardRecords.h"
#include "admin/CbaiSpread.h"
#include "admin/ClubHandicaps.h"
#include "admin/frmP2PAdmin.h"
#include "core/Clock.h"
#include "platform/UiScript.h"

#include <QPushButton>
#include <cstdio>
#include <functional>

namespace {
// Measures five pieces of administration work against one shared, in-memory-scripted club: two
// window openings, a spreadsheet job, and the building of masterpoint and handicap files.
// Whichever benchmark runs first builds the club through world(), ahead of its timed loop, and the
// later ones reuse it. Because they share that database, a benchmark that changes a column either
// resets it before each pass or sets it again when it ends. The window benchmarks report a count
// beside their times, which shows that the work really happened.
constexpr int kEvents = 5000;
constexpr int kFilesEvents = 400;
constexpr int kJobEvents = 50;
constexpr int kPairs = 12;
constexpr int kPlayers = 200;

// The member order matters: db opens the score database before the constructor body inserts
// anything, and closes it after the destructor body has run.
struct AdminWorld {
    BenchScoreDatabase db;
    std::vector<qint64> events;  // newest first
    SessionList sessions;

    AdminWorld() {
        // With the clock held at noon on 15 June 2026, the events fall on the same dates in every
        // run, so figures from different days compare like with like.
        SetClockForTesting(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        gCurrentClubKey = *DbInsert("tblClub",
                                    {{"Club_name", "Hill Top Bridge Club"},
                                     {"Unit_cost", 35},
                                     {"Display_events", 2 * kEvents},
                                     {"Club_union_id", "1234"}},
                                    ScoreDb);
        for (int p = 0; p < kPlayers; ++p) {
            DbInsert("tblNames",
                     {{"Club_key", gCurrentClubKey},
                      {"Firstname", QStringLiteral("F%1").arg(p)},
                      {"Surname", QStringLiteral("S%1").arg(p)},
                      {"EBU_no", QString::number(1000 + p)}},
                     ScoreDb);
        }
        // One transaction spans all 65,000 inserts (5,000 events and 60,000 pairs), which spares
        // the setup a commit for each row.
        DbTransaction transaction(ScoreDb);
        for (int e = 0; e < kEvents; ++e) {
            // There is one event a day going backwards: event 0 is on 15 June 2026 and event 4,999
            // lies 4,999 days earlier, well inside the 10,000 set as Display_events.
            const QDate date = Today().addDays(-e);
            const QString name = QStringLiteral("Event %1").arg(e);
            events.push_back(*DbInsert("tblEvent",
                                       {{"Club_key", gCurrentClubKey},
                                        {"Description", name},
                                        {"Event_Date", date.toString(Qt::ISODate)},
                                        {"Event_qual", "Pairs"},
                                        {"P2P_charge_rate", 1},
                                        {"MP_file_ser_no", e + 1}},
                                       ScoreDb));
            // The session repeats its event's date, name and number so that the two can be
            // matched. The date is written day first here, but in ISO form in tblEvent.
            sessions.push_back({date.toString("dd/MM/yyyy"), name, e + 1, "24", "10", "INV", "Y"});
            for (int p = 0; p < kPairs; ++p) {
                // Each event seats 24 different players, and the start moves on by seven from one
                // event to the next. Event 0 pairs players 0 and 1 up to 22 and 23; event 1 begins
                // with 7 and 8. The remainder wraps round, so player 199 partners player 0.
                const int a = (e * 7 + p * 2) % kPlayers;
                const int b = (a + 1) % kPlayers;
                DbInsert("tblPlayers",
                         {{"Event_Key", events.back()},
                          {"Pair_Number", p + 1},
                          {"First1", QStringLiteral("F%1").arg(a)},
                          {"Sur1", QStringLiteral("S%1").arg(a)},
                          {"First2", QStringLiteral("F%1").arg(b)},
                          {"Sur2", QStringLiteral("S%1").arg(b)},
                          {"Total_percent", 40 + p},
                          {"Master_points", p < 4 ? 4 - p : 0}},
                         ScoreDb);
            }
        }
        transaction.commit();
    }
    ~AdminWorld() { SetClockForTesting(std::nullopt); }
    // Since the newest come first, the leading keys are the latest events; count must not exceed
    // the number of events.
    std::vector<qint64> recent(int count) const { return {events.begin(), events.begin() + count}; }
};

// The static is built on the first call, so that call has to come after the application object
// exists and outside a timed loop.
AdminWorld& world() {
    static AdminWorld w;
    return w;
}

// The window opened in the mode, filled, up and painted as the scorer first sees it; its rows.
int openPainted(frmP2PAdmin::Mode mode, const std::function<void(frmP2PAdmin&)>& fill) {
    // Closing the window through its exit handler is part of the measured time, and the row count
    // leaves out the heading row.
    frmP2PAdmin window(nullptr, mode, ClubDisplayInterval());
    fill(window);
    window.FInitialize();
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    window.cmdExit_Click();
    return window.fgP2PEvents->rows() - 1;
}

void BM_OpenPayToPlayOver5000Events(benchmark::State& state) {
    AdminWorld& w = world();
    UiScript ui;
    int rows = 0;
    for (auto _ : state) {
        // Each pass stores ids in these events, so without this reset only the first pass would
        // have any to store. The pause keeps the reset out of the figure.
        state.PauseTiming();
        // Half the events have no session id yet: the opening stores the body's.
        ExecuteCommand("update tblEvent set MP_file_ser_no = 0 where Event_Key % 2 = 0", ScoreDb);
        state.ResumeTiming();
        rows = openPainted(frmP2PAdmin::Mode::P2P, [&w](frmP2PAdmin& window) {
            // The grid is filled from the sessions held in memory, so the figure covers matching,
            // storing and painting, but no fetching of sessions.
            InitP2PAdmin(*window.fgP2PEvents);
            FillP2PAdminGrid(*window.fgP2PEvents, w.sessions, ListingCutoff(ClubDisplayInterval()),
                             false, window.gUnsentEventCount);
        });
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenPayToPlayOver5000Events)->Apply(MinMedianMaxMs<5>);

void BM_OpenMasterpointsOver5000Events(benchmark::State& state) {
    world();
    UiScript ui;
    int rows = 0;
    for (auto _ : state) {
        rows = openPainted(frmP2PAdmin::Mode::MasterPoints,
                           [](frmP2PAdmin& window) { window.loadEvents(); });
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenMasterpointsOver5000Events)->Apply(MinMedianMaxMs<5>);

// The Scottish club's spreadsheet job (files written, the events marked) over the 50 newest
// events, the other rows of the 5,000 deselected.
void BM_SpreadsheetJobOver50Events(benchmark::State& state) {
    world();
    UiScript ui;  // the job's closing message is answered at once
    // The country is changed before the window is constructed and set to 0 after the loop, because
    // later benchmarks read the same club.
    ExecuteCommand("update tblClub set Club_country = 5", ScoreDb);
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::MasterPoints, ClubDisplayInterval());
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the marks lets every pass start with unmarked events, and makes the final count
        // that of the last pass alone.
        ExecuteCommand("update tblEvent set BwebEventID = ''", ScoreDb);
        window.loadEvents();
        // Row 0 is the heading, so rows 1 to 50 keep the colour that loading gave them and
        // painting starts at row 51. It must follow loadEvents, which fills the rows.
        for (int row = kJobEvents + 1; row < window.fgP2PEvents->rows(); ++row) {
            PaintAdminRow(*window.fgP2PEvents, row, kWhiteRowColour);
        }
        state.ResumeTiming();
        window.cmdSpread_Click();
    }
    ExecuteCommand("update tblClub set Club_country = 0", ScoreDb);
    state.counters["marked"] = double(
        DbScalar("select count(*) from tblEvent where BwebEventID <> ''", ScoreDb)->toLongLong());
}
BENCHMARK(BM_SpreadsheetJobOver50Events)->Apply(MinMedianMaxMs<5>);

void BM_MasterpointFiles(benchmark::State& state) {
    AdminWorld& w = world();
    const std::vector<qint64> keys = w.recent(kFilesEvents);
    for (auto _ : state) {
        std::vector<PlayerPointsRow> rows;
        // The rows are read again in each pass into a new vector, so the database reading is timed
        // together with the sorting, totalling and building. The 400 keys choose the events; the
        // period text is only passed on to the files.
        GetPlayersWithPoints(rows, keys, "EBU_no asc, Surname asc, Firstname asc ");
        const AwardRecords records = AccumulatePlayerTotals(SortPlayerAwards(ConvertP2PAll(rows)));
        benchmark::DoNotOptimize(BuildCbaiFiles(records, "01 Jun 2026 - 15 Jun 2026",
                                                {"hilltop", "Hill Top Bridge Club", "1234"},
                                                ReadEventPoints(keys)));
    }
}
BENCHMARK(BM_MasterpointFiles)->Apply(MinMedianMaxMs<5>);

void BM_Handicaps(benchmark::State& state) {
    AdminWorld& w = world();
    const std::vector<qint64> keys = w.recent(kFilesEvents);
    for (auto _ : state) {
        std::vector<PlayerScoreRow> rows;
        GetPlayerPercentages(rows, keys);
        // DoNotOptimize keeps the otherwise unused result alive, so the compiler can't drop the
        // work being timed.
        benchmark::DoNotOptimize(BuildHandicapFiles(rows, HandicapParams{}, "2026-05-17_2026-06-15",
                                                    "17 May 2026 - 15 Jun 2026",
                                                    "Hill Top Bridge Club"));
    }
}
BENCHMARK(BM_Handicaps)->Apply(MinMedianMaxMs<5>);

void printGoals(const BenchTimes& times) {
    std::printf("\nAdministration window, %d events listed (min / median / max):\n", kEvents);
    // The names must equal the benchmark functions' names, since the times are looked up by them;
    // a name that isn't found prints as not run. The two file benchmarks have no goal here and
    // appear only in the ordinary report.
    PrintGoalLine(times, "BM_OpenPayToPlayOver5000Events", "open, pay-to-play", "< 300 ms");
    PrintGoalLine(times, "BM_OpenMasterpointsOver5000Events", "open, masterpoints", "< 300 ms");
    PrintGoalLine(times, "BM_SpreadsheetJobOver50Events", "spreadsheet job over 50 events",
                  "< 300 ms");
}
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, printGoals);
}
