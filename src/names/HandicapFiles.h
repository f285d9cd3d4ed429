// The register's side of the handicap files: writing the program's own file (the export and the
// backup before an import) and importing a file's handicaps into the register.
#pragma once

#include "core/NameReaders.h"

#include <QString>

// <club folder>/Handicaps/Handicaps<yyyy-mm-dd>.txt for today, and the backup before an import.
QString TodaysHandicapFilePath();
QString HandicapBackupPath();

// Writes the records in order as the program's own handicap file, replacing any file there; the
// title line is "Date= " and today's date unless another is given. A failure is logged as
// "MakeHandicapFile"; false then.
bool MakeHandicapFile(const NameList& names, const QString& path,
                      const QString& title = QString());

// Imports the file's handicaps into the current club's names (backing up the current ones
// first unless skipBackup), in one transaction: every handicap is cleared and then set from the
// file's valid lines, and a malformed line of a foreign file leaves the register as it was.
// Reports names not found and the counts of updated and invalid lines. False when the file
// could not be read or the import was stopped.
bool ImportHandicaps(const QString& path, bool skipBackup);
