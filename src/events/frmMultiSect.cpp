/*
 * Lets the user group a club's pairs events into one lettered multi-section, with free events in
 * one grid and members in the other. MoveEvent carries a row between the grids, while AddEvent and
 * RemEvent store the change in the event's own record through its section key and letter. A grid
 * never drops below a heading and one row: an empty one keeps a blank row with row data 0, and the
 * key checks and NoEvents rely on that. The constructor fills both grids before SetWideGrid picks
 * the starting view, and Exit tidies up an empty group and refreshes the event list.
 */
#include "events/frmMultiSect.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/EventTree.h"
#include "core/GridHelpers.h"
#include "core/HelpPages.h"
#include "core/PairLoader.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "events/frmScorer.h"
#include "movements/EventMovementWriter.h"
#include "platform/Grid.h"
#include "platform/Messages.h"

#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kNameCol = 1;
constexpr int kSectCol = 2;
// Zero wide in both grids. RemoveFocus parks the cursor here, so no visible column holds it.
constexpr int kSpareCol = 3;
const QColor kWindowColour(191, 223, 255);

// Only the first ten characters are parsed, so a stored time does no harm: "2024-03-05 00:00:00"
// is cut to "2024-03-05" and shown as "05 Mar 24". The C locale keeps the month names English
// whatever the computer's language.
QString shownDate(const QString& stored)
{
    return QLocale::c().toString(QDate::fromString(stored.left(10), Qt::ISODate), QStringLiteral("dd MMM yy"));
}
}  // namespace

