/*
 * Keeps one SQLite connection together with the statements prepared on it, keyed by their SQL
 * text. Queries and the transaction's begin, commit and rollback pass through run(), which finds
 * or prepares the statement, binds the values, steps through the rows and leaves the statement
 * ready for its next use. A file must pass the outside-file checks in open() before it can be
 * used.
 */
#include "tables/SqliteFile.h"

#include "platform/OutsideSqlite.h"

#include <sqlite3.h>

namespace {
// Long enough for the program's own short writes to the shared file to finish.
constexpr int kBusyTimeoutMs = 5000;

bool bind(sqlite3_stmt* stmt, const std::vector<QVariant>& values) {
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& value = values[size_t(i)];
        int rc = SQLITE_OK;
        if (value.typeId() == QMetaType::QString) {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, since
            // utf8 is gone before the statement is stepped.
            rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        } else {
            // Any other type is bound as a 64-bit integer, so an empty QVariant becomes 0 and not
            // NULL.
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        }
        if (rc != SQLITE_OK) {
            return false;
        }
    }
    return true;
}
}  // namespace

QString SqliteRow::text(int column) const {
    // The text is fetched before its length, because fetching may convert the column and so change
    // its byte count. NULL gives a null QString.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 SqliteRow::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

SqliteFile::~SqliteFile() {
    close();
}

void SqliteFile::close() {
    // Statements go first: sqlite3_close refuses a connection that still has some. Closing a null
    // handle does nothing, so close() may be repeated.
    for (const auto& [sql, stmt] : m_statements) {
        sqlite3_finalize(stmt);
    }
    m_statements.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteFile::open(const QString& path) {
    close();
    // Without the create flag, a path where no file exists fails instead of leaving a new empty
    // database there.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        return false;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The scorer file is the program's, but the tables' other programs write it too.
    const QString fault = GuardOutsideConnection(m_db)
                              ? OutsideSchemaFault(m_db, path)
                              : QStringLiteral("it cannot be opened safely");
    if (!fault.isEmpty()) {
        m_error = QStringLiteral("%1 is refused: %2").arg(path, fault);
        close();
        return false;
    }
    return true;
}

bool SqliteFile::run(const QString& sql, const std::vector<QVariant>& values,
                     const std::function<void(const SqliteRow&)>& onRow) {
    if (!m_db) {
        m_error = QStringLiteral("not open");
        return false;
    }
    // A statement already stepping (run again from inside its own rows) gets one of its own.
    const auto kept = m_statements.find(sql);
    const bool reused = kept != m_statements.end() && !sqlite3_stmt_busy(kept->second);
    sqlite3_stmt* stmt = reused ? kept->second : nullptr;
    if (!stmt &&
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return false;
    }
    // A statement is kept if it came from the map or its SQL is new there. One prepared because
    // the kept one was busy is finalized at the end. The map is filled before stepping, so a
    // nested run of the same SQL finds the busy statement.
    const bool keep = reused || kept == m_statements.end();
    if (keep) {
        m_statements[sql] = stmt;
    }
    bool ok = bind(stmt, values);
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (onRow) {
            onRow(SqliteRow(stmt));
        }
    }
    // Only SQLITE_DONE is success; rows handed to onRow before a failure are not taken back.
    ok = ok && rc == SQLITE_DONE;
    if (!ok) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    if (keep) {
        // The reset ends the statement's hold on the file, and clearing the bindings keeps this
        // run's values out of the next.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        sqlite3_finalize(stmt);
    }
    return ok;
}

qint64 SqliteFile::number(const QString& sql, const std::vector<QVariant>& values,
                          qint64 fallback) {
    qint64 value = fallback;
    // A statement that fails before giving a row leaves the fallback, just as one without rows
    // does.
    run(sql, values, [&](const SqliteRow& row) { value = row.integer(0); });
    return value;
}

qint64 SqliteFile::lastInsertId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

SqliteTransaction::SqliteTransaction(SqliteFile& file) : m_file(file) {
    // Immediate takes the write lock now, waiting up to the busy timeout, rather than at the first
    // write. Callers must check begun(): without a transaction, each statement would commit by
    // itself.
    m_begun = m_file.run(QStringLiteral("begin immediate"));
}

SqliteTransaction::~SqliteTransaction() {
    if (m_begun && !m_done) {
        m_file.run(QStringLiteral("rollback"));
    }
}

bool SqliteTransaction::commit() {
    // A commit that fails leaves m_done false, so the destructor still rolls back.
    m_done = m_begun && m_file.run(QStringLiteral("commit"));
    return m_done;
}
