/*
 * Opens and closes the program's databases, each in a numbered slot, and runs the statements on
 * them. Reads go through DbSelect or DbReadRows; inserts and updates are built from column and
 * value pairs, with names checked and values bound. Statement failures are logged and returned as
 * false or nullopt, while failures to open are mostly shown to the user. The wireless scorer
 * functions repeat one action over the slots the current club has enabled, so they need the score
 * database open and gCurrentClubKey set.
 */
#include "core/Database.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "platform/DbChecks.h"
#include "platform/DbOutsideFile.h"

#include <QHash>
#include <QSqlError>

namespace {

// Column and table names come from the program's own code; refuse anything else outright
// rather than let it shape a statement.
bool namesAreIdentifiers(const QString& table, const ColumnValues& values)
{
    if (!IsSqlIdentifier(table)) {
        return false;
    }
    for (const auto& [column, value] : values) {
        if (!IsSqlIdentifier(column)) {
            return false;
        }
    }
    return true;
}

void logCommandFailure(const QString& sql, const AppError& error)
{
    WriteLog(QStringLiteral(" ExecuteCommand failed, strCommand string='") + sql +
                 QLatin1Char('\''),
             error);
}

void logSelectFailure(const QString& sql, const AppError& error)
{
    WriteLog(QStringLiteral(" DbSelect failed, strSelect string='") + sql + QLatin1Char('\''),
             error);
}

// The order counts as well as the names: values are bound by position, so the same columns in
// another order need another text.
bool sameColumns(const QStringList& columns, const ColumnValues& values)
{
    if (columns.size() != qsizetype(values.size())) {
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // A caller's names are mostly the very strings the list was made from.
        const QString& column = columns[qsizetype(i)];
        const QString& name = values[i].first;
        // Equal addresses mean shared characters and settle the match without comparing the text;
        // the full comparison runs just for strings stored apart.
        if (column.constData() != name.constData() && column != name) {
            return false;
        }
    }
    return true;
}

QString buildInsertText(const QString& table, const ColumnValues& values)
{
    QString sql = QLatin1String("insert into ") + table;
    if (values.empty()) {
        // An empty column list cannot be written with brackets, so this form adds a row made of
        // the table's defaults.
        return sql + QLatin1String(" default values");
    }
    QStringList columns;
    for (const auto& columnValue : values) {
        columns << columnValue.first;
    }
    // For the columns A and B of tblNames this gives "insert into tblNames (A,B) values (?,?)",
    // the marks standing in the order of the values.
    return sql + QLatin1String(" (") + columns.join(QLatin1Char(',')) + QLatin1String(") values (") +
           QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

// The text of an insert into the table with these columns; empty for a name that is not a plain
// identifier. A save writes many rows with one column list, so each text is built (and its names
// checked) once and then found by the table and the column names.
const QString& insertText(const QString& table, const ColumnValues& values) {
    struct Entry {
        QStringList columns;
        QString sql;
    };
    // The cache lasts as long as the program and has no lock, so calls must not overlap. A
    // returned reference points into an entry and is good until a later call adds a list for the
    // same table.
    static QHash<QString, std::vector<Entry>> cache;
    // A save inserts into one table row after row: its entry is found again without a look-up.
    // Holding the table's name keeps its characters where they are, so an equal address means
    // this name; the entry is forgotten whenever an entry is added or dropped.
    static QString lastTable;
    static const Entry* last = nullptr;
    if (last && table.constData() == lastTable.constData() && table.size() == lastTable.size() &&
        sameColumns(last->columns, values)) {
        return last->sql;
    }
    constexpr size_t kListsPerTable = 16;
    std::vector<Entry>& entries = cache[table];
    for (const Entry& entry : entries) {
        if (sameColumns(entry.columns, values)) {
            lastTable = table;
            last = &entry;
            return entry.sql;
        }
    }
    // Adding or dropping an entry moves others in the vector, which would leave this pointer
    // dangling, so it is cleared before either can happen.
    last = nullptr;
    if (!namesAreIdentifiers(table, values)) {
        // The function returns a reference, so the empty text must outlive the call. DbInsert
        // takes empty text as the sign of a refused name.
        static const QString none;
        return none;
    }
    // The entry added first goes when a table already has 16 lists, which bounds the cache when
    // callers vary their columns; a dropped list is simply built again on its next use.
    if (entries.size() >= kListsPerTable) {
        entries.erase(entries.begin());
    }
    Entry entry;
    for (const auto& columnValue : values) {
        entry.columns << columnValue.first;
    }
    entry.sql = buildInsertText(table, values);
    entries.push_back(std::move(entry));
    lastTable = table;
    // Taken after push_back, since the entry's final address exists only once it is in the vector.
    last = &entries.back();
    return last->sql;
}

// A shared slot's file is written by other programs too, and opened as a file from elsewhere.
bool openSlot(int slot, const QString& path, const QString& reportName, bool shared = false)
{
    AppError error;
    if (shared ? OpenOutsideSlot(slot, path, OutsideFileUse::Shared, &error)
               : Db::open(slot, path, &error)) {
        return true;
    }
    ReportError(reportName, error);
    return false;
}

// The enabled scorer families in slot order.
std::vector<int> enabledScorerSlots()
{
    // Asks the score database for the club's options on each call, so the answer follows the
    // current club and any change of its settings.
    std::vector<int> result;
    if (IsBridgePadsEnabled()) {
        result.push_back(BridgepadDb);
    }
    if (IsBridgematesEnabled()) {
        result.push_back(BridgemateDb);
    }
    if (IsSmartphonesEnabled()) {
        result.push_back(SmartphoneDb);
    }
    return result;
}

QString scorerFileStem(int slot)
{
    switch (slot) {
    case BridgepadDb: return QStringLiteral("bridgepaddb");
    case BridgemateDb: return QStringLiteral("bridgematedb");
    // Stands for SmartphoneDb, the one other slot that enabledScorerSlots hands out.
    default: return QStringLiteral("nimbalinkdb");
    }
}

}  // namespace

bool IsSqlIdentifier(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit()) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    });
}

