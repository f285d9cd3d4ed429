/*
 * Two guards for the file writers: each passes silently when its condition holds, and otherwise
 * shows a message box and answers false, so the caller has only to stop and need not tell the user
 * why.
 */
#include "nationalfiles/NationalFileChecks.h"

#include "platform/Messages.h"

bool IsEventClosedForFile(const ResultEvent& event, const QString& fileKind) {
    if (!event.dataChanged) {
        return true;
    }
    MsgBox(QStringLiteral("This event is not closed. Some data are still missing. ") + fileKind +
           QStringLiteral(" will not be made."));
    return false;
}

bool IsResultFileNamed(const QString& fileName) {
    if (!fileName.isEmpty()) {
        return true;
    }
    MsgBox(QStringLiteral(
               "The result file of this event cannot be named: the club's national body needs a "
               "code for the event's type that its list does not give. No file has been made."),
           MsgStyle::Exclamation);
    return false;
}
