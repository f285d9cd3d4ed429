/*
 * Checks how a field size leads to a band, and a band and a finishing position to an award. The
 * fixture builds the global tables before each test. FindMpBand gives a row number counted from 0,
 * or -1 when the field lies outside the table, and that result goes straight into
 * MpAwardForPosition, which must then give 0.
 */
#include "core/ConstantTables.h"
#include "core/MasterpointTables.h"

#include <gtest/gtest.h>

class MasterpointTablesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildConstantTables(); }

    // Collects the awards of positions 1 to 20 and cuts the zeros at the end, so the size of the
    // list is the number of places that earn something. An empty list means no award at all.
    static std::vector<int> awards(const std::vector<int>& table, int band, double scale = 1.0)
    {
        std::vector<int> walk;
        for (int position = 1; position <= 20; ++position) {
            walk.push_back(MpAwardForPosition(table, band, position, scale));
        }
        while (!walk.empty() && walk.back() == 0) {
            walk.pop_back();
        }
        return walk;
    }
};

TEST_F(MasterpointTablesTest, BandSearchFindsTheFieldOrNothing)
{
    // Each case holds a range table, a field size and the expected band. The sizes sit at the
    // edges: in gMpRangeTable3 a field of 24 is still in band 0 and 25 is in none, 3 is in band 14
    // and 2 is in none.
    const std::vector<std::tuple<const std::vector<int>*, int, int>> cases = {
        {&gMpRangeTable3, 24, 0},  {&gMpRangeTable3, 23, 0},  {&gMpRangeTable3, 22, 1},
        {&gMpRangeTable3, 3, 14},  {&gMpRangeTable3, 2, -1},  {&gMpRangeTable3, 25, -1},
        {&gMpRangeTable2, 10, 6},  {&gMpRangeTable2, 3, 9},   {&gMpRangeTable2, 30, 0},
        {&gMpRangeTable2, 31, -1}, {&gMpRangeTable1, 32, 0},  {&gMpRangeTable1, 33, -1},
        {&gMpRangeTable1, 3, 7},   {&gMpRangeTable1, 2, -1},  {&gMpRangeTable4, 99, 0},
        {&gMpRangeTable4, 5, 3},   {&gMpRangeTable4, 100, -1}};
    for (const auto& [table, field, band] : cases) {
        EXPECT_EQ(FindMpBand(*table, field), band) << field;
    }
}

TEST_F(MasterpointTablesTest, AwardWalkRunsDownFromTheBand)
{
    // one winner, 24 tables: sixteen places from 96 down to 6
    const std::vector<int> big = awards(gMpAwardTable3, FindMpBand(gMpRangeTable3, 24));
    ASSERT_EQ(big.size(), 16u);
    EXPECT_EQ(big.front(), 96);
    EXPECT_EQ(big.back(), 6);
    // one winner, 3 tables: two places
    EXPECT_EQ(awards(gMpAwardTable3, FindMpBand(gMpRangeTable3, 3)), (std::vector<int>{12, 6}));
    // two winners, 10 tables, each direction
    EXPECT_EQ(awards(gMpAwardTable2, FindMpBand(gMpRangeTable2, 10)), (std::vector<int>{40, 30, 20, 10}));
    // teams of 36 boards or more, 9 tables
    EXPECT_EQ(awards(gMpAwardTable1, FindMpBand(gMpRangeTable1, 9)), (std::vector<int>{54, 36, 18}));
    // no band, no award
    EXPECT_TRUE(awards(gMpAwardTable3, FindMpBand(gMpRangeTable3, 2)).empty());
}

TEST_F(MasterpointTablesTest, ScaledAwardsRoundHalfToEven)
{
    // 18 * 0.75 = 13.5 -> 14; 30 * 0.75 = 22.5 -> 22; 6 * 1.25 = 7.5 -> 8
    EXPECT_EQ(MpAwardForPosition(gMpAwardTable1, 7, 1, 0.75), 14);
    // 22.5 is the case that tells the rounding rules apart: rounding half up would give 23, while
    // 13.5 and 7.5 go up under both rules.
    EXPECT_EQ(MpAwardForPosition(gMpAwardTable2, 7, 1, 0.75), 22);
    EXPECT_EQ(MpAwardForPosition(gMpAwardTable3, 15, 1, 1.25), 8);
    // Positions count from 1, so position 0 earns nothing even in a valid band.
    EXPECT_EQ(MpAwardForPosition(gMpAwardTable3, 14, 0, 1.0), 0);
}
