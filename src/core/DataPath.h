// The data path (a per-user setting), the folder globals derived from it, and the club folders.
#pragma once

#include <QString>
#include <QStringList>

// The ten subfolders of every club folder, in the order they are made.
const QStringList& ClubSubfolders();

// Reads "DataPath" of section "Application" (default: ClubData in the user's home folder),
// writes it back at once and makes the folder when missing. Empty after a reported failure.
QString GetSetDataPath();

// Sets gDataPath and the folders derived from it (gAppFolder, gAppDbFolder, gDataFolder,
// gReferenceFolder).
void SetFolderGlobals(const QString& dataPath);

// Makes the named club folder current (gClubFolder, gWlDatabaseFolder) and makes it and its
// subfolders when missing. An empty name is refused and reported, so that the subfolders never
// land in the data path itself; false then, or when the folder cannot be made.
bool SetClubFolder(const QString& folderName, bool silent);

// The folder name for a new club: lower-case letters and digits, at most 25 characters.
QString MakeClubFolderName(const QString& clubName);
