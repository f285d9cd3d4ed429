// The game's fixed tables: vulnerability by board, the IMP scale and the victory-point scales.
#include "game/GameTables.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// Pins the fixed tables that scoring looks things up in, mostly by pairs of input and expected
// value placed at the edges of a band or scale. Victory points take two steps: a scale and the
// boards per match choose a table number, and the margin is then converted for both sides. The
// tests read the shared tables directly as well, so the fixture builds them before each test.
class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildGameTables(); }
};

TEST_F(GameTablesTest, VulnerabilityFollowsTheSixteenBoardCycle) {
    // Boards 17 and 33 must repeat board 1, and 20 must repeat 4. Boards 16 and 32 leave no
    // remainder when divided by 16, the place where a lookup by remainder most easily slips.
    const std::vector<std::pair<int, QString>> cases = {
        {1, "None"}, {2, "NS"},    {3, "EW"},   {4, "All"}, {8, "None"}, {13, "All"},
        {16, "EW"},  {17, "None"}, {20, "All"}, {32, "EW"}, {33, "None"}};
    for (const auto& [board, text] : cases) {
        EXPECT_EQ(GetVulnerability(board), text) << board;
    }
}

TEST_F(GameTablesTest, ImpBandsAreInclusiveAndTopOutAtTwentyFour) {
    // Both ends of a band give the same IMPs: 20 and 40 give 1, and 50 starts the next band with
    // 2. From 4000 upwards the answer stays 24.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},    {10, 0},    {20, 1},    {40, 1},    {50, 2},    {490, 10},  {500, 11}, {590, 11},
        {600, 12}, {1500, 17}, {2990, 21}, {3000, 22}, {3990, 23}, {4000, 24}, {7600, 24}};
    for (const auto& [difference, imps] : cases) {
        EXPECT_EQ(ScoreDiffToImps(difference), imps) << difference;
    }
}

TEST_F(GameTablesTest, DifferencesBetweenImpBandsTakeTheBandBelow) {
    // Scores are multiples of 10, but an average or a fine can leave a difference in a gap of
    // the scale; it must never jump to the top of the scale.
    const std::vector<std::pair<int, int>> cases = {{15, 0},   {45, 1},    {85, 2},
                                                    {745, 12}, {3995, 23}, {3999, 23}};
    for (const auto& [difference, imps] : cases) {
        EXPECT_EQ(ScoreDiffToImps(difference), imps) << difference;
    }
    // Walks each difference from 0 to 5000, including those no score can produce. The IMPs may
    // never fall and may rise by one at most, so ending at 24 also proves that no value in between
    // is skipped.
    int previous = 0;
    for (int d = 0; d <= 5000; ++d) {
        const int imps = ScoreDiffToImps(d);
        EXPECT_GE(imps, previous) << d;
        EXPECT_LE(imps, previous + 1) << d;
        previous = imps;
    }
    EXPECT_EQ(previous, 24);
}

TEST_F(GameTablesTest, VpTablesAreChosenByScaleAndBoardsPerMatch) {
    // Each row is scale, boards per match and table number. Matches of different length can share
    // a table: 1 and 2 boards both use table 1, and 29 and 64 boards both use table 19. An unknown
    // scale or a match of no boards gives no table instead of a nearby one.
    const std::vector<std::tuple<int, int, std::optional<int>>> cases = {{0, 1, 1},
                                                                         {0, 2, 1},
                                                                         {0, 8, 7},
                                                                         {0, 12, 11},
                                                                         {0, 20, 16},
                                                                         {0, 29, 19},
                                                                         {0, 64, 19},
                                                                         {2, 4, 20},
                                                                         {2, 14, 24},
                                                                         {3, 9, 27},
                                                                         {4, 3, 30},
                                                                         {4, 12, 38},
                                                                         {4, 40, 40},
                                                                         {5, 3, 41},
                                                                         {5, 8, 42},
                                                                         {5, 14, 44},
                                                                         {5, 99, 45},
                                                                         {1, 8, std::nullopt},
                                                                         {6, 8, std::nullopt},
                                                                         {-1, 8, std::nullopt},
                                                                         {0, 0, std::nullopt},
                                                                         {5, 0, std::nullopt}};
    for (const auto& [scale, boards, table] : cases) {
        EXPECT_EQ(GetVPScaleTable(scale, boards), table) << scale << " " << boards;
    }
    // Table numbers count from 1 and the vector from 0, so table 45, the highest number chosen
    // above, is the last element and table 31 is at index 30.
    EXPECT_EQ(gVpScaleTables.size(), 45u);
    EXPECT_EQ(gVpScaleTables[30], gVpScaleTables[2]);   // table 31 repeats table 3
    EXPECT_EQ(gVpScaleTables[39], gVpScaleTables[14]);  // table 40 repeats table 15
    // Index 43 is table 44, the one scale 5 uses for 14 boards.
    EXPECT_EQ(gVpScaleTables[43][5], 24);
}

TEST_F(GameTablesTest, MarginsConvertToVictoryPointsForBothSides) {
    using VP = std::pair<int, int>;
    // The margin is seen from the first side of the pair, so a negative one swaps the points: 4
    // gives 12-8 and -4 gives 8-12. A small margin can still be a draw, as 1 IMP over 12 boards
    // is. On scale 5 a margin of 25 gives 25-5, but 30 gives 25-3, so the two sides need not add
    // up to the scale's total. Without a table both sides get 0, not the points of a draw.
    const std::vector<std::tuple<int, int, int, VP>> cases = {
        // WBF discrete, 8 boards (table 7)
        {0, 8, 0, {10, 10}},
        {0, 8, 3, {11, 9}},
        {0, 8, 4, {12, 8}},
        {0, 8, 38, {19, 1}},
        {0, 8, 39, {20, 0}},
        {0, 8, -4, {8, 12}},
        {0, 8, -39, {0, 20}},
        // WBF discrete, 12 boards (table 11)
        {0, 12, 0, {10, 10}},
        {0, 12, 1, {10, 10}},
        {0, 12, 2, {11, 9}},
        // IRL, 3 boards (table 41): a 30-point match, the winner capped at 25, the loser not raised
        {5, 3, 0, {15, 15}},
        {5, 3, 1, {15, 15}},
        {5, 3, 25, {25, 5}},
        {5, 3, 30, {25, 3}},
        {5, 3, 42, {25, 0}},
        {5, 3, -30, {3, 25}},
        // no table
        {0, 0, 10, {0, 0}},
        {2, 0, 10, {0, 0}},
        {5, 0, 10, {0, 0}},
        {1, 8, 10, {0, 0}},
        {7, 8, 10, {0, 0}}};
    for (const auto& [scale, boards, margin, vp] : cases) {
        EXPECT_EQ(MarginToVictoryPoints(scale, boards, margin), vp)
            << scale << " " << boards << " " << margin;
    }
    // The totals agree with the draws above, 15-15 on scale 5 and 10-10 on scale 0.
    EXPECT_EQ(GetVPScaleTotal(5), 30);
    EXPECT_EQ(GetVPScaleTotal(0), 20);
}