// A slot number out of range returns false without a log entry, even with logFailure set. Callers
// that expect a failure pass logFailure as false and judge by the result.
bool ExecuteCommand(const QString& sql, int slot, bool logFailure, const SqlParams& params)
{
    if (!Db::isValidSlot(slot)) {
        return false;
    }
    AppError error;
    if (Db::execCommand(slot, sql, params, &error)) {
        return true;
    }
    if (logFailure) {
        logCommandFailure(sql, error);
    }
    return false;
}

// The returned query has been run but stands before its first row, so a caller must call next()
// before reading a value. An empty result is still a query; nullopt means that the statement
// failed.
std::optional<QSqlQuery> DbSelect(const QString& sql, int slot, const SqlParams& params)
{
    AppError error;
    if (!Db::isValidSlot(slot)) {
        error = AppError{QStringLiteral("There is no database connection %1.").arg(slot), 0};
    } else if (auto query = Db::prepareQuery(slot, sql, params, &error)) {
        if (query->exec()) {
            return query;
        }
        // A driver's error code that is not a number converts to 0, and its text still reaches the
        // log.
        error = AppError{query->lastError().text().trimmed(),
                         query->lastError().nativeErrorCode().toLongLong()};
    }
    // Reached by all three failures: a bad slot, a statement that cannot be prepared and one that
    // cannot be run.
    logSelectFailure(sql, error);
    return std::nullopt;
}

// Passes each row to onRow instead of handing out a query, so the caller has no cursor to keep or
// finish. A failure is logged in the same form as one of DbSelect.
bool DbReadRows(const QString& sql, int slot, const SqlParams& params,
                const std::function<void(const DbRow&)>& onRow)
{
    AppError error;
    if (Db::forEachRow(slot, sql, params, onRow, &error)) {
        return true;
    }
    logSelectFailure(sql, error);
    return false;
}

std::optional<QSqlQuery> DbMovSelect(const QString& sql, int slot, const SqlParams& params)
{
    return DbSelect(sql, slot, params);
}

std::optional<QVariant> DbScalar(const QString& sql, int slot, const SqlParams& params)
{
    auto query = DbSelect(sql, slot, params);
    // No row gives nullopt, but a row whose value is Null gives a null QVariant, so callers can
    // tell the two apart.
    if (!query || !query->next()) {
        return std::nullopt;
    }
    return query->value(0);
}

std::optional<qint64> DbInsert(const QString& table, const ColumnValues& values, int slot)
{
    // Held as it is in the cache: the database layer knows a repeated text by its address.
    const QString& sql = insertText(table, values);
    if (sql.isEmpty()) {
        logCommandFailure(QStringLiteral("insert into ") + table,
                          AppError{QStringLiteral("Invalid column list"), 0});
        return std::nullopt;
    }
    qint64 key = 0;
    AppError error;
    // The values are bound in the order of their pairs, the same order from which insertText made
    // the column list. The slot is tested first, so a bad one does not reach the database layer.
    if (!Db::isValidSlot(slot) || !Db::execCommand(slot, sql, values, &error, &key)) {
        logCommandFailure(sql, error);
        return std::nullopt;
    }
    return key;
}

