// The seats of the scorer files against the event's seats. The event keeps its pairs by their
// first-round seat; when the boards are dealt at the table the tables start in round 2, so the
// scorer's seats are second-round seats and are traced through the movement.
#include "wireless/WlSeatMap.h"

#include "core/EventStore.h"
#include "movements/MovementGenerators.h"
#include "wireless/RoundData.h"

namespace {
bool isNorthSouth(const QString& direction) {
    return direction == QLatin1String("N") || direction == QLatin1String("S");
}

// The first player of a pair sits N or E, the second S or W.
bool isFirstPlayer(const QString& direction) {
    return direction == QLatin1String("N") || direction == QLatin1String("E");
}

QString arrowSwitched(const QString& direction) {
    if (direction == QLatin1String("N")) {
        return QStringLiteral("E");
    }
    if (direction == QLatin1String("S")) {
        return QStringLiteral("W");
    }
    if (direction == QLatin1String("E")) {
        return QStringLiteral("N");
    }
    return direction == QLatin1String("W") ? QStringLiteral("S") : direction;
}

QString seatOf(bool northSouth, bool firstPlayer) {
    if (northSouth) {
        return firstPlayer ? QStringLiteral("N") : QStringLiteral("S");
    }
    return firstPlayer ? QStringLiteral("E") : QStringLiteral("W");
}
}  // namespace

WlSeatMap::WlSeatMap(qint64 eventKey, bool boardsDealtAtTable) : m_dealt(boardsDealtAtTable) {
    const EventRecord event = GetEvent(eventKey);
    m_oneWinner = event.Winners == kOneWinner;
    m_roundOneSwitched = IsArrowSwitchRound(1, event.Arrow_switch);
    if (m_dealt) {
        // The tables start in round 2; the movement they are sent leaves round 1 out.
        m_movement = GetEventFullMovement(eventKey);
    }
}

// The pair of one line (N/S or E/W) at a table in a round; 0 when there is none.
int WlSeatMap::pair(int round, int table, bool northSouth) const {
    if (round < 1 || table < 1 || !m_movement.contains(round, table)) {
        return 0;
    }
    const MovementCell& cell = m_movement.at(round, table);
    return northSouth ? cell.Pair_NS : cell.Pair_EW;
}

// The first table at which the pair sits in that line of the round; 0 when none.
int WlSeatMap::tableOf(int round, int pairNo, bool northSouth) const {
    for (int table = 1; pairNo != 0 && table <= m_movement.cols(); ++table) {
        if (pair(round, table, northSouth) == pairNo) {
            return table;
        }
    }
    return 0;
}

// A pair that keeps its line all evening is found by its number in the same line of the other
// round; in a one-winner movement it may change lines, so both are searched. The movement's
// cells already carry the arrow switches of a one-winner movement, as the round data sent to
// the tables does, so a switched round needs no second exchange here.
WlSeat WlSeatMap::traceSeat(int fromRound, int toRound, int table, const QString& direction) const {
    const bool northSouth = isNorthSouth(direction);
    WlSeat seat;
    if (!m_oneWinner) {
        seat.table = tableOf(toRound, pair(fromRound, table, northSouth), northSouth);
        seat.direction = direction;
        return seat;
    }
    const int pairNo = pair(fromRound, table, northSouth);
    for (int t = 1; pairNo != 0 && t <= m_movement.cols(); ++t) {
        for (const bool line : {true, false}) {
            if (pair(toRound, t, line) == pairNo) {
                seat.table = t;
                seat.direction = seatOf(line, isFirstPlayer(direction));
                return seat;
            }
        }
    }
    return seat;
}

WlSeat WlSeatMap::eventSeat(const WlSeat& seat) const {
    WlSeat result = seat;
    if (!m_dealt) {
        if (m_roundOneSwitched) {
            result.direction = arrowSwitched(seat.direction);
        }
        return result;
    }
    const WlSeat traced = traceSeat(2, 1, seat.table, seat.direction);
    result.table = traced.table;
    result.direction = traced.direction;
    return result;
}

void WlSeatMap::scorerSeat(int& table, QString& direction) const {
    if (!m_dealt) {
        if (m_roundOneSwitched) {
            direction = arrowSwitched(direction);
        }
        return;
    }
    const WlSeat traced = traceSeat(1, 2, table, direction);
    table = traced.table;
    direction = traced.direction;
}

WlSeat GetEventSeatFromWlSeat(qint64 eventKey, bool boardsDealtAtTable, const WlSeat& seat) {
    return WlSeatMap(eventKey, boardsDealtAtTable).eventSeat(seat);
}

void UpdateWlPairNames(qint64 eventKey, bool boardsDealtAtTable, int& table, QString& direction) {
    WlSeatMap(eventKey, boardsDealtAtTable).scorerSeat(table, direction);
}
