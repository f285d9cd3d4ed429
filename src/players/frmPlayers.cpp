// The window's handlers; the grid's layout, the typing rules and the saving live in their own
// files. The names list never takes the focus, so typing goes on in the cell while it shows.
#include "players/frmPlayers.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "platform/Grid.h"
#include "platform/Ui.h"
#include "players/PlayerEntry.h"
#include "players/PlayerGridFill.h"
#include "players/PlayerSave.h"
#include "players/PlayersHooks.h"
#include "players/frmNGSExempt.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTwipsPerInch = 1440;

QString eventName(qint64 eventKey) { return GetEventValue(eventKey, QStringLiteral("Description")); }

// An empty hook counts as a closed control panel, so the idle countdown is not started then.
bool controlPanelOpen()
{
    const auto& open = GetEventHooks().isControlPanelOpen;
    return open && open();
}

bool isMoveKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

// The controls must exist before formLoad, which fills the grid and the names list and sets the
// option buttons.
frmPlayers::frmPlayers(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmPlayers"));
    setWindowTitle(QStringLiteral("List of Pairs"));
    buildControls();
    formLoad();
}

// Qt deletes the child widgets after this class's members are gone. The grid's hooks and signals
// lead back into this window, so it is detached here, while those members still exist.
frmPlayers::~frmPlayers() { DetachGridFromWindow(*fgPlayers, this); }

void frmPlayers::buildControls()
{
    fgPlayers = new Grid(this);
    fgPlayers->setObjectName(QStringLiteral("fgPlayers"));
    fgPlayers->installEventFilter(this);
    fgPlayers->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(191,255,255); "
                                            "border: 1px solid gray; padding: 2px; }"));

    lstNames = new QTreeWidget(this);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    lstNames->setColumnCount(3);
    lstNames->setHeaderHidden(true);
    lstNames->setRootIsDecorated(false);
    lstNames->setUniformRowHeights(true);
    lstNames->setFocusPolicy(Qt::NoFocus);
    lstNames->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is made wide enough for its names instead (ShowNamesList): a scroll bar across a
    // five-line list would hide a line and still need the mouse.
    lstNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstNames->setTextElideMode(Qt::ElideRight);
    lstNames->hide();

    fraPlayers = new QGroupBox(QStringLiteral("Enter Player by:"), this);
    fraPlayers->setObjectName(QStringLiteral("fraPlayers"));
    optNick = new QRadioButton(QStringLiteral("Nickname"), fraPlayers);
    optNick->setObjectName(QStringLiteral("optNick"));
    optSur = new QRadioButton(QStringLiteral("Surname"), fraPlayers);
    optSur->setObjectName(QStringLiteral("optSur"));
    auto* options = new QVBoxLayout(fraPlayers);
    options->addWidget(optNick);
    options->addWidget(optSur);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdExit = button("cmdExit", QStringLiteral("Exit"));
    cmdAddName = button("cmdAddName", QStringLiteral("Add Name"));
    cmdAddName->setStyleSheet(QStringLiteral("background-color: rgb(255,0,0); color: white;"));
    cmdAddName->hide();
    cmdNGSExempt = button("cmdNGSExempt", QStringLiteral("NGS Omit"));
    cmdAddMpt = button("cmdAddMpt", QStringLiteral("Add Master Points"));
    cmdAddMpt->hide();
    picHelp = button("picHelp", QStringLiteral("Help"));
    lblInstr = new QLabel(QStringLiteral("Enter names in ranking sequence, one score per pair/team"), this);
    lblInstr->setObjectName(QStringLiteral("lblInstr"));
    lblInstr->setWordWrap(true);
    lblInstr->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    lblInstr->hide();
    // A warning, not a refusal: a visitor may be scored as typed, but the national result file
    // needs every player in the register.
    lblNotInRegister = new QLabel(this);
    lblNotInRegister->setObjectName(QStringLiteral("lblNotInRegister"));
    lblNotInRegister->setWordWrap(true);
    lblNotInRegister->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    lblNotInRegister->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(lblInstr);
    side->addWidget(cmdAddMpt);
    side->addStretch(1);
    side->addWidget(fraPlayers);
    side->addWidget(picHelp);
    side->addWidget(cmdNGSExempt);
    side->addWidget(cmdAddName);
    side->addWidget(cmdExit);
    auto* gridAndWarning = new QVBoxLayout;
    gridAndWarning->addWidget(fgPlayers, 1);
    gridAndWarning->addWidget(lblNotInRegister);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(gridAndWarning, 1);
    layout->addLayout(side);

    // One tick a second, so idleCountDown is a number of seconds.
    timWirelessMonitor.setInterval(1000);
    connect(&timWirelessMonitor, &QTimer::timeout, this, &frmPlayers::monitorTick);
    // Keys arrive by two routes: gridKey decides whether to open an editor, and editorKey handles
    // the keys pressed inside one. A commit passes through commitCell, which may change the text
    // before it is kept.
    fgPlayers->setClickHook([this] { gridClick(); });
    fgPlayers->setGridKeyHook([this](QKeyEvent* e) { return gridKey(e); });
    fgPlayers->setEditorKeyHook([this](QKeyEvent* e) { return editorKey(e); });
    fgPlayers->setCommitHook([this](int row, int col, QString& text) { commitCell(row, col, text); });
    connect(fgPlayers, &Grid::cellEdited, this, &frmPlayers::cellEdited);
    connect(fgPlayers, &Grid::editorTextEdited, this, [this] { editorChanged(); });
    // The Add Name button offers the text of the cell being typed in, so a move to another cell
    // withdraws the offer.
    connect(fgPlayers, &QTableWidget::currentCellChanged, this, [this] {
        resetIdle();
        cmdAddName->hide();
    });
    connect(fgPlayers->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { resetIdle(); });
    connect(optNick, &QRadioButton::clicked, this, [this] { optionClicked(true); });
    connect(optSur, &QRadioButton::clicked, this, [this] { optionClicked(false); });
    connect(cmdExit, &QPushButton::clicked, this, &frmPlayers::cmdExitClick);
    connect(cmdAddName, &QPushButton::clicked, this, &frmPlayers::cmdAddNameClick);
    connect(cmdNGSExempt, &QPushButton::clicked, this, &frmPlayers::cmdNGSExemptClick);
    connect(cmdAddMpt, &QPushButton::clicked, this, &frmPlayers::cmdAddMptClick);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

