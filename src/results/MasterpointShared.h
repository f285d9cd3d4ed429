// What the masterpoint rules of every national body share: the scale and restricted-event
// factors, the rounding, the walk over tied groups and over the groups of a ranking that each
// start again from first place (the directions of a two-winner event, the divisions of one).
#pragma once

#include "core/PairLoader.h"
#include "core/Rounding.h"

#include <QString>
#include <vector>

// The factor of the event window's masterpoint scale position for a body ("EBU", "CBAI", "NZB",
// "ABF", ...); 0 for a position its list does not hold. teams picks the ABF's teams column.
float GetScaleFactor(const QString& body, int scale, bool teams);
// 0.75 for a restricted event (for a multi-section, its first member), else 1.
float GetRestrictedFactor(qint64 eventKey, qint64 sectionKey);

// The nearest whole number, an exact half to the even neighbour.
inline int Nearest(double value) { return int(RoundHalfEven(value)); }

// The last row of the tied group that starts at row: the rows after it that are tied and share
// its place. A row that is not tied is a group of one.
template <typename Records>
std::size_t TiedGroupEnd(const Records& rows, std::size_t row, std::size_t end)
{
    std::size_t last = row;
    if (!rows[row].Tie) {
        return last;
    }
    while (last + 1 < end && rows[last + 1].Tie && rows[last + 1].Position == rows[row].Position) {
        ++last;
    }
    return last;
}

// The rows [first, end) of each part of a pairs ranking whose places start again at 1: one
// part, a part per direction with two winners, or a part per division (the divisions are told
// apart by pair numbers, as the ranking itself does).
struct RankingPart {
    std::size_t first = 0;
    std::size_t end = 0;
};
std::vector<RankingPart> PairRankingParts(const PairList& pairs, bool byDirection, bool byDivision);
