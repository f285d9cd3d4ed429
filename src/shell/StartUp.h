// The program's start: one copy per data path, then the main window.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

inline constexpr const char* kSecondCopyMessage = "Velloscribe is already running. Cannot start second copy!";

// Takes the single-copy lock in the data path; null (after the refusal message) when another
// copy holds it. The lock lasts as long as the returned object.
std::unique_ptr<QLockFile> LockSingleCopy(const QString& dataPath);

// The smartphone server's settings file in the work folder belongs to a running server; one left
// behind by a server that no longer runs is deleted, so the next server starts afresh.
void RemoveStaleServerSettings();

// Removes what work stopped by a kill, a crash or a power cut left: the part files of whole-file
// writes wherever they lie, in the data path the work files of a compaction, a restore or an
// upgrade (a swap of a pair that was sure to be made is finished), and FinishStoppedFileSets. Run
// at the start, with the data path's lock held and before the databases open.
void RemoveStaleWorkFiles();
// In every club's folders: the part files of a set of files are removed, or the set put in place
// when it was sure to be made, with the marks on its events when the score database is open (the
// start runs it again once it is).
void FinishStoppedFileSets();

// Reads the data path setting, the program's one reading of it, makes it the data path of the
// whole program (the folder globals) and takes the single-copy lock in it; null after the
// reported refusal or failure.
std::unique_ptr<QLockFile> TakeDataPath();

// Refuses a second copy, otherwise shows the main window and runs the program; the exit code.
int Main();
