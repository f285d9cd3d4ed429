// The board scorers against the worked figures and against bridge's own definitions.
#include "GameRules.h"

#include "core/ConstantTables.h"
#include "results/BoardScoring.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The tests build traveller rows in memory and hand them to a scorer, which writes its values back
// into the same rows. The constant tables are built before each test, ahead of any scorer call.
class BoardScoringTest : public ::testing::Test {
protected:
    void SetUp() override { BuildConstantTables(); }
};

struct MatchpointCase {
    int size;
    std::vector<float> ns;
    std::vector<float> ew;
};

TEST_F(BoardScoringTest, MatchpointsOfTheWorkedBoardAtItsOwnSizeAndFactoredToFive)
{
    // Each lower result is worth 2 and each equal one 1, so 420 earns 2 + 2 + 1 = 5 out of 6. At
    // size 5 the four results are factored: (5 + 1) x 5/4 - 1 = 6.5, and the two sides then share
    // 8 instead of 6.
    const MatchpointCase cases[] = {
        {4, {5, 5, 2, 0}, {1, 1, 4, 6}},
        {5, {6.5f, 6.5f, 2.75f, 0.25f}, {1.5f, 1.5f, 5.25f, 7.75f}},
    };
    for (const MatchpointCase& c : cases) {
        TravellerRows rows = Lines({420, 420, 170, -50});
        int size = c.size;
        EXPECT_EQ(MatchpointBoard(size, rows), 0);
        EXPECT_EQ(size, c.size);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(rows[i].FMP_NS, c.ns[i]) << "size " << c.size << " row " << i;
            EXPECT_FLOAT_EQ(rows[i].FMP_EW, c.ew[i]) << "size " << c.size << " row " << i;
        }
    }
}

TEST_F(BoardScoringTest, MatchpointsOfRandomBoardsFollowTheDefinition)
{
    // The fixed seed gives the same 200 boards on every run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    for (int board = 0; board < 200; ++board) {
        const int n = 2 + int(random.bounded(12));
        std::vector<int> nets;
        for (int i = 0; i < n; ++i) {
            // Nets are multiples of 10 from -200 to 200, and about one in three is multiplied by
            // ten. The narrow range makes ties frequent, and a net of 0 can occur.
            nets.push_back(10 * (int(random.bounded(41)) - 20) * (random.bounded(3) == 0 ? 10 : 1));
        }
        TravellerRows rows = Lines(nets);
        int size = n;
        MatchpointBoard(size, rows);
        const std::vector<double> expected = GameMatchpoints(nets);
        for (int i = 0; i < n; ++i) {
            // The size equals the number of results, so nothing is factored and the values are
            // whole numbers, which can be compared exactly.
            ASSERT_DOUBLE_EQ(rows[i].FMP_NS, expected[i]);
            ASSERT_DOUBLE_EQ(rows[i].FMP_NS + rows[i].FMP_EW, 2.0 * (n - 1));
        }
    }
}

