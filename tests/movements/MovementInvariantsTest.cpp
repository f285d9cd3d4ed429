// Every generated movement the movement window accepts, checked by the rules of the game: no
// pair meets the same opponent twice and no pair plays a board set twice. The checks are worked
// out here from the seats alone, not from the generators' own arithmetic.
#include "movements/Movement.h"
#include "movements/MovementAdjust.h"
#include "movements/MovementGenerators.h"
#include "movements/MovementParams.h"
#include "movements/RoverPath.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <string>

namespace {

// Marks seen pairs of small numbers; the first repeat of a pair answers false.
class Seen {
public:
    explicit Seen(int size) : m_size(size + 1), m_seen(size_t(m_size * m_size), false) {}
    bool first(int a, int b)
    {
        const size_t at = size_t(a * m_size + b);
        const bool fresh = !m_seen[at];
        m_seen[at] = true;
        return fresh;
    }

private:
    int m_size;
    std::vector<bool> m_seen;
};

int LargestNumber(const MovementArray& array)
{
    int largest = 0;
    for (int round = 1; round <= array.rows(); ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            const MovementCell& cell = array.at(round, table);
            largest = std::max({largest, cell.Pair_NS, cell.Pair_EW, cell.Set_no});
        }
    }
    return largest;
}

// A pair is its number, and with two winners also the direction it sits in: N/S pair 3 and E/W
// pair 3 are different pairs. The first fault found, or an empty text.
std::string FirstRepeat(const MovementArray& array, bool oneWinner)
{
    const int largest = LargestNumber(array);
    const auto id = [oneWinner](int pair, bool northSouth) {
        return oneWinner ? pair : pair * 2 + (northSouth ? 0 : 1);
    };
    Seen meetings(2 * largest + 1);  // (pair, pair), either way round
    Seen played(2 * largest + 1);    // (pair, board set)
    for (int round = 1; round <= array.rows(); ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            const MovementCell& cell = array.at(round, table);
            if (cell.Pair_NS == 0 || cell.Pair_EW == 0)
                continue;  // a sit-out or the missing pair's table: nobody meets
            const std::string where =
                " in round " + std::to_string(round) + " at table " + std::to_string(table);
            const int ns = id(cell.Pair_NS, true);
            const int ew = id(cell.Pair_EW, false);
            if (ns == ew)
                return "a pair meets itself" + where;
            if (!meetings.first(std::min(ns, ew), std::max(ns, ew)))
                return "a meeting is repeated" + where;
            if (!played.first(ns, cell.Set_no) || !played.first(ew, cell.Set_no))
                return "a board set is replayed" + where;
        }
    }
    return {};
}

// In a teams movement pair j is team j's N/S pair or E/W pair; a team never meets itself.
std::string FirstTeamsRepeat(const MovementArray& array)
{
    const int largest = LargestNumber(array);
    Seen meetings(largest);
    Seen nsSets(largest);
    Seen ewSets(largest);
    for (int round = 1; round <= array.rows(); ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            const MovementCell& cell = array.at(round, table);
            const std::string where = " in round " + std::to_string(round);
            if (cell.Pair_NS == cell.Pair_EW)
                return "a team meets itself" + where;
            if (!meetings.first(cell.Pair_NS, cell.Pair_EW))
                return "a match is repeated" + where;
            if (!nsSets.first(cell.Pair_NS, cell.Set_no) || !ewSets.first(cell.Pair_EW, cell.Set_no))
                return "a board set is replayed" + where;
        }
    }
    return {};
}

