// The generated movements and the event options, checked round by round against movement
// cards worked out by hand.
#include "MovementText.h"
#include "movements/MovementAdjust.h"
#include "movements/MovementGenerators.h"

#include <gtest/gtest.h>

namespace {

// Generated movements are turned into one line of text per round and compared with cards written
// by hand. Each table appears in order as N/S pair, E/W pair and set, so "1-6/2" is pair 1 against
// pair 6 on set 2. Two parameterised tables cover single rounds of the Mitchell and American Whist
// generators, and plain tests check properties that must hold across whole movements. The
// remaining tests pass Mitchell arrays through AdjustMovement and compare the result with the
// source or with a card.
struct MitchellCase {
    const char* name;
    MitchellArgs args;
    int round;
    const char* expected;
};

// The struct is filled by position, so the order here must follow its members; the fifth is 1 in
// every case. The argument skipRelay has two readings: in skip mode it is the round after which
// E/W skip a table, in share-and-relay mode the table after which the resting set lies.
MitchellArgs Mitchell(int tables, int rounds, int firstSet, int skipRelay, const QString& mode,
                      int firstEW = 1, const QString& winners = kTwoWinners,
                      const QString& arrows = QString())
{
    return MitchellArgs{tables, rounds, firstSet, skipRelay, 1, firstEW, mode, winners, arrows};
}

class MitchellTable : public ::testing::TestWithParam<MitchellCase> {};

TEST_P(MitchellTable, RoundMatchesCard)
{
    const MitchellCase& c = GetParam();
    const MovementArray array = GetMitchellMovement(c.args);
    // The dimensions are asserted first, because RoundText reads a cell for each table of the
    // round.
    ASSERT_EQ(array.rows(), c.args.rounds);
    ASSERT_EQ(array.cols(), c.args.tables);
    EXPECT_EQ(RoundText(array, c.round), QString::fromLatin1(c.expected)) << c.name;
}

// E/W pairs move up a table each round. With six tables and a skip after round 3, table 1 meets
// pair 5 in round 3 and pair 3, not 4, in round 4. With the relay after table 2, set 3 rests in
// round 1 and tables 5 and 6 share set 6. An odd number of tables ignores the sharing mode. In a
// switched round the two pairs of a table change places: 1-8 becomes 8-1.
INSTANTIATE_TEST_SUITE_P(
    Cards, MitchellTable,
    ::testing::Values(
        MitchellCase{"relay after 2, round 1", Mitchell(6, 6, 1, 2, kShareAndRelay), 1,
                     "1-1/1, 2-2/2, 3-3/4, 4-4/5, 5-5/6, 6-6/6"},
        MitchellCase{"relay after 2, round 2", Mitchell(6, 6, 1, 2, kShareAndRelay), 2,
                     "1-6/2, 2-1/3, 3-2/5, 4-3/6, 5-4/1, 6-5/1"},
        MitchellCase{"skip after 3, round 3 unskipped", Mitchell(6, 6, 1, 3, kSkip), 3,
                     "1-5/3, 2-6/4, 3-1/5, 4-2/6, 5-3/1, 6-4/2"},
        MitchellCase{"skip after 3, round 4", Mitchell(6, 6, 1, 3, kSkip), 4,
                     "1-3/4, 2-4/5, 3-5/6, 4-6/1, 5-1/2, 6-2/3"},
        MitchellCase{"odd tables, round 2", Mitchell(5, 5, 1, 2, kSkip), 2,
                     "1-5/2, 2-1/3, 3-2/4, 4-3/5, 5-4/1"},
        MitchellCase{"odd tables ignore share", Mitchell(5, 5, 1, 2, kShareAndRelay), 2,
                     "1-5/2, 2-1/3, 3-2/4, 4-3/5, 5-4/1"},
        MitchellCase{"relay after 3 shares T and 1", Mitchell(6, 6, 1, 3, kShareAndRelay), 1,
                     "1-1/1, 2-2/2, 3-3/3, 4-4/5, 5-5/6, 6-6/1"},
        MitchellCase{"set 1 on the relay", Mitchell(6, 6, 0, 2, kShareAndRelay), 1,
                     "1-1/5, 2-2/6, 3-3/2, 4-4/3, 5-5/4, 6-6/4"},
        MitchellCase{"first set at table 3", Mitchell(5, 5, 3, 1, kSkip), 1,
                     "1-1/4, 2-2/5, 3-3/1, 4-4/2, 5-5/3"},
        MitchellCase{"arrow switch, one winner", Mitchell(4, 4, 1, 2, kSkip, 5, kOneWinner, "2,4"),
                     2, "8-1/2, 5-2/3, 6-3/4, 7-4/1"},
        MitchellCase{"no switch in an unlisted round",
                     Mitchell(4, 4, 1, 2, kSkip, 5, kOneWinner, "2,4"), 3,
                     "1-6/3, 2-7/4, 3-8/1, 4-5/2"},
        MitchellCase{"two winners never switch", Mitchell(4, 4, 1, 2, kSkip, 5, kTwoWinners, "2,4"),
                     2, "1-8/2, 2-5/3, 3-6/4, 4-7/1"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Mitchell, SkipRoundBeyondTheLastRoundNeverSkips)
{
    // A skip after round 5 would first show in round 6, which a five-round movement does not have.
    // It must therefore equal a movement whose skip lies even later.
    const MovementArray skipping = GetMitchellMovement(Mitchell(6, 5, 1, 5, kSkip));
    const MovementArray plain = GetMitchellMovement(Mitchell(6, 5, 1, 6, kSkip));
    for (int round = 1; round <= 5; ++round)
        EXPECT_EQ(RoundText(skipping, round), RoundText(plain, round));
    EXPECT_EQ(RoundText(plain, 5), "1-3/5, 2-4/6, 3-5/1, 4-6/2, 5-1/3, 6-2/4");
}

TEST(Mitchell, EveryEastWestPairMeetsEveryNorthSouthPairOnceWithSkip)
{
    // Without the skip, an E/W pair would return to its first set in round 5, since with 8 tables
    // its set number moves on by 2 each round. The skip makes table 1 miss one opponent, and seven
    // rounds use up the other seven; an eighth would repeat the first.
    const MovementArray array = GetMitchellMovement(Mitchell(8, 7, 1, 4, kSkip));
    for (int table = 1; table <= 8; ++table) {
        QList<int> met;
        for (int round = 1; round <= 7; ++round)
            met << array.at(round, table).Pair_EW;
        // adjacent_find sees only neighbours, so the list must be sorted for a repeated pair to
        // show.
        std::sort(met.begin(), met.end());
        EXPECT_EQ(std::adjacent_find(met.begin(), met.end()), met.end()) << "table " << table;
    }
}

// The finished array is stored rather than the arguments, because the two generators take
// different parameter lists.
struct AwCase {
    const char* name;
    MovementArray array;
    int round;
    const char* expected;
};

class AmericanWhistTable : public ::testing::TestWithParam<AwCase> {};

TEST_P(AmericanWhistTable, RoundMatchesCard)
{
    const AwCase& c = GetParam();
    EXPECT_EQ(RoundText(c.array, c.round), QString::fromLatin1(c.expected)) << c.name;
}

// Moving down, table 1 meets team 3 and then 5 while its set goes from 1 to 2; moving up, it meets
// 4 and then 2 while the set goes from 1 to 5. When boards are made up in round 0, round 1 already
// starts one set further on. Test names are built from the index, since GoogleTest does not accept
// the spaces and commas of the case names.
INSTANTIATE_TEST_SUITE_P(
    Cards, AmericanWhistTable,
    ::testing::Values(
        AwCase{"odd down r1", GetAwOddMovement(5, 4, false, true), 1,
               "1-3/1, 2-4/2, 3-5/3, 4-1/4, 5-2/5"},
        AwCase{"odd down r2", GetAwOddMovement(5, 4, false, true), 2,
               "1-5/2, 2-1/3, 3-2/4, 4-3/5, 5-4/1"},
        AwCase{"odd up r1", GetAwOddMovement(5, 4, false, false), 1,
               "1-4/1, 2-5/2, 3-1/3, 4-2/4, 5-3/5"},
        AwCase{"odd up r2", GetAwOddMovement(5, 4, false, false), 2,
               "1-2/5, 2-3/1, 3-4/2, 4-5/3, 5-1/4"},
        AwCase{"odd down, boards made up in round 0", GetAwOddMovement(5, 4, true, true), 1,
               "1-3/2, 2-4/3, 3-5/4, 4-1/5, 5-2/1"},
        AwCase{"odd up, boards made up in round 0", GetAwOddMovement(5, 4, true, false), 1,
               "1-4/5, 2-5/1, 3-1/2, 4-2/3, 5-3/4"},
        AwCase{"score break r1", GetAwScoreBrMovement(7, 6, 2, false, true), 1,
               "1-6/1, 2-7/2, 3-1/3, 4-2/4, 5-3/5, 6-4/6, 7-5/7"},
        AwCase{"score break r2 steps past the own team", GetAwScoreBrMovement(7, 6, 2, false, true),
               2, "1-3/3, 2-4/4, 3-5/5, 4-6/6, 5-7/7, 6-1/1, 7-2/2"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(AmericanWhist, ScoreBreakStartsOfEveryRound)
{
    const MovementArray array = GetAwScoreBrMovement(7, 6, 2, false, true);
    // Opponents advance by two. From 6 the next would be 8, which wraps to team 1 itself, so the
    // step goes on to 3 and the set jumps from 1 to 3 with it. Team 1 still meets all six others
    // once.
    const int ewStarts[] = {6, 3, 5, 7, 2, 4};
    const int setStarts[] = {1, 3, 4, 5, 6, 7};
    for (int round = 1; round <= 6; ++round) {
        EXPECT_EQ(array.at(round, 1).Pair_EW, ewStarts[round - 1]) << "round " << round;
        EXPECT_EQ(array.at(round, 1).Set_no, setStarts[round - 1]) << "round " << round;
    }
}

TEST(AmericanWhist, NoTeamMeetsItselfAndEachBoardSetOncePerRound)
{
    const MovementArray arrays[] = {GetAwOddMovement(7, 6, false, true),
                                    GetAwOddMovement(9, 8, true, false),
                                    GetAwScoreBrMovement(8, 6, 3, false, true),
                                    GetAwScoreBrMovement(9, 8, 4, true, false)};
    for (const MovementArray& array : arrays) {
        for (int round = 1; round <= array.rows(); ++round) {
            QSet<int> sets;
            for (int table = 1; table <= array.cols(); ++table) {
                const MovementCell& cell = array.at(round, table);
                EXPECT_NE(cell.Pair_NS, cell.Pair_EW) << "round " << round << " table " << table;
                sets.insert(cell.Set_no);
            }
            // One set number is inserted per table, so a smaller count means that two tables share
            // a set.
            EXPECT_EQ(sets.size(), array.cols());
        }
    }
}

TEST(ArrowSwitch, RoundInList)
{
    EXPECT_TRUE(IsArrowSwitchRound(4, "2,4"));
    EXPECT_TRUE(IsArrowSwitchRound(2, "2"));
    EXPECT_FALSE(IsArrowSwitchRound(3, "2,4"));
    EXPECT_FALSE(IsArrowSwitchRound(1, ""));
    // List entries are compared whole: round 1 must not be found inside "12".
    EXPECT_FALSE(IsArrowSwitchRound(1, "12"));
    // Round 2 is in the list, but with two winners the directions stay fixed and nothing is
    // switched.
    EXPECT_FALSE(IsArrowSwitched(2, kTwoWinners, "2,4"));
}

// --- the event options

const RoverLookup kNoRoverPath = [](int) { return RoverSeat{0, QString()}; };

MissRoverSetting Missing(int number, const QString& direction)
{
    return MissRoverSetting{true, number, direction};
}

TEST(AdjustMovement, FirstRoundNotPlayedDropsRoundOne)
{
    const MovementArray source = GetMitchellMovement(Mitchell(6, 6, 1, 3, kSkip));
    const MovementArray adjusted =
        AdjustMovement(source, true, kTwoWinners, Missing(0, kNorthSouth), kNoRoverPath);
    ASSERT_EQ(adjusted.rows(), 5);
    ASSERT_EQ(adjusted.cols(), 6);
    // The rounds move up by one and keep their pairs and sets: new round 1 is old round 2, not a
    // fresh start from set 1.
    for (int round = 1; round <= 5; ++round)
        EXPECT_EQ(RoundText(adjusted, round), RoundText(source, round + 1));
}

TEST(AdjustMovement, MissingPairWithTwoWinnersEmptiesOnlyItsOwnSeat)
{
    const MovementArray source = GetMitchellMovement(Mitchell(5, 5, 1, 1, kSkip));
    const MovementArray adjusted =
        AdjustMovement(source, false, kTwoWinners, Missing(3, kNorthSouth), kNoRoverPath);
    // With two winners both directions have a pair 3. Only the N/S one is emptied; E/W pair 3
    // still plays at table 4, and the opponents and set of the empty seat stay.
    EXPECT_EQ(RoundText(adjusted, 2), "1-5/2, 2-1/3, 0-2/4, 4-3/5, 5-4/1");
}

TEST(AdjustMovement, MissingPairWithOneWinnerEmptiesEitherSeat)
{
    // E/W numbers start at 5, so each number belongs to one pair only. The N/S passed below does
    // not limit the search to that side.
    MitchellArgs args = Mitchell(4, 4, 1, 2, kSkip, 5, kOneWinner, "2");
    const MovementArray source = GetMitchellMovement(args);
    const MovementArray adjusted =
        AdjustMovement(source, false, kOneWinner, Missing(8, kNorthSouth), kNoRoverPath);
    // pair 8 sits EW at table 4 in round 1 and, switched, NS at table 1 in round 2
    EXPECT_EQ(RoundText(adjusted, 1), "1-5/1, 2-6/2, 3-7/3, 4-0/4");
    EXPECT_EQ(RoundText(adjusted, 2), "0-1/2, 5-2/3, 6-3/4, 7-4/1");
}

TEST(AdjustMovement, RoverWithoutPathSitsOutInRoundOneOnly)
{
    const MovementArray source = GetMitchellMovement(Mitchell(3, 3, 1, 1, kSkip));
    const MovementArray adjusted = AdjustMovement(
        source, false, kTwoWinners, MissRoverSetting{false, 7, kNorthSouth}, kNoRoverPath);
    // A rover adds one column after the real tables, where a pair without a seat is shown.
    ASSERT_EQ(adjusted.cols(), 4);
    EXPECT_EQ(RoundText(adjusted, 1), "1-1/1, 2-2/2, 3-3/3, 7-0/0");
    EXPECT_EQ(RoundText(adjusted, 2), "1-3/2, 2-1/3, 3-2/1, 0-0/0");
}

TEST(AdjustMovement, RoverDisplacesThePairOfHisPath)
{
    // Table 0 means that the rover has no seat in that round.
    const RoverLookup path = [](int round) {
        if (round == 2)
            return RoverSeat{2, QStringLiteral("N/S")};
        if (round == 3)
            return RoverSeat{3, QStringLiteral("E/W")};
        return RoverSeat{0, QString()};
    };
    const MovementArray source = GetMitchellMovement(Mitchell(3, 3, 1, 1, kSkip));
    const MovementArray adjusted =
        AdjustMovement(source, false, kTwoWinners, MissRoverSetting{false, 4, kNorthSouth}, path);
    EXPECT_EQ(RoundText(adjusted, 1), "1-1/1, 2-2/2, 3-3/3, 4-0/0");
    // The source has 2-1/3 at table 2. Rover 4 takes the N/S seat, and pair 2 moves to the N/S
    // side of the extra column.
    EXPECT_EQ(RoundText(adjusted, 2), "1-3/2, 4-1/3, 3-2/1, 2-0/0");
    // Here the rover takes an E/W seat, so pair 1 is shown on the E/W side of the extra column, as
    // 0-1/0.
    EXPECT_EQ(RoundText(adjusted, 3), "1-2/3, 2-3/1, 3-4/2, 0-1/0");
}

}  // namespace