void frmPlayers::formLoad()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowGreen);
    setPalette(palette);
    setAutoFillBackground(true);

    // The context is read first because nearly all that follows depends on it: which buttons show,
    // which grid is loaded and which columns can be edited.
    m_ctx = ReadPlayersContext(gCurrentEventKey, gCurrentSectionKey);
    cmdNGSExempt->setVisible(GetClubUnion(gCurrentClubKey) == QLatin1String("EBU") &&
                             HasClubUnionId(gCurrentClubKey) && !m_ctx.resultsOnly);
    lblInstr->setVisible(m_ctx.resultsOnly);
    cmdAddMpt->setVisible(m_ctx.resultsOnly);
    cmdAddMpt->setEnabled(bool(GetPlayersHooks().addMasterPoints));
    cmdAddName->setEnabled(bool(GetPlayersHooks().addName));
    cmdExit->setToolTip(QStringLiteral("Save and exit"));
    resize(kWorkFormSize);

    // setChecked sends no clicked signal, so the list has to be loaded explicitly here. The other
    // branch goes through optionClicked, which loads the list too but also stores 0 in Nick_sur.
    if (GetClubValue(gCurrentClubKey, QStringLiteral("Nick_sur")).toInt() == 1) {
        optNick->setChecked(true);
        LoadNamesList();
    } else {
        optSur->setChecked(true);
        optionClicked(false);
    }

    // The returned value is kept because eventFilter needs it to share out the name columns again
    // after each resize.
    diVarWidth = InitPlayers(*fgPlayers, m_ctx, gridTwips());
    bool exempt = false;
    // Everything except a teams event with a key above 0 takes the pairs branch, a window without
    // an event included.
    if (m_ctx.eventKey > 0 && !m_ctx.pairs) {
        setWindowTitle(GetEventTitle(QStringLiteral("Teams")));
        exempt = LoadTeamGrid(*fgPlayers, m_ctx);
    } else {
        setWindowTitle(GetEventTitle(QStringLiteral("Players")));
        // Set before LoadPairGrid and kept afterwards: it helps to choose the first editable
        // column, limits the move to the left in editorKey and is handed to SavePairs.
        dbMoveDef = m_ctx.multiSection() ||
                    !LoadEventPlayers(m_ctx.eventKey, 0, m_ctx.winners).empty();
        exempt = LoadPairGrid(*fgPlayers, m_ctx);
    }
    setExemptColour(exempt);
    showNamesNotInRegister();
    fgPlayers->setReadOnly(m_ctx.multiSection());
    fgPlayers->setEditableColumns(FirstEditColumn(m_ctx, dbMoveDef), GetEditColumnLimit(m_ctx));

    // At one tick a second, 300 gives five minutes before monitorTick saves and closes the window
    // by the same path as the Exit button.
    if (controlPanelOpen()) {
        idleCountDown = 300;
        timWirelessMonitor.start();
    }
    // The first focus opens the editor on the entry cell, as a click would.
    QTimer::singleShot(0, this, [this] {
        fgPlayers->setFocus();
        gridClick();
    });
}

