#include "platform/OutsideSqlite.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Far above any value of a file of the program (the longest text it holds is 32767 characters),
// far below what a computed value could fill memory with.
constexpr int kLongestValue = 16 * 1024 * 1024;

// The statements the program and the table server run are short; a schema of a file of theirs
// too.
constexpr int kLongestStatement = 1024 * 1024;

// Virtual machine steps between two calls of the progress handler: few, since one step may be
// a function working through a value of the longest length.
constexpr int kStepsPerCall = 100;

// The work a check may do: a floor for a small file, and per byte of the file many times what
// reading a genuine file's every page and value takes. A step can be a function's work on a
// long value, so the time is bounded as well, as generously: it stops only a check that could
// otherwise go on for ever.
constexpr qint64 kStepsAtLeast = 20000000;
constexpr qint64 kStepsPerByte = 64;
constexpr qint64 kTimeAtLeastMs = 10000;
constexpr qint64 kMsPerMegabyte = 2000;

// The memory SQLite may take on top of what it holds when a check begins: room for its page
// cache and a row of the longest values, and no more.
constexpr qint64 kHeapRoom = 64 * 1024 * 1024;

// Bytes 18 and 19 of the header: the write and read versions, 2 for a file in WAL mode.
bool isWalMode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(18)) {
        return false;
    }
    const QByteArray versions = file.read(2);
    return versions.size() == 2 && (versions.at(0) == 2 || versions.at(1) == 2);
}

// The first row's text of a statement that takes no values; nothing when it has no row. A
// failure to prepare or to step is a fault of its own, given back as one.
struct FirstRow {
    bool failed = false;
    bool found = false;
    QString text;
};

FirstRow firstRow(sqlite3* db, const char* sql) {
    FirstRow row;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        row.failed = true;
    } else {
        const int step = sqlite3_step(stmt);
        row.found = step == SQLITE_ROW;
        row.failed = step != SQLITE_ROW && step != SQLITE_DONE;
        if (row.found) {
            row.text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  sqlite3_column_bytes(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    return row;
}

}  // namespace

bool GuardOutsideConnection(sqlite3* db) {
    if (!db) {
        return false;
    }
    struct Switch {
        int option;
        int value;
    };
    bool guarded = true;
    for (const Switch s :
         {Switch{SQLITE_DBCONFIG_DEFENSIVE, 1}, Switch{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
          Switch{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
          Switch{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, Switch{SQLITE_DBCONFIG_ENABLE_VIEW, 0}}) {
        int now = -1;
        guarded = sqlite3_db_config(db, s.option, s.value, &now) == SQLITE_OK && now == s.value &&
                  guarded;
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLongestValue);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kLongestStatement);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    return guarded;
}

QString OutsideSchemaFault(sqlite3* db, const QString& path) {
    const QString log = path + QStringLiteral("-wal");
    if (isWalMode(path) && QFileInfo(log).size() > 0) {
        return QStringLiteral("its last changes are in the log %1 beside it")
            .arg(QFileInfo(log).fileName());
    }
    // Reading the schema parses it and nothing more: no view is run, no column computed. Each
    // statement names the first thing of its kind that the file holds.
    static const char* const kFirstUnsafe[] = {
        "select 'it holds the ' || case when type = 'view' then 'view' when type = 'trigger' "
        "then 'trigger' else 'virtual table' end || ' \"' || name || '\"' from sqlite_schema "
        "where type in ('view', 'trigger') or (type = 'table' and (rootpage = 0 or sql like "
        "'create%virtual%table%')) order by rowid limit 1",
        // hidden 2 and 3 are computed columns, 1 the hidden columns of a virtual table
        "select 'it holds the computed column \"' || c.name || '\" of \"' || t.name || '\"' "
        "from sqlite_schema t, pragma_table_xinfo(t.name) c where t.type = 'table' and "
        "c.hidden <> 0 order by t.rowid limit 1",
    };
    for (const char* sql : kFirstUnsafe) {
        const FirstRow row = firstRow(db, sql);
        if (row.failed) {
            return QStringLiteral("its schema cannot be read (%1)")
                .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        if (row.found) {
            return row.text;
        }
    }
    return QString();
}

OutsideCheckBounds::OutsideCheckBounds(sqlite3* db, qint64 fileBytes)
    : m_db(db),
      m_callsLeft((kStepsAtLeast + kStepsPerByte * std::max<qint64>(fileBytes, 0)) / kStepsPerCall),
      m_timeAllowedMs(kTimeAtLeastMs + kMsPerMegabyte * std::max<qint64>(fileBytes, 0) / 1000000),
      m_heapLimitBefore(sqlite3_hard_heap_limit64(-1)) {
    m_running.start();
    const qint64 limit = sqlite3_memory_used() + kHeapRoom;
    if (m_heapLimitBefore <= 0 || limit < m_heapLimitBefore) {
        sqlite3_hard_heap_limit64(limit);
    }
    sqlite3_progress_handler(m_db, kStepsPerCall, &OutsideCheckBounds::onProgress, this);
}

OutsideCheckBounds::~OutsideCheckBounds() {
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    sqlite3_hard_heap_limit64(m_heapLimitBefore);
}

int OutsideCheckBounds::onProgress(void* bounds) {
    auto* self = static_cast<OutsideCheckBounds*>(bounds);
    if (--self->m_callsLeft > 0 && self->m_running.elapsed() < self->m_timeAllowedMs) {
        return 0;
    }
    self->m_workExceeded = true;
    return 1;
}

bool OutsideCheckBounds::exceeded() const {
    const int code = sqlite3_errcode(m_db);
    return m_workExceeded || code == SQLITE_NOMEM;
}
