// Reaching the scorer files while the scorer programs share them: statements into one family's
// file (the smartphone file only under its server's lock), questions for the whole session,
// whether a scorer program runs, which events the session holds, and this computer's client id.
#pragma once

#include "platform/Db.h"

#include <QSqlQuery>
#include <QString>
#include <optional>
#include <vector>

// Runs the statement on the family's file. For the smartphone family the server's lock file is
// taken first, in one attempt that never waits: a statement that cannot go is kept and sent, in
// order, before the next one to that file or at the next ReplayPendingWlStatements (the control
// panel's next tick). Nothing is ever dropped.
void ExecuteWlSqlLocked(const QString& sql, const SqlParams& params, int family);
// Sends the statements kept back for the open smartphone file when its lock is free again;
// true when none of them is left waiting.
bool ReplayPendingWlStatements();
int PendingWlStatementCount();
// Forgets the kept statements (their session's files have gone).
void ClearPendingWlStatements();

// The smartphone server's lock held for a run of statements into its file, taken once rather
// than for each (one attempt, as ExecuteWlSqlLocked makes it): while it is held, the statements
// kept from before go first and the new ones straight after; when the server holds the lock
// they are kept and sent later as ever.
class WlServerLockHold {
public:
    WlServerLockHold();
    ~WlServerLockHold();
    WlServerLockHold(const WlServerLockHold&) = delete;
    WlServerLockHold& operator=(const WlServerLockHold&) = delete;

private:
    int m_lock = 0;
};

// Releases a lock from GetSemaphore and sets the number to 0; false when none was held.
bool ReleaseSemaphore(int& lockNumber);

// A query on the first enabled family's file; nullopt when no family is enabled.
std::optional<QSqlQuery> WlSelect(const QString& sql, const SqlParams& params = {});

// The family's server program runs: for the smartphone family, the table server this copy
// started (never another process of its name, another copy's or a stray one); for the others,
// a program of their name, which the club may start by hand.
bool IsWlFamilyProgramRunning(int family);
// A family's server program runs.
bool IsWlProgramRunning();
// The event keys listed in the session's Events table (first enabled family).
std::vector<qint64> GetWlSessionEventKeys();
// The event uses wireless scoring, a scorer program runs and the open session lists the event.
bool IsEventInWlSession(qint64 eventKey);

// Registers this computer in every enabled family's Clients table.
void AddWlClient();
// This computer's Clients.ID in the first enabled of the BridgePad and Bridgemate files; 0 when
// neither is enabled or the computer is not listed.
int GetWlClientId();
