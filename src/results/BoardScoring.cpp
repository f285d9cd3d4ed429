/*
 * Turns the lines of one board into matchpoints or IMPs, written back into the same lines. Each
 * line is real, artificial (its Average text is filled) or missing, and only real lines are
 * compared with each other, by net score. Artificial lines get a value worked out from the
 * percentages in their text, without a fine. The pairs scorers differ in the yardstick: the other
 * results, or a datum averaged from them. RegisterBoardScorers hands the scorers to callers that
 * reach them through the registry.
 */
#include "results/BoardScoring.h"

#include "core/ConstantTables.h"
#include "core/Rounding.h"
#include "results/ResultsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// An Average text outranks the scores: a line with both is artificial.
bool isReal(const TravellerRecord& r)
{
    return r.Average.isEmpty() && !IsScoreMissing(r.NS_score, r.EW_score);
}

bool isArtificial(const TravellerRecord& r) { return !r.Average.isEmpty(); }

// Score sums of a board can pass 16 bits; they are kept wide.
qint64 net(const TravellerRecord& r) { return qint64(r.NS_score) - r.EW_score; }

// Gives the size only, so callers add the sign. The cap of 2 to the power 30 keeps the difference
// within an int.
int imps(qint64 difference) { return ScoreDiffToImps(int(std::min<qint64>(std::llabs(difference), 1 << 30))); }

// A percentage of the board's top: 60 on a board of size 8 gives 60 * 14 / 100 = 8.4. Text that is
// no number counts as 0, and a size of 0 would go negative, hence the floor.
float artificialMp(const QString& part, int boardSize)
{
    const float value = float(part.toInt() * (2 * boardSize - 2)) / 100.0f;
    return std::max(0.0f, value);
}

double round4(double value) { return FormatFixed(value, 4).toDouble(); }

}  // namespace

// The first three characters of the text are the North-South percentage, the last three the
// East-West one.
float ArtificialMpNS(const QString& average, int boardSize) { return artificialMp(average.left(3), boardSize); }
float ArtificialMpEW(const QString& average, int boardSize) { return artificialMp(average.right(3), boardSize); }

int MatchpointBoard(int& boardSize, TravellerRows& rows)
{
    int artificial = 0;
    int missing = 0;
    for (TravellerRecord& row : rows) {
        row.FMP_NS = 0;
        row.FMP_EW = 0;
        if (CountNonRealScore(row.Average, row.NS_score, row.EW_score, artificial, missing)) {
            continue;
        }
        for (const TravellerRecord& other : rows) {
            if (&other == &row || !isReal(other)) {
                continue;
            }
            row.FMP_NS += net(row) > net(other) ? 2 : net(row) == net(other) ? 1 : 0;
        }
    }
    const int real = int(rows.size()) - artificial - missing;
    for (TravellerRecord& row : rows) {
        if (isReal(row)) {
            // The two sides share 2 * (real - 1) points: with 7 results, 9 for North-South leaves
            // 3.
            row.FMP_EW = float(2 * (real - 1)) - row.FMP_NS;
        }
        row.FMP_NS -= row.Fine_NS;
        row.FMP_EW -= row.Fine_EW;
    }
    // Raised before it is used below, so the factoring ratio never falls under 1.
    boardSize = std::max(boardSize, real);
    for (TravellerRecord& row : rows) {
        if (isArtificial(row)) {
            row.FMP_NS = ArtificialMpNS(row.Average, boardSize);
            row.FMP_EW = ArtificialMpEW(row.Average, boardSize);
        } else if (isReal(row)) {
            // With size 8 and 7 real results, 12 becomes 8/7 * 13 - 1 = 13.857 and 0 becomes
            // 0.143. Together they make 14, the top of a full board.
            const double ratio = double(boardSize) / real;
            row.FMP_NS = float(ratio * (double(row.FMP_NS) + 1) - 1);
            row.FMP_EW = float(ratio * (double(row.FMP_EW) + 1) - 1);
        }
    }
    return missing;
}

std::vector<int> SortedRealResults(const TravellerRows& rows)
{
    std::vector<int> order;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (isReal(rows[i])) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&rows](int a, int b) { return net(rows[a]) > net(rows[b]); });
    return order;
}

