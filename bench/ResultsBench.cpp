// Scoring a large multi-section on club night: five sections of 15 tables, 27 boards, every
// score entered. One iteration reads the travellers, scores every board, stores the totals and
// the travellers' match points in one transaction and builds the ranking list text.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "results/CalculateResults.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// These sizes give 150 pairs and 2,025 traveller lines: 5 sections of 15 tables with 27 boards
// each.
constexpr int kSections = 5;
constexpr int kTables = 15;
constexpr int kRounds = 9;
constexpr int kBoardsPerRound = 3;

// Gives the same score for the same place each time, negative when E/W gain. The section shifts
// the index, so a board scores differently from section to section: board 1 at table 1 is 1430 in
// section 0 (index 12) and 170 in section 1 (15 % 14 = 1).
int NetScore(int board, int table, int section)
{
    static const int scores[] = {420, 170, -50, 450, 420, -100, 140, 620, -200, 110, 50, -620, 1430, -300};
    return scores[(board * 5 + table * 7 + section * 3) % 14];
}

// Returns the key of the multi-section row, not of an event; the five events are tied to it
// through P_Section_Key. That row is therefore inserted before them.
qint64 SeedMultiSection()
{
    DbTransaction transaction(ScoreDb);
    const qint64 club = *DbInsert("tblClub", {{"Club_name", "Bench"}, {"Club_folder", "bench"}}, ScoreDb);
    gCurrentClubKey = club;
    const qint64 section = *DbInsert("tblMSections", {{"Club_key", club}, {"Section_Name", "Congress"}}, ScoreDb);
    for (int s = 0; s < kSections; ++s) {
        // The letter is counted up from A, so the events are named Section A to Section E.
        const qint64 event = *DbInsert("tblEvent",
                                       {{"Club_key", club},
                                        {"Description", QString("Section %1").arg(QChar('A' + s))},
                                        {"Event_Date", "2026-12-14"},
                                        {"Event_qual", "Pairs"},
                                        {"Winners", "Two"},
                                        {"Scoring", 0},
                                        {"No_of_boards", kRounds * kBoardsPerRound},
                                        {"No_of_tables", kTables},
                                        {"P_Section_Key", section}},
                                       ScoreDb);
        // Every section uses the pair numbers 1 to 15 and the same names again, so a pair is
        // identified only by event, number and direction together.
        for (int pair = 1; pair <= kTables; ++pair) {
            for (const char* direction : {"N/S", "E/W"}) {
                DbInsert("tblPlayers",
                         {{"Event_Key", event}, {"Pair_Number", pair}, {"Pair_Direction", direction},
                          {"First1", "Ann"}, {"Sur1", QString("Player%1").arg(pair)},
                          {"First2", "Bob"}, {"Sur2", QString("Partner%1").arg(pair)}},
                         ScoreDb);
            }
        }
        // Every table plays the round's boards; E/W move up one table a round.
        for (int round = 0; round < kRounds; ++round) {
            for (int table = 1; table <= kTables; ++table) {
                // In the second round table 1 meets E/W pair 2 and table 15 wraps round to pair 1.
                // With 9 rounds at 15 tables no two pairs meet twice.
                const int ew = (table - 1 + round) % kTables + 1;
                for (int b = 1; b <= kBoardsPerRound; ++b) {
                    // The round counts from 0 here, so round 0 has boards 1 to 3 and round 8 has
                    // boards 25 to 27. Round_no is stored counting from 1.
                    const int board = round * kBoardsPerRound + b;
                    const int net = NetScore(board, table, s);
                    DbInsert("tblTravellers",
                             {{"Event_Key", event}, {"Board_no", board}, {"Round_no", round + 1},
                              {"Table_no", table}, {"Pair_NS", table}, {"Pair_EW", ew},
                              {"NS_score", std::max(net, 0)}, {"EW_score", std::max(-net, 0)}},
                             ScoreDb);
                }
            }
        }
    }
    transaction.commit();
    return section;
}

void BM_ScoreFiveSectionsAndShowRanking(benchmark::State& state)
{
    BenchScoreDatabase database;
    const qint64 section = SeedMultiSection();
    // The event key is 0 and the section key is set, the same choice that is passed to
    // CalculateResults below, so that all five sections are scored as one.
    gCurrentEventKey = 0;
    gCurrentSectionKey = section;
    for (auto _ : state) {
        const bool scored = CalculateResults(0, section, true);
        QString text;
        // The ranking text is given no results as an argument, so it has to follow the scoring,
        // which leaves them in the globals.
        ShowRankingList(text, false, false);
        benchmark::DoNotOptimize(scored);
        benchmark::DoNotOptimize(text);
        // All 150 pairs must be there after each iteration. The exact count also shows up results
        // left over from the iteration before.
        if (!scored || gPairResults.size() != std::size_t(2 * kTables * kSections)) {
            state.SkipWithError("the event was not scored");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_ScoreFiveSectionsAndShowRanking)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv);
}