// Converts pixels to twips by the screen's resolution: 960 pixels at 96 dpi give 960 * 1440 / 96 =
// 14400. The max keeps a reported resolution of 0 from dividing by zero.
int frmPlayers::gridTwips() const
{
    return fgPlayers->width() * kTwipsPerInch / std::max(fgPlayers->logicalDpiX(), 1);
}

// The name columns share what the grid's width leaves, whenever the grid is resized.
bool frmPlayers::eventFilter(QObject* watched, QEvent* event)
{
    // A very narrow grid keeps its column widths. At 96 dpi a width of 93 pixels is 1395 twips and
    // changes nothing, while 94 pixels is 1410 and shares the columns out. The event is passed on
    // in either case.
    if (watched == fgPlayers && event->type() == QEvent::Resize && gridTwips() > 1400) {
        SetNameColumnWidths(*fgPlayers, gridTwips(), diVarWidth, 0.64);
    }
    return WorkForm::eventFilter(watched, event);
}

// --- the grid and its editor

void frmPlayers::gridClick()
{
    if (m_ctx.multiSection()) {
        return;
    }
    resetIdle();
    bool wholeColumn = false;
    if (CheckGridSelection(*fgPlayers, FirstEditColumn(m_ctx, dbMoveDef), GetEditColumnLimit(m_ctx),
                           wholeColumn) &&
        fgPlayers->textMatrix(fgPlayers->row(), PlayerCol::Status) != kRowLocked &&
        !IsColumnSkipped(*fgPlayers, fgPlayers->col())) {
        fgPlayers->openEditor(fgPlayers->textMatrix(fgPlayers->row(), fgPlayers->col()), false);
    }
}

bool frmPlayers::gridKey(QKeyEvent* event)
{
    if (m_ctx.multiSection()) {
        return false;  // the read-only grid only scrolls
    }
    resetIdle();
    const int key = event->key();
    // This test stands before the ones that open an editor, so no key can start typing in a locked
    // row.
    const bool locked = fgPlayers->textMatrix(fgPlayers->row(), PlayerCol::Status) == kRowLocked;
    if (locked) {
        // No editor on a placeholder row, but the arrows still move off it.
        switch (key) {
        case Qt::Key_Up: fgPlayers->moveUp(); break;
        case Qt::Key_Down: fgPlayers->moveDown(); break;
        case Qt::Key_Left: fgPlayers->moveLeft(); break;
        case Qt::Key_Right: fgPlayers->moveRight(); break;
        default: break;
        }
        return true;
    }
    // Delete can carry the control character 127 as its text. That is above a space, so without
    // this case the test further down would open an editor holding it.
    if (key == Qt::Key_Delete) {
        return true;
    }
    // The arrows do not move here: on an unlocked row they open the editor on the current cell,
    // and from then on editorKey does the moving.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || isMoveKey(key)) {
        if (!IsColumnSkipped(*fgPlayers, fgPlayers->col())) {
            fgPlayers->openEditor(fgPlayers->textMatrix(fgPlayers->row(), fgPlayers->col()), false);
        }
        return true;
    }
    const QString text = event->text();
    // Keys such as Tab (9) and Escape (27) may also have a text, but it lies below a space, so
    // they are not taken for typing. A printable character becomes the editor's starting text in
    // place of the cell's old one.
    if (!text.isEmpty() && text.at(0) > QLatin1Char(' ')) {
        fgPlayers->openEditor(text, true);
        return true;
    }
    return false;
}

