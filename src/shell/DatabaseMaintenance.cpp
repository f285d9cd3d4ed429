#include "shell/DatabaseMaintenance.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/WindowChain.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/SchemaVersion.h"
#include "shell/frmMsgBoxwithChk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

void storeSystemNow(const QString& column)
{
    UpdateSystem({{column, Now().toString(Qt::ISODate)}});
}

DatabasePair livePair() { return DatabasePair::in(gDataFolder); }

// The copies of the live files kept by the last restore or compaction.
DatabasePair safetyPair() { return DatabasePair::in(WorkFolder()); }

// Both files present, both SQLite databases, and the score database not from a newer program;
// otherwise the reason, shown to the user before anything is touched.
bool checkBackupPair(const DatabasePair& backup)
{
    if (!backup.bothExist()) {
        MsgBox(QStringLiteral("Failed to restore database. Files not found."));
        return false;
    }
    gWorkDatabasePath = backup.score;
    if (!OpenWorkDatabase()) {
        return false;
    }
    const int version = ReadSchemaVersion(WorkDb);
    CloseWorkDatabase();
    if (version > kCurrentSchemaVersion) {
        MsgBox(QString::fromLatin1(kNewerDatabaseMessage));
        return false;
    }
    return true;
}

bool compactInto(const QString& source, const QString& target, AppError* error)
{
    gWorkDatabasePath = source;
    if (!Db::open(WorkDb, source, error)) {
        return false;
    }
    const bool ok = Db::execCommand(WorkDb, QStringLiteral("vacuum into ?"), SqlParams{target}, error);
    CloseWorkDatabase();
    return ok;
}
}  // namespace

QString BackupFolderName()
{
    return QStringLiteral("VelloscribeBackup") +
           QLocale::system().toString(Today(), QStringLiteral("dd-MMM-yy"));
}

bool BackupDatabase(const QString& backupFolder)
{
    CloseDatabases();
    const DatabasePair live = livePair();
    const DatabasePair backup = DatabasePair::in(backupFolder);
    const bool copied = CopyFileReplacing(live.score, backup.score) &&
                        CopyFileReplacing(live.movement, backup.movement);
    if (!copied) {
        ReportError(QStringLiteral("BackupDatabase - failed to copy database files"),
                    AppError{QStringLiteral("The files could not be copied to ") + native(backupFolder), 0});
        // The live files were only read: the program goes on with them.
        OpenDatabase();
        return false;
    }
    if (!OpenDatabase()) {
        return false;
    }
    storeSystemNow(QStringLiteral("Date_backed_up"));
    MsgBox(QStringLiteral("Database has been backed up.") + kCrLf2 +
           QStringLiteral(" The backup files are in ") + native(backupFolder));
    return true;
}

void BackupDatabaseQ(QWidget* owner)
{
    frmMsgBoxwithChk dialog(owner);
    RunModal(dialog);
    UpdateSystem({{QStringLiteral("Backup_reminder"), !dialog.dbCheck}});
    if (dialog.diResponse != frmMsgBoxwithChk::kYes) {
        return;
    }
    QString folder = GetExistingFolder(QStringLiteral("Select a backup device/folder"), QString());
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        folder.chop(1);
    }
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("No folder selected!"), MsgStyle::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Backup database to \"") + native(folder) + QStringLiteral("\" ?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    const QString backupFolder = QDir(folder).filePath(BackupFolderName());
    QDir().mkpath(backupFolder);
    if (BackupDatabase(backupFolder)) {
        WriteLog(QStringLiteral(" BackupDatabaseQ - database successfully backed up to ") + native(backupFolder));
    }
}

void CopyDatabase(const QString& sourceFolder, const QString& targetFolder)
{
    const DatabasePair source = DatabasePair::in(sourceFolder);
    const DatabasePair target = DatabasePair::in(targetFolder);
    CopyFileReplacing(source.score, target.score);
    CopyFileReplacing(source.movement, target.movement);
}

