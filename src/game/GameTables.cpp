// The fixed tables of the game itself: board vulnerability, the IMP scale and the victory-point
// scales, with the look-ups into them.
#include "game/GameTables.h"

namespace {
// The VP tables in the order they are numbered, each with the scale and the boards-per-match
// range that select it (the last of a scale has no upper bound).
struct VpTableRule {
    int scale;
    int fromBoards;
    int toBoards;  // 0: no upper bound
    // Element k is the largest margin at which the winner still gets half the total plus k. The
    // values must rise, and there are half as many as the total, so a margin above the last one
    // earns the full total.
    std::vector<int> thresholds;
};

// A rule's position fixes its table number: GetVPScaleTable returns the index plus 1, and
// BuildGameTables copies the thresholds in the same order. A row inserted in the middle would
// renumber the tables after it.
const std::vector<VpTableRule>& vpTableRules()
{
    static const std::vector<VpTableRule> rules = {
        {0, 1, 2, {0, 1, 2, 4, 6, 8, 10, 12, 15, 19}},
        {0, 3, 3, {0, 1, 3, 5, 7, 9, 12, 15, 18, 23}},
        {0, 4, 4, {0, 2, 4, 6, 8, 11, 14, 17, 21, 26}},
        {0, 5, 5, {0, 2, 4, 6, 9, 12, 15, 19, 24, 30}},
        {0, 6, 6, {0, 2, 4, 7, 10, 13, 17, 21, 26, 32}},
        {0, 7, 7, {0, 2, 5, 8, 11, 14, 18, 23, 28, 35}},
        {0, 8, 8, {0, 3, 6, 9, 12, 16, 20, 25, 30, 38}},
        {0, 9, 9, {0, 3, 6, 9, 12, 16, 21, 26, 32, 40}},
        {0, 10, 10, {0, 3, 6, 9, 13, 17, 22, 27, 34, 42}},
        {0, 11, 11, {1, 4, 7, 10, 14, 18, 23, 29, 36, 44}},
        {0, 12, 12, {1, 4, 7, 11, 15, 19, 24, 30, 37, 46}},
        {0, 13, 13, {1, 4, 7, 11, 15, 20, 25, 31, 39, 48}},
        {0, 14, 14, {1, 4, 8, 12, 16, 21, 26, 33, 40, 50}},
        {0, 15, 15, {1, 4, 8, 12, 16, 21, 27, 34, 42, 52}},
        {0, 16, 16, {1, 4, 8, 12, 17, 22, 28, 35, 43, 53}},
        {0, 17, 20, {1, 5, 9, 14, 19, 25, 31, 39, 48, 60}},
        {0, 21, 24, {1, 5, 10, 15, 21, 27, 34, 43, 53, 65}},
        {0, 25, 28, {1, 6, 11, 17, 23, 29, 37, 46, 57, 71}},
        {0, 29, 0, {2, 7, 12, 18, 24, 32, 40, 50, 61, 76}},
        {2, 1, 4, {0, 1, 2, 4, 6, 8, 10, 13, 16, 20}},
        {2, 5, 6, {0, 2, 4, 6, 8, 10, 12, 15, 19, 24}},
        {2, 7, 9, {0, 2, 4, 6, 9, 12, 15, 18, 23, 29}},
        {2, 10, 13, {0, 3, 6, 9, 12, 15, 18, 22, 27, 35}},
        {2, 14, 0, {1, 4, 7, 10, 14, 18, 22, 27, 33, 42}},
        {3, 1, 4, {0, 2, 4, 6, 8, 10, 12, 14, 16, 19}},
        {3, 5, 6, {0, 2, 4, 6, 8, 11, 14, 17, 20, 24}},
        {3, 7, 9, {0, 2, 4, 6, 9, 12, 16, 20, 24, 29}},
        {3, 10, 13, {0, 2, 5, 8, 11, 15, 19, 24, 29, 34}},
        {3, 14, 0, {1, 4, 8, 12, 16, 20, 24, 28, 33, 39}},
        {4, 1, 3, {0, 2, 4, 6, 8, 10, 12, 15, 18, 22}},
        {4, 4, 4, {0, 2, 4, 6, 8, 11, 14, 17, 21, 26}},
        {4, 5, 5, {0, 2, 4, 6, 9, 12, 15, 19, 24, 30}},
        {4, 6, 6, {0, 2, 4, 7, 10, 13, 17, 21, 26, 32}},
        {4, 7, 7, {0, 2, 5, 8, 11, 14, 18, 23, 28, 35}},
        {4, 8, 8, {0, 3, 6, 9, 12, 16, 20, 25, 30, 38}},
        {4, 9, 9, {0, 3, 6, 9, 12, 16, 21, 26, 32, 40}},
        {4, 10, 10, {0, 3, 6, 9, 13, 17, 22, 27, 34, 42}},
        {4, 11, 12, {1, 4, 7, 11, 15, 19, 24, 30, 37, 46}},
        {4, 13, 14, {1, 4, 8, 12, 16, 21, 26, 33, 40, 50}},
        {4, 15, 0, {1, 4, 8, 12, 17, 22, 28, 35, 43, 53}},
        {5, 1, 5, {1, 4, 6, 8, 10, 12, 14, 16, 19, 22, 25, 29, 33, 37, 41}},
        {5, 6, 8, {1, 5, 8, 11, 14, 17, 20, 23, 26, 29, 33, 37, 41, 45, 50}},
        {5, 9, 12, {1, 6, 9, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 55, 61}},
        {5, 13, 14, {2, 7, 10, 14, 18, 24, 26, 30, 34, 38, 43, 48, 54, 60, 66}},
        {5, 15, 0, {2, 7, 11, 15, 19, 23, 27, 31, 36, 41, 46, 52, 58, 64, 71}},
    };
    return rules;
}

constexpr int kVpCappedScale = 5;
constexpr int kVpCappedWinnerMax = 25;
}  // namespace

