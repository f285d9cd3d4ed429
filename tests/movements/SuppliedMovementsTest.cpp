// The Howells that come with the library, checked against what a Howell is: computed here from
// the stored rows, not from the generator.
#include "core/Database.h"
#include "core/MovementReaders.h"
#include "movements/MatrixChecks.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

class SuppliedMovementsTest : public TestEnvironment {
protected:
    bool keepSuppliedMovements() const override { return true; }
};

namespace {
struct Seat {
    int set;
    int direction;  // +1 North-South, -1 East-West
};

// How evenly each pair's scores are compared with every other pair's: on a set that two pairs
// both play the same way their scores are compared directly; a perfectly balanced movement has
// every two pairs compared on the same number of sets, (pairs - 2) / 2.
struct Balance {
    double mean = 0;
    double sd = 0;
    int min = 0;
    int max = 0;
    int squaresOff = 0;  // sum over every two pairs of the squared distance from (pairs - 2) / 2
};

// The smallest spread (max - min) any Howell of that many pairs can have. Writing +1 and -1 for
// a pair's seats on the pairs - 1 sets and a leading +1, perfect balance makes the pairs' rows
// orthogonal: a Hadamard matrix, which exists for 4, 8, 12 and 16. Otherwise the distance
// between two rows is odd exactly when they are balanced, and of three rows the three
// distances cannot all be odd, so some two pairs are off; as the mean is exact, some are above
// and some below: the spread is at least 2.
int SpreadBound(int pairs) { return pairs % 4 == 0 ? 0 : 2; }

// The sum of squares off balance of the movements as supplied; a movement that grows worse
// fails.
int SuppliedSquaresOff(int tables)
{
    switch (tables) {
    case 3: return 10;
    case 5: return 36;
    case 7: return 78;
    default: return 0;
    }
}

Balance ComparisonBalance(const std::map<int, std::vector<Seat>>& seats)
{
    std::vector<int> counts;
    for (auto p = seats.begin(); p != seats.end(); ++p) {
        for (auto q = std::next(p); q != seats.end(); ++q) {
            int same = 0;
            for (const Seat& a : p->second) {
                for (const Seat& b : q->second) {
                    same += (a.set == b.set && a.direction == b.direction) ? 1 : 0;
                }
            }
            counts.push_back(same);
        }
    }
    Balance b;
    b.min = *std::min_element(counts.begin(), counts.end());
    b.max = *std::max_element(counts.begin(), counts.end());
    for (int c : counts) {
        b.mean += c;
    }
    b.mean /= double(counts.size());
    for (int c : counts) {
        b.sd += (c - b.mean) * (c - b.mean);
    }
    b.sd = std::sqrt(b.sd / double(counts.size()));
    for (int c : counts) {
        const int off = c - int(std::lround(b.mean));  // the mean of a Howell is whole
        b.squaresOff += off * off;
    }
    return b;
}
}  // namespace

TEST_F(SuppliedMovementsTest, EverySuppliedHowellIsCompleteAndFair)
{
    std::set<int> tablesSeen;
    for (const MovementInfo& info : GetMovementsInfo()) {
        if (!info.Supplied) {
            continue;
        }
        SCOPED_TRACE(info.Description.toStdString());
        EXPECT_EQ(info.Move_qual, QStringLiteral("Pairs"));
        EXPECT_EQ(info.Winners, QStringLiteral("One"));
        EXPECT_TRUE(GetMovementRecord(info.Movement_Key).Full_descr.contains(QStringLiteral("Complete Howell")));
        EXPECT_TRUE(info.Description.contains(QStringLiteral("Howell")));
        const int tables = info.No_of_tables;
        const int pairs = 2 * tables;
        tablesSeen.insert(tables);
        EXPECT_EQ(info.No_of_rounds, pairs - 1);
        EXPECT_EQ(info.No_of_sets, pairs - 1);
        const int rows = DbScalar(QStringLiteral("select count(*) from tblMoveMatrix where Movement_Key = ?"),
                                  MoveDb, {info.Movement_Key})
                             ->toInt();
        EXPECT_EQ(rows, info.No_of_rounds * tables);

        const MovementArray m = GetMoveMatrix(info.Movement_Key);
        std::map<std::pair<int, int>, int> meetings;
        std::map<std::pair<int, int>, int> setPlays;  // (pair, set)
        std::map<int, int> setTables;
        std::map<int, std::vector<Seat>> seats;
        for (int r = 1; r <= m.rows(); ++r) {
            std::set<int> seated;
            for (int t = 1; t <= m.cols(); ++t) {
                const MovementCell& c = m.at(r, t);
                ASSERT_GE(c.Pair_NS, 1);
                ASSERT_LE(c.Pair_NS, pairs);
                ASSERT_GE(c.Pair_EW, 1);
                ASSERT_LE(c.Pair_EW, pairs);
                ASSERT_GE(c.Set_no, 1);
                ASSERT_LE(c.Set_no, info.No_of_sets);
                EXPECT_TRUE(seated.insert(c.Pair_NS).second) << "round " << r << " pair " << c.Pair_NS;
                EXPECT_TRUE(seated.insert(c.Pair_EW).second) << "round " << r << " pair " << c.Pair_EW;
                ++meetings[{std::min(c.Pair_NS, c.Pair_EW), std::max(c.Pair_NS, c.Pair_EW)}];
                ++setPlays[{c.Pair_NS, c.Set_no}];
                ++setPlays[{c.Pair_EW, c.Set_no}];
                ++setTables[c.Set_no];
                seats[c.Pair_NS].push_back({c.Set_no, 1});
                seats[c.Pair_EW].push_back({c.Set_no, -1});
            }
        }
        for (int p = 1; p <= pairs; ++p) {
            for (int q = p + 1; q <= pairs; ++q) {
                EXPECT_EQ((meetings[{p, q}]), 1) << "pairs " << p << " and " << q;
            }
            for (int s = 1; s <= info.No_of_sets; ++s) {
                EXPECT_EQ((setPlays[{p, s}]), 1) << "pair " << p << " set " << s;
            }
        }
        for (int s = 1; s <= info.No_of_sets; ++s) {
            EXPECT_EQ(setTables[s], tables) << "set " << s;
        }
        EXPECT_FALSE(CheckMatrixCells(MatrixTextsFromArray(m), true).has_value());

        const Balance b = ComparisonBalance(seats);
        std::printf("%-30s comparisons per two pairs: min %d max %d spread %d (bound %d) mean %.2f "
                    "sd %.2f squares off %d (perfect balance: all %.1f, sd 0)\n",
                    qPrintable(info.Description), b.min, b.max, b.max - b.min, SpreadBound(pairs),
                    b.mean, b.sd, b.squaresOff, (pairs - 2) / 2.0);
        EXPECT_DOUBLE_EQ(b.mean, (pairs - 2) / 2.0);
        EXPECT_EQ(b.max - b.min, SpreadBound(pairs));
        EXPECT_LE(b.squaresOff, SuppliedSquaresOff(tables));
    }
    EXPECT_EQ(tablesSeen, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}
