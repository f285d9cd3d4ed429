// Database files from elsewhere (a transfer file a club was sent) are read as they stand:
// nothing is made beside them in the user's folder, and no value in them is read whole when it
// is longer than the reader holds, so one huge value costs neither memory nor time.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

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