std::optional<qint64> DbMovInsert(const QString& table, const ColumnValues& values, int slot)
{
    return DbInsert(table, values, slot);
}

// The condition is joined on as it stands, so it must start with a blank, as in " where Event_key
// = ?", and its values belong in conditionParams. An empty condition changes all rows of the
// table.
bool DbUpdate(const QString& table, const ColumnValues& values, const QString& condition,
              const SqlParams& conditionParams, int slot)
{
    // An empty list is refused because "set" with nothing after it is not a valid statement.
    if (!namesAreIdentifiers(table, values) || values.empty()) {
        logCommandFailure(QStringLiteral("update ") + table,
                          AppError{QStringLiteral("Invalid column list"), 0});
        return false;
    }
    QStringList assignments;
    SqlParams params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral("=?");
        params << value;
    }
    // The condition's marks come after those of the assignments, so its values must too. Setting A
    // and B for event 7 gives "update tblEvent set A=?,B=? where Event_key = ?" with the values of
    // A and B and then 7.
    params << conditionParams;
    return ExecuteCommand(QStringLiteral("update ") + table + QStringLiteral(" set ") +
                              assignments.join(QLatin1Char(',')) + condition,
                          slot, true, params);
}

bool UpdateEvent(const ColumnValues& values, qint64 eventKey, int slot)
{
    return DbUpdate(QStringLiteral("tblEvent"), values, QStringLiteral(" where Event_key = ?"),
                     {eventKey}, slot);
}

bool UpdateSection(const ColumnValues& values, qint64 sectionKey)
{
    return DbUpdate(QStringLiteral("tblMSections"), values,
                     QStringLiteral(" where Section_key = ?"), {sectionKey}, ScoreDb);
}

bool UpdateMovement(const ColumnValues& values, qint64 movementKey)
{
    return DbUpdate(QStringLiteral("tblMovement"), values,
                     QStringLiteral(" where Movement_key = ?"), {movementKey}, MoveDb);
}

// Has no condition because the settings table is read and written as a whole; GetSystemValue
// likewise takes the first row without a key.
bool UpdateSystem(const ColumnValues& values, int slot)
{
    return DbUpdate(QStringLiteral("tblSystem"), values, QString(), {}, slot);
}

bool UpdateClub(const ColumnValues& values, qint64 clubKey)
{
    return DbUpdate(QStringLiteral("tblClub"), values, QStringLiteral(" where Club_key = ?"),
                     {clubKey}, ScoreDb);
}

bool UpdateName(const ColumnValues& values, qint64 namesKey)
{
    return DbUpdate(QStringLiteral("tblNames"), values, QStringLiteral(" where Names_key = ?"),
                     {namesKey}, ScoreDb);
}

// The condition needs its own leading blank and "where"; leaving it empty would write the values
// to all names.
bool UpdateNames(const ColumnValues& values, const QString& condition,
                 const SqlParams& conditionParams)
{
    return DbUpdate(QStringLiteral("tblNames"), values, condition, conditionParams, ScoreDb);
}

// A refused name, a failed query, a missing row and a Null all give "0", so a caller can convert
// the result to a number without a check. Stored empty text is returned as empty.
QString GetSystemValue(const QString& column, int slot)
{
    if (!IsSqlIdentifier(column)) {
        return QStringLiteral("0");
    }
    const auto value = DbScalar(QStringLiteral("select ") + column + QStringLiteral(" from tblSystem"),
                                slot);
    if (!value || value->isNull()) {
        return QStringLiteral("0");
    }
    return value->toString();
}

// Doubles each apostrophe for text placed between single quotes in a statement: "it's" becomes
// "it''s". The enclosing quotes are left to the caller, and bound values must not go through here,
// or the doubling would be stored.
QString EscapeSqlQuotes(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return escaped;
}

QString ScoreDatabasePath() { return QDir(gDataFolder).filePath(QStringLiteral("velloscribe.mdb")); }

QString MovementDatabasePath() { return QDir(gDataFolder).filePath(QStringLiteral("rotaplan.mdb")); }

// clang-format off
VS_DEFINE_HOOKS(DatabaseHooks, GetDatabaseHooks,
                VS_HOOK_FIELD(DatabaseHooks, initMainForm),
                VS_HOOK_FIELD(DatabaseHooks, disableMainMenus));
// clang-format on

