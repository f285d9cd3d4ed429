// Keeping the two databases safe: backup into a dated folder, restore from such a folder, and
// compaction. Each closes both databases and opens them again at the end,
// which sets up the current club anew.
#pragma once

#include <QString>

class QWidget;

// Where the last restore or compaction keeps the pair that was live before it, under the data
// path so that the user still finds it after a restart.
QString PreviousDatabaseFolder();

// The backup folder's name inside the chosen folder: "VelloscribeBackup" and the date.
QString BackupFolderName();

// Copies both live files into the folder; true when both were copied and the databases reopened.
bool BackupDatabase(const QString& backupFolder);

// The backup dialog with its reminder box, the folder choice and the backup.
void BackupDatabaseQ(QWidget* owner);

// Puts both files back from the folder; true when both were put back.
bool RestoreDatabase(const QString& folder);

// Copies both files from one folder to another, overwriting; failures are not looked at.
void CopyDatabase(const QString& sourceFolder, const QString& targetFolder);

// Compacts both databases; false when the compaction failed (the live files then stay as they were).
bool CompactDatabase();

// The General menu's commands.
void RestoreDatabaseCommand();
void CompactDatabaseCommand();