void frmPlayers::commitEditor()
{
    fgPlayers->setFocus();
    fgPlayers->commitEditor();
}

void frmPlayers::reopenEditor() { fgPlayers->reopenEditorLater(); }

bool frmPlayers::editorKey(QKeyEvent* event)
{
    resetIdle();
    const int key = event->key();
    const bool listShown = namesListShown();
    const int row = fgPlayers->row();
    // While the list shows, Up and Down choose a name instead of leaving the cell. Enter is not
    // caught here, so it goes on to the switch and commits the highlighted name.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && listShown) {
        const int count = lstNames->topLevelItemCount();
        QTreeWidgetItem* current = lstNames->currentItem();
        int index = current && current->isSelected() ? lstNames->indexOfTopLevelItem(current) : -1;
        // With nothing selected the index is -1, so Down and Up both lead to 0. On the last of
        // five names Down gives min(5, 4) = 4 and stays there. An empty list gives -1 for Down and
        // 0 for Up, and the range test below refuses both.
        index = key == Qt::Key_Down ? std::min(index + 1, count - 1) : std::max(index - 1, 0);
        if (index >= 0 && index < count) {
            lstNames->setCurrentItem(lstNames->topLevelItem(index));
            // takeNameFromList accepts the current item only when it is also selected, so both
            // states are set.
            lstNames->topLevelItem(index)->setSelected(true);
        }
        return true;
    }
    // Each case commits before it moves, so that the typed text is settled while its own cell is
    // still the current one. The editor is then reopened on the cell reached.
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEditor();
        MoveToNextRow(*fgPlayers, m_ctx);
        break;
    case Qt::Key_Up:
        commitEditor();
        MoveToPreviousRow(*fgPlayers, m_ctx);
        break;
    case Qt::Key_Left:
        if (listShown && fgPlayers->col() == PlayerCol::Player) {
            SetFullNameCells(*fgPlayers, row, QString(), QString());
        }
        commitEditor();
        MoveToPreviousColumn(*fgPlayers, m_ctx, dbMoveDef);
        break;
    case Qt::Key_Right:
        if (listShown && fgPlayers->col() == PlayerCol::Player) {
            SetFullNameCells(*fgPlayers, row, QString(), QString());
        }
        commitEditor();
        // On the last editable column Right goes to the next row first, and the column step is
        // then taken from there.
        if (fgPlayers->col() == GetEditColumnLimit(m_ctx)) {
            MoveToNextRow(*fgPlayers, m_ctx);
        }
        MoveToNextColumn(*fgPlayers, GetEditColumnLimit(m_ctx));
        break;
    default:
        // Any other key goes back to the editor unhandled, so ordinary typing does not commit or
        // move anything.
        return false;
    }
    reopenEditor();
    return true;
}

// The list is shown before it is searched, because the search runs only when the list is visible.
// ShowNamesList does nothing outside the Player column, so typing a score or a number does not
// look up names.
void frmPlayers::editorChanged()
{
    resetIdle();
    ShowNamesList();
    if (namesListShown()) {
        SearchNamesList(fgPlayers->editor()->text());
    }
}

// The text is changed in place: a name chosen in the list may replace it, and a value that
// IsCellValueKept refuses is emptied. The list is hidden last because its being visible is what
// tells this method that a name was being typed. A Player cell opened and left without typing
// therefore keeps its text and its full name.
void frmPlayers::commitCell(int row, int col, QString& text)
{
    if (col == PlayerCol::Player) {
        if (namesListShown()) {
            takeNameFromList(row, text);
        }
    } else if (!IsCellValueKept(m_ctx, col, text)) {
        text.clear();
    }
    lstNames->hide();
}

