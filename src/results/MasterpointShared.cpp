/*
 * Supplies the multipliers and row ranges that the award rules work with. One factor is looked up
 * in constant tables by body and scale position, the other depends on a stored value of the event.
 * The partition step leaves the ranked pairs unchanged and returns adjoining half-open ranges, so
 * a caller can restart its place count in each.
 */
#include "results/MasterpointShared.h"

#include "core/EventStore.h"
#include "core/YesNo.h"
#include "results/PairRanking.h"

#include <array>

namespace {

// Factors by scale position from 1; position 0 ("None") awards nothing and is never looked up.
constexpr std::array<float, 5> kTableBodyFactors{1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
constexpr std::array<float, 5> kCbaiFactors{1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
constexpr std::array<float, 17> kAbfPairFactors{1.5f, 0.75f, 2.0f, 2.5f, 2.5f, 2.0f, 2.5f, 2.0f, 2.5f,
                                                3.75f, 5.0f, 5.0f, 5.0f, 10.0f, 0.0f, 0.0f, 0.0f};
constexpr std::array<float, 17> kAbfTeamFactors{1.0f, 0.5f, 1.5f, 2.0f, 2.5f, 2.0f, 2.5f, 2.0f, 2.5f,
                                                3.75f, 5.0f, 5.0f, 5.0f, 10.0f, 0.0f, 0.0f, 0.0f};

template <std::size_t N>
float factorAt(const std::array<float, N>& factors, int scale)
{
    // Testing the lower bound first keeps 0 or a negative scale from wrapping to a huge index.
    return scale >= 1 && std::size_t(scale) <= N ? factors[std::size_t(scale - 1)] : 0.0f;
}

}  // namespace

float GetScaleFactor(const QString& body, int scale, bool teams)
{
    if (body == QLatin1String("CBAI")) {
        return factorAt(kCbaiFactors, scale);
    }
    if (body == QLatin1String("NZB")) {
        return scale == 1 ? 1.0f : 0.0f;
    }
    if (body == QLatin1String("ABF")) {
        return teams ? factorAt(kAbfTeamFactors, scale) : factorAt(kAbfPairFactors, scale);
    }
    // Any body not matched above is scaled by this table, so position 2 gives 1.5.
    return factorAt(kTableBodyFactors, scale);
}

float GetRestrictedFactor(qint64 eventKey, qint64 sectionKey)
{
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return 1.0f;
    }
    return IsYes(GetEventValue(keys.front(), QStringLiteral("Restricted_event"))) ? 0.75f : 1.0f;
}

std::vector<RankingPart> PairRankingParts(const PairList& pairs, bool byDirection, bool byDivision)
{
    std::vector<RankingPart> parts;
    if (pairs.empty()) {
        return parts;
    }
    std::size_t first = 0;
    const std::size_t division = byDivision ? SecondDivisionStart(pairs) : pairs.size();
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        // Only neighbours are compared, so the rows must already be grouped by direction.
        const bool newDirection = byDirection && pairs[i].Pair_direction != pairs[i - 1].Pair_direction;
        // Direction overrides division. By division, 10 pairs with the second starting at row 6
        // give {0, 6} and {6, 10}.
        if (newDirection || (!byDirection && i == division)) {
            parts.push_back({first, i});
            first = i;
        }
    }
    parts.push_back({first, pairs.size()});
    return parts;
}