TEST_F(BoardScoringTest, ArtificialMissingAndFinedLines)
{
    // 60% to N/S at size 5: 60 x 8 / 100; the four real results are factored by 5/4.
    TravellerRows rows = Lines({420, 420, 170, -50});
    // The code's first three digits are the N/S percentage and the last three the E/W one: 60 and
    // 40 of a top of 8 give 4.8 and 3.2.
    rows.push_back(ArtificialLine(5, 15, "060040"));
    rows.back().Fine_NS = 3;  // a fine on an artificial line has no effect
    int size = 5;
    EXPECT_EQ(MatchpointBoard(size, rows), 0);
    EXPECT_FLOAT_EQ(rows[4].FMP_NS, 4.8f);
    EXPECT_FLOAT_EQ(rows[4].FMP_EW, 3.2f);
    EXPECT_FLOAT_EQ(rows[2].FMP_NS, 2.75f);

    TravellerRows missing = Lines({420, 420, 170, -50});
    // E/W on this line beat three results for 6. Fined first, they get (6 - 2 + 1) x 1.25 - 1 =
    // 5.25; fined after factoring they would have 7.75 - 2 = 5.75.
    missing[3].Fine_EW = 2;  // fined before factoring, so the fine is factored too
    missing.push_back(MissingLine(5, 15));
    // Unlike an artificial line, a missing line does feel its fine: N/S go from 0 to -1.
    missing.back().Fine_NS = 1;
    size = 5;
    EXPECT_EQ(MatchpointBoard(size, missing), 1);
    EXPECT_FLOAT_EQ(missing[4].FMP_NS, -1);
    EXPECT_FLOAT_EQ(missing[4].FMP_EW, 0);
    EXPECT_FLOAT_EQ(missing[3].FMP_EW, 1.25f * (6 - 2 + 1) - 1);

    // With no real result on the board both sides of the artificial line get 0, whatever
    // percentage its code gives them.
    TravellerRows none{ArtificialLine(1, 11, "000100"), MissingLine(2, 12)};
    size = 0;
    EXPECT_EQ(MatchpointBoard(size, none), 1);
    EXPECT_FLOAT_EQ(none[0].FMP_NS, 0);
    EXPECT_FLOAT_EQ(none[0].FMP_EW, 0);
}

TEST_F(BoardScoringTest, ButlerDatumLeavesOutTheExtremesAndRoundsToTens)
{
    struct Case {
        std::vector<int> nets;
        int omit;
        int datum;
    };
    const Case cases[] = {
        {{620, 600, 170, -100, -200}, 1, 220},  // mean of 600, 170, -100 is 223.33
        {{420, -50}, 1, 0},
        {{30, 20}, 0, 30},     // mean 25
        {{-30, -20}, 0, -30},  // mean -25
        {{600, 100, -500}, 2, 0},  // three results: every one is left out
        {{620, 600, 170, -100, -200, -300}, 2, 40},  // the next board omits 2 again: mean 35
    };
    // The cases run in the order listed, which the last one needs: it follows a board too small
    // for its omission. Its 40 shows two results dropped at each end; dropping one would leave a
    // mean of 117.5.
    for (const Case& c : cases) {
        EXPECT_EQ(CalcButlerDatum(Lines(c.nets), c.omit), c.datum);
    }
    TravellerRows rows = Lines({620, 600, 170, -100, -200});
    EXPECT_EQ(ButlerImpBoard(rows, 1), 0);
    // The datum is 220, so 600 is 380 above it and -200 is 420 below it.
    EXPECT_FLOAT_EQ(rows[1].FMP_NS, GameImps(380));
    EXPECT_FLOAT_EQ(rows[1].FMP_EW, -GameImps(380));
    EXPECT_FLOAT_EQ(rows[4].FMP_NS, -GameImps(420));
}

TEST_F(BoardScoringTest, ButlerArtificialAndFines)
{
    TravellerRows rows = Lines({420, 170});
    rows[0].Fine_NS = 1;
    rows.push_back(ArtificialLine(3, 13, "040060"));
    rows.push_back(MissingLine(4, 14));
    // The mean of 420 and 170 is 295, rounded to 300, which puts 420 up by 120. The artificial and
    // missing lines stay out of the datum, and only the missing one is counted in the return
    // value.
    EXPECT_EQ(ButlerImpBoard(rows, 0), 1);  // datum 300
    EXPECT_FLOAT_EQ(rows[0].FMP_NS, GameImps(120) - 1);
    EXPECT_FLOAT_EQ(rows[2].FMP_NS, -2);
    EXPECT_FLOAT_EQ(rows[2].FMP_EW, 2);
}

