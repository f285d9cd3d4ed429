#include "shell/SchemaCheck.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/WaitCursor.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"
#include "shell/SchemaVersion.h"
#include "shell/ShellHooks.h"

namespace {
bool refuse(const QString& message)
{
    MsgBox(message);
    EndProgram();
    return false;
}
}  // namespace

bool ConvertDatabase()
{
    const int oldVersion = ReadSchemaVersion(ScoreDb);
    int moveVersion = GetSystemValue(QStringLiteral("Db_move_version"), ScoreDb).toInt();
    if (moveVersion == 0) {
        moveVersion = GetSystemValue(QStringLiteral("Db_move_version"), MoveDb).toInt();
    }
    const ShellHooks& hooks = GetShellHooks();
    if (moveVersion < kCurrentMoveLibraryVersion && hooks.renewMovementLibrary) {
        WaitCursor busy;  // the upgrade may take a while on a large database
        hooks.renewMovementLibrary(moveVersion);
    }
    if (oldVersion > kCurrentSchemaVersion) {
        return refuse(QString::fromLatin1(kNewerDatabaseMessage));
    }
    if (oldVersion < kCurrentSchemaVersion) {
        if (oldVersion < kOldestUpgradableVersion) {
            return refuse(QStringLiteral("Your Velloscribe version is too old to upgrade. Please reinstall."));
        }
        if (hooks.upgradeScoreDatabase) {
            WaitCursor busy;  // the upgrade may take a while on a large database
            if (!hooks.upgradeScoreDatabase(oldVersion)) {
                EndProgram();  // the refusal has been shown
                return false;
            }
        }
    }
    const int version = ReadSchemaVersion(ScoreDb);
    if (version > kCurrentSchemaVersion) {
        return refuse(QStringLiteral("This version of Velloscribe is out of date. Please upgrade."));
    }
    if (version < kCurrentSchemaVersion) {
        // Going on would let every window read columns the database does not have yet.
        ReportError(QStringLiteral("ConvertDatabase"),
                    AppError{QStringLiteral("The database could not be upgraded from version ") +
                                 QString::number(version) + QStringLiteral("."),
                             0});
        EndProgram();
        return false;
    }
    return true;
}
