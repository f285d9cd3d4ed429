// Keeping the two databases safe: backup into a dated folder, restore from such a folder, and
// compaction. Each closes both databases and opens them again at the end,
// which sets up the current club anew.
#pragma once

#include "platform/AppError.h"
#include "shell/DatabaseFileSwap.h"

#include <QString>

// Where the last restore or compaction keeps the pair that was live before it, under the data
// path so that the user still finds it after a restart.
QString PreviousDatabaseFolder();

// The folders in PreviousDatabaseFolder() where upgrades keep the pair they started from: the
// prefix and the old version.
inline const QString kUpgradeCopyPrefix = QStringLiteral("version");

// The backup folder's name inside the chosen folder: "VelloscribeBackup" and the date.
QString BackupFolderName();

// Copies both live files into the folder; true when both were copied and the databases reopened.
bool BackupDatabase(const QString& backupFolder);

// Puts both files back from the folder; true when both were put back.
bool RestoreDatabase(const QString& folder);

// Copies both files from one folder to another, overwriting; failures are not looked at.
void CopyDatabase(const QString& sourceFolder, const QString& targetFolder);

// Compacts both databases; false when the compaction failed (the live files then stay as they were).
bool CompactDatabase();

// What compacting the live pair gave, with the change counters of the copies that were compacted.
struct PairCompaction {
    bool ok = false;
    AppError error;
    quint32 scoreCounter = 0;
    quint32 movementCounter = 0;
    // The stamp of the copies that were compacted, taken where they were made: the pair the
    // compaction keeps.
    QString keptStamp;
};

// Where the compacted pair is made, beside the pair kept by the last compaction.
DatabasePair CompactionWorkPair();
// Removes what an unfinished compaction left in the work folder.
void DiscardCompaction();
// Removes what a compaction, a restore or an upgrade stopped by a kill, a crash or a power cut
// left beside the databases. Only while no such work runs: at the start, with the data path's
// lock held and the databases not yet open.
void DiscardInterruptedWork();
// Compacts the live pair into the work pair through connections of its own: safe on any thread,
// with the databases open or closed, and it never touches the live files.
PairCompaction CompactLivePair();
// True when neither live file was written since the copies that were compacted.
bool LivePairUnchangedSince(const PairCompaction& compaction);
// With the databases closed and the live pair unchanged since the compaction: keeps the old pair
// (the copies that were compacted), puts the compacted one in place and removes the work files;
// a failure, the compaction's own included, is logged and reported, and the live pair is then as
// it was. True when the compacted pair is live. The files it replaced are left in
// RetiredFilesFolder() for RemoveRetiredFiles, which frees their blocks.
bool SwapInCompactedPair(PairCompaction compaction);
// The folder of the files a swap replaced, taken on the window thread.
QString RetiredFilesFolder();
// Frees the replaced files' blocks: on any thread, given the folder.
void RemoveRetiredFiles(const QString& folder);
// Records the compaction's date, and its success in the log.
void RecordCompaction(bool compacted);

// The General menu's Compact command.
void CompactDatabaseCommand();
