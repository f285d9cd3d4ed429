/*
 * Leads the user through a backup or a restore: question, folder choice, checks, then the work
 * itself in BackupDatabase or RestoreDatabase. Each refusal or "No" returns before the database
 * files are touched.
 */
#include "shell/DatabaseCommands.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FileChoosers.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"
#include "platform/Ui.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/SchemaCheck.h"
#include "shell/frmMsgBoxwithChk.h"

#include <QDir>
#include <QFileInfo>

void BackupDatabaseQ(QWidget* owner)
{
    frmMsgBoxwithChk dialog(owner);
    RunModal(dialog);
    // Saved before the answer is looked at, so the reminder choice is kept even when the backup is
    // declined. A ticked box stores false.
    UpdateSystem({{QStringLiteral("Backup_reminder"), !dialog.dbCheck}});
    if (dialog.diResponse != frmMsgBoxwithChk::kYes) {
        return;
    }
    QString folder = BrowseForFolder(QStringLiteral("Select a backup device/folder"), QString());
    // Drops one closing separator, so "/media/usb/" becomes "/media/usb"; the size test keeps a
    // bare "/" from becoming empty and being taken for no choice.
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        folder.chop(1);
    }
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("No folder selected!"), MsgStyle::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Backup database to \"") + QDir::toNativeSeparators(folder) + QStringLiteral("\" ?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    // The name holds the day, so a second backup on the same day goes into the same folder and
    // replaces the first.
    const QString backupFolder = QDir(folder).filePath(BackupFolderName());
    QDir().mkpath(backupFolder);
    if (BackupDatabase(backupFolder)) {
        WriteLog(QStringLiteral(" BackupDatabaseQ - database successfully backed up to ") + QDir::toNativeSeparators(backupFolder));
    }
}

void RestoreDatabaseCommand()
{
    if (MsgBox(QStringLiteral("Do you wish to restore the database?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    const QString folder = BrowseForFolder(QStringLiteral("Select the folder to restore from"), QString());
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("No folder selected"), MsgStyle::Exclamation);
        return;
    }
    // Canonical paths resolve links and "..", so the live folder is recognised under another
    // spelling too.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(gDataFolder).canonicalFilePath()) {
        MsgBox(QStringLiteral("Cannot restore from the current database file!"), MsgStyle::Exclamation);
        return;
    }
    if (!RestoreDatabase(folder)) {
        return;
    }
    // The restored files may have an older schema than the program, so they are converted at once;
    // when that fails the program ends instead of working on them.
    if (!ConvertDatabase()) {
        EndProgram();
    }
}
