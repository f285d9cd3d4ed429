/*
 * Brings the program up under a single-copy lock and clears away what stopped work left behind.
 * Main has TakeDataPath settle the data folder and lock it, and builds the main window only once
 * the lock is held. The clean-up of stopped file sets goes by gDataPath, so the folder globals
 * must be set before it runs.
 */
#include "shell/StartUp.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/FileSet.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

std::unique_ptr<QLockFile> LockSingleCopy(const QString& dataPath)
{
    auto lock = std::make_unique<QLockFile>(QDir(dataPath).filePath(QStringLiteral("velloscribe.lock")));
    // A lock left by a copy that died is taken over; only a live copy refuses the start.
    lock->setStaleLockTime(0);
    // A wait of zero makes a second copy give up at once instead of blocking until the first one
    // ends.
    if (!lock->tryLock(0)) {
        // Only a lock held by a live copy means a second copy; any other failure is the folder's.
        if (lock->error() == QLockFile::LockFailedError) {
            MsgBox(QString::fromLatin1(kSecondCopyMessage));
        } else {
            MsgBox(QStringLiteral("Velloscribe cannot start: its data folder ") + QDir::toNativeSeparators(dataPath) +
                   QStringLiteral(" cannot be written (it is read-only or not a folder). Make it writable, or "
                                  "choose another data folder, and start Velloscribe again."),
                   MsgStyle::Critical);
        }
        return nullptr;
    }
    return lock;
}

void RemoveStaleServerSettings()
{
    if (!IsProcessRunning(QStringLiteral("Nimbalink.exe"))) {
        QFile::remove(QDir(WorkFolder()).filePath(QStringLiteral("Nimbalink.ini")));
    }
}

void RemoveStaleWorkFiles() {
    RemoveUnfinishedWrites();
    DiscardInterruptedWork();
    FinishStoppedFileSets();
}

void FinishStoppedFileSets() {
    const QDir dataPath(gDataPath);
    for (const QString& club : dataPath.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Each direct subfolder of the data path is taken for a club's; a named subfolder that a
        // club lacks is passed over.
        for (const QString& folder : ClubSubfolders()) {
            const QString path = QDir(dataPath.filePath(club)).filePath(folder);
            if (QFileInfo(path).isDir()) {
                FinishFileSets(path);
            }
        }
    }
}

std::unique_ptr<QLockFile> TakeDataPath()
{
    const QString dataPath = GetSetDataPath();
    if (dataPath.isEmpty()) {
        ReportError(QStringLiteral("Main"), AppError{QStringLiteral("The data path cannot be used."), 0});
        return nullptr;
    }
    // This comes before the lock, because the lock is taken in gDataPath, not in the local
    // variable.
    SetFolderGlobals(dataPath);
    return LockSingleCopy(gDataPath);
}

int Main()
{
    // Held until the program ends, also when it ends through std::exit.
    static std::unique_ptr<QLockFile> lock;
    lock = TakeDataPath();
    if (!lock) {
        // The user has already had a message by now, so only the exit code is left to give.
        return 1;
    }
    frmVelloscribe window;
    window.show();
    return QApplication::exec();
}
