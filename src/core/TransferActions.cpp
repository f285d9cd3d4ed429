/*
 * Carries out the user's delete, export and import choice around transfer files, and tells the
 * user how each ended. Callers pass in the work itself as functions that write the file or delete
 * the items, while the order of steps, the messages and the cleanup are kept here. Export passes
 * its data to the dialog through shared globals, and import leaves the chosen file open on WorkDb.
 */
#include "core/TransferActions.h"

#include "core/AppContext.h"
#include "core/CDialog.h"
#include "core/ErrorLog.h"
#include "core/ExportFile.h"
#include "core/Files.h"
#include "core/TransferFile.h"
#include "core/WaitCursor.h"
#include "platform/Db.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>

namespace {
// The wait cursor lasts only as long as this scope, so it has ended before the caller shows a
// message or a dialog.
bool writeWaiting(const std::function<bool(AppError* error)>& write, AppError* error) {
    WaitCursor wait;
    return write(error);
}
}  // namespace

bool DeleteWithTransferBackup(const QString& path, const QString& itemsName,
                              const std::function<bool(AppError* error)>& writeBackup,
                              const std::function<bool()>& deleteItems) {
    AppError error;
    if (!writeWaiting(writeBackup, &error)) {
        MsgBox(QStringLiteral("The backup file of the ") + itemsName +
                   QStringLiteral(" could not be written, so nothing has been deleted.") +
                   QStringLiteral("\r\n\r\n") + error.description,
               MsgStyle::Exclamation);
        return false;
    }
    if (!deleteItems()) {
        // The items are still there, so their backup is not needed.
        QFile::remove(path);
        return false;
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QString trashed = DeleteToRecycleBin(path);
    // From here on the items are deleted, so each outcome returns true, even when the backup file
    // could not be moved. An empty result means that it stayed at its path.
    if (IsInTrash(trashed)) {
        MsgBox(QStringLiteral("The file ") + shown +
               QStringLiteral(" has been moved to the recycle bin."));
    } else if (!trashed.isEmpty()) {
        MsgBox(QStringLiteral("The file ") + shown + QStringLiteral(" has been moved to ") +
               QDir::toNativeSeparators(trashed) + QLatin1Char('.'));
    } else {
        MsgBox(QStringLiteral("The file ") + shown +
                   QStringLiteral(
                       " could not be moved to the recycle bin; it has been kept where it is."),
               MsgStyle::Exclamation);
    }
    return true;
}

void ExportTransferFile(QWidget* owner, const QString& procedure, const QString& path,
                        const std::function<bool(AppError* error)>& write, const QString& subject,
                        const QString& kindName, QString (*mailNote)(const QString& path)) {
    AppError error;
    if (!writeWaiting(write, &error)) {
        ReportError(procedure, error);
        return;
    }
    // The dialog takes no file or mail details as arguments, so these globals must be filled
    // before ShowExportFile. The recipient is cleared so that an address from an earlier mail does
    // not carry over, and mailNote runs only once the file has been written.
    gMailRecipient.clear();
    gMailSubject = subject;
    gExportFilePath = path;
    gMailNoteText = mailNote(path);
    gExportKindName = kindName;
    gExportFileExtension = QStringLiteral(".otx");
    ShowExportFile(owner);
}

bool OpenChosenTransferFile(const TransferFileRules& rules) {
    CDialog dialog;
    dialog.DialogTitle = QStringLiteral("Select the database file to Import/Copy from");
    dialog.setFilter(QStringLiteral("Import files (*.otx)|*.otx|All files (*.*)|*.*"));
    dialog.Filename = QDir(gClubFolder).filePath(QStringLiteral("*.otx"));
    dialog.ShowOpen();
    if (dialog.Cancelled || dialog.Filename.isEmpty()) {
        return false;
    }
    // A file from elsewhere: examined and opened read-only before anything of it is read.
    gWorkDatabasePath = dialog.Filename;
    const TransferFileCheck check = OpenTransferFile(WorkDb, gWorkDatabasePath, rules);
    if (!check.isReadable()) {
        MsgBox(check.message);
        return false;
    }
    return true;
}
