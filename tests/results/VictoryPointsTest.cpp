#include "core/ConstantTables.h"
#include "results/VictoryPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

class VictoryPointsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildConstantTables(); }
};

TEST_F(VictoryPointsTest, WorkedFiguresOfEveryScale) {
    // scale, boards per match, margin, VPs of the side with that margin
    const std::vector<std::tuple<int, int, int, int>> cases = {
        // WBF discrete, 12 boards: T0 = 1, so margins 0 and 1 share the match
        {0, 12, 0, 10},
        {0, 12, 1, 10},
        {0, 12, -1, 10},
        {0, 12, 2, 11},
        {0, 12, -2, 9},
        {0, 12, 46, 19},
        {0, 12, -46, 1},
        {0, 12, 47, 20},
        {0, 12, -47, 0},
        // WBF discrete, 8 boards: T0 = 0
        {0, 8, 0, 10},
        {0, 8, 1, 11},
        {0, 8, -3, 9},
        // WBF continuous, hundredths
        {1, 8, 0, 1000},
        {1, 8, 1, 1044},
        {1, 8, 2, 1086},
        {1, 8, 3, 1127},
        {1, 8, 5, 1205},
        {1, 8, 10, 1378},
        {1, 8, -1, 956},
        {1, 8, 43, 2000},
        {1, 8, 45, 2000},
        {1, 8, 90, 2000},
        {1, 8, -45, 0},
        {1, 8, -90, 0},
        {1, 12, 1, 1036},
        {1, 12, 10, 1318},
        // EBU: 10-13 boards, the last threshold 35; no table for 0 boards
        {2, 10, 35, 19},
        {2, 10, 36, 20},
        {2, 10, -36, 0},
        {2, 0, 5, 0},
        {2, 0, -5, 0},
        // SBU 14 or more: T0 = 1
        {3, 14, 1, 10},
        {3, 14, 2, 11},
        {3, 20, 39, 19},
        {3, 20, 40, 20},
        // CBAI 11-12
        {4, 11, 46, 19},
        {4, 12, 47, 20},
        {4, 12, -7, 8},
        // IRL, 1-5 boards: a 30-VP match whose winner gets at most 25
        {5, 3, 0, 15},
        {5, 3, 41, 25},
        {5, 3, -41, 1},
        {5, 3, 42, 25},
        {5, 3, -42, 0},
        // no scale of that number
        {6, 8, 10, 0},
        {-1, 8, 10, 0}};
    for (const auto& [scale, boards, margin, vps] : cases) {
        EXPECT_EQ(GetMatchVPs(margin, boards, scale), vps)
            << scale << " " << boards << " " << margin;
    }
}

TEST_F(VictoryPointsTest, ScoresAreConvertedOnlyFromImpsToVps) {
    // 8 boards, scale 0: 4 IMPs are 12 VPs
    EXPECT_EQ(ConvertMatchScore(4, 8, 0, "IMPs", "VPs"), 12);
    EXPECT_EQ(ConvertMatchScore(-4, 8, 0, "IMPs", "VPs"), 8);
    EXPECT_EQ(ConvertMatchScore(1, 8, 1, "IMPs", "VPs"), 1044);
    // typed as VPs: kept, whatever the ranking unit
    EXPECT_EQ(ConvertMatchScore(17, 8, 0, "VPs", "VPs"), 17);
    EXPECT_EQ(ConvertMatchScore(17, 8, 0, "VPs", "IMPs"), 17);
    // Whole VPs typed on the continuous scale are held in its hundredths, like converted ones.
    EXPECT_EQ(ConvertMatchScore(17, 8, 1, "VPs", "VPs"), 1700);
    // ranked by IMPs: the IMPs themselves
    EXPECT_EQ(ConvertMatchScore(-23, 8, 0, "IMPs", "IMPs"), -23);
    // the unit texts are compared exactly
    EXPECT_EQ(ConvertMatchScore(4, 8, 0, "imps", "VPs"), 4);
}

// What any victory-point scale must do, checked for every scale, match length and margin: the
// two sides share the scale's total (the 30-VP scale only caps its winner at 25), a level match
// is halved, and more IMPs never earn fewer VPs.
TEST_F(VictoryPointsTest, EveryScaleSharesItsTotalAndRisesWithTheMargin) {
    for (int scale = 0; scale <= 5; ++scale) {
        const int total = scale == 1 ? kContinuousVpTotal : GetVPScaleTotal(scale);
        for (int boards = 1; boards <= 40; ++boards) {
            EXPECT_EQ(GetMatchVPs(0, boards, scale), total / 2) << scale << " " << boards;
            int previous = -1;
            for (int margin = -120; margin <= 120; ++margin) {
                const int mine = GetMatchVPs(margin, boards, scale);
                const int theirs = GetMatchVPs(-margin, boards, scale);
                if (scale == 5) {
                    // Below the cap the sides share 30; a capped winner leaves the loser 5 or less.
                    const int winner = std::max(mine, theirs);
                    EXPECT_LE(winner, 25);
                    if (winner < 25) {
                        EXPECT_EQ(mine + theirs, total) << boards << " " << margin;
                    } else {
                        EXPECT_LE(std::min(mine, theirs), 5) << boards << " " << margin;
                    }
                } else {
                    EXPECT_EQ(mine + theirs, total) << scale << " " << boards << " " << margin;
                }
                EXPECT_GE(mine, previous) << scale << " " << boards << " " << margin;
                previous = mine;
            }
            EXPECT_EQ(GetMatchVPs(120, boards, scale), scale == 5 ? 25 : total);
            EXPECT_EQ(GetMatchVPs(-120, boards, scale), 0);
        }
    }
}

// The continuous scale against its formula, 10 + 10 (1 - t^(3M/B)) / (1 - t^3) with
// t = (sqrt 5 - 1) / 2 and B = 15 sqrt(boards), at most 20: the table may lift a value by the
// odd hundredth so that each further IMP is worth no more than the one before.
TEST_F(VictoryPointsTest, ContinuousScaleFollowsItsFormulaAndItsGainsNeverGrow) {
    const double t = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int boards : {1, 4, 8, 12, 16, 24, 32}) {
        const double b = 15.0 * std::sqrt(double(boards));
        int previousGain = 1000;
        for (int margin = 0; margin <= 100; ++margin) {
            const double formula = std::min(
                20.0, 10.0 + 10.0 * (1.0 - std::pow(t, 3.0 * margin / b)) / (1.0 - t * t * t));
            const int vps = GetContinuousVPs(margin, boards);
            EXPECT_NEAR(vps / 100.0, formula, 0.02) << boards << " " << margin;
            if (margin > 0) {
                const int gain = vps - GetContinuousVPs(margin - 1, boards);
                EXPECT_LE(gain, previousGain) << boards << " " << margin;
                previousGain = gain;
            }
        }
    }
    EXPECT_EQ(GetContinuousVPs(5, 0), 0);
}
