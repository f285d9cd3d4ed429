// Teams results on club night, from the database to the ranking list: a Swiss event of 20
// teams after 7 rounds, and 16 teams in eight matches of 28 boards scored from travellers. One
// iteration scores the event, stores every total (and the rebuilt matches and the travellers'
// IMPs) in one transaction and builds the ranking list text.
#include "BenchDatabase.h"

#include "results/CalculateResults.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

qint64 SeedTeamsEvent(const QString& kind, int teams, const ColumnValues& extra) {
    const qint64 club =
        *DbInsert("tblClub", {{"Club_name", "Bench"}, {"Club_folder", "bench"}}, ScoreDb);
    gCurrentClubKey = club;
    ColumnValues values{{"Club_key", club},           {"Description", kind + " bench"},
                        {"Event_Date", "2026-12-14"}, {"Event_qual", kind},
                        {"Winners", "One"},           {"Event_ivimps", "IMPs"},
                        {"Event_ovimps", "VPs"},      {"Event_vpscale", 1},
                        {"No_of_tables", teams}};
    values.insert(values.end(), extra.begin(), extra.end());
    const qint64 event = *DbInsert("tblEvent", values, ScoreDb);
    for (int t = 1; t <= teams; ++t) {
        DbInsert("tblTeams",
                 {{"Event_key", event},
                  {"Team_no", t},
                  {"FirstNS1", "Ann"},
                  {"SurNS1", QString("North%1").arg(t)},
                  {"FirstNS2", "Bob"},
                  {"SurNS2", "South"},
                  {"FirstEW1", "Cy"},
                  {"SurEW1", "East"},
                  {"FirstEW2", "Di"},
                  {"SurEW2", "West"}},
                 ScoreDb);
    }
    gCurrentEventKey = event;
    gCurrentSectionKey = 0;
    return event;
}

// Each round pairs the teams by the circle method (no two meet twice), each match stored from
// both sides with VPs that add to 20.
qint64 SeedSwiss(int teams, int rounds) {
    DbTransaction transaction(ScoreDb);
    const qint64 event = SeedTeamsEvent("SwissT", teams, {{"No_of_rounds", rounds}});
    std::vector<int> ring(std::size_t(teams), 0);
    std::iota(ring.begin(), ring.end(), 1);
    for (int r = 1; r <= rounds; ++r) {
        for (int i = 0; i < teams / 2; ++i) {
            const int t = ring[std::size_t(i)];
            const int u = ring[std::size_t(teams - 1 - i)];
            const int vps = (t * 7 + r * 3) % 21;
            for (const auto& [a, b, mine] : {std::tuple{t, u, vps}, std::tuple{u, t, 20 - vps}}) {
                DbInsert("tblSwissTeams",
                         {{"Event_key", event},
                          {"Round_no", r},
                          {"Team1_no", a},
                          {"Team2_no", b},
                          {"Team1_score", mine},
                          {"Team2_score", 20 - mine},
                          {"Wins_draws1", mine > 10    ? 1.0
                                          : mine == 10 ? 0.5
                                                       : 0.0}},
                         ScoreDb);
            }
        }
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    transaction.commit();
    return event;
}

int NetScore(int board, int table) {
    static const int scores[] = {420, 170,  -50, 450, 420,  -100, 140,
                                 620, -200, 110, 50,  -620, 1430, -300};
    return scores[(board * 5 + table * 7) % 14];
}

// Team 2m-1 meets team 2m: it sits N/S at one table and E/W at the other on every board.
qint64 SeedTeamsFromTravellers(int teams, int boards) {
    DbTransaction transaction(ScoreDb);
    const qint64 event = SeedTeamsEvent("TeamsT", teams, {{"No_of_boards", boards}});
    for (int b = 1; b <= boards; ++b) {
        for (int t = 1; t <= teams; ++t) {
            const int opponent = t % 2 ? t + 1 : t - 1;
            const int net = NetScore(b, t);
            DbInsert("tblTravellers",
                     {{"Event_Key", event},
                      {"Board_no", b},
                      {"Round_no", 1},
                      {"Table_no", t},
                      {"Pair_NS", t},
                      {"Pair_EW", opponent},
                      {"NS_score", std::max(net, 0)},
                      {"EW_score", std::max(-net, 0)}},
                     ScoreDb);
        }
    }
    transaction.commit();
    return event;
}

void ScoreAndRank(benchmark::State& state, qint64 event, std::size_t teams) {
    for (auto _ : state) {
        const bool scored = CalculateResults(event, 0, true);
        QString text;
        ShowRankingList(text, false, false);
        benchmark::DoNotOptimize(text);
        if (!scored || gTeamResults.size() != teams) {
            state.SkipWithError("the event was not scored");
            break;
        }
    }
}

void BM_SwissTwentyTeamsSevenRounds(benchmark::State& state) {
    BenchScoreDatabase database;
    ScoreAndRank(state, SeedSwiss(20, 7), 20);
}

void BM_SixteenTeamsFromTravellersTwentyEightBoards(benchmark::State& state) {
    BenchScoreDatabase database;
    ScoreAndRank(state, SeedTeamsFromTravellers(16, 28), 16);
}

}  // namespace

BENCHMARK(BM_SwissTwentyTeamsSevenRounds)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_SixteenTeamsFromTravellersTwentyEightBoards)->Apply(MinMedianMaxMs<7>);
