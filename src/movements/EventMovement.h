// The movement of a stored event as its settings make it: what the tables are sent, what the
// blank travellers were written from, and what a typed traveller line is held to.
#pragma once

#include "core/MovementReaders.h"

// The event's movement as its stored settings make it.
MovementArray GetEventMovement(qint64 eventKey);
// The same with its first round kept when the boards are dealt at the table (and so not played):
// the round in which the event's pairs have their seats.
MovementArray GetEventFullMovement(qint64 eventKey);
