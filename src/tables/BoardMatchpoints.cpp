#include "tables/BoardMatchpoints.h"

namespace {
// The same pairs' result: a board is played once by the same pairs (tables sharing a set
// play it in the same round, each with its own pairs).
bool sameLine(const StoredResult& a, const StoredResult& b) {
    return a.board == b.board && a.round == b.round && a.ns == b.ns && a.ew == b.ew;
}
}  // namespace

bool PercentShown(const SectionInfo& section) {
    return section.showPercentage && section.matchpoints;
}

std::optional<double> NorthSouthPercent(const StoredResult& result,
                                        const std::vector<StoredResult>& boardResults) {
    int others = 0;
    int points = 0;
    for (const StoredResult& other : boardResults) {
        if (other.board != result.board || sameLine(other, result)) {
            continue;
        }
        ++others;
        points += result.nsScore > other.nsScore ? 2 : (result.nsScore == other.nsScore ? 1 : 0);
    }
    if (others == 0) {
        return std::nullopt;
    }
    return 100.0 * points / (2.0 * others);
}
