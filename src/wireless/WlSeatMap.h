// The seats of the scorer files against the event's seats, with the event's movement read once
// for the many seats of a reading.
#pragma once

#include "core/MovementReaders.h"
#include "wireless/PlayerNumbers.h"

#include <QString>

class WlSeatMap {
public:
    WlSeatMap(qint64 eventKey, bool boardsDealtAtTable);
    // The event's seat (round-1 table and direction) of a scorer's seat.
    WlSeat eventSeat(const WlSeat& seat) const;
    // The scorer's seat of an event's seat; table 0 when the movement has none.
    void scorerSeat(int& table, QString& direction) const;

private:
    WlSeat traceSeat(int fromRound, int toRound, int table, const QString& direction) const;
    int pair(int round, int table, bool northSouth) const;
    int tableOf(int round, int pairNo, bool northSouth) const;

    bool m_dealt = false;
    bool m_oneWinner = false;
    bool m_roundOneSwitched = false;
    MovementArray m_movement;  // read only when the tables start in round 2
};
