// The steps that the event list and the movement library take alike with transfer files: the
// delete that writes a backup file first, the export that hands the file to the mail dialog, and
// the choice of a file to import from.
#pragma once

#include "platform/AppError.h"

#include <QString>
#include <functional>

class QWidget;
struct TransferFileRules;

// A delete the user can undo: writeBackup writes the items to the backup file at path first, and
// nothing is deleted when it fails ("The backup file of the <itemsName> could not be written").
// When deleteItems fails the backup is not needed and is removed; otherwise it goes to the
// recycle bin, where the user can take it back, and the user is told where it went. True when
// the items were deleted.
bool DeleteWithTransferBackup(const QString& path, const QString& itemsName,
                              const std::function<bool(AppError* error)>& writeBackup,
                              const std::function<bool()>& deleteItems);

// Writes the transfer file at path under the hourglass and hands it to the "Export File" dialog,
// for a mail to an address the user fills in; a file that cannot be written is reported as an
// error of the procedure named. kindName is the dialog caption's kind word (" Event ",
// " Movement "); mailNote makes the mail's text for the file.
void ExportTransferFile(QWidget* owner, const QString& procedure, const QString& path,
                        const std::function<bool(AppError* error)>& write, const QString& subject,
                        const QString& kindName, QString (*mailNote)(const QString& path));

// Asks for the transfer file to import from and opens it read-only on the work slot
// (gWorkDatabasePath names it). False when the user cancels, or when the file cannot be read,
// after telling the user why.
bool OpenChosenTransferFile(const TransferFileRules& rules);