frmMultiSect::frmMultiSect(QWidget* eventList) : WorkForm(eventList)
{
    setObjectName(QStringLiteral("frmMultiSect"));
    setWindowTitle(QStringLiteral("Multi-Section Event"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    // The window works on its own copy of the key, so later changes to the global do not redirect
    // what it stores.
    m_sectionKey = gCurrentSectionKey;

    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        return l;
    };
    auto button = [this](const char* name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    lblMultiSectName = label("lblMultiSectName", "Multi-Section Name");
    txtMultiSectName = new QLineEdit(this);
    txtMultiSectName->setObjectName(QStringLiteral("txtMultiSectName"));
    txtMultiSectName->setMaxLength(45);
    lblFreeEvents = label("lblFreeEvents", "Free Events");
    lblCompSections = label("lblCompSections", "Component Events");
    fgFreeEvents = new Grid(this);
    fgFreeEvents->setObjectName(QStringLiteral("fgFreeEvents"));
    fgSections = new Grid(this);
    fgSections->setObjectName(QStringLiteral("fgSections"));
    cmdRight = button("cmdRight", QString(), "Add event to multi section");
    cmdRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdLeft = button("cmdLeft", QString(), "Remove event from multi section");
    cmdLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdAddClose = button("cmdAddClose", QStringLiteral("Add / Remove"), "");
    cmdPlayers = button("cmdPlayers", QStringLiteral("Players"), "Players");
    cmdScoreAndDisplay = button("cmdScoreAndDisplay", QStringLiteral("Score/Display"), "Score/Display");
    cmdExit = button("cmdExit", QStringLiteral("Exit"), "Exit to previous screen");

    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(lblMultiSectName);
    nameLine->addWidget(txtMultiSectName, 1);
    // Box layouts drop a column whose widgets are all hidden, so the members take the whole
    // width while the free events are hidden.
    auto* freeColumn = new QVBoxLayout;
    freeColumn->addWidget(lblFreeEvents);
    freeColumn->addWidget(fgFreeEvents, 1);
    auto* memberColumn = new QVBoxLayout;
    memberColumn->addWidget(lblCompSections);
    memberColumn->addWidget(fgSections, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(freeColumn, 1);
    lists->addLayout(memberColumn, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addStretch();
    arrows->addWidget(cmdLeft);
    arrows->addWidget(cmdRight);
    arrows->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlayers);
    buttons->addWidget(cmdScoreAndDisplay);
    buttons->addStretch();
    buttons->addWidget(cmdAddClose);
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(nameLine);
    outer->addLayout(lists, 1);
    outer->addLayout(arrows);
    outer->addLayout(buttons);

    // Selecting whole rows makes a chosen row span several columns, which is the state
    // wholeRowChosen tests for.
    for (Grid* grid : {fgFreeEvents, fgSections}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    connect(cmdRight, &QPushButton::clicked, this, [this] {
        if (wholeRowChosen(*fgFreeEvents)) {
            AddEvent();
        }
    });
    connect(cmdLeft, &QPushButton::clicked, this, [this] {
        if (wholeRowChosen(*fgSections)) {
            RemEvent();
        }
    });
    // The visibility of the free events is the only record of which view is on; RemEvent reads it
    // too.
    connect(cmdAddClose, &QPushButton::clicked, this, [this] {
        if (fgFreeEvents->isVisible()) {
            SetWideGrid();
        } else {
            SetSmallGrid();
        }
    });
    connect(cmdPlayers, &QPushButton::clicked, this, &frmMultiSect::Players);
    connect(cmdScoreAndDisplay, &QPushButton::clicked, this, &frmMultiSect::ScoreAndDisplay);
    connect(cmdExit, &QPushButton::clicked, this, &frmMultiSect::Exit);
    // Ties one grid to its action. Enter and the grid's arrow need a chosen row but are swallowed
    // even without one; Space acts on the current row at once, so AddEvent and RemEvent must check
    // the row's key themselves. Keys that return false are left to the grid.
    auto keys = [this](Grid* grid, int arrow, void (frmMultiSect::*act)()) {
        grid->setGridKeyHook([this, grid, arrow, act](QKeyEvent* event) {
            const int key = event->key();
            if (key == Qt::Key_Space) {  // the grid's double click
                (this->*act)();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == arrow) {
                if (wholeRowChosen(*grid)) {
                    (this->*act)();
                }
                return true;
            }
            return false;
        });
        grid->setClickHook([] {});
    };
    keys(fgFreeEvents, Qt::Key_Right, &frmMultiSect::AddEvent);
    keys(fgSections, Qt::Key_Left, &frmMultiSect::RemEvent);
    // Connected before the stored name is put in the box, so loading a name that is not empty
    // already raises both flags.
    connect(txtMultiSectName, &QLineEdit::textChanged, this, [this] {
        m_nameChanged = true;
        m_listChanged = true;
    });
    txtMultiSectName->installEventFilter(this);

    // The windows behind Players and Score/Display belong to other parts of the program.
    cmdPlayers->setEnabled(bool(GetEventHooks().showPlayers));
    cmdScoreAndDisplay->setEnabled(bool(GetEventHooks().showResults));

    InitSections(*fgFreeEvents, true);
    fgFreeEvents->setVisible(false);
    InitSections(*fgSections, false);
    LoadFreeEvents();
    const QString name = GetSectionValue(m_sectionKey, QStringLiteral("Section_Name"));
    txtMultiSectName->setText(name);
    // An empty name starts unflagged, so leaving the untouched box neither stores anything nor
    // pulls the focus back. A stored name starts flagged and is checked and written the first time
    // the box is left.
    m_nameChanged = !name.isEmpty();
    m_listChanged = !name.isEmpty();
    LoadSections();
    // SetWideGrid shows this button when there are members but never hides it, so it has to start
    // hidden for an empty group.
    cmdPlayers->setVisible(false);
    SetWideGrid();
}

// Both grids get the same four columns, so MoveEvent can copy cells by column number. The free
// events carry no letter, so their Sect column is there but has no width.
void frmMultiSect::InitSections(Grid& grid, bool freeEvents)
{
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setRows(2);
    SetGridColumn(grid, 0, 1200, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Date"));
    SetGridColumn(grid, kNameCol, 3500, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Event Name"));
    SetGridColumn(grid, kSectCol, freeEvents ? 0 : 500, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Sect"));
    grid.setColWidth(kSpareCol, 0);
    grid.horizontalHeader()->setSectionResizeMode(kNameCol, QHeaderView::Stretch);
    grid.setRowData(1, 0);
}

void frmMultiSect::LoadFreeEvents()
{
    EventTreeList free;
    AddFreeEventBlobs(gCurrentClubKey, free);
    // Only pairs events that are not results-only can become sections; the rest are dropped before
    // the rows are counted.
    std::erase_if(free, [](const EventTreeItem& item) {
        return item.Event_qual != QLatin1String("Pairs") || item.Results_only == 1;
    });
    // One row for the headings and at least one below: 0 events give 2 rows, 3 events give 4. Item
    // i goes to row i + 1.
    fgFreeEvents->setRows(int(std::max<size_t>(free.size(), 1)) + 1);
    for (size_t i = 0; i < free.size(); ++i) {
        const int row = int(i) + 1;
        fgFreeEvents->setTextMatrix(row, 0, shownDate(free[i].NodeDate));
        fgFreeEvents->setTextMatrix(row, kNameCol, free[i].NodeName);
        fgFreeEvents->setRowData(row, free[i].NodeKey);
    }
    RemoveFocus(*fgFreeEvents);
}

// Fills the member grid by the same row rule as LoadFreeEvents. The letter is read from each event
// separately, by its key.
void frmMultiSect::LoadSections()
{
    const EventTreeList members = GetEvBlobsInfo(gCurrentClubKey, m_sectionKey, 0, 0);
    fgSections->setRows(int(std::max<size_t>(members.size(), 1)) + 1);
    for (size_t i = 0; i < members.size(); ++i) {
        const int row = int(i) + 1;
        fgSections->setTextMatrix(row, 0, shownDate(members[i].NodeDate));
        fgSections->setTextMatrix(row, kNameCol, members[i].NodeName);
        fgSections->setTextMatrix(row, kSectCol, GetEventValue(members[i].NodeKey, QStringLiteral("Section_letter")));
        fgSections->setRowData(row, members[i].NodeKey);
    }
    RemoveFocus(*fgSections);
}

// Players and Score/Display are hidden while members are being added or removed, so neither can be
// started from a half-edited group.
void frmMultiSect::SetSmallGrid()
{
    for (QWidget* w : {static_cast<QWidget*>(fgFreeEvents), static_cast<QWidget*>(lblFreeEvents),
                       static_cast<QWidget*>(cmdRight), static_cast<QWidget*>(cmdLeft)}) {
        w->setVisible(true);
    }
    cmdAddClose->setText(QStringLiteral("Close"));
    cmdPlayers->setVisible(false);
    cmdScoreAndDisplay->setVisible(false);
}

void frmMultiSect::SetWideGrid()
{
    for (QWidget* w : {static_cast<QWidget*>(fgFreeEvents), static_cast<QWidget*>(lblFreeEvents),
                       static_cast<QWidget*>(cmdRight), static_cast<QWidget*>(cmdLeft)}) {
        w->setVisible(false);
    }
    cmdAddClose->setText(QStringLiteral("Add / Remove"));
    // Without members the two buttons are left as they are, which after SetSmallGrid means hidden.
    if (!NoEvents(*fgSections)) {
        cmdPlayers->setVisible(true);
        cmdScoreAndDisplay->setVisible(true);
    }
}

// True when the selection stays within one row but reaches beyond the current column. A cursor
// resting on a single cell does not count as a choice.
bool frmMultiSect::wholeRowChosen(const Grid& grid) const
{
    return grid.rowSel() == grid.row() && grid.colSel() != grid.col();
}

// An empty grid still has its blank row, so the row count cannot tell it from a grid with one
// event; the name in the last row is tested instead.
bool frmMultiSect::NoEvents(const Grid& grid) const
{
    return grid.textMatrix(grid.rows() - 1, kNameCol).isEmpty();
}

void frmMultiSect::RemoveFocus(Grid& grid)
{
    // Row 1 can be set without a check, because it exists even in an empty grid.
    grid.setRow(1);
    grid.setCol(kSpareCol);
}

// Moves the current row of one grid to row 1 of the other, on screen only; the callers store the
// change. The Sect cell travels along, so AddEvent overwrites it afterwards and RemEvent clears it
// beforehand.
void frmMultiSect::MoveEvent(Grid& from, Grid& to)
{
    const int row = from.row();
    const qint64 key = from.rowData(row);
    const QStringList cells{from.textMatrix(row, 0), from.textMatrix(row, kNameCol), from.textMatrix(row, kSectCol)};
    // Must be asked before the row is added below, because the new last row is blank and would
    // make any target look empty.
    const bool emptyTarget = NoEvents(to);
    to.setRows(to.rows() + 1);
    // Runs from the bottom up so that no row is overwritten before it has been copied down. The
    // row data has to move with the cells, since it holds the event's key.
    for (int r = to.rows() - 1; r > 1; --r) {
        for (int col = 0; col < 3; ++col) {
            to.setTextMatrix(r, col, to.textMatrix(r - 1, col));
        }
        to.setRowData(r, to.rowData(r - 1));
    }
    for (int col = 0; col < 3; ++col) {
        to.setTextMatrix(1, col, cells[col]);
    }
    to.setRowData(1, key);
    // The blank row of an empty target has been pushed to the end and goes now: 2 rows grow to 3,
    // the event takes row 1, the blank one sits in row 2, and removing it leaves 2.
    if (emptyTarget) {
        to.removeGridRow(to.rows() - 1);
    }
    // DeleteMulti works on the current row, so the cursor is put back on the row that was moved.
    from.setRow(row);
    DeleteMulti(from);
}

// Removes the current row, but the last one under the headings is blanked instead, with its key
// set to 0, so the grid keeps the blank row that marks it as empty.
void frmMultiSect::DeleteMulti(Grid& grid)
{
    if (grid.rows() > 2) {
        grid.removeGridRow(grid.row());
        return;
    }
    for (int col = 0; col < grid.cols(); ++col) {
        grid.setTextMatrix(1, col, QString());
    }
    grid.setRowData(1, 0);
}

void frmMultiSect::AddEvent()
{
    // The blank row of an empty grid has key 0, and there is nothing to add from it.
    if (fgFreeEvents->rowData(fgFreeEvents->row()) <= 0) {
        return;
    }
    int used = 0;
    // Counts rows with a real key, so the blank row of an empty group is not taken for a section.
    for (int row = 1; row < fgSections->rows(); ++row) {
        used += fgSections->rowData(row) > 0 ? 1 : 0;
    }
    // Letters run from A to Z: a 27th section could never be given one.
    if (used >= 26) {
        MsgBox(QStringLiteral("This multi section already has 26 sections, one for every letter."));
        return;
    }
    // The order matters: the move puts the event in row 1, the letter is then asked for that row,
    // and only after that does UpdateEventRow store both the group's key and the letter.
    MoveEvent(*fgFreeEvents, *fgSections);
    fgSections->setTextMatrix(1, kSectCol, AllocateSectionLetter(1));
    UpdateEventRow(1);
    UpdateSection({{QStringLiteral("Section_Date"), GetSectionDate()}}, m_sectionKey);
    m_listChanged = true;
    RemoveFocus(*fgFreeEvents);
}

// Needs at least one free letter, or the loop could not end; AddEvent sees to that by its limit of
// 26. Cancelling counts as an empty answer and the question comes again.
QString frmMultiSect::AllocateSectionLetter(int row)
{
    for (;;) {
        const auto answer =
            InputBox(QStringLiteral("Enter Section Letter (A to Z):"), QStringLiteral("Section Letter"), QString());
        // Only the first character counts, in upper case: " b2" becomes "B".
        const QString letter = answer.value_or(QString()).trimmed().left(1).toUpper();
        if (letter.isEmpty() || letter.front().unicode() < u'A' || letter.front().unicode() > u'Z') {
            continue;
        }
        bool taken = false;
        for (int other = 1; other < fgSections->rows(); ++other) {
            // The row being lettered is left out, so whatever its own cell holds cannot block the
            // answer.
            taken = taken || (other != row && fgSections->textMatrix(other, kSectCol) == letter);
        }
        if (!taken) {
            return letter;
        }
        MsgBox(QStringLiteral("This section letter is already used . Please enter another letter."));
    }
}

// Passes the new group key on through the wlStatement hook, if one is set, and only for events
// with a Bridgepad_file_no above 0. A sectionKey of 0 takes the event out of its group. The values
// follow the order of the question marks, section first.
void frmMultiSect::setWlSectionKey(qint64 eventKey, qint64 sectionKey)
{
    const auto& statement = GetEventHooks().wlStatement;
    if (statement && GetEventValue(eventKey, QStringLiteral("Bridgepad_file_no")).toInt() > 0) {
        statement(eventKey, QStringLiteral("update [Events] set Section_key=? where [Event_key] = ?"),
                  {sectionKey, eventKey});
    }
}

void frmMultiSect::UpdateEventRow(int row)
{
    const qint64 key = fgSections->rowData(row);
    if (key <= 0) {
        return;
    }
    UpdateEvent({{QStringLiteral("Data_changed"), 1},
                 {QStringLiteral("P_Section_Key"), m_sectionKey},
                 {QStringLiteral("Section_letter"), fgSections->textMatrix(row, kSectCol)}},
                key);
    setWlSectionKey(key, m_sectionKey);
}

// Does nothing while the free events are hidden, because Space in the member grid gets here in the
// normal view as well.
void frmMultiSect::RemEvent()
{
    // Read before the move, after which the current row no longer stands for this event;
    // setWlSectionKey still needs the key.
    const qint64 key = fgSections->rowData(fgSections->row());
    if (!fgFreeEvents->isVisible() || key <= 0) {
        return;
    }
    UpdateEvent({{QStringLiteral("Data_changed"), 1},
                 {QStringLiteral("P_Section_Key"), 0},
                 {QStringLiteral("Section_letter"), QString()}},
                key);
    // Cleared before the move, which would otherwise carry the old letter into the free list.
    fgSections->setTextMatrix(fgSections->row(), kSectCol, QString());
    MoveEvent(*fgSections, *fgFreeEvents);
    setWlSectionKey(key, 0);
    // The group is ranked again without the section that left it.
    if (const qint64 top = fgSections->rowData(1); top > 0) {
        UpdateEvent({{QStringLiteral("Data_changed"), 1}}, top);
        m_listChanged = true;
    }
    RemoveFocus(*fgSections);
}

// Uses the event in row 1, which is the one AddEvent has just placed there, so the multi-section
// takes the date of the event added last.
QString frmMultiSect::GetSectionDate()
{
    const QString date = GetEventValue(fgSections->rowData(1), QStringLiteral("Event_Date"));
    if (date.isEmpty()) {
        ReportError(QStringLiteral("GetSectionDate"), AppError{QStringLiteral("The event has no date."), 0});
    }
    return date;
}

bool frmMultiSect::IsSectNameValid()
{
    const QString name = txtMultiSectName->text();
    return !name.isEmpty() && IsValidPlainText(name);
}

// Stores the name when the box loses the focus, and only if it was flagged as changed. The event
// is passed on to the base class in either case.
bool frmMultiSect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMultiSectName && event->type() == QEvent::FocusOut && m_nameChanged) {
        m_nameChanged = false;
        if (IsSectNameValid()) {
            UpdateSection({{QStringLiteral("Section_Name"), txtMultiSectName->text()}}, m_sectionKey);
        } else {
            m_nameChanged = true;  // checked again when the box is left again
            // The focus is still on its way to another widget here, so it is called back from the
            // event loop once that has finished. With the box as context, the call is dropped if
            // the box is gone by then.
            QTimer::singleShot(0, txtMultiSectName, [box = txtMultiSectName] { box->setFocus(); });
        }
    }
    return WorkForm::eventFilter(watched, event);
}

void frmMultiSect::Players()
{
    const auto& show = GetEventHooks().showPlayers;
    // Without any players loaded for the whole group the button does nothing, and this window
    // stays in view.
    if (!show || LoadEventPlayers(0, m_sectionKey, QStringLiteral("Two")).empty()) {
        return;
    }
    setVisible(false);
    show(this);
}

void frmMultiSect::ScoreAndDisplay()
{
    const auto& show = GetEventHooks().showResults;
    if (!show) {
        return;
    }
    if (NoEvents(*fgSections)) {
        MsgBox(QStringLiteral("Add the sections of this multi section first."), MsgStyle::Exclamation);
        return;
    }
    // Every member has to pass before the results open; the first one that fails is named and the
    // window stays.
    for (int row = 1; row < fgSections->rows(); ++row) {
        const qint64 key = fgSections->rowData(row);
        if (key > 0 && !HasEventPlayersOrTravellers(key)) {
            MsgBox(QStringLiteral("Travellers and Players must be defined for \"") +
                       GetEventValue(key, QStringLiteral("Description")) + QLatin1Char('"'),
                   MsgStyle::Exclamation);
            return;
        }
    }
    setVisible(false);
    show(this);
}

void frmMultiSect::Exit()
{
    // A multi-section left without members is deleted, and this comes before the list is reloaded
    // so that the list is read from the updated table.
    if (NoEvents(*fgSections)) {
        ExecuteCommand(QStringLiteral("delete from tblMSections where Section_Key = ?"), ScoreDb, true,
                       {m_sectionKey});
    }
    gCurrentSectionKey = 0;
    if (m_listChanged) {
        // The cast gives null when the window was opened from some other form, and then there is
        // no list to refill.
        if (auto* list = qobject_cast<frmScorer*>(parentForm())) {
            list->LoadEvents();
        }
    }
    ExitForm();
}
