/*
 * Runs the check of the club's names against the body's member list, and shows the results window
 * only when the scan found something.
 */
#include "national/RegisterCheck.h"

#include "core/AppContext.h"
#include "core/WaitCursor.h"
#include "national/frmCountyCodes.h"
#include "national/frmScanEBUDb.h"
#include "platform/Ui.h"

#include <QCoreApplication>

void CheckMemberNumbers(QWidget* namesForm) {
    // The counties are asked for only once the member list is available; a refusal of either ends
    // the command before any scan.
    if (!EnsureUnionMemberFile(namesForm, 1) || !SelectCounties(namesForm, gSelectedCounties)) {
        return;
    }
    frmScanEBUDb scan(namesForm);
    bool found = false;
    {
        WaitCursor wait;
        gScanNames = GetNamesWhere(gCurrentClubKey);
        found = scan.ScanNamesAgainstMembers();
    }
    if (found) {
        RunModal(scan);
    } else {
        MsgBox(QStringLiteral("Matching complete. Neither new matches nor mismatches found."));
    }
    QCoreApplication::processEvents();
}
