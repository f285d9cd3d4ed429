#include "platform/Db.h"

#include "platform/AsciiText.h"
#include "platform/DbChecks.h"
#include "platform/DbOutsideFile.h"
#include "platform/DbStatements.h"
#include "platform/PooledQuery.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <array>
#include <limits>

namespace {

struct IdleQuery {
    sqlite3_stmt* stmt = nullptr;
    quint64 lastUse = 0;
};

struct SlotState {
    QString filePath;
    sqlite3* handle = nullptr;  // looked up once at open: every statement needs it
    const QSqlDriver* driver = nullptr;  // the same, for the queries' results
    QHash<QString, sqlite3_stmt*> statements;
    // The command run last, found again without a look-up when its text comes again.
    QString lastCommandText;
    sqlite3_stmt* lastCommand = nullptr;
    // Compiled queries not in use, by text, and those held by live queries.
    QHash<QString, std::vector<IdleQuery>> idleQueries;
    int idleCount = 0;
    quint64 useTick = 0;
    QSet<sqlite3_stmt*> leasedQueries;
    quint64 generation = 1;  // advances at every close
    int transactionDepth = 0;
    int transactionBeganAt = -1;  // the depth of the savepoint that began the transaction
};

// Enough for the texts a window reads over and over; beyond it the least used one goes.
constexpr int kIdleQueryLimit = 64;

std::array<SlotState, kDbSlotCount>& slotStates()
{
    static std::array<SlotState, kDbSlotCount> state;
    return state;
}

// Built once: every statement looks its connection up by name.
const QString& connectionName(int slot)
{
    static const std::array<QString, kDbSlotCount> names = [] {
        std::array<QString, kDbSlotCount> built;
        for (int i = 0; i < kDbSlotCount; ++i) {
            built[size_t(i)] = QStringLiteral("vs_slot%1").arg(i);
        }
        return built;
    }();
    return names[size_t(slot)];
}

void setError(DbError* error, const QString& description, qint64 number = 0)
{
    if (error) {
        *error = DbError{description, number};
    }
}

DbError toDbError(const QSqlError& e)
{
    QString text = e.text().trimmed();
    if (text.isEmpty()) {
        text = QStringLiteral("Unknown database error");
    }
    return DbError{text, e.nativeErrorCode().toLongLong()};
}

// Splits a DDL script into statements on ";" at line ends, skipping "--" comment lines.
QStringList splitScript(const QString& ddl)
{
    QStringList statements;
    QString current;
    for (const QString& rawLine : ddl.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) {
            continue;
        }
        current += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) {
        statements << current.trimmed();
    }
    return statements;
}

void finalizeStatements(SlotState& state)
{
    for (sqlite3_stmt* stmt : std::as_const(state.statements)) {
        sqlite3_finalize(stmt);
    }
    state.statements.clear();
    state.lastCommandText.clear();
    state.lastCommand = nullptr;
    for (const auto& idle : std::as_const(state.idleQueries)) {
        for (const IdleQuery& query : idle) {
            sqlite3_finalize(query.stmt);
        }
    }
    state.idleQueries.clear();
    state.idleCount = 0;
    // A query still alive after the close finds its generation gone and never touches these.
    for (sqlite3_stmt* stmt : std::as_const(state.leasedQueries)) {
        sqlite3_finalize(stmt);
    }
    state.leasedQueries.clear();
    ++state.generation;
}

void evictLeastUsedQuery(SlotState& state)
{
    QString oldestText;
    size_t oldestIndex = 0;
    quint64 oldestUse = std::numeric_limits<quint64>::max();
    for (auto it = state.idleQueries.cbegin(); it != state.idleQueries.cend(); ++it) {
        for (size_t i = 0; i < it->size(); ++i) {
            if ((*it)[i].lastUse < oldestUse) {
                oldestUse = (*it)[i].lastUse;
                oldestText = it.key();
                oldestIndex = i;
            }
        }
    }
    auto it = state.idleQueries.find(oldestText);
    if (it == state.idleQueries.end()) {
        return;
    }
    sqlite3_finalize((*it)[oldestIndex].stmt);
    it->erase(it->begin() + qsizetype(oldestIndex));
    if (it->empty()) {
        state.idleQueries.erase(it);
    }
    --state.idleCount;
}

