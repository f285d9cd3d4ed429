// The fixed tables of the game itself, which the program and the table server share: board
// vulnerability, the IMP scale and the victory-point scales. Built once at start-up and
// read-only afterwards.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// All tables are 0-based, as the look-ups index them; their lengths come from the tables.
inline std::vector<QString> gVulnerabilityTable;      // element i: board i+1 of every 16
inline std::vector<int> gImpTable;                    // band n in elements 2n and 2n+1
inline std::vector<std::vector<int>> gVpScaleTables;  // table t (1 to 45) at index t-1

void BuildGameTables();

// "None", "NS", "EW" or "All" for boards 1 and above, by the 16-board cycle.
QString GetVulnerability(int boardNo);

// The IMPs of an absolute score difference: the highest band starting at or below it, or 24 from
// kImpTopBandFrom on.
inline constexpr int kImpTopBandFrom = 4000;
int ScoreDiffToImps(int difference);

// The number (1 to 45) of the VP table for an event's VP scale and boards per match; nullopt
// for scale 1 (computed, not tabled), a scale outside 0 to 5 or fewer than 1 board.
std::optional<int> GetVPScaleTable(int vpScale, int boardsPerMatch);
// The VPs a match is worth in all: 30 for scale 5, 20 for the others.
int GetVPScaleTotal(int vpScale);
// The VPs of the two sides for a signed IMP margin (positive: the first side won); 0 and 0
// when no table applies.
std::pair<int, int> MarginToVictoryPoints(int vpScale, int boardsPerMatch, int impMargin);