int CalcButlerDatum(const TravellerRows& rows, int omit)
{
    const std::vector<int> order = SortedRealResults(rows);
    const int r = int(order.size());
    // Leaving out more than half from each end is cut back: 5 results with omit 3 use 2, which
    // leaves the middle one. When no result is left, the datum is 0.
    if (r / 2.0 < omit) {
        omit = int(RoundHalfEven(r / 2.0));
    }
    qint64 sum = 0;
    for (int i = omit; i < r - omit; ++i) {
        sum += net(rows[order[i]]);
    }
    double mean = double(sum);
    if (r - 2 * omit > 0) {
        mean = double(RoundHalfEven(double(sum) / (r - 2 * omit)));
    }
    // Rounded to tens, halves away from zero: a mean of 145 gives 150 and -145 gives -150.
    return int(10 * RoundHalfAway(mean / 10.0));
}

std::vector<int> CalcButlerDatums(int omit, int boards)
{
    std::vector<int> datums;
    for (int rank = 1; rank <= boards; ++rank) {
        datums.push_back(CalcButlerDatum(GetBoardRows(rank), omit));
    }
    return datums;
}

// 50 percent is worth 0, 60 gives 2 and 40 gives -2. For 53 this gives 1, the unrounded form below
// 0.6.
int ArtificialPctToImps(int percent) { return int(RoundHalfEven(percent * 0.2 - 10)); }
float ArtificialPctToCrossImps(int percent) { return float(percent * 0.2 - 10); }

int ButlerImpBoard(TravellerRows& rows, int omit)
{
    const int datum = CalcButlerDatum(rows, omit);
    int missing = 0;
    for (TravellerRecord& row : rows) {
        CountMissingWithoutFine(row, missing);
        row.FMP_NS = 0;
        row.FMP_EW = 0;
        if (isReal(row)) {
            // With datum 140 and net 620, c is -480, so North-South gain the IMPs for 480.
            const qint64 c = datum - net(row);
            const int i = imps(c);
            row.FMP_NS = float(c <= 0 ? i : -i);
            row.FMP_EW = -row.FMP_NS;
        }
        row.FMP_NS -= row.Fine_NS;
        row.FMP_EW -= row.Fine_EW;
    }
    // Runs after the fines and overwrites the figures, so an artificial line carries no fine.
    for (TravellerRecord& row : rows) {
        if (isArtificial(row)) {
            row.FMP_NS = float(ArtificialPctToImps(row.Average.left(3).toInt()));
            row.FMP_EW = float(ArtificialPctToImps(row.Average.right(3).toInt()));
        }
    }
    return missing;
}

int CrossImpBoard(int boardSize, TravellerRows& rows, bool secondFigure)
{
    int artificial = 0;
    int missing = 0;
    for (const TravellerRecord& row : rows) {
        if (IsScoreMissing(row.NS_score, row.EW_score)) {
            ++missing;
        } else if (isArtificial(row)) {
            ++artificial;
        }
    }
    // Each line that is not real was counted exactly once above, so this is the number of real
    // results.
    const int compared = int(rows.size()) - artificial - missing;
    for (TravellerRecord& row : rows) {
        if (isArtificial(row)) {
            const float ns = float(round4(ArtificialPctToCrossImps(row.Average.left(3).toInt())));
            const float ew = float(round4(ArtificialPctToCrossImps(row.Average.right(3).toInt())));
            (secondFigure ? row.Cross_imps_NS : row.FMP_NS) = ns;
            (secondFigure ? row.Cross_imps_EW : row.FMP_EW) = ew;
            continue;
        }
        if (!isReal(row)) {
            continue;
        }
        qint64 gained = 0;
        int k = 0;
        for (const TravellerRecord& other : rows) {
            if (&other == &row || !isReal(other)) {
                continue;
            }
            // Seen from the other tables: a positive m is a loss for this North-South, which is
            // why v changes sign when stored.
            const qint64 m = net(other) - net(row);
            gained += m > 0 ? imps(m) : -imps(m);
            ++k;
        }
        double v = k == 0 ? 0.0 : double(gained) / k;
        if (!secondFigure) {
            // Scales the total up to a full board: size 8, 7 results and a total of -21 give -21 *
            // 8/7 / 7 = -3.4286, so North-South get 3.4286. A size below 2 would divide by zero or
            // less.
            v = boardSize < 2 ? 0.0
                              : double(gained) * (double(boardSize) / compared) / (boardSize - 1);
        }
        v = round4(v);
        if (secondFigure) {
            row.Cross_imps_NS = float(-v);
            row.Cross_imps_EW = float(v);
        } else {
            row.FMP_NS = float(-v) - row.Fine_NS;
            row.FMP_EW = float(v) - row.Fine_EW;
        }
    }
    return missing;
}

