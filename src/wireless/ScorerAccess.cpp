/*
 * Carries statements and questions to the scorer files while other programs use them too.
 * Statements for the smartphone file pass through one queue, which is emptied only under the
 * server's lock; those for the other families run at once. The queue and the number of a lock held
 * for a batch are shared by all the functions here, so a replay can use a lock that a
 * WlServerLockHold already has. Questions about the session go to the first enabled family's file.
 */
#include "wireless/ScorerAccess.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "platform/ProcessLock.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/TableServerProcess.h"

#include <QDir>
#include <algorithm>
#include <deque>

namespace {
struct PendingStatement {
    QString file;  // the smartphone file it was meant for
    QString sql;
    SqlParams params;
};

std::deque<PendingStatement>& pending() {
    static std::deque<PendingStatement> statements;
    return statements;
}

// The server's lock while a WlServerLockHold holds it.
int& batchServerLock() {
    static int lock = 0;
    return lock;
}

// The lock, tried once: the smartphone server holds it only while it writes one result, and the
// statements it keeps back go at the control panel's next tick rather than wait now.
int takeServerLock() {
    // The lock file lies in this folder, so the folder has to exist before the lock is tried.
    QDir().mkpath(GetSmartphoneServerFolder());
    return GetSemaphore(GetSmartphoneServerFolder() + kServerLockFileName);
}

// Statements for a file that is not the open one wait until theirs is open again.
bool hasPendingForOpenFile() {
    const QString open = Db::filePath(SmartphoneDb);
    return std::any_of(pending().begin(), pending().end(),
                       [&](const PendingStatement& s) { return s.file == open; });
}

// The caller must hold the server's lock. Statements for the open file run in the order they were
// queued; the others keep their places.
void runPendingUnderLock() {
    const QString open = Db::filePath(SmartphoneDb);
    for (auto it = pending().begin(); it != pending().end();) {
        if (it->file != open) {
            ++it;
            continue;
        }
        // Copied first because erase destroys the element, and taken off the queue before it runs,
        // so that it is sent only once.
        const PendingStatement next = *it;
        it = pending().erase(it);
        ExecuteCommand(next.sql, SmartphoneDb, true, next.params);
    }
}
}  // namespace

void ExecuteWlSqlLocked(const QString& sql, const SqlParams& params, int family) {
    if (family != SmartphoneDb) {
        ExecuteCommand(sql, family, true, params);
        return;
    }
    // Even a statement that could run now joins the end of the queue, so it cannot overtake older
    // ones. The path is noted here because another file may be open by the time it is sent.
    pending().push_back({Db::filePath(SmartphoneDb), sql, params});
    ReplayPendingWlStatements();
}

// True means that nothing waits for the open file, not that the queue is empty: with the file
// closed, or with only other files' statements kept, it is true while PendingWlStatementCount is
// above 0.
bool ReplayPendingWlStatements() {
    if (!Db::isOpen(SmartphoneDb) || !hasPendingForOpenFile()) {
        return true;
    }
    // The lock belongs to the WlServerLockHold, so it is used here but not released.
    if (batchServerLock() > 0) {
        runPendingUnderLock();
        return true;
    }
    int lock = takeServerLock();
    if (lock <= 0) {
        return false;
    }
    runPendingUnderLock();
    ReleaseSemaphore(lock);
    return true;
}

// Counts the statements for every file, not just the open one.
int PendingWlStatementCount() {
    return int(pending().size());
}

void ClearPendingWlStatements() {
    pending().clear();
}

// A hold made inside another takes nothing and keeps m_lock at 0, so only the outer one releases
// the lock. When the attempt fails, each later statement tries for the lock itself.
WlServerLockHold::WlServerLockHold() {
    if (!Db::isOpen(SmartphoneDb) || batchServerLock() > 0) {
        return;
    }
    m_lock = takeServerLock();
    if (m_lock <= 0) {
        m_lock = 0;
        return;
    }
    batchServerLock() = m_lock;
    runPendingUnderLock();
}

WlServerLockHold::~WlServerLockHold() {
    if (m_lock > 0) {
        // Cleared before the release, so that no later statement takes the lock as still held.
        batchServerLock() = 0;
        ReleaseSemaphore(m_lock);
    }
}

bool ReleaseSemaphore(int& lockNumber) {
    if (lockNumber <= 0) {
        return false;
    }
    UnlockFile(lockNumber);
    lockNumber = 0;
    return true;
}

std::optional<QSqlQuery> WlSelect(const QString& sql, const SqlParams& params) {
    const int family = FirstEnabledWlFamily();
    if (family == 0) {
        return std::nullopt;
    }
    return DbSelect(sql, family, params);
}

bool IsWlFamilyProgramRunning(int family) {
    return family == SmartphoneDb ? IsTableServerRunning()
                                  : IsProcessRunning(GetScorerFamily(family).program);
}

bool IsWlProgramRunning() {
    for (int family : {int(BridgemateDb), int(BridgepadDb), int(SmartphoneDb)}) {
        if (IsWlFamilyProgramRunning(family)) {
            return true;
        }
    }
    return false;
}

std::vector<qint64> GetWlSessionEventKeys() {
    std::vector<qint64> keys;
    if (auto query = WlSelect(QStringLiteral("select Event_key from [Events]"))) {
        while (query->next()) {
            keys.push_back(query->value(0).toLongLong());
        }
    }
    return keys;
}

// The list of events is read only once the key, the event's wireless setting and a running program
// have all passed.
bool IsEventInWlSession(qint64 eventKey) {
    if (eventKey <= 0 || !IsWirelessEvent(eventKey) || !IsWlProgramRunning()) {
        return false;
    }
    const std::vector<qint64> keys = GetWlSessionEventKeys();
    return std::find(keys.begin(), keys.end(), eventKey) != keys.end();
}

void AddWlClient() {
    const QString computer = GetWlComputerName();
    for (int family : EnabledWlFamilies()) {
        ColumnValues row{{QStringLiteral("Computer"), computer}};
        // Only the smartphone file's Clients row is given a Section, which starts at 0.
        if (family == SmartphoneDb) {
            row.emplace_back(QStringLiteral("Section"), 0);
        }
        DbInsert(QStringLiteral("Clients"), row, family);
    }
}

int GetWlClientId() {
    const std::vector<int> families = EnabledWlFamilies();
    for (int family : families) {
        // The first of these two families decides: if the computer is not listed there the answer
        // is 0, and the other file is not asked.
        if (family == BridgepadDb || family == BridgemateDb) {
            return DbScalar(QStringLiteral("select ID from Clients where Computer=?"), family,
                            {GetWlComputerName()})
                .value_or(0)
                .toInt();
        }
    }
    return 0;
}
