// The database layer: six numbered connection slots, each a named Qt Sql connection on an
// SQLite file. Values always travel as bound parameters; prepared statements are kept per slot.
#pragma once

#include "platform/AppError.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The connection slots; 3 to 5 are also the codes of the three scorer families.
enum DbSlot : int {
    ScoreDb = 0,
    MoveDb = 1,
    WorkDb = 2,
    BridgepadDb = 3,
    BridgemateDb = 4,
    SmartphoneDb = 5,
};

constexpr int kDbSlotCount = 6;

// Positional values bound to the "?" placeholders of a statement, in order.
using SqlParams = QVariantList;

// Column names with the values to store in them (inserts and updates).
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// The failure of one database call: the driver's text and its native error number.
using DbError = AppError;

struct sqlite3_stmt;

// One row of a select as it is read: each value comes straight from the statement, with no value
// object per cell, for long lists that keep their rows in storage of their own.
class DbRow {
public:
    explicit DbRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    QString text(int col) const;  // Null reads as empty
    // The text as the statement holds it, in UTF-8, valid until the next row is read.
    QByteArrayView utf8(int col) const;
    qint64 integer(int col) const;
    double real(int col) const;
    bool isNull(int col) const;
    // Stored as bytes, not as text (a text column can hold either); asked before the value
    // is read as text, which converts it.
    bool isBytes(int col) const;
    // The value when it is stored as a number; nothing for text, Null or bytes.
    std::optional<double> storedNumber(int col) const;

private:
    sqlite3_stmt* m_stmt;
};

// How a value is stored: flags as 1 and 0, dates and times as ISO-8601 text.
QVariant storedForm(const QVariant& value);

class Db {
public:
    static bool isValidSlot(int slot) { return slot >= 0 && slot < kDbSlotCount; }

    // Opens the slot on an existing SQLite file. A missing file, a file that is not an SQLite
    // database, or a slot that is still open fails with a readable reason and changes nothing.
    // A read-only slot refuses every write (files from elsewhere are read that way).
    static bool open(int slot, const QString& filePath, DbError* error = nullptr, bool readOnly = false);
    static void close(int slot);
    static bool isOpen(int slot);
    // Whether a transaction of the slot is open: what is read meanwhile may yet be rolled back.
    static bool inTransaction(int slot);
    static QString filePath(int slot);
    static QSqlDatabase connection(int slot);

    // A query prepared afresh with its values bound, so that nested reads never share a cursor;
    // nullopt with the error on failure.
    static std::optional<QSqlQuery> prepareQuery(int slot, const QString& sql,
                                                 const SqlParams& params, DbError* error);
    // Runs one statement that returns no rows. Each text is compiled once per slot and reused,
    // since inserts of many rows repeat one text; false with the error on failure. The key of
    // an inserted row is handed back through insertedRowId.
    static bool execCommand(int slot, const QString& sql, const SqlParams& params, DbError* error,
                            qint64* insertedRowId = nullptr);
    // The same, binding the values of column/value pairs in order.
    static bool execCommand(int slot, const QString& sql, const ColumnValues& values,
                            DbError* error, qint64* insertedRowId = nullptr);

    // Runs a select and hands each row to onRow as it is read; false with the error when the
    // statement cannot be prepared or a step fails.
    static bool forEachRow(int slot, const QString& sql, const SqlParams& params,
                           const std::function<void(const DbRow&)>& onRow, DbError* error);

    // True when the file starts with the SQLite header (an empty file counts as not SQLite).
    static bool isSqliteFile(const QString& filePath);

    // Creates a new SQLite file from DDL text; the file must not exist yet. The whole script
    // runs in one transaction, so a failure leaves no half-made database behind.
    static bool createFromScript(const QString& filePath, const QString& ddl, DbError* error);

    // Runs a script of ";"-terminated statements on an open slot (for schema work).
    static bool runScript(int slot, const QString& ddl, DbError* error);
};

// A transaction on one slot, rolled back unless committed. Transactions nest: an inner one
// becomes a savepoint, so a routine that protects its own writes can run inside a larger save.
class DbTransaction {
public:
    explicit DbTransaction(int slot);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    int m_slot;
    QString m_savepoint;
    bool m_active = false;
};
