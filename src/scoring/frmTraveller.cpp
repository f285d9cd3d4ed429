/*
 * Runs the entry window in which a board's results are typed into a grid, checked, scored and
 * written to the database. A key or click reaches BeginTravellerCellEdit, which opens the cell
 * editor; Enter or an arrow in the editor goes through editorKey, which makes the grid commit, and
 * commitCell passes the text on and has the board rescored. Between one cell and the next the
 * members carry a value to offer again, a refused text to correct and the row as it was before an
 * offer. showBoard replaces the grid without saving, so a caller that leaves a board must first
 * get true from SaveTraveller.
 */
#include "scoring/frmTraveller.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerMovementCheck.h"
#include "scoring/TravellerSave.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
const QColor kBackColour(219, 255, 219);
const QColor kHeadingColour(191, 255, 255);
// Both texts are shown in the sort box and also written to the event as its Sorted_by value.
// Rewording one would stop events already stored from matching it.
const QString kByPairText = QStringLiteral("N/S Pair No");
const QString kByRoundText = QStringLiteral("Round");

// The hook may be unset; the panel then counts as closed.
bool controlPanelOpen()
{
    const auto& open = GetEventHooks().isControlPanelOpen;
    return open && open();
}

bool isScoreColumn(int col) { return col == kTrNSScore || col == kTrEWScore; }

QString description() { return GetEventValue(gCurrentEventKey, QStringLiteral("Description")); }
}  // namespace

// The order matters. The sort key must be set before showBoard loads with it, and
// InitTravellerForm must set the spinner's range before a board is shown. bFormReady goes up last,
// so sortChosen ignores anything the sort box signals during set-up.
frmTraveller::frmTraveller(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmTraveller"));
    buildControls();
    dbMoveDef = IsMovementDefined(gCurrentEventKey);
    // Without a movement there are no rounds to sort by, so the key is fixed to the N/S pair and
    // sortChosen refuses any other choice.
    strSortKey = dbMoveDef ? GetTravellerSortKey(gCurrentEventKey) : QStringLiteral("Pair_NS");
    dbExit = false;
    bPairsEvent = IsPairsEvent(gCurrentEventKey);
    entry.eventKey = gCurrentEventKey;
    if (controlPanelOpen()) {
        // One tick a second makes 300 five minutes. The countdown starts only if the control panel
        // is open when the window is made.
        iIdleSeconds = 300;
        timWirelessMonitor.start();
    }
    InitTravellerForm();
    resize(kWorkFormSize);
    showBoard(1);
    bFormReady = true;
    armEditor();
}

// The editor and the grid outlive this destructor body, since child widgets are deleted later by
// the base class. Filter, connections and hooks are taken off here so that nothing they do while
// being destroyed calls back into a form whose members are gone.
frmTraveller::~frmTraveller()
{
    fgTraveller->editor()->removeEventFilter(this);
    fgTraveller->editor()->disconnect(this);
    DetachGridFromWindow(*fgTraveller, this);
}