// The event is flagged as changed at the edit itself, not at the save; the row is only marked, for
// SavePlayers to deal with later.
void frmPlayers::cellEdited(int row, int)
{
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, m_ctx.eventKey);
    MarkRowChanged(*fgPlayers, row);
    showNamesNotInRegister();
}

// Looks through the whole grid again each time, so the warning loses a name once it has been
// corrected and disappears when none is left.
void frmPlayers::showNamesNotInRegister() {
    const QStringList names = TypedNamesNotInRegister(*fgPlayers);
    lblNotInRegister->setVisible(!names.isEmpty());
    if (names.isEmpty()) {
        return;
    }
    lblNotInRegister->setText(
        QStringLiteral("Not in the names register: ") + names.join(QStringLiteral(", ")) +
        QStringLiteral(". They are kept as typed, but the national result file needs each one in "
                       "the register: choose the name from the list as you type, or press Add "
                       "Name."));
}

// --- the names list

void frmPlayers::LoadNamesList()
{
    // The tree items and m_lines are built in one loop and in the same order, so an index means
    // the same name in both. SearchNamesList depends on this: it searches m_lines and selects the
    // tree item of that index.
    const bool byNick = optNick->isChecked();
    const NameList names = GetNameList(gCurrentClubKey, byNick ? QStringLiteral("Nickname asc, Surname asc")
                                                               : QStringLiteral("Surname asc, Firstname asc"));
    lstNames->clear();
    m_lines.clear();
    m_lines.reserve(qsizetype(names.size()));
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(names.size()));
    for (const NameRecord& n : names) {
        const QString& key = byNick ? n.Nickname : n.Surname;
        const QString& other = byNick ? n.Surname : n.Nickname;
        auto* item = new QTreeWidgetItem(QStringList{key, n.Firstname, other});
        // The register key travels with the item because its texts may be shared by several
        // people; takeNameFromList reads the name by this key.
        item->setData(0, Qt::UserRole, n.Names_key);
        items << item;
        m_lines << key + QLatin1Char('\t') + n.Firstname + QLatin1Char('\t') + other;
    }
    lstNames->addTopLevelItems(items);
    // The widths the contents need are measured once here and kept. fitNamesColumns starts from
    // them on each showing, so a column narrowed once can widen again.
    for (size_t col = 0; col < m_namesColumnWidths.size(); ++col) {
        lstNames->resizeColumnToContents(int(col));
        m_namesColumnWidths[col] = lstNames->columnWidth(int(col));
    }
}

// The width used beside the columns: the frame on both sides and the vertical scroll bar, which is
// counted even when it does not show.
int frmPlayers::namesListChrome() const
{
    return 2 * lstNames->frameWidth() + lstNames->verticalScrollBar()->sizeHint().width();
}

// The designed height cut to whole lines, so that the last line shown is never half a name.
int frmPlayers::namesListHeight(int designed) const
{
    const int frame = 2 * lstNames->frameWidth();
    const int line = lstNames->topLevelItemCount() > 0 ? lstNames->sizeHintForRow(0) : 0;
    // At 96 dpi the designed height is 88 pixels. With a frame of 2 and lines of 17, (88 - 2) / 17
    // gives 5 whole lines and a height of 2 + 85 = 87. One line is the least, and an empty list,
    // having no line to measure, keeps the designed height.
    return line > 0 ? frame + std::max(1, (designed - frame) / line) * line : designed;
}

// The width the list needs to show its three columns whole, beside its vertical scroll bar.
int frmPlayers::namesListWidth() const
{
    int width = namesListChrome();
    for (int columnWidth : m_namesColumnWidths) {
        width += columnWidth;
    }
    return width;
}

// Columns at their contents' widths; in a list narrower than that, the last columns give way
// first, each by at most half (the name typed by is the first).
void frmPlayers::fitNamesColumns(int listWidth)
{
    // With columns of 100, 80 and 60 in a list 50 too narrow, the last gives 30 (its half), the
    // middle one the remaining 20 and the first nothing, which leaves 100, 60 and 30. In a list
    // that is wide enough the excess is zero or negative, the clamp makes it 0, and the columns
    // keep their measured widths.
    int excess = namesListWidth() - listWidth;
    for (size_t col = m_namesColumnWidths.size(); col-- > 0;) {
        const int give = std::clamp(excess, 0, m_namesColumnWidths[col] / 2);
        lstNames->setColumnWidth(int(col), m_namesColumnWidths[col] - give);
        excess -= give;
    }
}

