// The administration window's handlers: the row clicks that select events, the selection
// notice, and the buttons that run the jobs over the selected events.
#include "admin/AbfRangeFiles.h"
#include "admin/AdminGrid.h"
#include "admin/AwardRecords.h"
#include "admin/CbaiSpread.h"
#include "admin/ClubHandicaps.h"
#include "admin/EbuMasterpointSpread.h"
#include "admin/P2PFiles.h"
#include "admin/frmDisplayEvents.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/WaitCursor.h"
#include "national/UnionPages.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
// The caller adds the clause naming its files, so the blank line at the end belongs to the
// message.
const QString kHighlight = QStringLiteral("Please highlight/click on the events\r\n\r\n");

// Disables the button while its job runs, with the hourglass, however the job ends.
class BusyButton {
public:
    explicit BusyButton(QPushButton* button) : m_button(button) { m_button->setEnabled(false); }
    ~BusyButton() { m_button->setEnabled(true); }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

private:
    QPushButton* m_button;
    WaitCursor m_wait;
};

// The mode is tested before the body: in pay-to-play mode the body plays no part, and in the other
// modes a body other than ABF gets the spreadsheet wording.
QString noticeText(frmP2PAdmin& window) {
    const QString head =
        QStringLiteral("This selection is for ") + QString::number(window.gUnsentEventCount);
    const QString scroll = QStringLiteral(
        "If there is a scroll bar, some highlighted events may be below the lowest visible "
        "entry.\r\n");
    if (window.mode == frmP2PAdmin::Mode::P2P) {
        return head + QStringLiteral(" event(s) which have not been uploaded to P2P.\r\n") +
               scroll +
               QStringLiteral(
                   "You may need to click on \"Event Date\", to increase the number of visible "
                   "entries.\r\n\r\n"
                   "Please check that you want to include all selected events in the P2P "
                   "upload.\r\n"
                   "Deselect (click on) any events you don't want to include and then click on "
                   "\"Make P2P Files\" to proceed.");
    }
    if (window.body == QLatin1String("ABF")) {
        return head +
               QStringLiteral(" event(s) which have not been included in the award files.\r\n") +
               scroll +
               QStringLiteral(
                   "Please check that you want to include all selected events in the award "
                   "files.\r\n"
                   "Deselect (click on) any events you don't want to include and then click on "
                   "\"Make ABF Files\" to proceed.");
    }
    return head + QStringLiteral(" event(s) which have not been included in a spreadsheet.\r\n") +
           scroll +
           QStringLiteral(
               "Please check that you want to include all selected events in the spreadsheet.\r\n"
               "Deselect (click on) any events you don't want to include and then click on "
               "\"Make Spreadsheet\" to proceed.");
}

bool isCbaiFamily(const QString& body) {
    return QStringList{QStringLiteral("SBU"), QStringLiteral("WBU"), QStringLiteral("NIBU"),
                       QStringLiteral("CBAI")}
        .contains(body);
}
}  // namespace

void frmP2PAdmin::fgP2PEvents_GotFocus() {
    if (m_noticeShown) {
        return;
    }
    // Set before the box opens, because closing the box can give the grid the focus again and
    // bring the call back here. It is set even when there is nothing to tell, so a count that
    // rises later brings no notice.
    m_noticeShown = true;
    if (gUnsentEventCount > 0 && !(mode == Mode::P2P && dbWorkingOffline)) {
        MsgBox(noticeText(*this));
    }
}

// The row's colour carries the selection, and the jobs read it back from the grid. Deselecting
// here paints white, so a row that must return to the sent colour is painted directly by its click
// handler.
void frmP2PAdmin::setSelected(int row, bool selected) {
    PaintAdminRow(*fgP2PEvents, row, selected ? kSelectedRowColour : kWhiteRowColour);
}

void frmP2PAdmin::clickHeading(int col) {
    if (col != kDateCol) {
        return;
    }
    frmDisplayEvents dialog(this);
    RunModal(dialog);
}