void frmTraveller::buildControls()
{
    SetFormBackColour(this, kBackColour);

    auto* menuBar = new QMenuBar(this);
    QMenu* mnuPreferences = menuBar->addMenu(QStringLiteral("&Preferences"));
    mnuPreferences->setObjectName(QStringLiteral("mnuPreferences"));
    mnuShowContract = mnuPreferences->addAction(QStringLiteral("&Show Contract"));
    mnuShowContract->setObjectName(QStringLiteral("mnuShowContract"));
    mnuShowContract->setCheckable(true);
    mnuShowContract->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(mnuShowContract, &QAction::triggered, this, [this] { ToggleShowContract(); });

    fgTraveller = new Grid(this);
    fgTraveller->setObjectName(QStringLiteral("fgTraveller"));
    QFont editorFont = fgTraveller->editor()->font();
    editorFont.setBold(true);
    editorFont.setPointSize(9);
    fgTraveller->editor()->setFont(editorFont);
    fgTraveller->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(kHeadingColour.name()));

    udTraveller = new QSpinBox(this);
    udTraveller->setObjectName(QStringLiteral("udTraveller"));
    udTraveller->setToolTip(QStringLiteral("Also use PageUp and PageDown keys"));
    // Without this, typing 12 would signal 1 and then 12, and each signal saves the current board
    // and loads another.
    udTraveller->setKeyboardTracking(false);
    lblBoard = new QLabel(QStringLiteral("Board"), this);
    lblBoardNo = new QLabel(this);
    lblBoardNo->setObjectName(QStringLiteral("lblBoardNo"));
    lblBoardNo->setFrameShape(QFrame::Box);
    lblBoardNo->setAlignment(Qt::AlignCenter);
    QFont bold = lblBoardNo->font();
    bold.setBold(true);
    lblBoardNo->setFont(bold);
    // Room for three digits, so that the controls do not shift between boards 9, 10 and 100.
    lblBoardNo->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("888")) + 12);
    lblSortedBy = new QLabel(QStringLiteral("Sorted by"), this);
    cboSortedBy = new QComboBox(this);
    cboSortedBy->setObjectName(QStringLiteral("cboSortedBy"));
    chkOmitLastZero = new QCheckBox(QStringLiteral("Omit Last Zero"), this);
    chkOmitLastZero->setObjectName(QStringLiteral("chkOmitLastZero"));
    chkOmitLastZero->setToolTip(QStringLiteral("Check if you want to enter scores without trailing zeroes"));
    lblVul = new QLabel(QStringLiteral("Vulnerability"), this);
    lblVulnerability = new QLabel(this);
    lblVulnerability->setObjectName(QStringLiteral("lblVulnerability"));
    lblVulnerability->setToolTip(QStringLiteral("Shows the vulnerability for this board"));
    lblVulnerability->setFont(bold);
    // As wide as the widest vulnerability, so that the controls beside it keep their place.
    int widest = 0;
    for (const char* text : {"None", "NS", "EW", "All", "Both"}) {
        widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(QLatin1String(text)));
    }
    lblVulnerability->setFixedWidth(widest + 8);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Save and exit"));
    picHelp = new QToolButton(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setText(QStringLiteral("?"));
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* options = new QHBoxLayout;
    options->addWidget(lblVul);
    options->addWidget(lblVulnerability);
    options->addSpacing(16);
    options->addWidget(lblSortedBy);
    options->addWidget(cboSortedBy);
    options->addSpacing(16);
    options->addWidget(chkOmitLastZero);
    options->addStretch(1);
    options->addWidget(picHelp);
    options->addSpacing(8);
    options->addWidget(lblBoard);
    options->addWidget(lblBoardNo);
    options->addWidget(udTraveller);
    options->addSpacing(8);
    options->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(fgTraveller, 1);
    layout->addLayout(options);

    timWirelessMonitor.setInterval(1000);
    connect(&timWirelessMonitor, &QTimer::timeout, this, [this] { idleTick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { ExitForm(); });
    connect(picHelp, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(cboSortedBy, &QComboBox::currentIndexChanged, this, [this] { sortChosen(); });
    connect(chkOmitLastZero, &QCheckBox::toggled, this, [this] { omitLastZeroClicked(); });
    connect(udTraveller, &QSpinBox::valueChanged, this, [this](int v) { spinnerMoved(v); });

    // A key hook that returns true has used the key up; false leaves it to the grid or the editor.
    fgTraveller->setGridKeyHook([this](QKeyEvent* e) { return gridKey(e); });
    fgTraveller->setEditorKeyHook([this](QKeyEvent* e) { return editorKey(e); });
    fgTraveller->setClickHook([this] { gridClick(); });
    // The text is passed by reference: commitCell replaces it with what the cell is to show.
    fgTraveller->setCommitHook([this](int row, int col, QString& text) { commitCell(row, col, text); });
    fgTraveller->editor()->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so placing an offer in the
    // editor leaves it an offer, while the first character typed over it makes it the scorer's own
    // text.
    connect(fgTraveller->editor(), &QLineEdit::textEdited, this, [this] { m_offerOpen = false; });
}

void frmTraveller::InitTravellerForm()
{
    setWindowTitle(GetEventTitle(QStringLiteral("Travellers")));
    chkOmitLastZero->setChecked(GetOmitLastZero(gCurrentEventKey) != 0);
    entry.omitLastZero = chkOmitLastZero->isChecked();
    {
        const QSignalBlocker blocker(cboSortedBy);
        cboSortedBy->clear();
        cboSortedBy->addItems({kByPairText, kByRoundText});
        dstrSortedBy = GetEventValue(gCurrentEventKey, QStringLiteral("Sorted_by"));
        // Any stored value other than "Round", an empty one included, selects the pair order.
        cboSortedBy->setCurrentIndex(dstrSortedBy == kByRoundText ? 1 : 0);
    }
    {
        const QSignalBlocker blocker(udTraveller);
        udTraveller->setMinimum(1);
        // An event without boards still gets the range 1 to 1, so the spinner never has a maximum
        // below its minimum.
        udTraveller->setMaximum(std::max(1, GetNoOfBoards(gCurrentEventKey, 0)));
        udTraveller->setValue(1);
    }
    mnuShowContract->setChecked(IsShowContract(gCurrentEventKey));
    tables = BuildAttainableScores();
    // entry keeps a pointer to this form's own tables, so it must not be used after the form is
    // gone.
    entry.tables = &tables;
}

// Whatever is in the grid is overwritten without a question. The repeat values are cleared as
// well, so that a score from one board is never offered on the next.
void frmTraveller::showBoard(int boardNo)
{
    const QString vulnerability =
        LoadTravellerGrid(*fgTraveller, gCurrentEventKey, boardNo, strSortKey,
                          mnuShowContract->isChecked());
    lblVulnerability->setText(vulnerability);
    lblBoardNo->setText(QString::number(boardNo));
    setSpinner(boardNo);
    entry.dataChangedWritten = false;
    entry.preRepeatValue.clear();
    dstrRepeatValue.clear();
}

void frmTraveller::armEditor()
{
    // What the grid's next focus does: open the editor on the current cell.
    fgTraveller->setFocus();
    fgTraveller->reopenEditorLater();
}

// Moves the spinner without setting off spinnerMoved. The label takes its number from the grid and
// not from value, so while a step is under way it still names the board really on screen.
void frmTraveller::setSpinner(int value)
{
    const QSignalBlocker blocker(udTraveller);
    udTraveller->setValue(value);
    lblBoardNo->setText(QString::number(TravellerBoardShown(*fgTraveller)));
}

// True means the board may be left, either because it was written or because nothing had changed.
// The checks run before the test for changes, so an unchanged board that fails them is refused
// too.
bool frmTraveller::SaveTraveller(int boardNo, bool pairs)
{
    // Text still in the open editor belongs to the board and must be in the grid before the checks
    // read it.
    fgTraveller->commitEditor();
    if (!IsTravelValid(*fgTraveller, gCurrentEventKey, pairs) ||
        !AreTravellerLinesInMovement(*fgTraveller, gCurrentEventKey)) {
        return false;
    }
    if (!IsTravellerChanged(*fgTraveller)) {
        return true;
    }
    // Scored before writing, so that the grid handed to the database holds results worked out from
    // its final lines.
    ScoreTravellerGrid(*fgTraveller, gCurrentEventKey);
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" Board ") + QString::number(boardNo) +
                 QStringLiteral(" updated, Event Name= ") + description());
    }
    QString failure;
    if (!WriteTravellerBoard(*fgTraveller, gCurrentEventKey, &failure)) {
        // Nothing of the board was written; it stays on screen as typed.
        ReportError(QStringLiteral("SaveTraveller - board ") + QString::number(boardNo) +
                        QStringLiteral(" was not saved"),
                    AppError{failure, 0});
        return false;
    }
    return true;
}