void frmPlayers::SearchNamesList(const QString& text)
{
    int match = -1;
    if (!text.isEmpty()) {
        // Each line begins with the column the list is sorted by, so the first line that starts
        // with the typed text is also the topmost match in the list. Case is ignored.
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].startsWith(text, Qt::CaseInsensitive)) {
                match = int(i);
                break;
            }
        }
    }
    if (match >= 0) {
        QTreeWidgetItem* item = lstNames->topLevelItem(match);
        lstNames->setCurrentItem(item);
        item->setSelected(true);
        lstNames->scrollToItem(item, QAbstractItemView::PositionAtTop);
    } else {
        // Both the selection and the current item are cleared, so that a commit after this does
        // not take the name matched by an earlier, shorter text.
        lstNames->clearSelection();
        lstNames->setCurrentItem(nullptr);
    }
    cmdAddName->setVisible(!text.isEmpty() && match < 0);
}

bool frmPlayers::namesListShown() const { return lstNames->isVisible(); }

void frmPlayers::ShowNamesList()
{
    // A list already on show is left as it is, so it does not jump or change size while the user
    // types.
    if (fgPlayers->col() != PlayerCol::Player || namesListShown()) {
        return;
    }
    // The grid's row numbers include its fixed rows but the model's do not: with one fixed row,
    // grid row 1 is model row 0.
    const QRect cell = fgPlayers->visualRect(
        fgPlayers->model()->index(fgPlayers->row() - fgPlayers->fixedRows(), fgPlayers->col()));
    const QPoint gridTopLeft = fgPlayers->viewport()->mapTo(this, QPoint(0, 0));
    const int dpi = std::max(logicalDpiX(), 1);
    // At least the designed width, wider when the names need it, never past the window's edge:
    // a name cut short there ends in an ellipsis rather than a scroll bar.
    const int margin = gridTopLeft.x();
    const int room = width() - 2 * margin;
    const int designed = std::max(3200 * dpi / kTwipsPerInch, cell.width());
    // At 96 dpi 3200 twips are 213 pixels. If the names need 300 and the window has room for 260,
    // the list becomes 260 wide, and fitNamesColumns takes the missing 40 from the columns.
    const QSize size(std::min(std::max(designed, namesListWidth()), std::max(room, designed)),
                     namesListHeight(1320 * dpi / kTwipsPerInch));
    int top = gridTopLeft.y() + cell.bottom() + 1;
    // The list hangs below the cell unless it would pass the grid's bottom edge; then it stands
    // directly above, so the cell being typed in stays uncovered.
    if (top + size.height() > fgPlayers->geometry().bottom()) {
        top = gridTopLeft.y() + cell.top() - size.height();
    }
    // The list starts at the cell's left edge but is pushed back to stay inside the right margin.
    // In a window 800 wide with a margin of 10, a list of 260 under a cell at 600 starts at
    // min(610, 530) = 530.
    const int left = std::max(margin, std::min(margin + cell.left(), width() - margin - size.width()));
    lstNames->setGeometry(left, top, size.width(), size.height());
    // The columns are fitted before the list is shown, so it does not appear first with the widths
    // of its last use.
    fitNamesColumns(size.width());
    lstNames->show();
    lstNames->raise();
}

void frmPlayers::takeNameFromList(int row, QString& text)
{
    QTreeWidgetItem* item = lstNames->currentItem();
    // Without a choice the typed text stays, but the full name cells are emptied, so the name of
    // an earlier choice does not remain beside a different text.
    if (!item || !item->isSelected()) {
        SetFullNameCells(*fgPlayers, row, QString(), QString());
        return;
    }
    text = item->text(0);
    QString nickname;
    QString firstname;
    QString surname;
    GetNameParts(gCurrentClubKey, item->data(0, Qt::UserRole).toLongLong(), nickname, firstname, surname);
    // The item's first column, a nickname or a surname by the option, serves only when the
    // register gives neither first name nor surname. Otherwise the cell takes the nickname, even
    // if the name was found by surname.
    if (!(firstname + surname).trimmed().isEmpty()) {
        text = nickname;
    }
    SetFullNameCells(*fgPlayers, row, firstname, surname);
}

