// The program's start: one copy per data path, then the main window.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

inline constexpr const char* kSecondCopyMessage = "Velloscribe is already running. Cannot start second copy!";

// Takes the single-copy lock in the data path; null (after the refusal message) when another
// copy holds it. The lock lasts as long as the returned object.
std::unique_ptr<QLockFile> LockSingleCopy(const QString& dataPath);

// Refuses a second copy, otherwise shows the main window and runs the program; the exit code.
int Main();