bool frmTraveller::GetNext(int boardNo)
{
    // The board to save is the one the grid holds; by now the spinner may already stand at the new
    // number.
    const int shown = TravellerBoardShown(*fgTraveller);
    if (!SaveTraveller(shown, bPairsEvent)) {
        // The step did not happen, so the spinner goes back to the board still on screen.
        setSpinner(shown);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showBoard(boardNo);
    QApplication::restoreOverrideCursor();
    armEditor();
    return true;
}

// Pair numbers are compared as text, exactly as the grid shows them. If no line has both, the
// board is still shown and the current row is left alone.
void frmTraveller::ShowLine(int boardNo, int pairNS, int pairEW) {
    if (!GetNext(boardNo)) {
        return;
    }
    for (int row = fgTraveller->fixedRows(); row < fgTraveller->rows(); ++row) {
        if (fgTraveller->textMatrix(row, kTrNS) == QString::number(pairNS) &&
            fgTraveller->textMatrix(row, kTrEW) == QString::number(pairEW)) {
            fgTraveller->setRow(row);
            return;
        }
    }
}

// processEvents can deliver another spinner step before this one is done. m_stepping makes that
// inner call return at once, and GetNext then sets the spinner to the board it ends on, so the
// extra step leaves no trace.
void frmTraveller::spinnerMoved(int value)
{
    iIdleSeconds = 300;
    if (m_stepping) {
        return;
    }
    m_stepping = true;
    QCoreApplication::processEvents();
    GetNext(value);
    m_stepping = false;
}

void frmTraveller::NextTravellerBoard()
{
    const int shown = TravellerBoardShown(*fgTraveller);
    // Wraps round: with boards 1 to 24, the step after 24 shows 1, and PreviousTravellerBoard goes
    // from 1 to 24.
    const int next = shown >= udTraveller->maximum() ? udTraveller->minimum() : shown + 1;
    setSpinner(next);
    // setSpinner blocks the spinner's signal, so the move is made by this call, and made once.
    spinnerMoved(next);
}

void frmTraveller::PreviousTravellerBoard()
{
    const int shown = TravellerBoardShown(*fgTraveller);
    const int previous = shown <= udTraveller->minimum() ? udTraveller->maximum() : shown - 1;
    setSpinner(previous);
    spinnerMoved(previous);
}

void frmTraveller::sortChosen()
{
    if (!bFormReady) {
        return;
    }
    if (!dbMoveDef) {
        const QSignalBlocker blocker(cboSortedBy);
        // With no movement the box returns to its first entry, the pair order, and nothing is
        // stored.
        cboSortedBy->setCurrentIndex(0);
        return;
    }
    const QString chosen = cboSortedBy->currentText();
    if (chosen == dstrSortedBy) {
        return;
    }
    // The board is shown again from the database: what was typed on it is saved first.
    const int shown = TravellerBoardShown(*fgTraveller);
    if (!SaveTraveller(shown, bPairsEvent)) {
        const QSignalBlocker blocker(cboSortedBy);
        cboSortedBy->setCurrentIndex(dstrSortedBy == kByRoundText ? 1 : 0);
        return;
    }
    // Stored only after the save succeeded, so a refused board leaves the old order in force. It
    // must come before GetTravellerSortKey, which is given the event and not the text chosen.
    UpdateEvent({{QStringLiteral("Sorted_by"), chosen}}, gCurrentEventKey);
    dstrSortedBy = chosen;
    strSortKey = GetTravellerSortKey(gCurrentEventKey);
    showBoard(shown);
    armEditor();
}

void frmTraveller::omitLastZeroClicked()
{
    entry.omitLastZero = chkOmitLastZero->isChecked();
    UpdateEvent({{QStringLiteral("Omit_last_zero"), entry.omitLastZero ? 1 : 0}}, gCurrentEventKey);
}

void frmTraveller::ToggleShowContract()
{
    // The new state is the opposite of the stored one, not the menu's tick: Qt has already flipped
    // that tick when the command comes from the menu, but not when this method is called directly.
    // setChecked then brings the two into line.
    const bool show = !IsShowContract(gCurrentEventKey);
    UpdateEvent({{QStringLiteral("Show_contract"), show ? 1 : 0}}, gCurrentEventKey);
    mnuShowContract->setChecked(show);
    if (parentForm()) {
        if (auto* checkScores = parentForm()->findChild<QWidget*>(QStringLiteral("cmdCheckScores"))) {
            checkScores->setVisible(show);
        }
    }
    // The open text goes into its cell before the columns are laid out anew. An offer nobody
    // accepted is dropped by this commit.
    fgTraveller->commitEditor();
    FormatTravellerGrid(*fgTraveller, show,
                        GetEventValue(gCurrentEventKey, QStringLiteral("Scoring")).toInt());
    entry.preRepeatValue.clear();
}

// dbExit tells closeEvent that the saving and the bridgePadsOn call are done here, so that close()
// does not repeat them. A refused save resets it, and a later close by the window frame then saves
// as usual.
void frmTraveller::ExitForm()
{
    dbExit = true;
    const int shown = TravellerBoardShown(*fgTraveller);
    if (!SaveTraveller(shown, bPairsEvent)) {
        setSpinner(shown);
        dbExit = false;
        return;
    }
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" Wireless result retrieval resumed - cmdExit_click, Event Name=") +
                 description() + QStringLiteral(", Board_no=") + QString::number(shown));
    }
    WriteLog(QStringLiteral(" Traveller - cmdExit_click, Event Name=") + description() +
             QStringLiteral(", Board_no=") + QString::number(shown));
    timWirelessMonitor.stop();
    if (const auto& on = GetScoreEntryHooks().bridgePadsOn) {
        on(gCurrentEventKey);
    }
    close();
}

