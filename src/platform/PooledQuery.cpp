/*
 * Runs SQLite statements behind Qt's query interface, using prepared statements leased from a
 * shared store instead of compiling one per query. prepare() takes the lease, exec() binds the
 * values and makes the first step, the fetch calls move forward a row at a time, and data() reads
 * the row the statement stands on. The lease goes back when another text is prepared or the result
 * is destroyed. The slot, and the generation noted at the lease, tell whether the statement may
 * still be touched.
 */
#include "platform/PooledQuery.h"

#include "platform/DbStatements.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <optional>

namespace {

class PooledResult : public QSqlResult {
public:
    // The values are fixed here and bound afresh by every exec(); values bound through the query
    // itself are not looked at.
    PooledResult(const QSqlDriver* driver, int slot, QVariantList values)
        : QSqlResult(driver), m_slot(slot), m_values(std::move(values)) {}
    ~PooledResult() override { release(); }
    PooledResult(const PooledResult&) = delete;
    PooledResult& operator=(const PooledResult&) = delete;

protected:
    bool prepare(const QString& sql) override
    {
        // A failed lease leaves the statement null, so a later exec() is refused rather than
        // running the earlier text.
        release();
        DbError error;
        m_stmt = DbStatements::lease(m_slot, sql, &error, &m_generation);
        if (!m_stmt) {
            fail(error.description, error.number);
            return false;
        }
        m_sql = sql;
        return true;
    }

    // The program's statements take positional "?" values only, so the text goes to SQLite as
    // it is: Qt's own placeholder rewriting scans the whole text twice on every call, which
    // cost more than the read itself.
    bool savePrepare(const QString& sql) override
    {
        setQuery(sql);
        return prepare(sql);
    }

    bool reset(const QString& sql) override { return prepare(sql) && exec(); }

    bool exec() override
    {
        if (!live()) {
            fail(QStringLiteral("The query is not prepared or its database was closed."), 0);
            return false;
        }
        // SQLite refuses to bind to a statement that has been stepped and not reset, and a reset
        // alone keeps the old bindings.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_record.reset();
        const QVariantList& values = m_values;
        // SQLite reads an unbound parameter as NULL, so two "?" with one value would run and
        // quietly give wrong rows.
        if (values.size() != sqlite3_bind_parameter_count(m_stmt)) {
            fail(QStringLiteral("The statement takes %1 values, not %2.")
                     .arg(sqlite3_bind_parameter_count(m_stmt))
                     .arg(values.size()),
                 0);
            return false;
        }
        for (qsizetype i = 0; i < values.size(); ++i) {
            // SQLite numbers parameters from 1, the list from 0.
            DbStatements::bind(m_stmt, int(i) + 1, values.at(i));
        }
        setAt(QSql::BeforeFirstRow);
        // The first step finds a failing statement now, as the SQLite driver does.
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            stepFailed();
            sqlite3_reset(m_stmt);
            setActive(false);
            return false;
        }
        // The statement already stands on its first row, which fetchFirst() must hand out without
        // stepping. With rows A and B, exec() steps to A, the first fetch only sets position 0,
        // the second steps to B at position 1, and the third finds the end.
        m_rowPending = rc == SQLITE_ROW;
        if (!m_rowPending) {
            sqlite3_reset(m_stmt);  // nothing to read: no lock is kept
        }
        setSelect(sqlite3_column_count(m_stmt) > 0);
        setActive(true);
        return true;
    }

    QVariant data(int i) override
    {
        if (!live() || i < 0 || i >= sqlite3_column_count(m_stmt)) {
            return QVariant();
        }
        // The type is that of the value in this row, not the column's declared one, so one column
        // may give different types from row to row.
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        default:
            // The length comes in bytes, two to a QChar: "abc" is 6 bytes, so 3 characters.
            return QString(static_cast<const QChar*>(sqlite3_column_text16(m_stmt, i)),
                           sqlite3_column_bytes16(m_stmt, i) / qsizetype(sizeof(QChar)));
        }
    }

    bool isNull(int i) override { return !live() || sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

    // Before the first row at() is -1, so fetch(0) is accepted then; a jump or a step back is
    // refused.
    bool fetch(int i) override { return i == at() + 1 && fetchNext(); }

    bool fetchFirst() override
    {
        if (at() != QSql::BeforeFirstRow || !m_rowPending || !live()) {
            return false;
        }
        m_rowPending = false;
        setAt(0);
        return true;
    }

    bool fetchNext() override
    {
        if (at() == QSql::BeforeFirstRow) {
            return fetchFirst();
        }
        // A negative position here means past the last row. The statement has been reset by then,
        // and another step would run it again from the start.
        if (at() < 0 || !live()) {
            return false;
        }
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            setAt(at() + 1);
            return true;
        }
        // A failure midway ends the rows just as the real end does; only the last error tells them
        // apart.
        if (rc != SQLITE_DONE) {
            stepFailed();
        }
        sqlite3_reset(m_stmt);
        setAt(QSql::AfterLastRow);
        return false;
    }

    // Forward only: the last row is not kept once the statement has moved past it.
    bool fetchLast() override { return false; }
    bool fetchPrevious() override { return false; }

    int size() override { return -1; }

    int numRowsAffected() override
    {
        // The count belongs to the connection, not to this statement, so another write on it
        // replaces the number.
        sqlite3* db = DbStatements::handle(m_slot);
        return db ? sqlite3_changes(db) : -1;
    }

    QVariant lastInsertId() const override
    {
        sqlite3* db = DbStatements::handle(m_slot);
        return db ? QVariant(qlonglong(sqlite3_last_insert_rowid(db))) : QVariant();
    }

    QSqlRecord record() const override
    {
        if (!m_stmt || !DbStatements::isLive(m_slot, m_generation)) {
            return QSqlRecord();
        }
        if (!m_record) {
            QSqlRecord record;
            for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
                const auto* name = static_cast<const QChar*>(sqlite3_column_name16(m_stmt, i));
                // Every field is declared as text, whatever the column holds; the names are what
                // counts here.
                record.append(QSqlField(QString(name), QMetaType::fromType<QString>()));
            }
            m_record = record;
        }
        return *m_record;
    }

    void detachFromResultSet() override
    {
        // Ends the read but keeps the lease, so exec() can run again without a new prepare().
        if (live()) {
            sqlite3_reset(m_stmt);
        }
    }

private:
    // A statement pointer stays non-null after its database is closed, so it is not enough by
    // itself.
    bool live() const { return m_stmt && DbStatements::isLive(m_slot, m_generation); }

    void fail(const QString& text, qint64 number)
    {
        setLastError(QSqlError(QString(), text, QSqlError::StatementError, QString::number(number)));
    }

    void stepFailed()
    {
        sqlite3* db = DbStatements::handle(m_slot);
        fail(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("The database was closed."),
             db ? sqlite3_extended_errcode(db) : 0);
    }

    void release()
    {
        // Clearing the pointer keeps a statement from being given back twice, as both prepare()
        // and the destructor come here.
        if (m_stmt) {
            DbStatements::giveBack(m_slot, m_generation, m_sql, m_stmt);
            m_stmt = nullptr;
        }
        m_rowPending = false;
        m_record.reset();
    }

    int m_slot;
    QVariantList m_values;
    quint64 m_generation = 0;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_rowPending = false;
    mutable std::optional<QSqlRecord> m_record;
};

}  // namespace

// The caller owns the result; a QSqlQuery built on it takes it over and deletes it.
QSqlResult* NewPooledResult(const QSqlDriver* driver, int slot, QVariantList values) {
    return new PooledResult(driver, slot, std::move(values));
}
