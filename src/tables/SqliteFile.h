// A thin owner of one SQLite connection for the table server: statements with bound values
// only, rows read as text or numbers, and transactions that roll back unless committed. Each
// statement is prepared once and kept for the connection's life: the server runs the same few
// statements for every request.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteRow {
public:
    explicit SqliteRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    sqlite3_stmt* m_stmt;
};

class SqliteFile {
public:
    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens an existing file for reading and writing; false with the reason in error().
    bool open(const QString& path);
    // Runs one statement, calling onRow for each row it gives; false on any failure.
    bool run(const QString& sql, const std::vector<QVariant>& values = {},
             const std::function<void(const SqliteRow&)>& onRow = {});
    // The first column of the first row, or the fallback when there is none.
    qint64 number(const QString& sql, const std::vector<QVariant>& values, qint64 fallback = 0);
    QString error() const { return m_error; }
    qint64 lastInsertId() const;

private:
    void close();

    sqlite3* m_db = nullptr;
    QString m_error;
    std::map<QString, sqlite3_stmt*> m_statements;
};

// Begins an immediate transaction and rolls it back on destruction unless commit() succeeded.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteFile& file);
    ~SqliteTransaction();
    bool begun() const { return m_begun; }
    bool commit();

private:
    SqliteFile& m_file;
    bool m_begun = false;
    bool m_done = false;
};
