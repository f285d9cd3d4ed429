// Where one step of the missing pair or rover number lands, and the rover's own number.
#include "movements/MissRoverRules.h"
#include "movements/MovementGenerators.h"

#include <gtest/gtest.h>

namespace {

// One step with the number and the action it must give; the name is printed when either differs.
struct StepCase {
    const char* name;
    MissRoverStepInput in;
    int value;
    StepAction action;
};

// The fields not named here keep the defaults of MissRoverStepInput, and the helpers below switch
// on one variation each.
MissRoverStepInput Step(bool up, int value, int tables, int ns, int ew, const QString& winners)
{
    MissRoverStepInput in;
    in.up = up;
    in.value = value;
    in.tables = tables;
    in.firstNS = ns;
    in.firstEW = ew;
    in.winners = winners;
    return in;
}

// The input is taken by value, so the helper changes its own copy and can be wrapped round Step()
// inside a StepCase.
MissRoverStepInput Rover(MissRoverStepInput in)
{
    in.rover = true;
    return in;
}

MissRoverStepInput EastWest(MissRoverStepInput in)
{
    in.eastWest = true;
    return in;
}

// The flag and the largest pair are set together, because the cap is taken from libraryMaxPair: a
// step to 15 with a largest pair of 14 lands on 14.
MissRoverStepInput Library(MissRoverStepInput in, int maxPair)
{
    in.libraryMovement = true;
    in.libraryMaxPair = maxPair;
    return in;
}

// Each StepCase becomes a test of its own, named by its index, because the case names hold spaces
// and commas that a test name may not contain.
class MissRoverSteps : public ::testing::TestWithParam<StepCase> {};

// With one winner, 4 tables and first pairs 1 and 5, the valid numbers are 1 to 4 and 5 to 8. If
// E/W starts at 7 there is a gap: a step up to 5 lands on 7, and a step down to 6 lands on 4. A
// rover ignores the stepped value: 16 arrives, but first E/W 8 plus 7 tables gives 15.
TEST_P(MissRoverSteps, LandsWhereTheRulesSay)
{
    const StepCase& c = GetParam();
    const StepResult result = StepMissRover(c.in);
    // Both checks are EXPECT, so a wrong number does not hide a wrong action.
    EXPECT_EQ(result.value, c.value) << c.name;
    EXPECT_EQ(result.action, c.action) << c.name;
}

// The up-down has already moved by one: "up from 0" arrives as 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, MissRoverSteps,
    ::testing::Values(
        StepCase{"two winners, up from 0", Step(true, 1, 6, 1, 1, kTwoWinners), 1, StepAction::Keep},
        StepCase{"two winners, up from 6 stays", Step(true, 7, 6, 1, 1, kTwoWinners), 6,
                 StepAction::Keep},
        StepCase{"two winners, down from 1 hides rover", Step(false, 0, 6, 1, 1, kTwoWinners), 0,
                 StepAction::HideRover},
        StepCase{"two winners, NS from 3, down from 3 clears", Step(false, 2, 6, 3, 1, kTwoWinners),
                 0, StepAction::ResetRover},
        StepCase{"two winners, up below the first pair", Step(true, 1, 6, 3, 1, kTwoWinners), 3,
                 StepAction::Keep},
        StepCase{"two winners E/W uses the first EW", EastWest(Step(true, 1, 6, 1, 4, kTwoWinners)),
                 4, StepAction::Keep},
        StepCase{"one winner, up from 4 to EW 5", Step(true, 5, 4, 1, 5, kOneWinner), 5,
                 StepAction::Keep},
        StepCase{"one winner, up from 8 stays", Step(true, 9, 4, 1, 5, kOneWinner), 8,
                 StepAction::Keep},
        StepCase{"one winner, up over the gap", Step(true, 5, 4, 1, 7, kOneWinner), 7,
                 StepAction::Keep},
        StepCase{"one winner, down over the gap", Step(false, 6, 4, 1, 7, kOneWinner), 4,
                 StepAction::Keep},
        StepCase{"one winner, down below NS clears", Step(false, 2, 4, 3, 9, kOneWinner), 0,
                 StepAction::ResetRover},
        StepCase{"no tables clears", Step(true, 3, 0, 1, 1, kTwoWinners), 0, StepAction::ResetRover},
        StepCase{"rover, two winners", Rover(Step(false, 7, 7, 1, 1, kTwoWinners)), 8,
                 StepAction::ShowRover},
        StepCase{"rover, one winner", Rover(Step(true, 16, 7, 1, 8, kOneWinner)), 15,
                 StepAction::ShowRover},
        StepCase{"library, missing pair capped", Library(Step(true, 15, 7, 1, 8, kOneWinner), 14),
                 14, StepAction::HideRover}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// With the second argument true the typed value plays no part: 10 goes in, and the result is 14 +
// 1 = 15 or, with the first argument false, 0. With it false, a 9 within the largest pair of 14
// stays.
TEST(UdHowellValue, RoverIsJustAboveTheLargestPairOrNone)
{
    EXPECT_EQ(GetUdHowellValue(true, true, 14, 10).value, 15);
    EXPECT_EQ(GetUdHowellValue(true, true, 14, 10).action, StepAction::ShowRover);
    EXPECT_EQ(GetUdHowellValue(false, true, 14, 14).value, 0);
    EXPECT_EQ(GetUdHowellValue(false, true, 14, 14).action, StepAction::HideRover);
    EXPECT_EQ(GetUdHowellValue(true, false, 14, 9).value, 9);
}

TEST(RoverValue, FollowsTheNumbering)
{
    // The rover follows the last number in use: 1 + 7 = 8 from the first N/S pair with two
    // winners, 8 + 7 = 15 from the first E/W pair with one.
    EXPECT_EQ(SetRoverValue(1, 1, 7, kTwoWinners), 8);
    EXPECT_EQ(SetRoverValue(1, 8, 7, kOneWinner), 15);
    EXPECT_EQ(SetRoverValue(3, 1, 0, kTwoWinners), 3);  // tables box empty
}

// The direction turns when the round is in the list and there is one winner. Round 2 of "2,4"
// changes north-south to east-west, but with two winners the same list has no effect.
TEST(MissRoverDir, ArrowSwitchTurnsTheDirection)
{
    EXPECT_EQ(GetMissRoverDir(true, 1, QString(), kTwoWinners), kNorthSouth);
    EXPECT_EQ(GetMissRoverDir(false, 1, QString(), kTwoWinners), kEastWest);
    EXPECT_EQ(GetMissRoverDir(true, 2, "2,4", kOneWinner), kEastWest);
    EXPECT_EQ(GetMissRoverDir(false, 4, "2,4", kOneWinner), kNorthSouth);
    EXPECT_EQ(GetMissRoverDir(true, 2, "2,4", kTwoWinners), kNorthSouth);
}

}  // namespace
