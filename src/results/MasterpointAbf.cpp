#include "results/MasterpointAbf.h"

#include <cmath>

namespace {

constexpr long double kSecond = 0.7;  // the double constant, as the body's tables were computed
constexpr long double kNudge = 0.0001L;

// The unrounded award of place k (products in extended precision from the single factor).
long double placeValue(int top, float factor, int k)
{
    const long double tf = top * static_cast<long double>(factor);
    return k == 1 ? tf : k == 2 ? tf * kSecond : tf / (k - 1);
}

int nearest(long double value) { return Nearest(double(value)); }

// How each kind of ranking rounds: whether an untied first or second place is nudged up before
// rounding, and whether a tied group adds its further places rounded.
struct Rounding {
    bool nudgeFirst = false;
    bool nudgeSecond = false;
    bool tieSumsRounded = true;
};

int placeAward(int top, float factor, int k, int limit, const Rounding& r)
{
    if (k > limit) {
        return 0;
    }
    const bool nudge = k >= 3 || (k == 1 && r.nudgeFirst) || (k == 2 && r.nudgeSecond);
    return nearest(placeValue(top, factor, k) + (nudge ? kNudge : 0));
}

// A tied group from place k shares the awards of the places it spans (the first one rounded and
// not nudged); places past the limit add nothing but still count.
int tieShare(int top, float factor, int k, int rows, int limit, const Rounding& r)
{
    long double sum = k <= limit ? nearest(placeValue(top, factor, k)) : 0;
    for (int place = k + 1; place < k + rows; ++place) {
        if (place <= limit) {
            const long double value = placeValue(top, factor, place);
            sum += r.tieSumsRounded ? nearest(value) : value;
        }
    }
    return r.tieSumsRounded ? nearest((sum + kNudge) / rows) : nearest(sum / rows + kNudge);
}

template <typename Records>
void awardPart(int top, float factor, int limit, const Rounding& r, Records& rows, std::size_t first,
               std::size_t end)
{
    int k = 1;
    for (std::size_t row = first; row < end;) {
        const std::size_t last = TiedGroupEnd(rows, row, end);
        const int count = int(last - row) + 1;
        const int award = count > 1 ? tieShare(top, factor, k, count, limit, r) : placeAward(top, factor, k, limit, r);
        for (std::size_t i = row; i <= last; ++i) {
            rows[i].Master_points = award;
        }
        k += count;
        row = last + 1;
    }
}

}  // namespace

int AbfTopAward(int n)
{
    constexpr int kLinearUpTo = 30;
    if (n <= kLinearUpTo) {
        return 2 * n;
    }
    const auto curve = [](int x) { return 1.0 - std::exp(-x / 32.0); };
    return Nearest(2.0 * kLinearUpTo * curve(n) / curve(kLinearUpTo));
}

void LoadMPs1WABF(float factor, int pairCount, PairList& pairs)
{
    if (pairCount < 4) {
        return;
    }
    awardPart(AbfTopAward(pairCount), factor, pairCount / 2, Rounding{}, pairs, 0, pairs.size());
}

void LoadMPs2WABF(float factor, int pairCount, PairList& pairs, const std::vector<RankingPart>& parts)
{
    const int tables = (pairCount + 1) / 2;
    if (tables < 4) {
        return;
    }
    const int top = AbfTopAward(tables);
    for (const RankingPart& part : parts) {
        const int limit = int(part.end - part.first) / 2;
        awardPart(top, factor, limit, Rounding{false, true, true}, pairs, part.first, part.end);
    }
}

void LoadMPsTmABF(float factor, int tables, int boardsPerRound, TeamList& teams)
{
    if (tables < 2) {
        return;
    }
    if (boardsPerRound >= 5) {
        const int perWin = Nearest(0.8 * boardsPerRound + 0.0001);
        for (TeamRecord& t : teams) {
            t.Master_points = nearest((static_cast<long double>(t.Wins_draws) + kNudge) * factor * perWin);
        }
        return;
    }
    awardPart(4 * tables, factor, tables / 2, Rounding{true, true, false}, teams, 0, teams.size());
}
