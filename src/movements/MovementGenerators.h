// The generated movements: a pairs Mitchell (with skip or share-and-relay for an even number
// of tables) and the two American Whist movements for teams. Pure computation over their
// arguments; the movement window validates the arguments before they get here.
#pragma once

#include "core/MovementReaders.h"

#include <QString>

inline const QString kSkip = QStringLiteral("Skip");
inline const QString kShareAndRelay = QStringLiteral("Share and Relay");
inline const QString kOneWinner = QStringLiteral("One");
inline const QString kTwoWinners = QStringLiteral("Two");
inline const QString kNorthSouth = QStringLiteral("N/S");
inline const QString kEastWest = QStringLiteral("E/W");

struct MitchellArgs {
    int tables = 0;
    int rounds = 0;
    int firstSetTable = 1;  // 0: set 1 starts on the relay stand
    int skipRelay = 1;      // Skip: the round after which EW skip; Share: the table before the relay
    int firstNS = 1;
    int firstEW = 1;
    QString skipOrShare = kSkip;
    QString winners = kTwoWinners;
    QString arrowSwitch;    // round numbers separated by commas
};

MovementArray GetMitchellMovement(const MitchellArgs& args);
MovementArray GetAwOddMovement(int teams, int rounds, bool boardsInRoundZero, bool down);
MovementArray GetAwScoreBrMovement(int teams, int rounds, int initEWMove, bool boardsInRoundZero,
                                   bool down);

// True when the round occurs in the comma-separated list (already validated by the window).
bool IsArrowSwitchRound(int round, const QString& list);
// In a one-winner movement the pairs change seats in the listed rounds.
bool IsArrowSwitched(int round, const QString& winners, const QString& list);
QString GetSkipOrShare(bool skip);
