// The event options applied to a pairs movement: the first round not played, a missing pair,
// and a rover who follows a path of tables and displaces the pair he meets.
#pragma once

#include "core/MovementReaders.h"

#include <QString>
#include <functional>

// Where the rover plays in one round; table 0 means he sits out, an empty direction means
// the event's own rover direction.
struct RoverSeat {
    int table = 0;
    QString direction = QStringLiteral("N/S");
};
using RoverLookup = std::function<RoverSeat(int round)>;

struct MissRoverSetting {
    bool missingPair = true;  // false: rover
    int number = 0;           // 0: none
    QString direction;        // "N/S" or "E/W"

    bool isRover() const { return !missingPair && number > 0; }
};

bool IsMissingPairSeat(int pair, const QString& seatDirection, const QString& winners,
                       const MissRoverSetting& missRover);

// With a rover the result has one more table, the sit-out table, holding the pair that sits
// out in its own seat and no boards.
MovementArray AdjustMovement(const MovementArray& source, bool firstRoundNotPlayed,
                             const QString& winners, const MissRoverSetting& missRover,
                             const RoverLookup& rover);
