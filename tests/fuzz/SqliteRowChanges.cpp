/*
 * Makes a changed or arbitrary SQLite file out of a fuzz input. WriteReceivedFile looks at the
 * first byte and either writes the rest as the file or copies a written file and passes the rest
 * to ChangeSqliteRows, which reads it through ByteReader as a run of small steps. Row changes are
 * made in one transaction; schema changes are only gathered meanwhile and made after the commit. A
 * statement SQLite refuses is passed over, so that one bad step does not waste the rest of the
 * input.
 */
#include "SqliteRowChanges.h"

#include "FuzzSupport.h"

#include "../support/WalLeftBeside.h"

#include <sqlite3.h>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
// The longest value a change writes: past every length the program holds, within the fuzz
// run's memory limit.
constexpr size_t kLongestValue = 4 * 1024 * 1024;

// Past the end it gives zeros and short vectors instead of failing, so a step cut off by the end
// of the input still runs. m_at never passes m_size. The bytes stay the caller's and must outlive
// the reader.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint64_t word() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }
    std::vector<uint8_t> bytes(size_t count) {
        const size_t taken = std::min(count, m_size - std::min(m_at, m_size));
        std::vector<uint8_t> out(m_data + m_at, m_data + m_at + taken);
        m_at += taken;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

QStringList column0(sqlite3* db, const char* sql) {
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    return values;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A value of the kind the byte chooses, bound to the statement's first parameter.
void bindValue(sqlite3_stmt* statement, uint8_t kind, ByteReader& reader) {
    // The kind is the update's action byte, so one byte decides both: action 7 is an update, and 7
    // % 6 = 1 binds a double.
    switch (kind % 6) {
        case 0:
            sqlite3_bind_int64(statement, 1, sqlite3_int64(reader.word()));
            break;
        case 1: {
            const uint64_t bits = reader.word();
            double number = 0;
            static_assert(sizeof number == sizeof bits);
            std::memcpy(&number, &bits, sizeof number);
            sqlite3_bind_double(statement, 1, number);
            break;
        }
        case 2: {
            // One byte gives the length, so at most 255 bytes follow, and they need not be valid
            // UTF-8. SQLITE_TRANSIENT makes SQLite copy them, as the vector is gone before the
            // statement runs.
            const std::vector<uint8_t> text = reader.bytes(reader.byte());
            sqlite3_bind_text(statement, 1, reinterpret_cast<const char*>(text.data()),
                              int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::vector<uint8_t> blob = reader.bytes(reader.byte());
            sqlite3_bind_blob(statement, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        // Two bytes of 255 give 65535 * 64 = 4194240, just under the limit of 4194304.
        case 4: {
            // a long run of one letter, its length from two bytes scaled up to the limit
            const size_t length = (size_t(reader.byte()) << 8 | reader.byte()) * 64 % kLongestValue;
            const std::string text(length, char('A' + reader.byte() % 26));
            sqlite3_bind_text(statement, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(statement, 1);
    }
}

// What a file's schema may hold besides plain tables, each of which a reader must refuse or
// never run: a reader that ran one would hang or take far more memory than the fuzz run allows.
enum SchemaChange { EndlessView, Trigger, ComputedColumn, VirtualTable, ChangeInLog, kChanges };

// A value that takes 300 MB to compute.
const QString kHeavyValue = QStringLiteral("length(printf('%.*c', 300000000, 'x'))");

QStringList schemaStatements(SchemaChange change, const QString& name) {
    const QString table = quoted(name);
    const QString kept = quoted(name + QStringLiteral("_kept"));
    switch (change) {
        case EndlessView:
            // The rename comes first to free the name for the view. The recursion has no end, and
            // the left join gives a row for each n even when the table is empty.
            return {QStringLiteral("alter table %1 rename to %2").arg(table, kept),
                    QStringLiteral("create view %1 as with recursive n(i) as (select 1 union all "
                                   "select i + 1 from n) select %2.* from n left join %2 on 1")
                        .arg(table, kept)};
        case Trigger:
            return {QStringLiteral("create trigger %1 after update on %2 begin select %3; end")
                        .arg(quoted(name + QStringLiteral("_trigger")), table, kHeavyValue)};
        case ComputedColumn:
            return {QStringLiteral("alter table %1 add column fuzz_computed as (%2)")
                        .arg(table, kHeavyValue)};
        case VirtualTable:
            return {QStringLiteral("create virtual table %1 using rtree(id, x0, x1)")
                        .arg(quoted(name + QStringLiteral("_shapes")))};
        default:
            return {};
    }
}

// Only the first statement in the text is prepared, which is why schemaStatements gives a list.
// When preparing fails the value's bytes stay unread, and the next step starts with them.
void run(sqlite3* db, const QString& sql, uint8_t kind, ByteReader* reader) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
        if (reader) {
            bindValue(statement, kind, *reader);
        }
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}
}  // namespace

bool ChangeSqliteRows(const QString& path, const uint8_t* data, size_t size) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is a failure, not a new empty database. The handle is
    // closed even then, since SQLite may have allocated it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // The fixed order ties a table byte to the same table each time, so a kept input repeats its
    // crash.
    const QStringList tables =
        column0(db,
                "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' "
                "order by name");
    ByteReader reader(data, size);
    std::set<std::pair<int, QString>> schemaChanges;
    run(db, QStringLiteral("begin"), 0, nullptr);
    while (!reader.atEnd() && !tables.isEmpty()) {
        const uint8_t action = reader.byte();
        const QString name = tables.at(reader.byte() % tables.size());
        const QString table = quoted(name);
        // the names are the file's own, found above; a quote in one is doubled
        const QStringList columns =
            column0(db, (QStringLiteral("select name from pragma_table_info('") +
                         QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) +
                         QStringLiteral("')"))
                            .toUtf8()
                            .constData());
        const QStringList rows =
            column0(db, (QStringLiteral("select rowid from ") + table + QStringLiteral(" limit 64"))
                            .toUtf8()
                            .constData());
        // Both are read whatever the action, so each step takes four bytes before any value.
        const uint8_t columnByte = reader.byte();
        const uint8_t rowByte = reader.byte();
        // Actions 240 to 255 change the schema: 242 % 5 = 2 is ComputedColumn. The set keeps one
        // of each change per table.
        if (action >= 240) {
            schemaChanges.insert({action % kChanges, name});
            continue;
        }
        if (rows.isEmpty() || columns.isEmpty()) {
            continue;
        }
        const QString row = rows.at(rowByte % rows.size());
        // Actions 0 to 183 update, 184 to 211 delete and 212 to 239 copy a row; a copy that breaks
        // a unique key fails and changes nothing.
        if (action < 184) {
            run(db,
                QStringLiteral("update ") + table + QStringLiteral(" set ") +
                    quoted(columns.at(columnByte % columns.size())) +
                    QStringLiteral(" = ? where rowid = ") + row,
                action, &reader);
        } else if (action < 212) {
            run(db,
                QStringLiteral("delete from ") + table + QStringLiteral(" where rowid = ") + row, 0,
                nullptr);
        } else {
            run(db,
                QStringLiteral("insert into ") + table + QStringLiteral(" select * from ") + table +
                    QStringLiteral(" where rowid = ") + row,
                0, nullptr);
        }
    }
    run(db, QStringLiteral("commit"), 0, nullptr);
    // after the rows, so that making the file never runs what they add
    bool changeInLog = false;
    // The set gives the changes in enum order, so a table chosen for both a view and a trigger
    // gets the view, and SQLite then refuses the after trigger on it.
    for (const auto& [change, name] : schemaChanges) {
        changeInLog = changeInLog || change == ChangeInLog;
        for (const QString& sql : schemaStatements(SchemaChange(change), name)) {
            run(db, sql, 0, nullptr);
        }
    }
    sqlite3_close(db);
    return !changeInLog || LeaveChangeInLog(path, QStringLiteral("pragma user_version = 1"));
}

void WriteReceivedFile(const QString& written, const uint8_t* data, size_t size,
                       const QString& path) {
    // QFile::copy does not overwrite, and a log or journal left from the last input could be
    // applied to the new file.
    for (const char* beside : {"", "-wal", "-shm", "-journal"}) {
        QFile::remove(path + QLatin1String(beside));
    }
    if (size > 0 && (data[0] & 1) == 0) {
        // The copy takes over the permissions of the original, so it is made writable before
        // SQLite opens it.
        FuzzCheck(QFile::copy(written, path) &&
                      QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                      ChangeSqliteRows(path, data + 1, size - 1),
                  "the written file is copied and opened");
    } else {
        // The smaller of size and 1 keeps an empty input at length 0, where size - 1 would wrap
        // round.
        FuzzCheck(QFile::copy(WriteFuzzInput(data + std::min<size_t>(size, 1),
                                             size - std::min<size_t>(size, 1),
                                             QStringLiteral("bytes.sqlite")),
                              path),
                  "the input is written as the file");
    }
}