// Closing by the window frame must save as Exit does. When the save is refused the event is
// ignored, which keeps the window open with the board on screen.
void frmTraveller::closeEvent(QCloseEvent* event)
{
    if (!dbExit) {
        const int shown = TravellerBoardShown(*fgTraveller);
        if (!SaveTraveller(shown, bPairsEvent)) {
            setSpinner(shown);
            event->ignore();
            return;
        }
        if (const auto& on = GetScoreEntryHooks().bridgePadsOn) {
            on(gCurrentEventKey);
        }
    }
    timWirelessMonitor.stop();
    WorkForm::closeEvent(event);
}

void frmTraveller::idleTick()
{
    // Counting from 300, the first 299 ticks return here and the 300th leaves the window through
    // the normal exit. Grid keys, grid clicks, spinner moves and cells committed with Enter or an
    // arrow set the count back to 300.
    if (--iIdleSeconds > 0) {
        return;
    }
    timWirelessMonitor.stop();
    WriteLog(QStringLiteral(" Wireless monitor timer expired, user timed out"));
    ExitForm();
}

// --- the grid and its editor

void frmTraveller::gridClick()
{
    iIdleSeconds = 300;
    bool wholeColumn = false;
    if (CheckGridSelection(*fgTraveller, kTrNS, kTrEWFine, wholeColumn)) {
        // Space has no branch of its own in BeginTravellerCellEdit, so it simply opens the cell.
        BeginTravellerCellEdit(Qt::Key_Space);
    }
}