// The choice is stored for the club, and the list is then loaded again because its sort order,
// first column and search lines all follow the option.
void frmPlayers::optionClicked(bool nickname)
{
    resetIdle();
    UpdateClub({{QStringLiteral("Nick_sur"), nickname ? 1 : 0}}, gCurrentClubKey);
    LoadNamesList();
}

// --- buttons

void frmPlayers::cmdAddNameClick()
{
    resetIdle();
    const auto& addName = GetPlayersHooks().addName;
    if (!addName) {
        return;
    }
    // Committed first, so that the words split below are the ones just typed and not the cell's
    // earlier text.
    commitEditor();
    const int row = fgPlayers->row();
    const int col = fgPlayers->col();
    const NameFields words = SplitNameFields(fgPlayers->textMatrix(row, col), QLatin1Char(' '), true);
    const bool byNick = optNick->isChecked();
    // By nickname, the three fields prefill first name, surname and nickname in that order. By
    // surname, the first is the surname and the second serves as both first name and nickname.
    QString firstname = byNick ? words.first : words.second;
    QString surname = byNick ? words.second : words.first;
    QString nickname = byNick ? words.third : words.second;
    if (!addName(this, QStringLiteral("Add Name to Database"), QStringLiteral("Add"), firstname, surname,
                 nickname)) {
        SetFullNameCells(*fgPlayers, row, QString(), QString());
    } else {
        fgPlayers->setTextMatrix(row, col, nickname.trimmed());
        SetFullNameCells(*fgPlayers, row, firstname.trimmed(), surname.trimmed());
        // Loaded again so that a name just added can be found by the next search.
        LoadNamesList();
    }
    cmdAddName->hide();
    showNamesNotInRegister();
}

void frmPlayers::setExemptColour(bool exempt)
{
    cmdNGSExempt->setStyleSheet(exempt ? QStringLiteral("background-color: rgb(255,0,255);") : QString());
}

void frmPlayers::cmdNGSExemptClick()
{
    resetIdle();
    setExemptColour(false);
    frmNGSExempt dialog(this);
    std::vector<int> rows;
    for (int r = 1; r < fgPlayers->rows(); ++r) {
        if (!fgPlayers->textMatrix(r, PlayerCol::FullName).trimmed().isEmpty()) {
            rows.push_back(r);
            dialog.addPlayer(fgPlayers->textMatrix(r, PlayerCol::FullName),
                             fgPlayers->textMatrix(r, PlayerCol::Exempt).trimmed() == QLatin1String("1"));
        }
    }
    // The dialog has no close box; only its Exit, which allows at most two ticks, applies them.
    const bool applied = RunModal(dialog) == QDialog::Accepted;
    const std::vector<bool> ticks = applied ? dialog.ticks() : std::vector<bool>();
    // A rejected dialog, for example by Escape, leaves the grid alone. The button's colour was
    // cleared on entry, so it is worked out again from the Exempt column.
    if (!applied) {
        for (int r = 1; r < fgPlayers->rows(); ++r) {
            if (fgPlayers->textMatrix(r, PlayerCol::Exempt).trimmed() == QLatin1String("1")) {
                setExemptColour(true);
            }
        }
        return;
    }
    bool any = false;
    for (size_t i = 0; i < rows.size() && i < ticks.size(); ++i) {
        const int r = rows[i];
        const QString wanted = ticks[i] ? QStringLiteral("1") : QStringLiteral("0");
        // Only a row whose stored mark differs is flagged for the save. An empty mark differs from
        // "0", so such a row is flagged even when it was not ticked.
        if (fgPlayers->textMatrix(r, PlayerCol::Exempt) != wanted) {
            MarkRowChanged(*fgPlayers, r);
        }
        fgPlayers->setTextMatrix(r, PlayerCol::Exempt, wanted);
        any = any || ticks[i];
    }
    setExemptColour(any);
}

