#include "platform/DbOutsideFile.h"

#include "platform/Db.h"
#include "platform/OutsideSqlite.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// Room for a row of this many values of the length a reader holds, and the row's own header.
constexpr int kValuesOfARow = 128;

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// One statement, finalized at the end of its scope.
class Statement {
public:
    Statement(sqlite3* handle, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_stmt, nullptr) !=
            SQLITE_OK) {
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QStringList columnsOf(sqlite3* handle, const QString& table) {
    QStringList columns;
    Statement info(handle, QStringLiteral("select name from pragma_table_info(?)"));
    if (!info.get()) {
        return columns;
    }
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(info.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        columns << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
    }
    return columns;
}

// The name the table's row ids are read by: a column of the file may take any one of them.
std::optional<QString> rowIdName(const QStringList& columns) {
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        if (!columns.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            return QString::fromLatin1(name);
        }
    }
    return std::nullopt;
}

// The length of the row's value in the column when it is a text or blob, read from the row's
// header and not from the value; 0 for any other value.
qint64 storedLength(sqlite3* handle, const QString& table, const QString& column, qint64 rowId) {
    sqlite3_blob* blob = nullptr;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    if (sqlite3_blob_open(handle, "main", tableName.constData(), columnName.constData(), rowId, 0,
                          &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return 0;
    }
    const qint64 bytes = sqlite3_blob_bytes(blob);
    sqlite3_blob_close(blob);
    return bytes;
}

// The row after the one given, whose values the scan could not load.
std::optional<qint64> nextRow(sqlite3* handle, const QString& table, const QString& rowId,
                              qint64 after) {
    Statement next(handle,
                   QStringLiteral("select min(%1) from %2 where %1 > ?").arg(rowId, quoted(table)));
    if (!next.get()) {
        return std::nullopt;
    }
    sqlite3_bind_int64(next.get(), 1, after);
    if (sqlite3_step(next.get()) != SQLITE_ROW ||
        sqlite3_column_type(next.get(), 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(next.get(), 0);
}

// "ok" is SQLite's one-row answer for a sound file; a truncated or overwritten file answers
// with the pages it could not read, or fails outright.
bool isWhole(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("pragma quick_check")) && query.next() &&
           query.value(0).toString() == QLatin1String("ok") && !query.next();
}

OutsideFileCheck examineOpen(QSqlDatabase& db, const QString& path,
                             const std::function<void(QSqlDatabase& db)>& examine) {
    sqlite3* handle = SqliteHandleOf(db);
    if (!GuardOutsideConnection(handle)) {
        return {OutsideFileFault::CannotOpen, QStringLiteral("it cannot be opened safely")};
    }
    // SQLite reads the header and the schema's rows at the first statement, and parses them.
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("select count(*) from sqlite_schema"))) {
        return {OutsideFileFault::Damaged, schema.lastError().text()};
    }
    if (const QString fault = OutsideSchemaFault(handle, path); !fault.isEmpty()) {
        return {OutsideFileFault::Unsafe, fault};
    }
    const OutsideCheckBounds bounds(handle, QFileInfo(path).size());
    const bool whole = isWhole(db);
    if (whole) {
        examine(db);
    }
    if (bounds.exceeded()) {
        return {OutsideFileFault::TooCostly,
                QStringLiteral("checking it takes more work or memory than a file of its size "
                               "needs")};
    }
    return whole ? OutsideFileCheck{} : OutsideFileCheck{OutsideFileFault::Damaged, QString()};
}

}  // namespace

sqlite3* SqliteHandleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.data());
}

bool OpenOutsideSlot(int slot, const QString& filePath, OutsideFileUse use, AppError* error) {
    if (!Db::open(slot, filePath, error, use == OutsideFileUse::ReadAsItStands)) {
        return false;
    }
    // Opening has parsed the schema and read nothing else.
    sqlite3* handle = SqliteHandleOf(Db::connection(slot));
    const QString fault = GuardOutsideConnection(handle)
                              ? OutsideSchemaFault(handle, filePath)
                              : QStringLiteral("it cannot be opened safely");
    if (fault.isEmpty()) {
        return true;
    }
    Db::close(slot);
    if (error) {
        *error = AppError{QStringLiteral("The file %1 is refused: %2.")
                              .arg(QDir::toNativeSeparators(filePath), fault),
                          0};
    }
    return false;
}

OutsideFileCheck ExamineOutsideFile(const QString& path,
                                    const std::function<void(QSqlDatabase& db)>& examine) {
    const QString name = QStringLiteral("vs_outside_check");
    OutsideFileCheck check;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(UnchangingFileUri(path));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            check = examineOpen(db, path, examine);
            db.close();
        } else {
            check = {OutsideFileFault::CannotOpen, db.lastError().text()};
        }
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

QString UnchangingFileUri(const QString& filePath) {
    return QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro&immutable=1");
}

bool LimitValueBytes(const QSqlDatabase& db, int bytes) {
    sqlite3* handle = SqliteHandleOf(db);
    if (!handle) {
        return false;
    }
    sqlite3_limit(
        handle, SQLITE_LIMIT_LENGTH,
        int(std::min<qint64>(qint64(bytes) * kValuesOfARow, std::numeric_limits<int>::max())));
    return true;
}

std::optional<LongValue> FindLongValue(const QSqlDatabase& db, const QString& table, int bytes,
                                       bool* readable) {
    *readable = false;
    sqlite3* handle = SqliteHandleOf(db);
    if (!handle || !LimitValueBytes(db, bytes)) {
        return std::nullopt;
    }
    const QStringList columns = columnsOf(handle, table);
    const std::optional<QString> rowId = rowIdName(columns);
    if (columns.isEmpty()) {
        *readable = true;  // no such table: nothing in it to read
        return std::nullopt;
    }
    if (!rowId) {
        return std::nullopt;
    }
    QStringList read{*rowId};
    for (const QString& column : columns) {
        read << quoted(column);
    }
    // Every value is loaded, up to the limit: a row with one far longer fails the step.
    Statement scan(handle, QStringLiteral("select %1 from %2 order by %3")
                               .arg(read.join(QLatin1Char(',')), quoted(table), *rowId));
    if (!scan.get()) {
        return std::nullopt;
    }
    qint64 last = std::numeric_limits<qint64>::min();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(scan.get())) == SQLITE_ROW) {
        last = sqlite3_column_int64(scan.get(), 0);
        for (int i = 1; i <= int(columns.size()); ++i) {
            const int type = sqlite3_column_type(scan.get(), i);
            const int length = sqlite3_column_bytes(scan.get(), i);
            if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && length > bytes) {
                *readable = true;
                return LongValue{last, columns[i - 1], length};
            }
        }
    }
    if (step == SQLITE_DONE) {
        *readable = true;
        return std::nullopt;
    }
    const std::optional<qint64> row =
        step == SQLITE_TOOBIG ? nextRow(handle, table, *rowId, last) : std::nullopt;
    if (!row) {
        return std::nullopt;
    }
    for (const QString& column : columns) {
        const qint64 length = storedLength(handle, table, column, *row);
        if (length > bytes) {
            *readable = true;
            return LongValue{*row, column, length};
        }
    }
    return std::nullopt;  // a row too long for the limit, of values none too long
}