// The UTF-8 texts of one statement's values, kept alive until its step, so that the library
// reads them where they are instead of copying each. A save's short texts are encoded into a
// buffer on the stack, which never moves, so that a row costs no allocation; a text too long for
// what is left of it is kept as an array of its own.
class KeptTexts {
public:
    QByteArrayView keep(const QString& text) {
        // Most values are plain ASCII, which is its own UTF-8: copied as they are, they need no
        // call into the encoder.
        const qsizetype size = text.size();
        if (size <= qsizetype(m_buffer.size()) - m_used) {
            char* start = m_buffer.data() + m_used;
            const QChar* chars = text.constData();
            qsizetype copied = 0;
            while (copied < size && chars[copied].unicode() < 0x80) {
                start[copied] = char(chars[copied].unicode());
                ++copied;
            }
            if (copied == size) {
                m_used += size;
                return QByteArrayView(start, size);
            }
        }
        const qsizetype room = m_encoder.requiredSpace(text.size());
        if (room <= qsizetype(m_buffer.size()) - m_used) {
            char* start = m_buffer.data() + m_used;
            m_used = m_encoder.appendToBuffer(start, text) - m_buffer.data();
            return QByteArrayView(start, m_buffer.data() + m_used);
        }
        m_long.append(text.toUtf8());
        return m_long.back();
    }
    bool isEmpty() const { return m_used == 0 && m_long.isEmpty(); }

private:
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::array<char, 1024> m_buffer;
    qsizetype m_used = 0;
    QVarLengthArray<QByteArray, 4> m_long;
};

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, KeptTexts* kept = nullptr) {
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        bindValue(stmt, index, storedForm(value), kept);
        return;
    }
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (type) {
        // The common whole numbers are read as they are held: Qt's general conversion costs more
        // than binding them.
        case QMetaType::Int:
            sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
            return;
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
            return;
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(stmt, index, value.toLongLong());
            return;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, index, *static_cast<const double*>(value.constData()));
            return;
        case QMetaType::Float:
            sqlite3_bind_double(stmt, index, value.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QString: {
            // In the databases' own encoding, so that SQLite need not translate it again.
            const QString& text = *static_cast<const QString*>(value.constData());
            if (kept) {
                const QByteArrayView utf8 = kept->keep(text);
                sqlite3_bind_text(stmt, index, utf8.data(), int(utf8.size()), SQLITE_STATIC);
            } else {
                const QByteArray utf8 = text.toUtf8();
                sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            return;
        }
        default: {
            const QString text = value.toString();
            sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                SQLITE_TRANSIENT);
            return;
        }
    }
}

sqlite3_stmt* prepareSingle(sqlite3* db, const QString& sql, DbError* error);

}  // namespace

namespace DbStatements {

sqlite3* handle(int slot) { return Db::isValidSlot(slot) ? slotStates()[slot].handle : nullptr; }

sqlite3_stmt* lease(int slot, const QString& sql, DbError* error, quint64* generation)
{
    sqlite3* db = handle(slot);
    if (!db) {
        setError(error, QStringLiteral("Database connection %1 is not open.").arg(slot));
        return nullptr;
    }
    SlotState& state = slotStates()[slot];
    sqlite3_stmt* stmt = nullptr;
    auto idle = state.idleQueries.find(sql);
    if (idle != state.idleQueries.end() && !idle->empty()) {
        stmt = idle->back().stmt;
        idle->pop_back();
        --state.idleCount;
        if (idle->empty()) {
            state.idleQueries.erase(idle);
        }
    } else {
        stmt = prepareSingle(db, sql, error);
        if (!stmt) {
            return nullptr;
        }
    }
    state.leasedQueries.insert(stmt);
    *generation = state.generation;
    return stmt;
}

void giveBack(int slot, quint64 generation, const QString& sql, sqlite3_stmt* stmt)
{
    if (!isLive(slot, generation)) {
        return;
    }
    SlotState& state = slotStates()[slot];
    state.leasedQueries.remove(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (state.idleCount >= kIdleQueryLimit) {
        evictLeastUsedQuery(state);
    }
    state.idleQueries[sql].push_back({stmt, ++state.useTick});
    ++state.idleCount;
}

bool isLive(int slot, quint64 generation)
{
    return Db::isValidSlot(slot) && slotStates()[slot].handle && slotStates()[slot].generation == generation;
}

void bind(sqlite3_stmt* stmt, int index, const QVariant& value) { bindValue(stmt, index, value); }

}  // namespace DbStatements

QVariant storedForm(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return value;
    }
}