void frmPlayers::cmdAddMptClick()
{
    resetIdle();
    const auto& award = GetPlayersHooks().addMasterPoints;
    if (!award) {
        return;
    }
    // Saved first because the hook receives only keys and the winners setting, not the grid, and
    // so cannot see what is still unsaved here.
    SavePlayers();
    if (m_ctx.kind == QLatin1String("TeamsT")) {
        return;
    }
    const std::vector<MasterPointAward> awards = award(m_ctx.eventKey, m_ctx.sectionKey, m_ctx.winners);
    // A pair takes two grid rows and a team four, with the number read from the first: rows 1, 3,
    // 5 for pairs and 1, 5, 9 for teams.
    const int step = m_ctx.pairs ? 2 : 4;
    // Each award goes to the pair or team of its own number, wherever the grid shows it.
    for (const MasterPointAward& a : awards) {
        for (int r = 1; r < fgPlayers->rows(); r += step) {
            if (fgPlayers->textMatrix(r, PlayerCol::Number).trimmed().toInt() != a.number ||
                (m_ctx.pairs && GetDirectionLabel(fgPlayers->textMatrix(r, PlayerCol::Seat), m_ctx.winners) !=
                                    a.direction)) {
                continue;
            }
            fgPlayers->setTextMatrix(r, PlayerCol::Mpt,
                                     a.masterPoints != 0 ? FormatMasterPoints(m_ctx.abfClub, a.masterPoints)
                                                         : QString());
            MarkRowChanged(*fgPlayers, r);
            break;
        }
    }
}

// --- leaving

bool frmPlayers::SavePlayers()
{
    // Without an event there is nothing to store; true lets the window close.
    if (m_ctx.eventKey <= 0) {
        return true;
    }
    if (m_saving) {
        return false;  // a save already waits for an answer
    }
    // The save may ask questions, and while one waits the timer or another close request can call
    // in again. The flag turns those calls away, so any new way out of this method must clear it.
    m_saving = true;
    // Text still in an open editor is not yet in the grid, and the save works on the grid.
    if (fgPlayers->isEditing()) {
        commitEditor();
    }
    const bool saved = m_ctx.pairs ? SavePairs(*fgPlayers, m_ctx, dbMoveDef) : SaveTeams(*fgPlayers, m_ctx);
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" SavePlayers, Event Key=") + QString::number(m_ctx.eventKey) +
                 QStringLiteral(" Event Name=") + eventName(m_ctx.eventKey));
    }
    m_saving = false;
    return saved;
}

void frmPlayers::cmdExitClick()
{
    if (m_saving) {
        return;
    }
    // Tells closeEvent that the save has been made, so that close() below does not save a second
    // time. A failed save takes it back, and a later attempt to close then saves again.
    dbExit = true;
    if (!SavePlayers()) {
        dbExit = false;
        return;
    }
    const QString name = eventName(m_ctx.eventKey);
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" Players - Wireless scoring resumed - cmdExit_click, Event Name=") + name);
    }
    WriteLog(QStringLiteral(" Players - cmdExit_click, Event Name=") + name);
    timWirelessMonitor.stop();
    close();
}

void frmPlayers::ExitForm() { cmdExitClick(); }

void frmPlayers::monitorTick()
{
    // From 300, the first 299 ticks return here and the 300th goes on.
    if (--idleCountDown > 0) {
        return;
    }
    // Stopped before the save, which may wait for an answer, so that no further tick counts as
    // another time-out meanwhile.
    timWirelessMonitor.stop();
    WriteLog(QStringLiteral(" Players - Wireless monitor timer expired, user timed out"));
    cmdExitClick();
}

void frmPlayers::closeEvent(QCloseEvent* event)
{
    // A close that did not come through cmdExitClick is saved here. If a save is already waiting
    // or this one fails, the event is ignored and the window stays open with the typed data.
    if (!dbExit && (m_saving || !SavePlayers())) {
        event->ignore();
        return;
    }
    timWirelessMonitor.stop();
    WorkForm::closeEvent(event);
}

// Each call builds a new window, whose constructor reads the event again, so nothing is carried
// over from an earlier showing.
void ShowPlayersWindow(QWidget* parentForm) { (new frmPlayers(parentForm))->OpenOver(); }
