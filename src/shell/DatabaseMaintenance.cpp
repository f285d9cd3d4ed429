#include "shell/DatabaseMaintenance.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FileSet.h"
#include "core/Files.h"
#include "core/TransferFile.h"
#include "platform/Db.h"
#include "platform/DbCompaction.h"
#include "platform/DbOutsideFile.h"
#include "platform/Messages.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/SchemaVersion.h"
#include "shell/ScoreSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

void storeSystemNow(const QString& column)
{
    UpdateSystem({{column, Now().toString(Qt::ISODate)}});
}

DatabasePair livePair() { return DatabasePair::in(gDataFolder); }

// The copies of the live files kept by the last restore or compaction.
DatabasePair safetyPair() { return DatabasePair::in(PreviousDatabaseFolder()); }

// Where a restore puts the backup's files beside the live ones before they take their place.
DatabasePair stagedPair() {
    const DatabasePair live = livePair();
    return {live.score + QStringLiteral(".restore"), live.movement + QStringLiteral(".restore")};
}

// A work file and the journal SQLite may keep beside it while writing it.
void removeWorkFile(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A journal that SQLite had made but not yet begun to fill when it was stopped still starts with
// a zero byte. SQLite takes such a file for no journal at all, never rolls it back and leaves it
// beside the database until a later write happens to reuse it; it holds no change, so it goes. A
// journal that holds a change is left for SQLite to roll back when the database is opened.
void removeJournalHoldingNoChange(const QString& database) {
    QFile journal(database + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly)) {
        return;
    }
    char first = 0;
    const bool holdsNoChange = !journal.getChar(&first) || first == 0;
    journal.close();
    if (holdsNoChange) {
        journal.remove();
    }
}

void reportCompactionFailure(const AppError& error) {
    const QString failure = QStringLiteral("CompactDatabase - compact to ") +
                            native(PreviousDatabaseFolder()) + QStringLiteral(" failed");
    WriteLog(QLatin1Char(' ') + failure);
    ReportError(failure, error);
}

// Examines one file of the backup as a file from elsewhere, with no means of changing it, and
// reads its version; nullopt after the reason has been shown. A backup is outside input too: a
// trigger in it would run on every write the program makes once it is live.
std::optional<int> backupVersion(const QString& file, const QString& column, const QString& kind)
{
    std::optional<int> version;
    const OutsideFileCheck check =
        Db::isSqliteFile(file)
            ? ExamineOutsideFile(file,
                                 [&](QSqlDatabase& db) { version = ReadStoredVersion(db, column); })
            : OutsideFileCheck{OutsideFileFault::CannotOpen,
                               QStringLiteral("it is not a Velloscribe database (SQLite) file")};
    QString why;
    switch (check.fault) {
        case OutsideFileFault::None:
            why = version ? QString() : QStringLiteral(" has no readable version");
            break;
        case OutsideFileFault::Damaged:
            why = QStringLiteral(" is damaged");
            break;
        case OutsideFileFault::CannotOpen:
        case OutsideFileFault::Unsafe:
        case OutsideFileFault::TooCostly:
            why = QStringLiteral(" is refused: ") + check.reason;
            break;
    }
    if (!why.isEmpty()) {
        MsgBox(QStringLiteral("Failed to restore database. The ") + kind + QStringLiteral(" ") +
                   native(file) + why + QStringLiteral("; nothing was restored."),
               MsgStyle::Exclamation);
        return std::nullopt;
    }
    return version;
}

// Both files present, both SQLite databases with readable versions, neither from a newer
// program; otherwise the reason, shown to the user before anything is touched.
bool checkBackupPair(const QString& folder) {
    // A backup stopped once its pair was sure to replace the earlier one is finished first.
    FinishFileSets(folder);
    const DatabasePair backup = DatabasePair::in(folder);
    if (!backup.bothExist()) {
        MsgBox(QStringLiteral("Failed to restore database. Files not found."));
        return false;
    }
    if (CheckPairStamp(folder) == PairStamp::Differs) {
        MsgBox(QStringLiteral("Failed to restore database. The files in ") + native(folder) +
                   QStringLiteral(" were not backed up together: a backup was stopped part-way, "
                                  "or files of two backups were put in one folder. Nothing was "
                                  "restored; choose another backup."),
               MsgStyle::Exclamation);
        return false;
    }
    const std::optional<int> version =
        backupVersion(backup.score, QStringLiteral("Db_version"), QStringLiteral("score database"));
    if (!version) {
        return false;
    }
    if (*version > kCurrentSchemaVersion) {
        MsgBox(QString::fromLatin1(kNewerDatabaseMessage));
        return false;
    }
    const std::optional<int> moveVersion =
        backupVersion(backup.movement, QStringLiteral("Db_move_version"), QStringLiteral("movement library"));
    if (!moveVersion) {
        return false;
    }
    if (*moveVersion > kCurrentMoveLibraryVersion) {
        MsgBox(QString::fromLatin1(kNewerDatabaseMessage));
        return false;
    }
    return true;
}

}  // namespace