bool Db::isSqliteFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(16) == header;
}

bool Db::open(int slot, const QString& filePath, DbError* error, bool readOnly)
{
    if (!isValidSlot(slot)) {
        setError(error, QStringLiteral("There is no database connection %1.").arg(slot));
        return false;
    }
    if (isOpen(slot)) {
        setError(error, QStringLiteral("Database connection %1 is already open on %2.")
                            .arg(slot)
                            .arg(QDir::toNativeSeparators(slotStates()[slot].filePath)));
        return false;
    }
    const QFileInfo file(filePath);
    if (!file.exists()) {
        setError(error, QStringLiteral("The database file %1 does not exist.")
                            .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    if (file.isDir()) {
        setError(error, QStringLiteral("%1 is a folder, not a database file.")
                            .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    if (!isSqliteFile(filePath)) {
        setError(error, QStringLiteral("The file %1 is not a Velloscribe database (SQLite) file "
                                       "and cannot be opened.")
                            .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(connectionName(slot))
                          ? QSqlDatabase::database(connectionName(slot), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName(slot));
    // A file from elsewhere is read as it stands, with nothing made beside it. The scorer
    // programs share their files with us, so wait for their locks a while.
    db.setDatabaseName(readOnly ? UnchangingFileUri(filePath) : filePath);
    db.setConnectOptions(
        readOnly
            ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000")
            : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error) {
            *error = toDbError(db.lastError());
        }
        return false;
    }
    // A file with a valid header may still be damaged; touching the schema finds that now.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        if (error) {
            *error = toDbError(probe.lastError());
        }
        db.close();
        return false;
    }
    slotStates()[slot].filePath = filePath;
    slotStates()[slot].handle = SqliteHandleOf(db);
    slotStates()[slot].driver = db.driver();
    return true;
}

bool IsSlotReadOnly(int slot)
{
    if (!Db::isOpen(slot)) {
        return false;
    }
    const SlotState& state = slotStates()[slot];
    // SQLite quietly falls back to reading a file it cannot write; a folder that cannot be
    // written stops every write too, since the journal is made beside the file.
    const bool fileReadOnly = state.handle && sqlite3_db_readonly(state.handle, "main") == 1;
    return fileReadOnly || !QFileInfo(QFileInfo(state.filePath).absolutePath()).isWritable();
}

void Db::close(int slot)
{
    if (!isValidSlot(slot) || !QSqlDatabase::contains(connectionName(slot))) {
        return;
    }
    SlotState& state = slotStates()[slot];
    finalizeStatements(state);
    state.transactionDepth = 0;
    state.transactionBeganAt = -1;
    state.filePath.clear();
    state.handle = nullptr;
    state.driver = nullptr;
    QSqlDatabase::database(connectionName(slot), false).close();
}

bool Db::isOpen(int slot)
{
    return isValidSlot(slot) && QSqlDatabase::contains(connectionName(slot)) &&
           QSqlDatabase::database(connectionName(slot), false).isOpen();
}

bool Db::inTransaction(int slot)
{
    sqlite3* handle = isValidSlot(slot) ? slotStates()[slot].handle : nullptr;
    return handle && sqlite3_get_autocommit(handle) == 0;
}

QString Db::filePath(int slot) { return isValidSlot(slot) ? slotStates()[slot].filePath : QString(); }

QSqlDatabase Db::connection(int slot)
{
    return isValidSlot(slot) ? QSqlDatabase::database(connectionName(slot), false) : QSqlDatabase();
}


std::optional<QSqlQuery> Db::prepareQuery(int slot, const QString& sql, const SqlParams& params,
                                          DbError* error)
{
    // The driver is the one taken at the opening: looking the connection up by its name takes
    // a lock and a copy on every read.
    const QSqlDriver* driver = isValidSlot(slot) ? slotStates()[slot].driver : nullptr;
    if (!driver || !slotStates()[slot].handle) {
        setError(error, QStringLiteral("Database connection %1 is not open.").arg(slot));
        return std::nullopt;
    }
    QSqlQuery query(NewPooledResult(driver, slot, params));
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        if (error) {
            *error = toDbError(query.lastError());
        }
        return std::nullopt;
    }
    return query;
}

namespace {
// Compiles a text that must hold exactly one statement. Running the first of several and
// reporting success would leave the rest silently undone, so such a text is refused.
sqlite3_stmt* prepareSingle(sqlite3* db, const QString& sql, DbError* error)
{
    sqlite3_stmt* stmt = nullptr;
    const void* tail = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt, &tail) != SQLITE_OK || !stmt) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    sqlite3_stmt* extra = nullptr;
    // The rest compiles to nothing when it holds only blanks, semicolons and comments.
    const int rc = sqlite3_prepare16_v2(db, tail, -1, &extra, nullptr);
    if (rc != SQLITE_OK || extra) {
        sqlite3_finalize(extra);
        sqlite3_finalize(stmt);
        setError(error, QStringLiteral("The statement text holds more than one statement."), SQLITE_MISUSE);
        return nullptr;
    }
    return stmt;
}

// The slot's compiled command for the text. A save repeats one text row after row, handed over
// as the same string each time, which is recognised without hashing it again.
sqlite3_stmt* cachedCommand(SlotState& state, const QString& sql, DbError* error) {
    if (state.lastCommand && sql.constData() == state.lastCommandText.constData() &&
        sql.size() == state.lastCommandText.size()) {
        return state.lastCommand;
    }
    sqlite3_stmt* stmt = state.statements.value(sql, nullptr);
    if (!stmt) {
        stmt = prepareSingle(state.handle, sql, error);
        if (!stmt) {
            return nullptr;
        }
        state.statements.insert(sql, stmt);
    }
    // Holding the text keeps its characters where they are, so equal addresses mean this text.
    state.lastCommandText = sql;
    state.lastCommand = stmt;
    return stmt;
}

// Runs a cached statement with values taken from any list; `valueAt` gives the i-th value.
template <typename ValueAt>
bool runCached(int slot, const QString& sql, qsizetype count, ValueAt valueAt, DbError* error,
               qint64* insertedRowId)
{
    SlotState& state = slotStates()[slot];
    sqlite3* db = state.handle;
    if (!db) {
        setError(error, QStringLiteral("Database connection %1 is not open.").arg(slot));
        return false;
    }
    sqlite3_stmt* stmt = cachedCommand(state, sql, error);
    if (!stmt) {
        return false;
    }
    if (sqlite3_bind_parameter_count(stmt) != count) {
        setError(error, QStringLiteral("The statement takes %1 values, not %2.")
                            .arg(sqlite3_bind_parameter_count(stmt))
                            .arg(count));
        return false;
    }
    KeptTexts texts;
    for (qsizetype i = 0; i < count; ++i) {
        bindValue(stmt, int(i) + 1, valueAt(i), &texts);
    }
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    } else if (insertedRowId) {
        *insertedRowId = sqlite3_last_insert_rowid(db);
    }
    sqlite3_reset(stmt);
    // The texts go with this call: nothing may point at them afterwards.
    if (!texts.isEmpty()) {
        sqlite3_clear_bindings(stmt);
    }
    return ok;
}
}  // namespace

