/*
 * Applies the downloaded member list to the register, and makes the result files of the selected
 * events. CreateP2PFiles empties the folder of earlier files, calculates each event before
 * generating its file, and gathers the doubtful player names of all events in one PlayerLists.
 * Those names are shown only after the loop, and the upload page is offered last, when nothing
 * stands in the way.
 */
#include "admin/P2PFiles.h"

#include "admin/AdminFiles.h"
#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "national/MemberData.h"
#include "national/MemberServiceClient.h"
#include "national/UnionPages.h"
#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/PlayerWarnings.h"
#include "nationalfiles/Usebio12.h"
#include "platform/Messages.h"
#include "results/CalculateResults.h"

#include <QDir>

namespace {
// Only the result files of an earlier run go; anything else the scorer keeps there stays.
void removeEarlierResultFiles(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        dir.remove(name);
    }
}

QString eventLabel(const ListGrid& grid, int row) {
    return grid.textMatrix(row, kNameCol) + QStringLiteral(" ") + grid.textMatrix(row, kDateCol);
}
}  // namespace

void RefreshRegisterFromMemberList(QWidget* owner) {
    MemberReply reply;
    if (!EbuApiGet(owner, QStringLiteral("members"), reply)) {
        return;
    }
    // The update goes through a hook that may be unset; the reply is then dropped and only the log
    // tells of it.
    if (const auto& sync = GetMemberDataHooks().syncClubMemberList) {
        sync(reply, false, true);
    } else {
        WriteLog(QStringLiteral(
            " The member list could not be applied: the member-data service is not there"));
    }
}

bool CreateP2PFiles(ListGrid& grid, qint64 clubKey) {
    const QString folder = ClubSubfolder(QStringLiteral("P2P"));
    QDir().mkpath(folder);
    // The old files go before the first calculation, so a run that stops early leaves no result
    // file of an earlier run beside its own.
    removeEarlierResultFiles(folder);
    PlayerLists all;
    QStringList notMade;
    // The results of every event are stored in one go, whether or not the run gets to the end.
    DbTransaction transaction(ScoreDb);
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (!IsSelectedEvent(grid, row)) {
            continue;
        }
        const qint64 eventKey = grid.rowData(row);
        if (!CalculateResults(eventKey, 0, true)) {
            // Ends the transaction before the message waits for the user. Files already made for
            // the rows below this one stay in the folder.
            transaction.commit();
            MsgBox(QStringLiteral("The results of ") + eventLabel(grid, row) +
                   QStringLiteral(" could not be calculated, so the P2P files were not all made."));
            grid.setCol(kKindCol);
            return false;
        }
        PlayerLists lists;
        QString fileFolder;
        QString fileName;
        // A file that could not be made does not stop the run: the event is noted for the message
        // at the end, and its player lists are still merged.
        if (!P2PGenerateUsebioFile(clubKey, eventKey, lists, fileFolder, fileName, false, false)) {
            notMade << eventLabel(grid, row);
        }
        all.missing += lists.missing;
        all.withoutNumber += lists.withoutNumber;
        all.guests += lists.guests;
    }
    transaction.commit();
    grid.setCol(kKindCol);
    // Players without a number and guests are only reported. Names missing from the register, or
    // an event without a file, end the run with false before the upload page is offered.
    if (!all.withoutNumber.isEmpty()) {
        ShowPlayersToResolveOnUpload(all.withoutNumber);
    }
    if (!all.guests.isEmpty()) {
        ShowGuestPlayers(all.guests);
    }
    if (!all.missing.isEmpty()) {
        ShowNamesMissingFromDb(all.missing);
        return false;
    }
    if (!notMade.isEmpty()) {
        MsgBox(QStringLiteral("No P2P file has been made for:\r\n\r\n") +
                   notMade.join(QStringLiteral("\r\n")),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
        return false;
    }
    // The answer here becomes the result of the whole run, so files that were all made can still
    // give false.
    return OpenUnionUploadPage(
        kMembersAreaQuestion,
        QStringLiteral("P2P files for selected events have been created in \r\n\r\n") + folder +
            QStringLiteral("\r\n\r\n"));
}