QString PreviousDatabaseFolder() { return QDir(gDataFolder).filePath(QStringLiteral("previous")); }

QString BackupFolderName()
{
    return QStringLiteral("VelloscribeBackup") +
           QLocale::system().toString(Today(), QStringLiteral("dd-MMM-yy"));
}

bool BackupDatabase(const QString& backupFolder)
{
    CloseDatabases();
    // A second backup into the same folder replaces the first one whole, never one file of it.
    QString problem;
    if (!CopyPairInto(livePair(), backupFolder, problem)) {
        ReportError(
            QStringLiteral("BackupDatabase - failed to copy database files"),
            AppError{QStringLiteral("The files could not be copied to ") + native(backupFolder) +
                         QStringLiteral(" (") + problem + QStringLiteral(")"),
                     0});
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

void CopyDatabase(const QString& sourceFolder, const QString& targetFolder)
{
    const DatabasePair source = DatabasePair::in(sourceFolder);
    const DatabasePair target = DatabasePair::in(targetFolder);
    CopyFileTo(source.score, target.score, true);
    CopyFileTo(source.movement, target.movement, true);
}

bool RestoreDatabase(const QString& folder)
{
    if (!checkBackupPair(folder)) {
        return false;
    }
    const DatabasePair backup = DatabasePair::in(folder);
    CloseDatabases();
    const DatabasePair live = livePair();
    const DatabasePair safety = safetyPair();
    const DatabasePair staged = stagedPair();
    QDir().mkpath(PreviousDatabaseFolder());
    // The old pair is kept whole before anything is replaced; without it nothing is replaced.
    QString problem;
    const bool restored = CopyPairInto(live, PreviousDatabaseFolder(), problem) &&
                          CopyFileTo(backup.score, staged.score, true) &&
                          CopyFileTo(backup.movement, staged.movement, true) &&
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
           QStringLiteral("The old database is in ") + native(PreviousDatabaseFolder()) + QStringLiteral("."));
    OpenDatabase();
    return true;
}

DatabasePair CompactionWorkPair() {
    // On the data path's own disk, so that the compacted files move in by a rename.
    const QDir folder(PreviousDatabaseFolder());
    return {folder.filePath(QStringLiteral("velloscribec.mdb")),
            folder.filePath(QStringLiteral("rotaplanc.mdb"))};
}

// The copies of the live files that were compacted: while the live files are unchanged they are
// the pair the compaction keeps, and they move into place by a rename instead of another copy.
static DatabasePair snapshotPair() {
    const DatabasePair work = CompactionWorkPair();
    return {work.score + QStringLiteral(".copy"), work.movement + QStringLiteral(".copy")};
}

void DiscardCompaction() {
    for (const DatabasePair& pair : {CompactionWorkPair(), snapshotPair()}) {
        removeWorkFile(pair.score);
        removeWorkFile(pair.movement);
    }
}

QString RetiredFilesFolder() {
    return QDir(PreviousDatabaseFolder()).filePath(QStringLiteral("retired"));
}

// Links the files a swap is about to replace into the retired folder, so that the renames over
// them drop a name and free no blocks: a large file's blocks are freed when the folder goes,
// which the caller does where the window does not wait. A file that cannot be linked is simply
// freed by its rename, as before.
static void retireBeforeSwap(const DatabasePair& safety, const DatabasePair& live) {
    const QDir folder(RetiredFilesFolder());
    if (!QDir().mkpath(folder.path())) {
        return;
    }
    const std::pair<QString, QString> links[] = {
        {safety.score, QStringLiteral("kept-velloscribe.mdb")},
        {safety.movement, QStringLiteral("kept-rotaplan.mdb")},
        {live.score, QStringLiteral("live-velloscribe.mdb")},
        {live.movement, QStringLiteral("live-rotaplan.mdb")}};
    for (const auto& [file, name] : links) {
        const std::filesystem::path link = QFile::encodeName(folder.filePath(name)).toStdString();
        std::error_code error;
        std::filesystem::remove(link, error);
        std::filesystem::create_hard_link(QFile::encodeName(file).toStdString(), link, error);
    }
}

// Cuts a file whose only name is in the retired folder down a slice at a time, each slice's
// freeing committed to the disk's journal before the next: freed blocks are discarded when the
// journal commits them, and a commit of the live database would otherwise wait for the whole
// file's. A file with another name still holds data and is left to the folder's removal.
static void freeInSlices(const QString& path) {
    constexpr off_t kSlice = off_t(16) * 1024 * 1024;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1) {
        for (off_t size = status.st_size; size > 0;) {
            size = std::max<off_t>(0, size - kSlice);
            if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
                break;
            }
        }
    }
    ::close(fd);
}