bool OpenScoreDatabase()
{
    if (!openSlot(ScoreDb, ScoreDatabasePath(), QStringLiteral("OpenScoreDatabase"))) {
        return false;
    }
    // Opened as it is, a read-only database would take the scorer's work and fail every save
    // afterwards; saying so now is the only useful moment.
    if (IsSlotReadOnly(ScoreDb)) {
        // Closed before the message, so that the slot does not stay open behind a result of false.
        Db::close(ScoreDb);
        ReportError(QStringLiteral("OpenScoreDatabase"),
                    AppError{QStringLiteral("The score database ") + QDir::toNativeSeparators(ScoreDatabasePath()) +
                                 QStringLiteral(" is read-only (the file or its folder cannot be written), so "
                                                "nothing could be saved. Make it writable and start Velloscribe "
                                                "again."),
                             0});
        return false;
    }
    return true;
}

// Gives no reason when it fails; OpenDatabase opens the same file itself in order to get the error
// for its message.
bool OpenMoveDatabase() { return Db::open(MoveDb, MovementDatabasePath()); }

// Opens the score database first and tries the movement database only when that worked. The menus
// are disabled on a failure, and the main form is set up once both are open.
bool OpenDatabase()
{
    QString failedStep;
    AppError error;
    bool reported = false;
    if (!OpenScoreDatabase()) {
        failedStep = QStringLiteral(" - OpenScoreDatabase");
        reported = true;  // OpenScoreDatabase has shown its reason
    } else if (!Db::open(MoveDb, MovementDatabasePath(), &error)) {
        failedStep = QStringLiteral(" - OpenMoveDatabase");
    }
    // An empty failedStep is the sign of success; otherwise it names the step in the log or the
    // message.
    if (failedStep.isEmpty()) {
        // A hook may be unset, in which case the databases open without any window taking part.
        if (GetDatabaseHooks().initMainForm) {
            GetDatabaseHooks().initMainForm();
        }
        return true;
    }
    if (GetDatabaseHooks().disableMainMenus) {
        GetDatabaseHooks().disableMainMenus();
    }
    // One message per failure: a step that has shown its reason is only logged here.
    if (reported) {
        WriteLog(QStringLiteral(" OpenDatabase") + failedStep);
    } else {
        ReportError(QStringLiteral("OpenDatabase") + failedStep, error);
    }
    return false;
}

bool OpenWorkDatabase()
{
    return openSlot(WorkDb, gWorkDatabasePath, QStringLiteral("OpenWorkDatabase"));
}

// Opens one file for each enabled scorer family, its path made of gWlDatabaseFolder, the family's
// file name and the suffix. SetClubFolder must have set the folder before.
bool OpenWlDatabase(const QString& suffix)
{
    for (int slot : enabledScorerSlots()) {
        const QString path = gWlDatabaseFolder + scorerFileStem(slot) + suffix;
        // written by the tables' programs too
        if (!openSlot(slot, path, QStringLiteral("OpenWlDatabase"), true)) {
            return false;
        }
    }
    // Set after the loop, so the flag and suffix are recorded once all enabled slots are open.
    // With no family enabled the loop does nothing and the result is still true.
    gWlDatabaseOpen = true;
    gWlDatabaseSuffix = suffix;
    return true;
}

void CloseScoreDatabase() { Db::close(ScoreDb); }

void CloseMoveDatabase() { Db::close(MoveDb); }

void CloseWorkDatabase() { Db::close(WorkDb); }

void CloseDatabases()
{
    CloseMoveDatabase();
    CloseScoreDatabase();
    // Uses the same hook as a failed opening, since the menus' work needs the databases.
    if (GetDatabaseHooks().disableMainMenus) {
        GetDatabaseHooks().disableMainMenus();
    }
}

// Goes by the options in force now, so it belongs before a change of the current club or of its
// enabled scorers.
void CloseWlDatabase()
{
    for (int slot : enabledScorerSlots()) {
        Db::close(slot);
    }
    gWlDatabaseOpen = false;
    gWlDatabaseSuffix.clear();
}

// Stops at the first slot that fails; slots handled before it keep the change, as no transaction
// spans them. With no scorer enabled it returns true.
bool ExecuteWlCommand(const QString& sql, const SqlParams& params)
{
    for (int slot : enabledScorerSlots()) {
        AppError error;
        if (!Db::execCommand(slot, sql, params, &error)) {
            WriteLog(QStringLiteral(" ExecuteWlCommand, Command= ") + sql, error);
            return false;
        }
    }
    return true;
}

// Unlike ExecuteWlCommand it goes on after a failure: DbInsert logs it, and the remaining scorers
// still get their row. The caller learns neither the result nor the new keys.
void WlInsert(const QString& table, const ColumnValues& values)
{
    for (int slot : enabledScorerSlots()) {
        DbInsert(table, values, slot);
    }
}
