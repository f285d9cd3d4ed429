/*
 * Turns an event's stored settings into a movement request and returns the movement that
 * GetMovement makes of it. Both public functions go through one helper and differ just in whether
 * the first round may be dropped.
 */
#include "movements/EventMovement.h"

#include "core/EventStore.h"
#include "movements/Movement.h"

namespace {
MovementArray eventMovement(qint64 eventKey, bool keepFirstRound) {
    const EventRecord e = GetEvent(eventKey);
    MovementRequest r;
    r.eventKey = eventKey;
    r.kind = e.Movement_type;
    r.movementKey = e.Movement_Key;
    r.tables = e.No_of_tables;
    r.rounds = e.No_of_rounds;
    r.boardsPerRound = e.Boards_per_round;
    r.boards = e.No_of_boards;
    r.firstSetTable = e.First_set_table;
    r.skipRelay = e.Skip_relay_table;
    r.firstNS = e.First_NS;
    r.firstEW = e.First_EW;
    // A blank stored setting counts as skip here, and as two winners on the next line.
    r.skipOrShare = e.Skip_ShareRelay.isEmpty() ? kSkip : e.Skip_ShareRelay;
    r.winners = e.Winners.isEmpty() ? kTwoWinners : e.Winners;
    r.initEWMove = e.Init_EW_move;
    // Set just when the boards are dealt at the table and the caller did not ask to keep the first
    // round.
    r.firstRoundFlag = e.Boards_dealt_at_table == 1 && !keepFirstRound;
    r.down = e.Aw_down;
    r.arrowSwitch = e.Arrow_switch;
    r.missRover = MissRoverSetting{e.Miss_or_rover, e.Miss_rover_no, e.Miss_rover_dir};
    return GetMovement(r);
}
}  // namespace

MovementArray GetEventMovement(qint64 eventKey) {
    return eventMovement(eventKey, false);
}

MovementArray GetEventFullMovement(qint64 eventKey) {
    return eventMovement(eventKey, true);
}
