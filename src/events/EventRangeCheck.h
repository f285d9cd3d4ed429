// An event is held to what this program can hold before anything is sized from it: an event of
// a transfer file before anything of it is imported, and a stored event, whatever brought it
// (an upgraded old database, a restored backup), before it is scored. A number past the
// windows' limits would size what scoring builds or pass 32 bits unseen.
#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// An event whose numbers cannot be held: its description (its key when its row cannot be
// read) and why, as the end of a sentence ("2000000000 as its number of boards, outside ...").
struct EventRangeFault {
    QString event;
    QString why;
};

// Every number of the event's tblEvent row on the slot and of the rows its type calls for is in
// its range, and no table holds more rows for it than any event has; the first fault found, or
// nullopt. An event without tables has no play rows to look at.
std::optional<EventRangeFault> EventOutsideRange(qint64 eventKey, int slot);

// The check of an event of a transfer file: false with a message naming the event and the
// value; an event without tables is skipped by the copy and passes.
bool CheckEventToImport(qint64 sourceKey, int sourceSlot, AppError* error);

// The check of a stored event (or of every member of a multi-section when sectionKey > 0)
// before it is scored or its scores are entered: false after telling the scorer which event
// and which value (in the log only, when quiet); nothing is changed.
bool CheckStoredEventInRange(qint64 eventKey, qint64 sectionKey = 0, bool quiet = false);
