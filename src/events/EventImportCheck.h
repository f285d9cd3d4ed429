// An event of a transfer file is held to what this program can hold before anything of it is
// imported: the file comes from elsewhere, and a number past the windows' limits would size what
// scoring builds or pass 32 bits unseen.
#pragma once

#include "platform/AppError.h"

#include <QtGlobal>

// Every number of the event's tblEvent row and of the rows its type calls for is in its range,
// and no table holds more rows for it than any event has. False with a message naming the event
// and the value; an event without tables is skipped by the copy and passes.
bool CheckEventToImport(qint64 sourceKey, int sourceSlot, AppError* error);