bool RestoreDatabase(const QString& folder)
{
    const DatabasePair backup = DatabasePair::in(folder);
    if (!checkBackupPair(backup)) {
        return false;
    }
    CloseDatabases();
    const DatabasePair live = livePair();
    const DatabasePair safety = safetyPair();
    const DatabasePair staged{live.score + QStringLiteral(".restore"), live.movement + QStringLiteral(".restore")};
    // The old pair is kept whole before anything is replaced; without it nothing is replaced.
    const bool restored = CopyFileReplacing(live.score, safety.score) &&
                          CopyFileReplacing(live.movement, safety.movement) &&
                          CopyFileReplacing(backup.score, staged.score) &&
                          CopyFileReplacing(backup.movement, staged.movement) &&
                          SwapInDatabasePair(staged, live, safety);
    QFile::remove(staged.score);
    QFile::remove(staged.movement);
    if (!restored) {
        ReportError(QStringLiteral("Failed to restore database."),
                    AppError{QStringLiteral("The database files could not be copied; the current database is unchanged."), 0});
        OpenDatabase();
        return false;
    }
    MsgBox(QStringLiteral("Database has been restored from ") + native(folder) + QStringLiteral(". ") + kCrLf2 +
           QStringLiteral("The old database is in ") + native(WorkFolder()) + QStringLiteral("."));
    OpenDatabase();
    return true;
}

void RestoreDatabaseCommand()
{
    if (MsgBox(QStringLiteral("Do you wish to restore the database?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    const QString folder = GetExistingFolder(QStringLiteral("Select the folder to restore from"), QString());
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("No folder selected"), MsgStyle::Exclamation);
        return;
    }
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(gDataFolder).canonicalFilePath()) {
        MsgBox(QStringLiteral("Cannot restore from the current database file!"), MsgStyle::Exclamation);
        return;
    }
    if (!RestoreDatabase(folder)) {
        return;
    }
    if (!ConvertDatabase()) {
        EndProgram();
    }
}

bool CompactDatabase()
{
    CloseDatabases();
    const DatabasePair live = livePair();
    const DatabasePair safety = safetyPair();
    const DatabasePair work{QDir(WorkFolder()).filePath(QStringLiteral("velloscribec.mdb")),
                            QDir(WorkFolder()).filePath(QStringLiteral("rotaplanc.mdb"))};
    QFile::remove(work.score);
    QFile::remove(work.movement);
    AppError error;
    // The live files are moved only once both compacted copies are whole; the old pair is kept
    // (and put back on a failed swap) in the work folder.
    bool ok = compactInto(live.score, work.score, &error) && compactInto(live.movement, work.movement, &error);
    if (ok) {
        ok = CopyFileReplacing(live.score, safety.score) && CopyFileReplacing(live.movement, safety.movement);
        if (!ok) {
            error = AppError{QStringLiteral("The safety copy could not be made in ") + native(WorkFolder()), 0};
        } else if (!SwapInDatabasePair(work, live, safety)) {
            ok = false;
            error = AppError{QStringLiteral("The compacted files could not be moved into ") + native(gDataFolder), 0};
        }
    }
    QFile::remove(work.score);
    QFile::remove(work.movement);
    const QString failure = QStringLiteral("CompactDatabase - compact to ") + native(WorkFolder()) +
                            QStringLiteral(" failed");
    if (!ok) {
        WriteLog(QLatin1Char(' ') + failure);
        ReportError(failure, error);
    }
    if (OpenDatabase()) {
        storeSystemNow(QStringLiteral("Date_compacted"));
    }
    if (ok) {
        WriteLog(QStringLiteral(" CompactDatabase - database successfully compacted"));
    }
    return ok;
}

void CompactDatabaseCommand()
{
    if (MsgBox(QStringLiteral("Do you wish to compact the database?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    if (CompactDatabase()) {
        MsgBox(QStringLiteral("Database compacted. The old database is in ") + native(WorkFolder()));
    }
}