// Handles the page and Delete keys itself; any other key opens the editor with one of three
// things: a refused text to correct, an offer repeated from the last entry, or the cell's own
// text.
void frmTraveller::BeginTravellerCellEdit(int key)
{
    Grid& g = *fgTraveller;
    // PageUp goes to the next higher board and PageDown to the one before; editorKey does the same
    // while the editor is open.
    if (key == Qt::Key_PageUp) {
        NextTravellerBoard();
        return;
    }
    if (key == Qt::Key_PageDown) {
        PreviousTravellerBoard();
        return;
    }
    const int row = g.row();
    const int col = g.col();
    if (key == Qt::Key_Delete) {
        // Rows are deleted only when the selection spans more than one column. Delete on a single
        // cell removes nothing.
        if (g.colSel() != col) {
            DeleteTravellerRows(g, gCurrentEventKey, row, g.rowSel());
        }
        g.setRow(g.row());
        g.setFocus();
        return;
    }
    // The repeat value is taken and cleared together, so it serves one opening at most. If this
    // cell cannot use it, it is not kept for a later one.
    const QString repeat = dstrRepeatValue;
    dstrRepeatValue.clear();
    m_offerOpen = false;
    // The refusal is used up in the same way, even when the cursor now stands on another cell. A
    // null text marks that nothing was refused.
    const Refused refused = std::exchange(m_refused, Refused{});
    if (!refused.text.isNull() && refused.row == row && refused.col == col) {
        // Still the scorer's text, to be committed again as typed; selected, so that the
        // correction typed over it replaces it rather than joining it.
        g.openEditor(refused.text, true);
        g.editor()->selectAll();
        return;
    }
    const bool scoresBlank = g.textMatrix(row, kTrNSScore).trimmed().isEmpty() &&
                             g.textMatrix(row, kTrEWScore).trimmed().isEmpty();
    // An offer needs a value to repeat, a row that already has something in it and both score
    // cells blank, so a score already entered is never covered by a guess.
    const bool offer = !repeat.isEmpty() && !IsTravellerRowEmpty(g, row) && scoresBlank;
    const QString text = g.textMatrix(row, col);
    if (isScoreColumn(col) && offer) {
        // openWithOffer must come before the copy: it records the row as it stands, and a record
        // taken afterwards would hold the copied contract and could not undo it.
        openWithOffer(row, repeat);
        CopyContractFromRowAbove(g, row);
    } else if (col >= kTrContract && col <= kTrLead && offer && !IsContractRowComplete(g, row)) {
        openWithOffer(row, repeat);
        CopyContractFromRowAbove(g, row);
        // A repeated contract brings the scores of the row above with it. For row 1 that would be
        // row 0, so nothing is copied there.
        if (row > 1) {
            g.setTextMatrix(row, kTrNSScore, g.textMatrix(row - 1, kTrNSScore));
            g.setTextMatrix(row, kTrEWScore, g.textMatrix(row - 1, kTrEWScore));
        }
    } else {
        g.openEditor(text, false);
        if (isScoreColumn(col) && entry.omitLastZero && !text.isEmpty() &&
            text != QLatin1String("passed")) {
            // With the last zero omitted, 420 is kept as 42, which is how the scorer would type it
            // again. A percentage has no zero to leave out and is kept whole.
            entry.preRepeatValue = IsPercentText(text) ? text : text.left(text.size() - 1);
        }
    }
    g.editor()->selectAll();
}