// The window's own rules: the skip round is always half the tables, the relay table and the
// starting table of set 1 are the user's choice.
TEST(MovementInvariants, EveryAcceptedMitchell)
{
    int checked = 0;
    for (int tables = 2; tables <= 50; ++tables) {
        const bool even = tables % 2 == 0;
        for (const QString& mode : {kSkip, kShareAndRelay}) {
            if (!even && mode == kShareAndRelay)
                continue;  // an odd Mitchell has neither: one pass covers it
            const bool skip = mode == kSkip;
            const int rounds = MaxRoundsForKind(kMitchell, tables, skip);
            // a shorter movement is the first rounds of this one
            const int firstRelay = skip ? tables / 2 : 1;
            const int lastRelay = skip ? tables / 2 : tables;
            for (int relay = firstRelay; relay <= lastRelay; ++relay) {
                // where set 1 starts shifts every set alike: three starts stand for all
                const int lowest = skip || !even ? 1 : 0;
                for (int firstSet : {lowest, tables / 2, tables}) {
                    const MovementArray array = GetMitchellMovement(
                        MitchellArgs{tables, rounds, firstSet, relay, 1, 1, mode, kTwoWinners, {}});
                    ASSERT_EQ(FirstRepeat(array, false), "")
                        << tables << " tables, " << rounds << " rounds, "
                        << mode.toStdString() << " " << relay << ", set 1 at " << firstSet;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1500);
}

TEST(MovementInvariants, OneWinnerWithArrowSwitchesAndTheFirstRoundLeftOut)
{
    for (int tables = 3; tables <= 16; ++tables) {
        const bool skip = tables % 2 == 0;
        const int rounds = MaxRoundsForKind(kMitchell, tables, skip);
        const MovementArray array = GetMitchellMovement(
            MitchellArgs{tables, rounds, 1, tables / 2, 1, tables + 1, skip ? kSkip : kShareAndRelay,
                         kOneWinner, QStringLiteral("2,3,%1").arg(rounds)});
        EXPECT_EQ(FirstRepeat(array, true), "") << tables << " tables";
        const MovementArray later =
            AdjustMovement(array, true, kOneWinner, MissRoverSetting{}, [](int) { return RoverSeat{}; });
        EXPECT_EQ(later.rows(), rounds - 1);
        EXPECT_EQ(FirstRepeat(later, true), "") << tables << " tables, first round not played";
    }
}

TEST(MovementInvariants, EveryAmericanWhistTheWindowAccepts)
{
    int odd = 0;
    for (int teams = 3; teams <= 49; teams += 2) {
        for (int rounds = 2; rounds <= MaxRoundsForKind(kAwOdd, teams); rounds += 2) {
            for (bool roundZero : {false, true}) {
                for (bool down : {false, true}) {
                    ASSERT_EQ(FirstTeamsRepeat(GetAwOddMovement(teams, rounds, roundZero, down)), "")
                        << teams << " teams, " << rounds << " rounds";
                    ++odd;
                }
            }
        }
    }
    int accepted = 0;
    int refused = 0;
    for (int teams = 2; teams <= 50; ++teams) {
        for (int rounds = 2; rounds <= MaxRoundsForKind(kAwScoreBr, teams); rounds += 2) {
            for (int move = 2; move <= rounds / 2; ++move) {
                // both directions, each with one of the two board starts, to keep the run short
                for (auto [roundZero, down] : {std::pair{false, true}, std::pair{true, false}}) {
                    if (!IsScoreBreakMoveValid(nullptr, teams, rounds, move, roundZero, down, true)) {
                        ++refused;
                        continue;
                    }
                    ASSERT_EQ(FirstTeamsRepeat(GetAwScoreBrMovement(teams, rounds, move, roundZero, down)), "")
                        << teams << " teams, " << rounds << " rounds, initial EW move " << move;
                    ++accepted;
                }
            }
        }
    }
    EXPECT_GT(odd, 1000);
    EXPECT_GT(accepted, 5000);
    EXPECT_GT(refused, 0);
}

// The default paths are checked with the window's settings when it offers them: the skip after
// half the tables, or the relay after half the tables.
TEST(MovementInvariants, TheRoverOnEveryDefaultPath)
{
    for (int tables = 6; tables <= 17; ++tables) {
        for (bool skip : {true, false}) {
            const std::vector<int> path = DefaultRoverPath(tables, skip);
            ASSERT_FALSE(path.empty());
            const QString mode = skip ? kSkip : kShareAndRelay;
            const int rounds = MaxRoundsForKind(kMitchell, tables, skip);
            for (int firstSet = skip ? 1 : 0; firstSet <= tables; ++firstSet) {
                const MovementArray source = GetMitchellMovement(
                    MitchellArgs{tables, rounds, firstSet, tables / 2, 1, 1, mode, kTwoWinners, {}});
                const MovementArray withRover = AdjustMovement(
                    source, false, kTwoWinners, MissRoverSetting{false, tables + 1, kNorthSouth},
                    [&path](int round) {
                        const size_t k = size_t(round - 2);
                        return RoverSeat{round >= 2 && k < path.size() ? path[k] : 0, kNorthSouth};
                    });
                ASSERT_EQ(FirstRepeat(withRover, false), "")
                    << tables << " tables, " << mode.toStdString() << ", set 1 at " << firstSet;
            }
        }
    }
}

}  // namespace
