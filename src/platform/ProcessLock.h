// The exclusive lock on a file that this program and another process (the smartphone scoring
// server) take before either writes the database they share. The lock never waits: a lock held
// elsewhere fails at once.
#pragma once

#include "platform/AppError.h"

#include <QString>

// Opens (creating or emptying) the file and locks it whole; a positive handle, or -1 with the
// error filled in.
int LockFileExclusive(const QString& path, AppError* error);
// Unlocks and closes a handle from LockFileExclusive; a handle of -1 is ignored.
void UnlockFile(int handle);