int FindOtherTableRow(const TravellerRows& rows, int teamNo)
{
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i].Pair_EW == teamNo) {
            return i;
        }
    }
    return -1;
}

int TeamImpBoard(TravellerRows& rows)
{
    int missing = 0;
    for (TravellerRecord& row : rows) {
        CountMissingWithoutFine(row, missing);
        row.FMP_NS = 0;
        row.FMP_EW = 0;
    }
    for (TravellerRecord& row : rows) {
        if (!isReal(row)) {
            continue;
        }
        // The same team's East-West line at the other table. Net 620 here and 170 there is a swing
        // of 450, won by North-South here and East-West there. Without a real partner line both
        // stay at 0.
        const int o = FindOtherTableRow(rows, row.Pair_NS);
        if (o < 0 || !isReal(rows[o])) {
            continue;
        }
        const qint64 t = net(row) - net(rows[o]);
        const float gained = t > 0 ? float(imps(t)) : -float(imps(t));
        row.FMP_NS = gained;
        row.FMP_EW = 0.0f - gained;
        rows[o].FMP_NS = 0.0f - gained;
        rows[o].FMP_EW = gained;
    }
    // Fines after every match is scored, so that a line reached second keeps its own fine.
    for (TravellerRecord& row : rows) {
        row.FMP_NS -= row.Fine_NS;
        row.FMP_EW -= row.Fine_EW;
    }
    for (TravellerRecord& row : rows) {
        if (isArtificial(row)) {
            row.FMP_NS = float(ArtificialPctToImps(row.Average.left(3).toInt()));
            row.FMP_EW = float(ArtificialPctToImps(row.Average.right(3).toInt()));
        }
    }
    return missing;
}

void CalcTeamCrossImps()
{
    for (int rank = 1; rank <= gNoOfBoards; ++rank) {
        TravellerRows rows = GetBoardRows(rank);
        // The size of 0 is not used for the second figure, which averages over the lines compared.
        CrossImpBoard(0, rows, true);
        PutBoardRows(rank, rows);
    }
}

float GetWinDrawValue(int score, int vpScale, const QString& unit, int vpTotal)
{
    // Under scale 1 the score is in hundredths: 1250 is 12.5, a win when vpTotal is 20, and 1000
    // is exactly half, a draw. Units other than VPs are compared with 0.
    const float x = vpScale == 1 ? float(score) / 100.0f : float(score);
    if (unit == QLatin1String("VPs")) {
        const float half = float(vpTotal) / 2.0f;
        return x > half ? 1.0f : x == half ? 0.5f : 0.0f;
    }
    return x > 0 ? 1.0f : x == 0 ? 0.5f : 0.0f;
}

void RegisterBoardScorers()
{
    BoardScorers& scorers = GetBoardScorers();
    // The size goes by reference so that the caller sees it raised; the count of missing lines is
    // dropped.
    scorers.matchpointBoard = [](int& size, TravellerRows& rows) { return MatchpointBoard(size, rows); };
    scorers.crossImpBoard = [](int size, TravellerRows& rows, bool second) {
        CrossImpBoard(size, rows, second);
    };
    scorers.butlerImpBoard = [](TravellerRows& rows, int omit) { ButlerImpBoard(rows, omit); };
    scorers.teamImpBoard = [](TravellerRows& rows) { TeamImpBoard(rows); };
}
