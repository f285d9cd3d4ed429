// The General menu's commands that ask for a folder: the backup and the restore.
#pragma once

class QWidget;

// The backup dialog with its reminder box, the folder choice and the backup.
void BackupDatabaseQ(QWidget* owner);
// The restore: its question, the folder choice, the restore and the version check after it.
void RestoreDatabaseCommand();