void frmP2PAdmin::clickRow(int row) {
    // Row 0 is the heading, and the bounds are tested before the cell is read. Rows marked X
    // cannot be picked, and the handicap mode does its selecting in MouseUpP2P.
    if (mode == Mode::Handicaps || row < 1 || row >= fgP2PEvents->rows() ||
        fgP2PEvents->textMatrix(row, kClsCol) == QLatin1String("X")) {
        return;
    }
    if (mode == Mode::P2P) {
        clickP2PRow(row);
    } else {
        clickMasterPointRow(row);
    }
    fgP2PEvents->setRow(row);
    fgP2PEvents->setCol(kKindCol);
}

// A session number of 0 marks an event not yet uploaded, which flips between selected and white.
// With another number, say 57, a click and a Yes select the row, and the next click puts the sent
// colour back without asking.
void frmP2PAdmin::clickP2PRow(int row) {
    const bool selected = IsSelectedRow(*fgP2PEvents, row);
    if (fgP2PEvents->textMatrix(row, kSessIdCol) == QLatin1String("0")) {
        setSelected(row, !selected);
    } else if (selected) {
        PaintAdminRow(*fgP2PEvents, row, kSentRowColour);
    } else {
        const bool anyway =
            MsgBox(
                QStringLiteral(
                    "This session has already been uploaded.\r\n\r\nDo you wish to select anyway?"),
                MsgStyle::YesNo) == MsgResult::Yes;
        PaintAdminRow(*fgP2PEvents, row, anyway ? kSelectedRowColour : kSentRowColour);
    }
}

// An unselected row is selected at once, even when it has a spreadsheet date; the question comes
// on the click that would deselect a dated row. Yes clears the date and leaves the row white, No
// keeps the date and paints the sent colour, so the row is deselected either way.
void frmP2PAdmin::clickMasterPointRow(int row) {
    if (!IsSelectedRow(*fgP2PEvents, row)) {
        setSelected(row, true);
    } else if (fgP2PEvents->textMatrix(row, kSheetDateCol).trimmed().isEmpty()) {
        setSelected(row, false);
    } else if (MsgBox(QStringLiteral("Do you wish to clear the spreadsheet date?"),
                      MsgStyle::YesNo | MsgStyle::Question) == MsgResult::Yes) {
        fgP2PEvents->setTextMatrix(row, kSheetDateCol, QString());
        UpdateEvent({{QStringLiteral("BwebEventID"), QString()}}, fgP2PEvents->rowData(row));
        setSelected(row, false);
    } else {
        PaintAdminRow(*fgP2PEvents, row, kSentRowColour);
    }
}

void frmP2PAdmin::MouseUpP2P() {
    ListGrid& grid = *fgP2PEvents;
    const int anchor = grid.row();
    const int other = grid.rowSel();
    if (mode != Mode::Handicaps || grid.mouseRow() < 1 || anchor < 1 || other < 1 ||
        anchor >= grid.rows() || other >= grid.rows()) {
        return;
    }
    const bool anchorState = IsSelectedRow(grid, anchor);
    const bool otherState = IsSelectedRow(grid, other);
    // Two ends alike flip the whole range; two that differ give it the anchor's state. Dragging
    // from white row 3 to white row 6 selects rows 3 to 6, and dragging from white row 3 to
    // selected row 6 clears them. A plain click has both ends on one row and so toggles it.
    const bool newState = anchorState == otherState ? !anchorState : anchorState;
    for (int row = std::min(anchor, other); row <= std::max(anchor, other); ++row) {
        // X rows inside the range keep their colour, though one at either end still counts in
        // choosing newState.
        if (grid.textMatrix(row, kClsCol) != QLatin1String("X")) {
            setSelected(row, newState);
        }
    }
    grid.setRow(anchor);
    grid.setCol(kKindCol);
}

