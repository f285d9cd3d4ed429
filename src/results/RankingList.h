// The ranking of the scored event as fixed-width text for the results window: a heading and a
// line per pair (two per team), in blocks by direction or division, and for a handicapped
// event the ranking by handicapped percentage.
#pragma once

#include "core/PairLoader.h"

#include <QString>

// A right field of width n shows the last n characters, a left field the first n.
QString RightField(const QString& text, int width);
QString LeftField(const QString& text, int width);

// Appends the current ranking to text. warning asks for the 70% attendance check (a message
// box); handicapped lists the ranking by handicapped percentage.
void ShowRankingList(QString& text, bool warning, bool handicapped);

// The matchpoints a pair scored (its stored total unfactored), as every ranking shows them:
// with two decimals, or whole when every pair's are whole.
QString ScoredMatchpoints(const PairRecord& p, int most, bool wholeNumbers);
bool ScoredMatchpointsAreWhole(const PairList& pairs, int most);

// Orders by handicapped percentage (N pairs first with two winners; equal scores keep their
// order), then gives places and ties.
void SortHandicapRanking(PairList& pairs, const QString& winners, bool handicapMode);
