// The pairs ranking read back from the stored totals: by direction with two winners, in one
// list with one winner, in two divisions of low and high pair numbers for a two-division event;
// then places and ties, masterpoint awards and pair handicaps.
#pragma once

#include "core/PairLoader.h"

#include <QString>

// Pairs that played (every stored pair of a results-only event), in ranking order. namesMissing is only ever set, when a player of a ranked
// pair has a blank first name or surname.
PairList GetResultsPairsInfo(qint64 eventKey, qint64 sectionKey, bool& namesMissing);

// Places and ties of a ranking in order: places restart for each direction with two winners
// ("Two") and for the second division of a two-division field. Equal scores to two decimals
// share the first one's place (1, =2, =2, 4). twoDivisions is the ranked event's own setting.
// With handicapMode the score is the handicapped percentage and pairs without a handicap take
// the next place, never tied.
void AssignPairPlaces(PairList& pairs, const QString& winners, bool twoDivisions, bool handicapMode);

// The first row of the second division of a two-division ranking: the first pair numbered above
// half the field (the ranking lists the lower numbers first); the row count when there is none.
std::size_t SecondDivisionStart(const PairList& pairs);