void frmTraveller::openWithOffer(int row, const QString& offer)
{
    Grid& g = *fgTraveller;
    m_offerRowBefore.clear();
    for (int c = kTrContract; c <= kTrEWScore; ++c) {
        m_offerRowBefore << g.textMatrix(row, c);
    }
    m_offerRow = row;
    g.openEditor(offer, true);
    m_offerOpen = true;
}

// Puts back the cells from the contract to the E/W score. The row is the one remembered by
// openWithOffer, because the current row may have moved on by the time the offer is dropped.
void frmTraveller::dropOffer()
{
    m_offerOpen = false;
    for (int c = kTrContract; c <= kTrEWScore; ++c) {
        fgTraveller->setTextMatrix(m_offerRow, c, m_offerRowBefore.value(c - kTrContract));
    }
}

bool frmTraveller::gridKey(QKeyEvent* event)
{
    iIdleSeconds = 300;
    const int key = event->key();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BeginTravellerCellEdit(key);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The editor is closed after a question or Ctrl+C; the scorer's arrow still moves, as
        // it does from the open editor, so that what is typed next lands where it was meant.
        moveByArrow(key);
        fgTraveller->reopenEditorLater();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // A character above the space starts a new entry, so any pending offer or refused text is
    // forgotten. Keys with no text, or with a control character, are swallowed by the return
    // below.
    if (!text.isEmpty() && text.at(0) > QLatin1Char(' ')) {
        dstrRepeatValue.clear();
        m_offerOpen = false;
        m_refused = Refused{};
        return false;  // the grid opens the editor holding the character
    }
    return true;
}

