// The slots' statement pools as the query results see them (inside the database layer only):
// a query leases a compiled statement for as long as it lives and gives it back when it ends.
#pragma once

#include "platform/Db.h"

#include <sqlite3.h>

namespace DbStatements {

// The slot's SQLite connection; null when the slot is not open.
sqlite3* handle(int slot);

// A compiled statement for the text, taken from the slot's idle ones or compiled now (a text of
// several statements is refused); null with the error on failure. The generation names the
// slot's opening, so that a statement outliving a close is never touched again.
sqlite3_stmt* lease(int slot, const QString& sql, DbError* error, quint64* generation);
// Gives the statement back, reset, to the idle ones (the oldest idle one is finalized when the
// pool is full). Nothing happens when the slot was closed since the lease.
void giveBack(int slot, quint64 generation, const QString& sql, sqlite3_stmt* stmt);
// True while the slot is still in the opening in which the statement was leased.
bool isLive(int slot, quint64 generation);

// Binds one value in its stored form (flags as 1 and 0, dates as ISO text).
void bind(sqlite3_stmt* stmt, int index, const QVariant& value);

}  // namespace DbStatements