void RemoveRetiredFiles(const QString& folder) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        freeInSlices(file.filePath());
    }
    QDir(folder).removeRecursively();
}

void DiscardInterruptedWork() {
    // A swap of a pair stopped once it was sure is finished before anything else is looked at;
    // one stopped earlier is undone, and the pair is the old one.
    FinishFileSets(gDataFolder);
    const QDir previous(PreviousDatabaseFolder());
    FinishFileSets(previous.path());
    for (const QString& folder :
         previous.entryList({kUpgradeCopyPrefix + QLatin1Char('*')}, QDir::Dirs)) {
        FinishFileSets(previous.filePath(folder));
    }
    DiscardCompaction();
    const DatabasePair live = livePair();
    removeJournalHoldingNoChange(live.score);
    removeJournalHoldingNoChange(live.movement);
    RemoveRetiredFiles(RetiredFilesFolder());
    const DatabasePair staged = stagedPair();
    removeWorkFile(staged.score);
    removeWorkFile(staged.movement);
    // Copies stopped part-way: of the live pair and of an upgrade's old version, kept in the
    // previous folder, and of a restore's pair staged beside the live one.
    RemoveUnfinishedCopies(PreviousDatabaseFolder(), QStringLiteral("*.mdb"));
    RemoveUnfinishedCopies(gDataFolder, QStringLiteral("*.mdb.restore"));
    for (const QString& folder :
         previous.entryList({kFreshFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        QDir(previous.filePath(folder)).removeRecursively();
    }
}

PairCompaction CompactLivePair() {
    const DatabasePair live = livePair();
    const DatabasePair work = CompactionWorkPair();
    const DatabasePair snapshot = snapshotPair();
    DiscardCompaction();
    QDir().mkpath(PreviousDatabaseFolder());
    PairCompaction compaction;
    compaction.ok = CompactDatabaseFileInto(live.score, work.score, snapshot.score,
                                            &compaction.scoreCounter, &compaction.error) &&
                    CompactDatabaseFileInto(live.movement, work.movement, snapshot.movement,
                                            &compaction.movementCounter, &compaction.error);
    if (compaction.ok) {
        compaction.keptStamp = StampOfPair(snapshot);
    }
    return compaction;
}

bool LivePairUnchangedSince(const PairCompaction& compaction) {
    const DatabasePair live = livePair();
    return DatabaseFileChangeCounter(live.score) == compaction.scoreCounter &&
           DatabaseFileChangeCounter(live.movement) == compaction.movementCounter;
}

bool SwapInCompactedPair(PairCompaction compaction) {
    const DatabasePair live = livePair();
    const DatabasePair safety = safetyPair();
    const DatabasePair work = CompactionWorkPair();
    const DatabasePair snapshot = snapshotPair();
    // The live files are moved only once both compacted copies are whole; the old pair is kept
    // (and put back on a failed swap) beside them.
    if (compaction.ok) {
        retireBeforeSwap(safety, live);
        QString problem;
        compaction.ok =
            MovePairInto(snapshot, PreviousDatabaseFolder(), compaction.keptStamp, problem);
        if (!compaction.ok) {
            compaction.error = AppError{QStringLiteral("The safety copy could not be made in ") +
                                            native(PreviousDatabaseFolder()),
                                        0};
        } else if (!SwapInDatabasePair(work, live, safety)) {
            compaction.ok = false;
            compaction.error =
                AppError{QStringLiteral("The compacted files could not be moved into ") +
                             native(gDataFolder),
                         0};
        }
    }
    DiscardCompaction();
    if (!compaction.ok) {
        reportCompactionFailure(compaction.error);
    }
    return compaction.ok;
}

void RecordCompaction(bool compacted) {
    storeSystemNow(QStringLiteral("Date_compacted"));
    if (compacted) {
        WriteLog(QStringLiteral(" CompactDatabase - database successfully compacted"));
    }
}

bool CompactDatabase() {
    CloseDatabases();
    const bool ok = SwapInCompactedPair(CompactLivePair());
    RemoveRetiredFiles(RetiredFilesFolder());
    if (OpenDatabase()) {
        RecordCompaction(ok);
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
        MsgBox(QStringLiteral("Database compacted. The old database is in ") + native(PreviousDatabaseFolder()));
    }
}
