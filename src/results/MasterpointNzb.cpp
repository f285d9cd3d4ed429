#include "results/MasterpointNzb.h"

#include "platform/Messages.h"
#include "results/MasterpointShared.h"

#include <algorithm>
#include <array>

namespace {

const QString kTooLarge = QStringLiteral("Master points not supported for more than 25 tables");
constexpr int kLargestPairField = 50;
constexpr int kLargestTeamField = 25;

// Lists for fields of 4 (or fewer) to 50 (or more), in that order; fields 15 to 17 share one.
const std::array<std::vector<int>, 47>& awardLists()
{
    static const std::array<std::vector<int>, 47> lists{{
        {40, 12},
        {40, 17},
        {40, 21, 2},
        {40, 24, 8},
        {40, 26, 12},
        {40, 27, 15, 2},
        {40, 28, 17, 6},
        {40, 29, 19, 9},
        {40, 30, 21, 12, 2},
        {40, 31, 22, 14, 5},
        {40, 32, 24, 16, 8},
        {40, 33, 27, 20, 13, 7},
        {40, 33, 27, 20, 13, 7},
        {40, 33, 27, 20, 13, 7},
        {40, 33, 27, 21, 15, 9, 2},
        {40, 34, 28, 22, 16, 10, 4},
        {40, 34, 28, 23, 17, 12, 6, 1},
        {40, 34, 29, 24, 18, 13, 8, 2},
        {40, 34, 29, 24, 19, 14, 9, 4},
        {40, 35, 30, 25, 20, 15, 10, 6, 1},
        {40, 35, 30, 26, 21, 16, 12, 7, 2},
        {40, 35, 31, 26, 22, 17, 13, 8, 4},
        {40, 36, 32, 27, 22, 18, 14, 9, 5, 1},
        {40, 36, 32, 27, 23, 19, 15, 11, 6, 2},
        {40, 36, 32, 28, 24, 20, 16, 12, 8, 4},
        {40, 36, 32, 28, 24, 20, 16, 13, 9, 5, 1},
        {40, 36, 32, 28, 25, 21, 17, 14, 10, 6, 2},
        {40, 36, 32, 29, 25, 22, 18, 14, 11, 7, 4},
        {40, 36, 33, 29, 26, 22, 19, 15, 12, 8, 5, 1},
        {40, 36, 33, 29, 26, 23, 19, 16, 12, 9, 6, 2},
        {40, 36, 33, 30, 27, 23, 20, 17, 13, 10, 7, 3},
        {40, 36, 33, 30, 27, 24, 20, 17, 14, 11, 8, 4, 1},
        {40, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 5, 2},
        {40, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3},
        {40, 37, 34, 31, 28, 25, 22, 19, 16, 13, 10, 7, 4, 1},
        {40, 37, 34, 31, 28, 25, 22, 20, 17, 14, 11, 8, 5, 2},
        {40, 37, 34, 31, 28, 26, 23, 20, 17, 14, 12, 9, 6, 3, 1},
        {40, 37, 34, 31, 29, 26, 23, 20, 18, 15, 12, 10, 7, 4, 1},
        {40, 37, 34, 32, 29, 26, 24, 21, 18, 16, 13, 10, 8, 5, 2},
        {40, 37, 34, 32, 29, 27, 24, 21, 19, 16, 14, 11, 8, 6, 3, 1},
        {40, 37, 34, 32, 29, 27, 24, 22, 19, 17, 14, 12, 9, 7, 4, 2},
        {40, 37, 35, 32, 30, 27, 25, 22, 20, 17, 15, 12, 10, 7, 5, 2},
        {40, 37, 35, 32, 30, 27, 25, 23, 20, 18, 15, 13, 10, 8, 6, 3, 1},
        {40, 37, 35, 32, 30, 28, 25, 23, 21, 18, 16, 13, 11, 9, 6, 4, 2},
        {40, 37, 35, 33, 30, 28, 26, 23, 21, 19, 16, 14, 12, 9, 7, 5, 2},
        {40, 37, 35, 33, 30, 28, 26, 24, 21, 19, 17, 14, 12, 10, 8, 5, 3, 1},
        {40, 37, 35, 33, 31, 28, 26, 24, 22, 19, 17, 15, 13, 11, 8, 6, 4, 2},
    }};
    return lists;
}

// The list both directions of a two-winner field share: with an odd field the smaller
// direction's list, each award averaged with the larger direction's where they differ.
std::vector<int> twoWinnerList(int pairCount)
{
    if (pairCount % 2 == 0) {
        return GetNZBMptsArr(pairCount / 2);
    }
    std::vector<int> list = GetNZBMptsArr((pairCount - 1) / 2);
    const std::vector<int> larger = GetNZBMptsArr((pairCount + 1) / 2);
    for (std::size_t i = 0; i < list.size() && i < larger.size(); ++i) {
        if (list[i] != larger[i]) {
            list[i] = Nearest((list[i] + larger[i]) / 2.0 + 0.0001);
        }
    }
    return list;
}

// Half the award rounded up for 11 to 20 boards, nothing for 10 or fewer.
int forLength(int award, int boards)
{
    if (boards <= 10) {
        return 0;
    }
    return boards <= 20 ? Nearest((award + 0.5) / 2) : award;
}

// Walks one part of a ranking whose places start at 1: a tied group takes the award of its
// best place; the place counter still counts every row.
template <typename Records>
void awardPart(const std::vector<int>& list, int boards, Records& rows, std::size_t first, std::size_t end)
{
    const auto at = [&list](int place) {
        return place >= 1 && place <= int(list.size()) ? list[std::size_t(place - 1)] : 0;
    };
    for (std::size_t row = first; row < end;) {
        const std::size_t last = TiedGroupEnd(rows, row, end);
        const int best = int(row - first) + 1;
        for (std::size_t r = row; r <= last; ++r) {
            rows[r].Master_points = forLength(at(best), boards);
        }
        row = last + 1;
    }
}

}  // namespace

std::vector<int> GetNZBMptsArr(int n)
{
    const int index = std::clamp(n, 4, kLargestPairField) - 4;
    return awardLists()[std::size_t(index)];
}

void LoadMPsNZB(const QString& winners, int pairCount, int boards, PairList& pairs)
{
    // A field above the lists is told so, then awarded by the largest list.
    if (pairCount > kLargestPairField) {
        MsgBox(kTooLarge);
    }
    const bool twoWinners = winners == QLatin1String("Two");
    const std::vector<int> list = twoWinners ? twoWinnerList(pairCount) : GetNZBMptsArr(pairCount);
    for (const RankingPart& part : PairRankingParts(pairs, twoWinners, false)) {
        awardPart(list, boards, pairs, part.first, part.end);
    }
}

void LoadMPsTmNZB(int tables, int boards, TeamList& teams)
{
    if (tables > kLargestTeamField) {
        MsgBox(kTooLarge);
    }
    awardPart(GetNZBMptsArr(tables), boards, teams, 0, teams.size());
}
