// The per-pair IMPs of a teams event scored from travellers, from the cross-IMPs of its lines,
// for the national grading scheme.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>

// The cross-IMPs of the pair or team on the board, on side "NS" or "EW"; with swap set, round 2
// lines are read from the other seats (a league's even team changes seats). 0 with no line.
float GetPairCrossImps(const ResultFileInput& in, int board, int number, const QString& side,
                       bool swap);
// A team's pair's IMPs over the boards 1 to the number of boards.
float GetTeamPairImps(const ResultFileInput& in, int team, const QString& side);
