// Database files from elsewhere (a transfer file a club was sent) are read as they stand:
// nothing is made beside them in the user's folder, and no value in them is read whole when it
// is longer than the reader holds, so one huge value costs neither memory nor time.
#pragma once

#include "platform/AppError.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

// SQLite's own handle of an open connection; null when the connection is not SQLite's.
sqlite3* SqliteHandleOf(const QSqlDatabase& db);

// The name to open the file by, with the QSQLITE_OPEN_URI option: read-only and unchanging, so
// that SQLite makes no journal, WAL index or lock file beside it (and reads no WAL file that
// was left beside it: the file alone is what was sent).
QString UnchangingFileUri(const QString& filePath);

// From now on a read on the open connection of a row that could not be made of values of at
// most the bytes (a text or blob far longer, or a row of more than a hundred such values)
// fails ("string or blob too big") before it is loaded. False when the connection is not
// SQLite's.
bool LimitValueBytes(const QSqlDatabase& db, int bytes);

// A text or blob longer than a reader holds: the row it is in, its column and its length.
struct LongValue {
    qint64 rowId = 0;
    QString column;
    qint64 bytes = 0;
};

// Limits the open connection's values to the bytes, then looks through every row of the table
// for a longer text or blob, measuring it without loading it. The first one, or nullopt when the
// table holds none (or there is no such table); readable is false when the table could not be
// read through.
std::optional<LongValue> FindLongValue(const QSqlDatabase& db, const QString& table, int bytes,
                                       bool* readable);

// How a file from elsewhere is opened on a slot.
enum class OutsideFileUse {
    ReadAsItStands,  // read-only and unchanging (see UnchangingFileUri): every write refused
    Shared,          // read and written, as other programs write it too (the scorer files)
};

// Opens the slot on a file from elsewhere (see Db::open), guards the connection before anything
// but its schema is read (GuardOutsideConnection) and refuses the file, leaving the slot closed,
// when its schema could run code or hides changes (OutsideSchemaFault).
bool OpenOutsideSlot(int slot, const QString& filePath, OutsideFileUse use, AppError* error);

// What a check of a file from elsewhere found before anything relied on its rows.
enum class OutsideFileFault {
    None,
    CannotOpen,  // SQLite could not open it
    Unsafe,      // its schema could run code or hides changes (see OutsideSchemaFault)
    Damaged,     // a page or a value of it cannot be read whole
    TooCostly,   // checking it took more work or memory than a file of its size needs
};

struct OutsideFileCheck {
    OutsideFileFault fault = OutsideFileFault::None;
    QString reason;  // SQLite's words, or a phrase such as "it holds the view \"x\""
};

// Opens the file read-only and unchanging (see UnchangingFileUri) on a guarded connection of
// its own (GuardOutsideConnection), refuses it on its header and schema before any row is read,
// then, within the bounds of OutsideCheckBounds, checks that every page reads whole and hands
// the connection to examine for the caller's own checks. A check that exceeds the bounds is
// TooCostly whatever examine made of it.
OutsideFileCheck ExamineOutsideFile(const QString& path,
                                    const std::function<void(QSqlDatabase& db)>& examine);
