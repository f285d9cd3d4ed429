// The number always lands on a pair that the movement seats (or on the rover's own number),
// so that the missing pair named is one that can actually be missing.
#include "movements/MissRoverRules.h"

#include "movements/MovementGenerators.h"

namespace {

// The range is that of the chosen direction alone, since NS and EW pairs have separate winners.
// With EW numbers from 11 at 5 tables, 1 going up lands on 11, 16 falls back to 15, and 10 going
// down gives up the number.
StepResult TwoWinnerMissingStep(const MissRoverStepInput& in)
{
    const int first = in.eastWest ? in.firstEW : in.firstNS;
    const int last = first + in.tables - 1;
    if (in.value < first)
        return in.up ? StepResult{first} : StepResult{0, StepAction::ResetRover};
    return StepResult{in.value > last ? last : in.value};
}

StepResult OneWinnerMissingStep(const MissRoverStepInput& in)
{
    const int v = in.value;
    const int nsLast = in.firstNS + in.tables - 1;
    const int ewLast = in.firstEW + in.tables - 1;
    if (v < in.firstNS)
        return in.up ? StepResult{in.firstNS} : StepResult{0, StepAction::ResetRover};
    // With NS 1 to 5 and EW 11 to 15, going up from 5 arrives here as 6 and jumps to 11; going
    // down from 11 arrives as 10 and drops to 5.
    if (v > nsLast && v < in.firstEW)  // the gap between the NS and the EW numbers
        return StepResult{in.up ? in.firstEW : nsLast};
    return StepResult{v > ewLast ? ewLast : v};
}

}  // namespace

int SetRoverValue(int firstNS, int /*firstEW*/, int tables, const QString& winners)
{
    return winners == kOneWinner ? firstNS + 2 * tables : firstNS + tables;
}

QString GetMissRoverDir(bool northSouthChosen, int round, const QString& arrowSwitch,
                        const QString& winners)
{
    // The inequality works as an exclusive or. With two winners IsArrowSwitched is false, so the
    // chosen direction stands in each round.
    return northSouthChosen != IsArrowSwitched(round, winners, arrowSwitch) ? kNorthSouth
                                                                            : kEastWest;
}

StepResult StepMissRover(const MissRoverStepInput& in)
{
    // Zero must be caught before the range rules, which would otherwise raise it or treat it as a
    // step below the first number.
    if (in.value == 0)
        return StepResult{0, in.up ? StepAction::Keep : StepAction::HideRover};
    // Without tables the last number would lie below the first, leaving no range to land in.
    if (in.tables == 0)
        return StepResult{0, StepAction::ResetRover};
    const bool oneWinner = in.winners == kOneWinner;
    // Only the one-winner library case is limited by the largest pair number; a two-winner library
    // movement goes on to the ranges built from the table count.
    if (oneWinner && in.libraryMovement)
        return GetUdHowellValue(in.up, in.rover, in.libraryMaxPair, in.value);
    if (in.rover) {
        const int value = in.eastWest && !oneWinner
                              ? in.value
                              : SetRoverValue(in.firstNS, in.firstEW, in.tables, in.winners);
        return StepResult{value, StepAction::ShowRover};
    }
    return oneWinner ? OneWinnerMissingStep(in) : TwoWinnerMissingStep(in);
}

// With a largest pair of 10, a rover stepped up to 1 jumps to 11, and one stepped down from 11 to
// 10 drops to 0, which also hides the button.
StepResult GetUdHowellValue(bool up, bool rover, int maxPair, int value)
{
    if (!rover)
        return StepResult{value > maxPair ? maxPair : value, StepAction::HideRover};
    int result = value;
    if (up && value <= maxPair)
        result = maxPair + 1;
    else if (!up && value <= maxPair)
        result = 0;
    return StepResult{result, result > 0 ? StepAction::ShowRover : StepAction::HideRover};
}
