// Movement transfer files: writing chosen library movements into one (the export, and the backup
// made before the club's own movements are deleted) and copying the movements of one back into
// the library (the import).
#pragma once

#include "core/TransferFile.h"
#include "platform/AppError.h"

#include <QString>
#include <optional>
#include <vector>

// Movement files: tblSystem.Db_move_version from 1 to this program's library version.
TransferFileRules MovementTransferFileRules();

// The club folder's work file, made afresh for every export and backup.
QString MovementWorkFilePath();
// The finished file: "movement", the name part, ".otx", in the club folder.
QString MovementTransferFilePath(const QString& namePart);

// Writes the library movements, in the order given, into a fresh work file and gives it the
// finished name, replacing an older file of that name. All or nothing: false with the reason,
// and then no finished file has been made or replaced.
bool WriteMovementTransferFile(const std::vector<qint64>& movementKeys, const QString& finishedPath,
                               AppError* error);

// Copies the movements of the transfer file open on the work slot, in the order given, into the
// library as club movements. One transaction: on a failure nothing is imported. The new keys.
std::optional<std::vector<qint64>> ImportTransferMovements(const std::vector<qint64>& fileKeys,
                                                           AppError* error);

// Deletes the library movements in one transaction: a failure keeps them all.
bool DeleteLibraryMovements(const std::vector<qint64>& movementKeys);

// The mail body of a movement export naming the finished file.
QString MovementMailNote(const QString& finishedPath);