TEST_F(BoardScoringTest, CrossImpsAreTheMeanOfTheImpsAgainstEveryOtherResult)
{
    const std::vector<int> nets{620, 170, -100, 650};
    TravellerRows rows = Lines(nets);
    EXPECT_EQ(CrossImpBoard(4, rows, false), 0);
    for (int i = 0; i < 4; ++i) {
        int gained = 0;
        for (int j = 0; j < 4; ++j) {
            if (i != j) {
                // A negative difference is passed on as it is, so GameImps has to go by its size
                // alone. For 620 the differences 450, 720 and -30 give 10 + 12 - 1 = 21, a mean of
                // 7.
                gained += nets[i] > nets[j] ? GameImps(nets[i] - nets[j]) : -GameImps(nets[i] - nets[j]);
            }
        }
        const double expected = std::round(gained / 3.0 * 10000) / 10000;
        EXPECT_NEAR(rows[i].FMP_NS, expected, 1e-4) << i;
        EXPECT_NEAR(rows[i].FMP_EW, -expected, 1e-4) << i;
    }
    TravellerRows single = Lines({420});
    single.push_back(MissingLine(2, 12));
    // With the last argument true the values are read from the Cross_imps fields instead of FMP. A
    // lone result has nothing to be compared with and gets 0.
    EXPECT_EQ(CrossImpBoard(0, single, true), 1);
    EXPECT_FLOAT_EQ(single[0].Cross_imps_NS, 0);
    EXPECT_FLOAT_EQ(single[0].Cross_imps_EW, 0);
}

TEST_F(BoardScoringTest, TeamImpsCompareTheTwoTablesOfAMatchWhicheverComesFirst)
{
    // Team 3 N/S makes 420 at one table; at the other, team 4 N/S makes 170 against team 3.
    for (bool reversed : {false, true}) {
        TravellerRows rows{Line(3, 4, 420), Line(4, 3, 170)};
        rows[0].Fine_NS = 3;
        rows[1].Fine_NS = 3;
        if (reversed) {
            std::swap(rows[0], rows[1]);
        }
        EXPECT_EQ(TeamImpBoard(rows), 0);
        // These names follow the lines, not their places: first is the 420 line in either order.
        const TravellerRecord& first = reversed ? rows[1] : rows[0];
        const TravellerRecord& second = reversed ? rows[0] : rows[1];
        // Team 3 gains 250 over the two tables. Each fine lowers only the N/S value of its own
        // line, so the opponents' value does not rise.
        EXPECT_FLOAT_EQ(first.FMP_NS, GameImps(250) - 3);
        EXPECT_FLOAT_EQ(first.FMP_EW, -GameImps(250));
        EXPECT_FLOAT_EQ(second.FMP_EW, GameImps(250));
        EXPECT_FLOAT_EQ(second.FMP_NS, -GameImps(250) - 3);
    }
}

TEST_F(BoardScoringTest, WinDrawValues)
{
    EXPECT_FLOAT_EQ(GetWinDrawValue(10, 2, "VPs", 20), 0.5f);
    EXPECT_FLOAT_EQ(GetWinDrawValue(11, 2, "VPs", 20), 1);
    EXPECT_FLOAT_EQ(GetWinDrawValue(1000, 1, "VPs", 20), 0.5f);
    EXPECT_FLOAT_EQ(GetWinDrawValue(0, 2, "IMPs", 20), 0.5f);
    EXPECT_FLOAT_EQ(GetWinDrawValue(-3, 2, "IMPs", 20), 0);
}

TEST_F(BoardScoringTest, ScoreEntryReachesTheScorersThroughTheRegistry)
{
    // The registry is shared by the whole program, so it is emptied before the test, to prove that
    // registration fills it, and again afterwards.
    GetBoardScorers() = BoardScorers{};
    RegisterBoardScorers();
    TravellerRows rows = Lines({420, 420, 170, -50});
    int size = 4;
    ASSERT_TRUE(GetBoardScorers().matchpointBoard);
    EXPECT_EQ(GetBoardScorers().matchpointBoard(size, rows), 0);
    EXPECT_FLOAT_EQ(rows[2].FMP_NS, 2);
    GetBoardScorers() = BoardScorers{};
}

}  // namespace
