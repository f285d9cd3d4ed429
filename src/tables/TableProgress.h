// How far a table has come, and what its code may show: a round is the unit of what a table
// may do and see. A table is at the first of its rounds with a board still to enter, or further
// on when the room has moved on (a table that is behind catches up); the pairs who may sit at it
// are those of the rounds from the latest it entered a board of up to that one, and its code
// shows only the boards that every one of them has played.
#pragma once

#include "tables/TableStore.h"

#include <vector>

// A pair as the table's pages know it: its number and its side.
struct SeatedPair {
    int pair = 0;
    bool northSouth = true;
};

bool HasResult(const std::vector<StoredResult>& results, int round, int board);
bool HasResult(const TableState& state, int round, int board);
// The first round of the table with a board still to enter; 0 when all are in.
int CurrentRound(const TableState& state);
TableRounds RoundsOfTable(const std::vector<RoundSeat>& rounds,
                          const std::vector<StoredResult>& results, const RoomProgress& room);
// Every pair seated at the table from round at.low to at.high, each once (in a one-winner
// section by its number alone, at the side of its latest seat there).
std::vector<SeatedPair> PairsMayBeAtTable(const TableState& state);
// The boards the pair has played, by its results, in board order.
std::vector<int> PlayedBoards(const std::vector<StoredResult>& results, int pair, bool northSouth,
                              bool twoWinners);
// The boards every one of the pairs has played, in board order; none without pairs.
std::vector<int> BoardsAllHavePlayed(const std::vector<SeatedPair>& pairs,
                                     const std::vector<StoredResult>& sectionResults,
                                     bool twoWinners);
bool Visible(const TableState& state, int board);
