/*
 * Looks through a board's lines for one with a score or an Average.
 */
#include "results/BoardPlayed.h"

#include <algorithm>

bool IsBoardNotPlayed(const TravellerRows& rows) {
    return std::all_of(rows.begin(), rows.end(), [](const TravellerRecord& row) {
        return IsScoreMissing(row.NS_score, row.EW_score) && row.Average.isEmpty();
    });
}
