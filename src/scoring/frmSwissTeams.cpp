/*
 * Shows one Swiss match at a time in a grid and saves it before another is shown or the window
 * closes. The spinner and the page keys both end in spinnerMoved, which has GetNext save the match
 * on screen, load the one asked for and bring the spinner into line. A save takes its match number
 * from the grid through SwissMatchShown, not from the spinner, which may already have moved on. A
 * refused save leaves the typed scores in place and returns the spinner to their match.
 */
#include "scoring/frmSwissTeams.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "scoring/SwissSave.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kBackColour(219, 255, 219);
const QColor kHeadingColour(191, 255, 255);
}  // namespace

frmSwissTeams::frmSwissTeams(QWidget* parentForm) : WorkForm(parentForm) {
    setObjectName(QStringLiteral("frmSwissTeams"));
    buildControls();
    m_ctx = GetSwissContext(gCurrentEventKey);
    setWindowTitle(GetEventTitle(QStringLiteral("Swiss Teams Match")));
    {
        // Raising the minimum moves the spinner from 0 to 1, and the signal would run
        // spinnerMoved, which saves, before any match is loaded. An event with no rounds still
        // gets a maximum of 1, so the range stays valid.
        const QSignalBlocker blocker(udSwiss);
        udSwiss->setMinimum(1);
        udSwiss->setMaximum(std::max(1, GetNoOfRounds(gCurrentEventKey)));
    }
    LoadSwissGrid(*fgSwissTeams, gCurrentEventKey, 1);
    setSpinner(1);
    resize(kWorkFormSize);
    // The editor opens on the first current cell once the window is up.
    fgSwissTeams->setFocus();
    fgSwissTeams->reopenEditorLater();
}

// The grid is a child widget, deleted by the base class after m_ctx is gone, while its hooks still
// hold this window; it is detached here first.
frmSwissTeams::~frmSwissTeams() { DetachGridFromWindow(*fgSwissTeams, this); }

