// The SQL executor and its wrappers over the six connection slots. Every statement names its
// slot; values are bound, never spliced into the text, so a logged statement never holds one.
// Failures are logged here; routines that can fail also tell their caller, who may go on.
#pragma once

#include "platform/Db.h"

#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

// True for a plain SQL name (letters, digits, underscores, not starting with a digit). Table and
// column names come from the program's own code; anything else is refused before a statement
// is built from it.
bool IsSqlIdentifier(const QString& name);

// Runs one statement. A failure is logged with the statement when logFailure is true and
// passed over silently when it is false (a statement expected to fail harmlessly).
bool ExecuteCommand(const QString& sql, int slot, bool logFailure = true,
                    const SqlParams& params = {});

// Runs a query; a failure is logged and gives no rows.
std::optional<QSqlQuery> DbSelect(const QString& sql, int slot = ScoreDb,
                                  const SqlParams& params = {});
// Runs a query and hands each row to onRow as it is read, for long lists read straight into
// their own storage; false when it failed (logged).
bool DbReadRows(const QString& sql, int slot, const SqlParams& params,
                const std::function<void(const DbRow&)>& onRow);
// The movement-library form of DbSelect.
std::optional<QSqlQuery> DbMovSelect(const QString& sql, int slot = MoveDb,
                                     const SqlParams& params = {});

// The first column of the first row, or nullopt when the query failed or gave no row.
std::optional<QVariant> DbScalar(const QString& sql, int slot = ScoreDb,
                                 const SqlParams& params = {});

// Inserts one row and returns its new key; a failed insert is logged and gives no key.
std::optional<qint64> DbInsert(const QString& table, const ColumnValues& values, int slot);
std::optional<qint64> DbMovInsert(const QString& table, const ColumnValues& values,
                                  int slot = MoveDb);

// Updates the rows of the table that the condition (" where ..." with "?" for its values, or
// empty for every row) picks; the column names must be plain SQL names.
bool DbUpdate(const QString& table, const ColumnValues& values, const QString& condition,
              const SqlParams& conditionParams, int slot = ScoreDb);

// Updates of one row by its key. A change that affects an event's results puts
// {"Data_changed", 1} in the list so that the event is scored again.
bool UpdateEvent(const ColumnValues& values, qint64 eventKey, int slot = ScoreDb);
bool UpdateSection(const ColumnValues& values, qint64 sectionKey);
bool UpdateMovement(const ColumnValues& values, qint64 movementKey);
bool UpdateSystem(const ColumnValues& values, int slot = ScoreDb);
bool UpdateClub(const ColumnValues& values, qint64 clubKey);
bool UpdateName(const ColumnValues& values, qint64 namesKey);
// Updates every tblNames row that the condition (" where ..." with "?" for its values) picks.
bool UpdateNames(const ColumnValues& values, const QString& condition,
                 const SqlParams& conditionParams = {});

// One column of tblSystem as text; "0" when it cannot be read (no row, Null, no such column).
QString GetSystemValue(const QString& column, int slot = ScoreDb);

// Doubles every apostrophe; for the few texts that must be written as SQL literals (schema
// statements), never for values, which are bound.
QString EscapeSqlQuotes(const QString& text);

// Opening and closing the slots. The score and movement databases live in gDataFolder.
QString ScoreDatabasePath();
QString MovementDatabasePath();
bool OpenScoreDatabase();
bool OpenMoveDatabase();
bool OpenDatabase();
bool OpenWorkDatabase();
bool OpenWlDatabase(const QString& suffix);
void CloseScoreDatabase();
void CloseMoveDatabase();
void CloseWorkDatabase();
void CloseDatabases();
void CloseWlDatabase();

// The main window's reactions to the databases opening and closing; set by the shell.
struct DatabaseHooks {
    std::function<void()> initMainForm;      // both databases were opened
    std::function<void()> disableMainMenus;  // the databases are closed or failed to open
};
DatabaseHooks& GetDatabaseHooks();

// Statements for every open scorer database of the enabled families (slots 3, 4, 5).
bool ExecuteWlCommand(const QString& sql, const SqlParams& params = {});
void WlInsert(const QString& table, const ColumnValues& values);

constexpr bool IsEven(qint64 n) { return (n & 1) == 0; }
constexpr bool IsOdd(qint64 n) { return (n & 1) != 0; }
