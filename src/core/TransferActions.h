// The steps that the event list and the movement library take alike with transfer files: the
// hourglass while rows are copied, the delete that writes a backup file first, the hand-over of
// an exported file to the mail dialog, and the choice of a file to import from.
#pragma once

#include "platform/AppError.h"

#include <QString>
#include <functional>

class QWidget;
struct TransferFileRules;

// The hourglass while rows are copied, given back however the copy ends.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A delete the user can undo: writeBackup writes the items to the backup file at path first, and
// nothing is deleted when it fails ("The backup file of the <itemsName> could not be written").
// When deleteItems fails the backup is not needed and is removed; otherwise it goes to the
// recycle bin, where the user can take it back, and the user is told where it went. True when
// the items were deleted.
bool DeleteWithTransferBackup(const QString& path, const QString& itemsName,
                              const std::function<bool(AppError* error)>& writeBackup,
                              const std::function<bool()>& deleteItems);

// Hands a written transfer file to the "Export File" dialog, for a mail to an address the user
// fills in. kindName is the dialog caption's kind word (" Event ", " Movement ").
void MailTransferFile(QWidget* owner, const QString& path, const QString& subject,
                      const QString& kindName, const QString& note);

// Asks for the transfer file to import from and opens it read-only on the work slot
// (gWorkDatabasePath names it). False when the user cancels, or when the file cannot be read,
// after telling the user why.
bool OpenChosenTransferFile(const TransferFileRules& rules);
