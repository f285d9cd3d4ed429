// File-system operations the windows share: deleting to the desktop's trash, renaming and
// copying with an overwrite rule, purging old generated files, splitting paths, rewriting a text
// file with CR LF line ends, reading a whole outside file, encoding the files other programs
// read, and the lock on the smartphone scoring server's lock file.
#pragma once

#include "platform/BorderText.h"

#include <QString>
#include <utility>
#include <vector>

// Moves the file or folder to the desktop's trash, where the user can restore it, making the
// user's data location for the trash when missing. Returns where the item now is, or "" when it
// could not be moved (it then stays where it was).
QString DeleteToRecycleBin(const QString& path);
// True when the path lies in a trash, from which the desktop can restore it.
bool IsInTrash(const QString& trashedPath);
// Renames (or moves) a file. False when the source is missing, when the target exists and
// replace is false, or when the move fails; a failed move leaves the old target whole.
bool RenameFile(const QString& oldPath, const QString& newPath, bool replace);
// Copies a file. False when the source is missing, when the target exists and overwrite is
// false, or when the copy fails; the target is replaced only by a complete copy.
bool CopyFileTo(const QString& source, const QString& target, bool overwrite);
// Removes the part-written files that copies (CopyFileTo, or RenameFile across disks) stopped
// by a kill left beside their targets, for the targets in the folder that match the pattern.
// Only where no copy into the folder can be running: the start, before any work begins.
void RemoveUnfinishedCopies(const QString& folder, const QString& targetPattern);
// True when a file (not a folder) exists at the path.
bool IsFilePresent(const QString& path);
// Deletes the files of the folder matching the wildcard pattern that were last changed at least
// ageDays days ago. False when a matching file could not be deleted.
bool PurgeOldFiles(const QString& folder, const QString& pattern, int ageDays);
// Splits at the last separator: fileName after it, folder up to and including it. A path with
// no separator leaves both as they were.
void SplitPath(QString& fileName, QString& folder, const QString& path);
// Rewrites the file so that every line, the last one included, ends with CR LF. A file that
// cannot be read, one larger than any text file read (kMostTextFileBytes) and a UTF-16 file are
// left as they are.
void NormaliseLineEnds(const QString& path);
// The whole file as outside text (DecodeOutsideText); empty when unreadable.
QString ReadFileText(const QString& path);

// A file that another program reads, in the Windows-1252 code page: its name, its text and how
// it writes a character the code page lacks (an HTML page by reference, any other file by the
// nearest letter).
struct OutsideFile {
    QString name;
    QString text;
    Unencodable policy = Unencodable::NearestLetter;
};
// The bytes of each file (EncodeWindows1252). Before they are returned, and so before any of them
// is saved or sent, the scorer is told in one message which names the files could not hold and
// how they are written instead.
std::vector<QByteArray> EncodeOutsideFiles(const std::vector<OutsideFile>& files);
QByteArray EncodeOutsideFile(const QString& name, const QString& text,
                             Unencodable policy = Unencodable::NearestLetter);
// The fields as a form body (application/x-www-form-urlencoded) for a service outside the club
// that reads Windows-1252, through the same encoder: a character up to U+00FF travels as its
// own byte (a file's contents read byte for byte), a letter the page lacks as its nearest
// letter, and the scorer is told which names changed, as for a file. The value of secretField
// is never shown: the scorer is only told that the password could not be sent letter for letter.
QString EncodeOutsideForm(const QString& serviceName,
                          const std::vector<std::pair<QString, QString>>& fields,
                          const QString& secretField);

// The name of the smartphone scoring server's lock file inside its data folder.
inline const QString kServerLockFileName = QStringLiteral("phpsem123456.txt");
// Takes the exclusive lock on the file (made when missing): a positive handle, or -1 at once
// when another process holds it or the file cannot be opened, after the error entry
// " GetSemaphore failed" in the log. The platform's UnlockFile releases the handle.
int GetSemaphore(const QString& lockFilePath);
