// The masterpoint tables of the bodies that award by field size: range tables of bands of tables
// (largest fields first) and award tables in falling order, with the band search and award walk.
#pragma once

#include <vector>

// 0-based: band i in elements 2i (fewest tables) and 2i+1 (most); band i's first-place award is
// element i of the matching award table.
inline std::vector<int> gMpRangeTable1;  // teams, 36 boards or more
inline std::vector<int> gMpAwardTable1;
inline std::vector<int> gMpRangeTable2;  // teams under 36 boards; two winners or two divisions
inline std::vector<int> gMpAwardTable2;
inline std::vector<int> gMpRangeTable3;  // pairs, one winner
inline std::vector<int> gMpAwardTable3;
inline std::vector<int> gMpRangeTable4;  // searched alongside; no award of its own

void BuildMasterpointTables();

// The band holding the field size, or -1 when none does (no masterpoints by this rule).
int FindMpBand(const std::vector<int>& rangeTable, int fieldTables);

// The award of the entry at ranking position (1 for first) from band, scaled and rounded half to
// even; 0 past the end of the award table or for band -1.
int MpAwardForPosition(const std::vector<int>& awardTable, int band, int position, double scale);