// Must run before GetVulnerability, ScoreDiffToImps or MarginToVictoryPoints is used, since they
// read the globals filled here.
void BuildGameTables()
{
    // Each table is complete before it becomes visible, so a global holds all of it or nothing.
    gVulnerabilityTable = {QStringLiteral("None"), QStringLiteral("NS"),   QStringLiteral("EW"),
                           QStringLiteral("All"),  QStringLiteral("NS"),   QStringLiteral("EW"),
                           QStringLiteral("All"),  QStringLiteral("None"), QStringLiteral("EW"),
                           QStringLiteral("All"),  QStringLiteral("None"), QStringLiteral("NS"),
                           QStringLiteral("All"),  QStringLiteral("None"), QStringLiteral("NS"),
                           QStringLiteral("EW")};
    // Each pair holds the start and end of a band, and the band's number is its IMP value: 0-10 is
    // 0, 20-40 is 1, and the last pair, 3500-3990, is 23.
    gImpTable = {0,    10,   20,   40,   50,   80,   90,   120,  130,  160,  170,  210,
                 220,  260,  270,  310,  320,  360,  370,  420,  430,  490,  500,  590,
                 600,  740,  750,  890,  900,  1090, 1100, 1290, 1300, 1490, 1500, 1740,
                 1750, 1990, 2000, 2240, 2250, 2490, 2500, 2990, 3000, 3490, 3500, 3990};
    std::vector<std::vector<int>> vp;
    for (const VpTableRule& rule : vpTableRules()) {
        vp.push_back(rule.thresholds);
    }
    gVpScaleTables = std::move(vp);
}

QString GetVulnerability(int boardNo)
{
    const int count = int(gVulnerabilityTable.size());
    // The second remainder keeps the index in range for numbers below 1, as % can be negative in
    // C++: board 17 gives index 0, board 0 gives index 15. An empty table would mean a division by
    // zero.
    return gVulnerabilityTable.at(std::size_t(((boardNo - 1) % count + count) % count));
}

int ScoreDiffToImps(int difference)
{
    // The bands leave gaps (a difference of 15 lies between 0-10 and 20-40); such a difference
    // belongs to the band below it, and only 4000 and more is worth the top 24.
    const int bands = int(gImpTable.size()) / 2;
    if (difference >= kImpTopBandFrom) {
        return bands;
    }
    int imps = 0;
    for (int n = 0; n < bands; ++n) {
        // The band starts rise, so the last hit is the highest band: 430 reaches the start of band
        // 10 and is worth 10 IMPs. A negative difference matches no band and gives 0, which is why
        // callers need to pass the absolute value.
        if (gImpTable[std::size_t(2 * n)] <= difference) {
            imps = n;
        }
    }
    return imps;
}

std::optional<int> GetVPScaleTable(int vpScale, int boardsPerMatch)
{
    if (boardsPerMatch < 1) {
        return std::nullopt;
    }
    const auto& rules = vpTableRules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const VpTableRule& s = rules[i];
        // Both ends of the range are inclusive, and the first matching rule wins. Scale 0 with 8
        // boards matches the seventh rule, so the answer is table 7.
        if (s.scale == vpScale && boardsPerMatch >= s.fromBoards &&
            (s.toBoards == 0 || boardsPerMatch <= s.toBoards)) {
            return int(i) + 1;
        }
    }
    // Scale 1 has no rows in the list and so ends here, like any unknown scale.
    return std::nullopt;
}

int GetVPScaleTotal(int vpScale) { return vpScale == kVpCappedScale ? 30 : 20; }

// Works on the absolute margin and puts the sides back in order at the end. Scale 0 with 8 boards
// and a margin of 10 stops at threshold 12, where k is 4, and gives 14 and 6; a margin of -10
// gives 6 and 14.
std::pair<int, int> MarginToVictoryPoints(int vpScale, int boardsPerMatch, int impMargin)
{
    const std::optional<int> table = GetVPScaleTable(vpScale, boardsPerMatch);
    if (!table) {
        return {0, 0};
    }
    // Table numbers start at 1 and the vector at 0. The at() call throws if the tables have not
    // been built yet.
    const std::vector<int>& thresholds = gVpScaleTables.at(std::size_t(*table - 1));
    const int total = GetVPScaleTotal(vpScale);
    const int margin = impMargin < 0 ? -impMargin : impMargin;
    // The full total stands when the margin is beyond the last threshold, as the loop then finds
    // no match.
    int winner = total;
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
        if (margin <= thresholds[k]) {
            winner = total / 2 + int(k);
            break;
        }
    }
    // This must be taken before the cap: on scale 5 with 10 boards, a margin of 42 gives 26 and 4,
    // and the cap then makes it 25 and 4, so the two need not add up to 30.
    int loser = total - winner;
    // The 30-point scale caps the winner at 25 without raising the loser.
    if (vpScale == kVpCappedScale && winner > kVpCappedWinnerMax) {
        winner = kVpCappedWinnerMax;
    }
    // A margin of 0 falls under the first threshold, so a tie gives each side half the total, 10
    // or 15.
    return impMargin < 0 ? std::pair{loser, winner} : std::pair{winner, loser};
}