// Enter and the four arrows commit the cell and move on, so Left and Right do not move the cursor
// inside the text. Keys other than these and the page keys return false and are left to the
// editor.
bool frmTraveller::editorKey(QKeyEvent* event)
{
    Grid& g = *fgTraveller;
    const int key = event->key();
    if (key == Qt::Key_PageUp) {
        NextTravellerBoard();
        return true;
    }
    if (key == Qt::Key_PageDown) {
        PreviousTravellerBoard();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Down && key != Qt::Key_Up && key != Qt::Key_Left &&
        key != Qt::Key_Right) {
        return false;
    }
    const int col = g.col();
    // A starting value, in case the grid finds nothing to commit; when commitCell does run, it
    // puts its own result here.
    m_committedText = g.editor()->text().trimmed().toUpper();
    m_outcome = EntryOutcome::Stored;
    // Raised before the focus moves, so that a commit set off by either of the next two calls
    // counts as accepted by the scorer and does not drop the offer.
    m_accepting = true;
    g.setFocus();
    g.commitEditor();
    m_accepting = false;
    QCoreApplication::processEvents();
    iIdleSeconds = 300;
    if (m_outcome == EntryOutcome::Doubtful || !m_refused.text.isNull()) {
        // The scorer is to look at the cell again: the cursor stays and nothing is offered.
        g.reopenEditorLater();
        return true;
    }
    if (enter) {
        const QString text = m_committedText;
        if (isScoreColumn(col)) {
            if (text == QLatin1String("PASSED")) {
                dstrRepeatValue = QStringLiteral("0");
            } else if (text != QLatin1String("0") && entry.omitLastZero) {
                // The committed text already has its zero back. Offering 420 would gain another
                // zero on the next commit, so the short form is offered.
                dstrRepeatValue = text.isEmpty() ? QString() : entry.preRepeatValue;
            } else {
                dstrRepeatValue = text;
            }
            if (!scoreAttainable(g.row())) {
                dstrRepeatValue.clear();  // kept by the scorer, but no other table can have it
            }
        } else if (col >= kTrContract && col <= kTrLead) {
            // In the contract columns the text itself is offered to the row below, with no check
            // on the score.
            dstrRepeatValue = text;
        }
        moveCellDown();
    } else {
        moveByArrow(key);
    }
    g.reopenEditorLater();
    return true;
}

// The default branch is Right, so callers must pass arrow keys only. Up goes straight to the grid
// helper and, unlike the other three, does not rescore at an empty row.
void frmTraveller::moveByArrow(int key) {
    switch (key) {
        case Qt::Key_Down:
            moveCellDown();
            break;
        case Qt::Key_Up:
            MoveGridRowUp(*fgTraveller);
            break;
        case Qt::Key_Left:
            moveCellLeft();
            break;
        default:
            moveCellRight();
            break;
    }
}