// An EBU club's job needs only the grid and the club key. The other bodies share one path:
// selection, missing names, points, totals, then the files, and each check returns before the file
// makers are reached.
void frmP2PAdmin::cmdSpread_Click() {
    ListGrid& grid = *fgP2PEvents;
    if (body == QLatin1String("EBU")) {
        if (CountSelectedRows(grid) == 0) {
            MsgBox(kHighlight +
                   QStringLiteral("for which you want to create Master Points files."));
            return;
        }
        BusyButton busy(cmdSpread);
        MakeEBUMasterPointsSpread(grid, gCurrentClubKey);
        return;
    }
    if (CountSelectedRows(grid) == 0) {
        // EBU clubs have returned by now, so the EBU in this text passes through ReplaceUnionName
        // with the club's key before it is shown.
        MsgBox(ReplaceUnionName(
            gCurrentClubKey,
            kHighlight + QStringLiteral("for which you want to create the EBU files.")));
        return;
    }
    const std::vector<qint64> keys = GetSelectedEventKeys(grid);
    const QString missing = GetMissingNamesForAwards(keys);
    if (!missing.isEmpty()) {
        MsgBox(QStringLiteral("The following names are missing from the Names database:\r\n\r\n") +
               missing +
               QStringLiteral(
                   "\r\n\r\nThey have to be added to the Names database before you continue."));
        return;
    }
    std::vector<PlayerPointsRow> rows;
    if (!GetPlayersWithPoints(rows, keys,
                              QStringLiteral("EBU_no asc, Surname asc, Firstname asc "))) {
        return;
    }
    if (rows.empty()) {
        // Files of headings alone would say the events were sent: nothing is written or marked.
        ReportError(QStringLiteral("ConvertP2PAll"),
                    AppError{QStringLiteral("Nobody in the selected events won any points."), 0});
        return;
    }
    // Read from the inside out: the rows are converted, then sorted, then totalled.
    const AwardRecords records = AccumulatePlayerTotals(SortPlayerAwards(ConvertP2PAll(rows)));
    const QString range = GetSelectedDateRange(grid, false);
    BusyButton busy(cmdSpread);
    if (isCbaiFamily(body)) {
        MakeCBAISpread(grid, records, range, keys);
    } else {
        MakeABFFiles(grid, records, range);
    }
}

void frmP2PAdmin::cmdMakeP2PFiles_Click() {
    // Turns away a second call while a job is still running, should the job let window events
    // through.
    if (m_busy) {
        return;
    }
    if (CountSelectedRows(*fgP2PEvents) == 0) {
        MsgBox(kHighlight + QStringLiteral("for which you want to create P2P files."));
        return;
    }
    m_busy = true;
    bool done = false;
    {
        // The inner block ends before cmdExit_Click is called, so BusyButton has finished with its
        // button before the window goes; done is declared outside to outlast it.
        BusyButton busy(cmdMakeP2PFiles);
        RefreshRegisterFromMemberList(parentWidget());
        done = CreateP2PFiles(*fgP2PEvents, gCurrentClubKey);
    }
    m_busy = false;
    if (done) {
        cmdExit_Click();
    }
}

void frmP2PAdmin::cmdEBULogin_Click() {
    if (OpenUnionUploadPage(kMembersAreaQuestion)) {
        cmdExit_Click();
    }
}

// Stops at the first refused box and puts the focus there; the boxes before it have already had
// their texts written back. The text goes through a variable so that the box shows the form
// ValidateHandicapBox left it in.
bool frmP2PAdmin::validateBoxes() {
    const std::pair<HandicapBox, QLineEdit*> boxes[] = {
        {HandicapBox::MaxBestScores, txtMaxBestScores},
        {HandicapBox::PercExcluded, txtPercExcluded},
        {HandicapBox::MinEvents, txtMinEvents},
        {HandicapBox::ScalingFactor, txtScalingFactor}};
    for (const auto& [kind, box] : boxes) {
        QString text = box->text();
        const std::optional<QString> refusal = ValidateHandicapBox(kind, text);
        if (refusal) {
            MsgBox(*refusal);
            box->setFocus();
            return false;
        }
        box->setText(text);
    }
    return true;
}

void frmP2PAdmin::cmdCalculate_Click() {
    if (!validateBoxes()) {
        return;
    }
    BusyButton busy(cmdCalculate);
    // All four are texts, so the compiler would not notice two exchanged. They are read after
    // validateBoxes has written back the accepted forms.
    CalculateClubHandicaps(*fgP2PEvents, {txtMaxBestScores->text(), txtPercExcluded->text(),
                                          txtMinEvents->text(), txtScalingFactor->text()});
}
