// The Australian body's awards, in hundredths of a masterpoint: a top award that grows with the
// field, 70% of it to second place and the top divided by k - 1 to each lower place k down to
// the middle of the field; teams in matches of 5 boards or more earn an award per match won.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "results/MasterpointShared.h"

#include <vector>

// The top award of a field of n pairs (one winner) or tables (two winners): 2n up to 30; above
// 30 the curve 1 - e^(-n/32), scaled to meet 60 at 30, so that it keeps growing ever slower
// (never above 99).
int AbfTopAward(int n);

// One-winner pairs; fewer than 4 pairs award nothing.
void LoadMPs1WABF(float factor, int pairCount, PairList& pairs);
// Pairs ranked in parts (two directions, or two divisions); fewer than 4 tables award nothing.
void LoadMPs2WABF(float factor, int pairCount, PairList& pairs, const std::vector<RankingPart>& parts);
// Teams, with the scale's teams factor; fewer than 2 tables award nothing.
void LoadMPsTmABF(float factor, int tables, int boardsPerRound, TeamList& teams);