bool Db::execCommand(int slot, const QString& sql, const SqlParams& params, DbError* error,
                     qint64* insertedRowId)
{
    return runCached(
        slot, sql, params.size(), [&](qsizetype i) -> const QVariant& { return params.at(i); },
        error, insertedRowId);
}

bool Db::execCommand(int slot, const QString& sql, const ColumnValues& values, DbError* error,
                     qint64* insertedRowId)
{
    return runCached(
        slot, sql, qsizetype(values.size()),
        [&](qsizetype i) -> const QVariant& { return values[size_t(i)].second; }, error,
        insertedRowId);
}

// Read in the databases' own encoding: asking SQLite for UTF-16 would make it translate each
// value into a buffer of its own first.
QString DbRow::text(int col) const {
    const QByteArrayView bytes = utf8(col);
    return bytes.isNull() ? QString() : TextOfUtf8(bytes);
}

QByteArrayView DbRow::utf8(int col) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView();
}

bool DbRow::isNull(int col) const {
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

bool DbRow::isBytes(int col) const {
    return sqlite3_column_type(m_stmt, col) == SQLITE_BLOB;
}

qint64 DbRow::integer(int col) const {
    return sqlite3_column_int64(m_stmt, col);
}

double DbRow::real(int col) const {
    return sqlite3_column_double(m_stmt, col);
}

std::optional<double> DbRow::storedNumber(int col) const {
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return double(sqlite3_column_int64(m_stmt, col));
    case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, col);
    default: return std::nullopt;
    }
}

