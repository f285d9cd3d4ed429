// The rules for the missing pair or rover number: the rover's own number, the direction a
// missing pair or rover has in a round, and where one step of the number's up-down lands.
#pragma once

#include <QString>

// first NS + T with two winners, first NS + 2 x T with one; the first EW number is not used.
int SetRoverValue(int firstNS, int firstEW, int tables, const QString& winners);

// "N/S" when exactly one holds: N/S is the chosen direction, the round is arrow-switched.
QString GetMissRoverDir(bool northSouthChosen, int round, const QString& arrowSwitch,
                        const QString& winners);

// What the window does after one step, besides showing the number.
enum class StepAction {
    Keep,        // nothing more
    HideRover,   // hide the Rover Path button
    ShowRover,   // show the Rover Path button
    ResetRover,  // back to Missing Pair with number 0, rover path closed
};

struct StepResult {
    int value = 0;
    StepAction action = StepAction::Keep;
};

struct MissRoverStepInput {
    bool up = true;
    int value = 0;             // the up-down's value, already moved by one
    int tables = 0;            // 0 when the tables box holds no valid number
    int firstNS = 1;
    int firstEW = 1;
    QString winners;
    bool rover = false;        // the Rover option is chosen
    bool eastWest = false;     // the chosen direction is E/W
    bool libraryMovement = false;
    int libraryMaxPair = 0;    // the library movement's largest pair number
};

StepResult StepMissRover(const MissRoverStepInput& in);

// A library movement's number: a missing pair is at most its largest pair; a rover is just
// above it or none.
StepResult GetUdHowellValue(bool up, bool rover, int maxPair, int value);
