// Where the pairs of a table go after each round, worked out from the movement array alone:
// the two lines a table card carries under its rounds.
#pragma once

#include "core/MovementReaders.h"

#include <QString>

struct MovementInstructions {
    QString line1;
    QString line2;
};

MovementInstructions GetMovementInstructions(const MovementArray& m, int t, const QString& winners,
                                             bool pairs, int skipRound);

bool IsNSStationary(const MovementArray& m, int t);
bool IsEWStationary(const MovementArray& m, int t);
// A pair that sits at the table every round, in either direction.
bool FindSwitchingPair(const MovementArray& m, int t, int& pair);
// direction "EW" or "NS"; "MOV" follows the pairs other than the staying pair.
QString GetTwoWinnerMove(const MovementArray& m, int t, const QString& direction);
QString GetOneWinnerMove(const MovementArray& m, int t, const QString& direction, int skipRound,
                         int stayingPair);