bool Db::forEachRow(int slot, const QString& sql, const SqlParams& params,
                    const std::function<void(const DbRow&)>& onRow, DbError* error) {
    quint64 generation = 0;
    sqlite3_stmt* stmt = DbStatements::lease(slot, sql, error, &generation);
    if (!stmt) {
        return false;
    }
    bool ok = sqlite3_bind_parameter_count(stmt) == params.size();
    if (!ok) {
        setError(error, QStringLiteral("The statement takes %1 values, not %2.")
                            .arg(sqlite3_bind_parameter_count(stmt))
                            .arg(params.size()));
    }
    for (qsizetype i = 0; ok && i < params.size(); ++i) {
        bindValue(stmt, int(i) + 1, params.at(i));
    }
    const DbRow row(stmt);
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        onRow(row);
    }
    if (ok && rc != SQLITE_DONE) {
        sqlite3* db = DbStatements::handle(slot);
        setError(error, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        ok = false;
    }
    DbStatements::giveBack(slot, generation, sql, stmt);
    return ok;
}

bool Db::runScript(int slot, const QString& ddl, DbError* error)
{
    if (!isOpen(slot)) {
        setError(error, QStringLiteral("Database connection %1 is not open.").arg(slot));
        return false;
    }
    DbTransaction transaction(slot);
    QSqlQuery query(connection(slot));
    for (const QString& statement : splitScript(ddl)) {
        if (!query.exec(statement)) {
            if (error) {
                *error = toDbError(query.lastError());
                error->description += QStringLiteral(" [") + statement + QLatin1Char(']');
            }
            return false;
        }
    }
    return transaction.commit();
}

bool Db::createFromScript(const QString& filePath, const QString& ddl, DbError* error)
{
    if (QFileInfo::exists(filePath)) {
        setError(error, QStringLiteral("The file %1 exists already.")
                            .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    const QString name = QStringLiteral("vs_create_%1").arg(quintptr(&filePath));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            if (error) {
                *error = toDbError(db.lastError());
            }
        } else {
            ok = db.transaction();
            QSqlQuery query(db);
            for (const QString& statement : splitScript(ddl)) {
                if (!ok) {
                    break;
                }
                if (!query.exec(statement)) {
                    if (error) {
                        *error = toDbError(query.lastError());
                        error->description += QStringLiteral(" [") + statement + QLatin1Char(']');
                    }
                    ok = false;
                }
            }
            query.finish();
            ok = ok && db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        QFile::remove(filePath);
    }
    return ok;
}

DbTransaction::DbTransaction(int slot) : m_slot(slot)
{
    if (!Db::isOpen(slot)) {
        return;
    }
    SlotState& state = slotStates()[slot];
    m_savepoint = QStringLiteral("vs_sp%1").arg(state.transactionDepth);
    const bool begins = state.handle && sqlite3_get_autocommit(state.handle) != 0;
    QSqlQuery query(Db::connection(slot));
    if (query.exec(QStringLiteral("SAVEPOINT ") + m_savepoint)) {
        if (begins) {
            state.transactionBeganAt = state.transactionDepth;
        }
        ++state.transactionDepth;
        m_active = true;
    }
}

DbTransaction::~DbTransaction() { rollback(); }

bool DbTransaction::commit()
{
    if (!m_active) {
        return false;
    }
    QSqlQuery query(Db::connection(m_slot));
    if (!query.exec(QStringLiteral("RELEASE ") + m_savepoint)) {
        rollback();
        return false;
    }
    m_active = false;
    SlotState& state = slotStates()[m_slot];
    --state.transactionDepth;
    if (state.transactionBeganAt == state.transactionDepth) {
        state.transactionBeganAt = -1;
    }
    return true;
}

void DbTransaction::rollback()
{
    if (!m_active) {
        return;
    }
    m_active = false;
    SlotState& state = slotStates()[m_slot];
    --state.transactionDepth;
    if (!Db::isOpen(m_slot)) {
        return;
    }
    QSqlQuery query(Db::connection(m_slot));
    if (state.transactionBeganAt == state.transactionDepth) {
        state.transactionBeganAt = -1;
        // The outermost savepoint is the whole transaction: ending it with a plain rollback
        // spares the commit (and its disk sync) that releasing it would cost.
        query.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    query.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    query.exec(QStringLiteral("RELEASE ") + m_savepoint);
}
