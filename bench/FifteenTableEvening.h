// A 15-table Mitchell of 27 boards (nine rounds of three) with every score entered, its pairs
// named, in a fresh club: the evening the output benchmarks take.
#pragma once

#include "core/AppContext.h"
#include "core/Database.h"

#include <algorithm>

namespace FifteenTableEvening {

// Fills an open score database with one finished evening: a club, its event, 30 pairs and 405
// travellers (15 tables by 27 boards). The scores come from a fixed formula, so every run works on
// the same data. SeedMitchell returns the event's key and leaves the club's key in
// gCurrentClubKey; making the event current is up to the caller.
constexpr int kTables = 15;
constexpr int kRounds = 9;
constexpr int kBoardsPerRound = 3;
constexpr int kBoards = kRounds * kBoardsPerRound;

inline int NetScore(int board, int table) {
    static const int scores[] = {420, 170,  -50, 450, 420,  -100, 140,
                                 620, -200, 110, 50,  -620, 1430, -300};
    // Net score from the N/S side, negative when E/W score. Board 1 at table 1 gives 12 % 14 = 12,
    // so 1430; at table 2 it gives 19 % 14 = 5, so -100. As 7 * table adds only 0 or 7 modulo 14,
    // a board has one score at the odd tables and another at the even ones.
    return scores[(board * 5 + table * 7) % 14];
}

inline qint64 SeedMitchell() {
    DbTransaction transaction(ScoreDb);
    const qint64 club = *DbInsert("tblClub",
                                  {{"Club_name", "Bench"},
                                   {"Club_folder", "bench"},
                                   {"Show_travellers", 1},
                                   {"Fullname_pref", 1},
                                   {"Colour_scheme", 1}},
                                  ScoreDb);
    gCurrentClubKey = club;
    const qint64 event = *DbInsert("tblEvent",
                                   {{"Club_key", club},
                                    {"Description", "Club Pairs"},
                                    {"Event_Date", "2026-12-14"},
                                    {"Event_qual", "Pairs"},
                                    {"Winners", "Two"},
                                    {"Scoring", 0},
                                    {"Show_contract", 1},
                                    {"No_of_boards", kBoards},
                                    {"No_of_tables", kTables},
                                    {"No_of_rounds", kRounds},
                                    {"Boards_per_round", kBoardsPerRound}},
                                   ScoreDb);
    for (int pair = 1; pair <= kTables; ++pair) {
        // Numbers 1 to 15 are used once in each direction, so a pair is known only by number and
        // direction together.
        for (const char* direction : {"N/S", "E/W"}) {
            DbInsert("tblPlayers",
                     {{"Event_Key", event},
                      {"Pair_Number", pair},
                      {"Pair_Direction", direction},
                      {"First1", "Ann"},
                      {"Sur1", QString("Player%1").arg(pair)},
                      {"First2", "Bob"},
                      {"Sur2", QString("Partner%1").arg(pair)}},
                     ScoreDb);
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        for (int table = 1; table <= kTables; ++table) {
            // The E/W number at a table goes up by one each round and wraps after 15: table 15
            // meets pair 15 in the first round, pair 1 in the second and pair 8 in the ninth. Nine
            // rounds are fewer than 15 tables, so no two pairs meet twice.
            const int ew = (table - 1 + round) % kTables + 1;
            for (int b = 1; b <= kBoardsPerRound; ++b) {
                // Every table plays the same three boards in a round: 1 to 3 in the first, 25 to
                // 27 in the last.
                const int board = round * kBoardsPerRound + b;
                // Split below into two columns that are never negative: 1430 is stored as 1430 and
                // 0, -100 as 0 and 100.
                const int net = NetScore(board, table);
                DbInsert("tblTravellers",
                         {{"Event_Key", event},
                          {"Board_no", board},
                          {"Round_no", round + 1},
                          {"Table_no", table},
                          {"Pair_NS", table},
                          {"Pair_EW", ew},
                          {"NS_score", std::max(net, 0)},
                          {"EW_score", std::max(-net, 0)},
                          {"Contract", "4S"},
                          {"Declarer", "N"},
                          {"Result_tricks", 10},
                          {"Lead_card", "KH"}},
                         ScoreDb);
            }
        }
    }
    transaction.commit();
    return event;
}

}  // namespace FifteenTableEvening
