// Compacting a database file beside the program's own connections: the compaction of a large
// file takes seconds, so it runs on a worker thread over a snapshot while the slots go on.
#pragma once

#include "platform/AppError.h"

#include <QString>
#include <optional>

// Compacts a database file into target (which must not exist) through connections of its own, so
// it may run on any thread while a slot reads and writes the same file. The file is first copied
// whole to snapshot under a read lock, which holds off the slot's writes only for the copy, not
// the compaction; the copy's change counter comes back through changeCounter. The snapshot is
// kept: while the source's counter is unchanged it is the source's exact copy. Both files are on
// the disk when it returns true. On failure neither file is left.
bool CompactDatabaseFileInto(const QString& source, const QString& target, const QString& snapshot,
                             quint32* changeCounter, AppError* error);

// The file's change counter, which every committed write advances; nullopt when unreadable.
std::optional<quint32> DatabaseFileChangeCounter(const QString& filePath);
