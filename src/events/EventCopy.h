// Copying one event with its rows from the database on one slot to the database on another: the
// export and the delete backup (score database to transfer file) and the import (transfer file
// to score database). The source may come from an older program: only the columns its schema
// version has are read, the others take fixed values. Every value travels bound.
#pragma once

#include "platform/AppError.h"

#include <QString>
#include <optional>

// The source's schema version: tblSystem.Db_version as a number, 0 when it cannot be read.
int SourceSchemaVersion(int slot);

// Copies the event's tblEvent row as a new event of the current club, in no multi-section, with
// no wireless links, no hand-record file and Data_changed set so that it is scored again.
// Returns its new key; 0 when the event has no tables (nothing is written); nullopt with the
// reason when the source is newer than this program or a read or the insert failed.
std::optional<qint64> CopyEvent(qint64 sourceKey, int sourceSlot, int targetSlot, AppError* error);

// CopyEvent, then the rows that the event's type and results-only flag call for, inside one
// transaction of the target: a copy that fails half-way leaves the target as it was. Returns the
// new key, 0 when the event was skipped for having no tables, nullopt on failure.
std::optional<qint64> CopyEventWithRows(qint64 sourceKey, int sourceSlot, int targetSlot, AppError* error);