void frmSwissTeams::buildControls() {
    SetFormBackColour(this, kBackColour);

    fgSwissTeams = new Grid(this);
    fgSwissTeams->setObjectName(QStringLiteral("fgSwissTeams"));
    fgSwissTeams->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }")
            .arg(kHeadingColour.name()));
    QFont editorFont(QStringLiteral("Arial"));
    editorFont.setPointSize(9);
    editorFont.setBold(true);
    fgSwissTeams->editor()->setFont(editorFont);

    udSwiss = new QSpinBox(this);
    udSwiss->setObjectName(QStringLiteral("udSwiss"));
    udSwiss->setToolTip(QStringLiteral("Also use PageUp and PageDown keys"));
    // Typing 12 would otherwise report 1 first, and the form would save and load match 1 on the
    // way.
    udSwiss->setKeyboardTracking(false);
    lblMatch = new QLabel(QStringLiteral("Match"), this);
    lblMatchNo = new QLabel(QStringLiteral("1"), this);
    lblMatchNo->setObjectName(QStringLiteral("lblMatchNo"));
    lblMatchNo->setFrameShape(QFrame::Box);
    lblMatchNo->setAlignment(Qt::AlignCenter);
    lblMatchNo->setAutoFillBackground(true);
    QPalette white = lblMatchNo->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblMatchNo->setPalette(white);
    QFont bold = lblMatchNo->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblMatchNo->setFont(bold);
    lblMatchNo->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("888")) + 12);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Save and exit"));
    cmdExit->setAutoDefault(false);
    picHelp = new QToolButton(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setText(QStringLiteral("?"));
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* side = new QVBoxLayout;
    side->addWidget(lblMatch, 0, Qt::AlignHCenter);
    side->addWidget(lblMatchNo, 0, Qt::AlignHCenter);
    side->addWidget(udSwiss, 0, Qt::AlignHCenter);
    side->addStretch(1);
    side->addWidget(picHelp, 0, Qt::AlignHCenter);
    side->addWidget(cmdExit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fgSwissTeams, 1);
    layout->addLayout(side);

    connect(cmdExit, &QPushButton::clicked, this, [this] { ExitForm(); });
    connect(picHelp, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(udSwiss, &QSpinBox::valueChanged, this, [this](int v) { spinnerMoved(v); });
    fgSwissTeams->setGridKeyHook([this](QKeyEvent* e) { return gridKey(e); });
    fgSwissTeams->setEditorKeyHook([this](QKeyEvent* e) { return editorKey(e); });
    fgSwissTeams->setClickHook([this] { gridClick(); });
    // The hook reads m_ctx when a cell is committed, not now: the constructor fills it only after
    // buildControls.
    fgSwissTeams->setCommitHook([this](int row, int col, QString& text) {
        CommitSwissCell(*fgSwissTeams, m_ctx, row, col, text);
    });
}

// Signals are blocked so that moving the spinner here starts no save and load. The label is taken
// from the grid instead of the argument: after a step from match 3 the spinner says 4 while the
// label says 3 until GetNext has loaded match 4.
void frmSwissTeams::setSpinner(int match) {
    const QSignalBlocker blocker(udSwiss);
    udSwiss->setValue(match);
    lblMatchNo->setText(QString::number(SwissMatchShown(*fgSwissTeams)));
}

// The open editor is committed first so that the check sees the cell still being typed. Wins and
// draws are worked out again only for a changed match, and before the write, so that they are
// stored with the scores they come from. The write runs for an unchanged match too.
bool frmSwissTeams::SaveSwissTeams(int match) {
    Grid& g = *fgSwissTeams;
    g.commitEditor();
    if (!IsSwissValid(g, gCurrentEventKey, gCurrentSectionKey)) {
        return false;
    }
    if (IsSwissMatchChanged(g)) {
        SetSwissWinsDraws(g, m_ctx.total);
    }
    QString failure;
    if (!WriteSwissMatch(g, gCurrentEventKey, match, m_ctx.teams, &failure)) {
        // Nothing of the match was written; it stays on screen as typed.
        ReportError(QStringLiteral("SaveSwissTeams - match ") + QString::number(match) +
                        QStringLiteral(" was not saved"),
                    AppError{failure, 0});
        return false;
    }
    return true;
}

bool frmSwissTeams::GetNext(int match) {
    const int shown = SwissMatchShown(*fgSwissTeams);
    // The match saved is the one in the grid; the argument names the one to load and must not be
    // used here.
    if (!SaveSwissTeams(shown)) {
        setSpinner(shown);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadSwissGrid(*fgSwissTeams, gCurrentEventKey, match);
    setSpinner(match);
    QApplication::restoreOverrideCursor();
    fgSwissTeams->setFocus();
    fgSwissTeams->reopenEditorLater();
    return true;
}

// Both processEvents and a message during the save can let another step in, which would start a
// second save and load inside the first. Such a step is dropped, and the setSpinner in GetNext
// then puts the spinner back to the match on screen.
void frmSwissTeams::spinnerMoved(int value) {
    if (m_stepping) {
        return;
    }
    m_stepping = true;
    QCoreApplication::processEvents();
    GetNext(value);
    m_stepping = false;
}

void frmSwissTeams::ShowNextSwissMatch() {
    const int shown = SwissMatchShown(*fgSwissTeams);
    // Steps wrap round: with 7 matches, 3 goes to 4 and 7 goes to 1.
    const int next = shown >= udSwiss->maximum() ? udSwiss->minimum() : shown + 1;
    // setSpinner sends no signal, so the step itself is made by the direct call that follows.
    setSpinner(next);
    spinnerMoved(next);
}

void frmSwissTeams::ShowPreviousSwissMatch() {
    const int shown = SwissMatchShown(*fgSwissTeams);
    const int previous = shown <= udSwiss->minimum() ? udSwiss->maximum() : shown - 1;
    setSpinner(previous);
    spinnerMoved(previous);
}

void frmSwissTeams::ExitForm() {
    // Set before close() so that closeEvent does not save the match a second time. A refused save
    // clears it again, or a later close by another way would skip the save.
    dbExit = true;
    const int shown = SwissMatchShown(*fgSwissTeams);
    if (!SaveSwissTeams(shown)) {
        setSpinner(shown);
        dbExit = false;
        return;
    }
    close();
}

// Covers a close that did not come through ExitForm; ignoring the event keeps the window open with
// the scores to be corrected.
void frmSwissTeams::closeEvent(QCloseEvent* event) {
    if (!dbExit) {
        const int shown = SwissMatchShown(*fgSwissTeams);
        if (!SaveSwissTeams(shown)) {
            setSpinner(shown);
            event->ignore();
            return;
        }
    }
    WorkForm::closeEvent(event);
}

// --- the grid and its editor

void frmSwissTeams::gridClick() {
    Grid& g = *fgSwissTeams;
    bool wholeColumn = false;
    if (CheckGridSelection(g, kSwTeamB, kSwVpB, wholeColumn)) {
        g.openEditor(g.textMatrix(g.row(), g.col()), false);
    }
}

bool frmSwissTeams::gridKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
            ShowNextSwissMatch();
            return true;
        case Qt::Key_PageDown:
            ShowPreviousSwissMatch();
            return true;
        case Qt::Key_Delete:
            // Nothing is erased: the selection collapses to the current cell.
            fgSwissTeams->setRow(fgSwissTeams->row());
            fgSwissTeams->setFocus();
            return true;
        default:
            return false;
    }
}

bool frmSwissTeams::editorKey(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_PageUp) {
        ShowNextSwissMatch();
        return true;
    }
    if (key == Qt::Key_PageDown) {
        ShowPreviousSwissMatch();
        return true;
    }
    Grid& g = *fgSwissTeams;
    // Up, Right and Left have their own moves; whatever other key is passed on moves down. The
    // wins and draws check comes last because it looks at the row the move ended on.
    return CommitEditorAndMove(g, key, [this, &g](int moveKey) {
        if (moveKey == Qt::Key_Up) {
            MoveGridRowUp(g);
        } else if (moveKey == Qt::Key_Right) {
            MoveGridColumnRight(g, kSwVpB);
        } else if (moveKey == Qt::Key_Left) {
            MoveGridColumnLeft(g, kSwTeamA);
        } else {
            MoveSwissRowDown();
        }
        CheckSwissWinsDrawsAfterMove();
    });
}

void frmSwissTeams::MoveSwissRowDown() {
    Grid& g = *fgSwissTeams;
    if (g.row() == g.rows() - 1) {
        // A new row is added only below a filled one, so pressing Down repeatedly does not pile up
        // blank rows.
        if (!IsSwissRowEmpty(g, g.row())) {
            AddGridRow(g, kSwStatus);
        }
    } else {
        MoveGridRowDown(g);
    }
}

void frmSwissTeams::CheckSwissWinsDrawsAfterMove() {
    Grid& g = *fgSwissTeams;
    // Landing on a blank row is taken as the end of entry, so the results appear on screen before
    // the save works them out again.
    if (IsSwissRowEmpty(g, g.row()) && IsSwissMatchChanged(g)) {
        SetSwissWinsDraws(g, m_ctx.total);
    }
}
