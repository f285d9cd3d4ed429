/*
 * Shows the lists of players gathered for a result file, each in a message box with its own
 * heading and, for some, advice. The Show functions supply the wording and leave the rest to
 * showList, which removes repeated lines and displays what remains. The list is changed in place,
 * so the caller holds the shortened text afterwards.
 */
#include "nationalfiles/PlayerWarnings.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "platform/Messages.h"

#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// An empty list still brings up the heading and advice, so the caller has to test for one
// beforehand.
void showList(QString& list, const QString& before, const QString& after = QString()) {
    RemoveDuplicateLines(list);
    MsgBox(before + list + after);
}
}  // namespace

void RemoveDuplicateLines(QString& text) {
    // Each line must end with CR LF, as the part after the last one is dropped unread. Lines A, B
    // and A split into A, B, A and an empty part; the result holds A and B. An empty text splits
    // into one empty part, so removeLast() has something to remove.
    QStringList parts = text.split(kCrLf);
    parts.removeLast();  // the part after the last CR LF
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty() && !kept.contains(part)) {
            kept << part;
        }
    }
    text.clear();
    for (const QString& line : kept) {
        text += line + kCrLf;
    }
}

void ShowNamesMissingFromDb(QString& list) {
    showList(
        list,
        QStringLiteral("The following names are missing from the Names database:") + kCrLf + kCrLf,
        kCrLf + QStringLiteral("They have to be added to the Names database before you continue."));
}

void ShowPlayersWithoutNumber(QString& list, const QString& body) {
    const QString advice =
        body.isEmpty()
            ? QString()
            : kCrLf + kCrLf + QStringLiteral("Please record their masterpoints as blue points.");
    // The heading depends on the current club; body decides only whether the advice is added.
    showList(list,
             ReplaceUnionName(gCurrentClubKey,
                              QStringLiteral("The following players don't have an EBU number: ")) +
                 kCrLf + kCrLf,
             advice);
}

void ShowPlayersWithoutWBUNumber(QString& list) {
    showList(
        list, QStringLiteral("The following players don't have a WBU number: ") + kCrLf + kCrLf,
        kCrLf + QStringLiteral("Please either enter their WBU number if they are WBU members ") +
            kCrLf + kCrLf +
            QStringLiteral("or allocate a temporary number in the range 900000 - 999999. ") +
            kCrLf + kCrLf + QStringLiteral("When there is more than one non member in a session ") +
            kCrLf + kCrLf + QStringLiteral("then each must have a unique number from the range."));
}

void ShowPlayersToResolveOnUpload(QString& list) {
    showList(list, QStringLiteral("The following players don't have an EBU number and ") + kCrLf +
                       kCrLf +
                       QStringLiteral("will have to be resolved on the website upload page:") +
                       kCrLf + kCrLf);
}

void ShowGuestPlayers(QString& list) {
    showList(list, QStringLiteral("The following players are marked as Guests:") + kCrLf + kCrLf);
}
