// The administration at a busy club's size: the pay-to-play grid over 5,000 events of which 400
// fall in the window, each matched among 400 sessions; the masterpoint files of 400 events; the
// handicaps from 400 events.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "admin/AdminEvents.h"
#include "admin/AwardRecords.h"
#include "admin/CbaiSpread.h"
#include "admin/ClubHandicaps.h"
#include "core/Clock.h"
#include "platform/Grid.h"

namespace {
constexpr int kEvents = 5000;
constexpr int kInRange = 400;
constexpr int kPairs = 12;
constexpr int kPlayers = 200;

struct AdminWorld {
    BenchScoreDatabase db;
    std::vector<qint64> recent;
    SessionList sessions;

    AdminWorld() {
        SetClockForTesting(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        gCurrentClubKey = *DbInsert("tblClub",
                                    {{"Club_name", "Hill Top Bridge Club"},
                                     {"Unit_cost", 35},
                                     {"Display_events", 30},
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
        ExecuteCommand("begin", ScoreDb);
        for (int e = 0; e < kEvents; ++e) {
            // 400 events in the last 30 days, the rest over the years before
            const QDate date = e < kInRange ? Today().addDays(-(e % 29)) : Today().addDays(-31 - e);
            const QString name = QStringLiteral("Event %1").arg(e);
            const qint64 key = *DbInsert("tblEvent",
                                         {{"Club_key", gCurrentClubKey},
                                          {"Description", name},
                                          {"Event_Date", date.toString(Qt::ISODate)},
                                          {"Event_qual", "Pairs"},
                                          {"P2P_charge_rate", 1},
                                          {"MP_file_ser_no", e + 1}},
                                         ScoreDb);
            if (e >= kInRange) {
                continue;
            }
            recent.push_back(key);
            sessions.push_back({date.toString("dd/MM/yyyy"), name, e + 1, "24", "10", "INV", "Y"});
            for (int p = 0; p < kPairs; ++p) {
                const int a = (e * 7 + p * 2) % kPlayers;
                const int b = (a + 1) % kPlayers;
                DbInsert("tblPlayers",
                         {{"Event_Key", key},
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
        ExecuteCommand("commit", ScoreDb);
    }
    ~AdminWorld() { SetClockForTesting(std::nullopt); }
};

AdminWorld& world() {
    static AdminWorld w;
    return w;
}

void BM_PayToPlayGrid(benchmark::State& state) {
    AdminWorld& w = world();
    Grid grid;
    int unsent = 0;
    for (auto _ : state) {
        InitP2PAdmin(grid);
        FillP2PAdminGrid(grid, w.sessions, Today().addDays(-30), false, unsent);
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(BM_PayToPlayGrid)->Apply(MinMedianMaxMs<5>);

void BM_MasterpointFiles(benchmark::State& state) {
    AdminWorld& w = world();
    for (auto _ : state) {
        std::vector<PlayerPointsRow> rows;
        GetPlayersWithPoints(rows, w.recent, "EBU_no asc, Surname asc, Firstname asc ");
        const AwardRecords records = AccumulatePlayerTotals(SortPlayerAwards(ConvertP2PAll(rows)));
        benchmark::DoNotOptimize(BuildCbaiFiles(records, "01 Jun 2026 - 15 Jun 2026",
                                                {"hilltop", "Hill Top Bridge Club", "1234"},
                                                ReadEventPoints(w.recent)));
    }
}
BENCHMARK(BM_MasterpointFiles)->Apply(MinMedianMaxMs<5>);

void BM_Handicaps(benchmark::State& state) {
    AdminWorld& w = world();
    for (auto _ : state) {
        std::vector<PlayerScoreRow> rows;
        GetPlayerPercentages(rows, w.recent);
        benchmark::DoNotOptimize(BuildHandicapFiles(rows, HandicapParams{}, "2026-05-17_2026-06-15",
                                                    "17 May 2026 - 15 Jun 2026",
                                                    "Hill Top Bridge Club"));
    }
}
BENCHMARK(BM_Handicaps)->Apply(MinMedianMaxMs<5>);
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