// On entry text is what the editor held; on return it is what the cell holds, so a refused or
// altered entry is never written back raw.
void frmTraveller::commitCell(int row, int col, QString& text)
{
    Grid& g = *fgTraveller;
    // The exchange lowers the flag whichever way the test goes, so an offer is settled once,
    // either accepted or dropped.
    if (std::exchange(m_offerOpen, false) && !m_accepting) {
        // Only Enter or an arrow key in its cell accepts an offer; leaving the cell any other
        // way (another board, the window, a click elsewhere) is not the scorer's say.
        dropOffer();
        m_committedText.clear();
        text = g.textMatrix(row, col);
        return;
    }
    m_outcome = ProcessTrText(g, row, col, text, entry);
    if (m_outcome == EntryOutcome::Stored) {
        const QString working = text.trimmed().toUpper();
        QString plain = working;
        if (isScoreColumn(col) && NormaliseInteger(plain)) {
            // With the last zero omitted, 42 typed is remembered as 420; without the option it
            // stays 42.
            m_committedText = entry.omitLastZero ? plain + QLatin1Char('0') : plain;
        } else {
            m_committedText = working;
        }
    } else {
        m_committedText.clear();  // what was refused or doubted is never offered
        // Only a text the scorer tried to accept is kept for correction. One refused while the
        // cell was being left some other way is not brought back.
        if (m_outcome == EntryOutcome::Refused && m_accepting) {
            m_refused = Refused{row, col, text};
        }
    }
    text = g.textMatrix(row, col);
    // The board's match points follow every committed change at once.
    if (IsTravellerChanged(g)) {
        ScoreTravellerGrid(g, gCurrentEventKey);
    }
}

bool frmTraveller::eventFilter(QObject* watched, QEvent* event)
{
    // The open editor would take Ctrl+C as Copy: Show Contract wins.
    if (watched == fgTraveller->editor() && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == mnuShowContract->shortcut()) {
            // Ignoring the override and returning true keeps the editor from claiming the key, so
            // Qt goes on to treat it as the menu's shortcut.
            event->ignore();
            return true;
        }
    }
    return WorkForm::eventFilter(watched, event);
}

// The first positive whole number decides, N/S before E/W, and is looked up for that side on the
// board shown. A row with none, such as a passed board or one scored in percentages, counts as
// attainable.
bool frmTraveller::scoreAttainable(int row) const
{
    for (const int c : {kTrNSScore, kTrEWScore}) {
        const auto score = ToInteger16(fgTraveller->textMatrix(row, c).trimmed());
        if (score && *score > 0) {
            return IsScoreAttainable(tables, TravellerBoardShown(*fgTraveller),
                                     c == kTrNSScore ? QStringLiteral("N/S") : QStringLiteral("E/W"),
                                     *score);
        }
    }
    return true;
}

void frmTraveller::moveCellDown()
{
    Grid& g = *fgTraveller;
    if (g.row() == g.rows() - 1) {
        // A new line is added only below one that has something in it, so pressing Down repeatedly
        // on the last row does not pile up blank lines. The added line starts with no stored key.
        if (!IsTravellerRowEmpty(g, g.row())) {
            AddGridRow(g, kTrStatus);
            SetRowStoredKey(g, g.row(), std::nullopt);
        }
    } else {
        MoveGridRowDown(g);
    }
    rescoreAtEmptyRow();
}

void frmTraveller::moveCellRight()
{
    MoveGridColumnRight(*fgTraveller, kTrEWFine);
    rescoreAtEmptyRow();
}

void frmTraveller::moveCellLeft()
{
    MoveGridColumnLeft(*fgTraveller, 0);
    rescoreAtEmptyRow();
}

// Landing on an empty row is taken as the end of a line. With no change on the board there is
// nothing to work out again.
void frmTraveller::rescoreAtEmptyRow()
{
    if (IsTravellerRowEmpty(*fgTraveller, fgTraveller->row()) && IsTravellerChanged(*fgTraveller)) {
        ScoreTravellerGrid(*fgTraveller, gCurrentEventKey);
    }
}
