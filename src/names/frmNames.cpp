/*
 * Shows a club's register of names in a seven-column grid and runs the adding, editing, sorting
 * and deleting done from it. LoadNamesGrid fills the grid: RegisterRows reads the register, the
 * first rows go in at once, and ListRest draws the remainder from the same reader, so work that
 * needs the full list calls ReadWholeList first. A row's data is its Names_key, by which editing
 * and deleting find the record; the edit dialog works with that key and a mode held in globals,
 * which are cleared afterwards. Several commands run through NamesHooks, and the constructor
 * decides from the hooks which of them the scorer can reach.
 */
#include "names/frmNames.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ExportFile.h"
#include "core/Help.h"
#include "core/ListGridHelpers.h"
#include "core/ListRest.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "names/NamesHooks.h"
#include "names/NamesTextFile.h"
#include "names/RegisterRows.h"
#include "names/frmNameEdit.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// Both share tables, the headings in InitNamesGrid and the tooltips rely on the same column order,
// so a column added or moved must change in all of them.
constexpr int kCols = 7;
// The one column that SortNamesGrid compares as a number.
constexpr int kPlayerNoCol = 5;

// Width shares of the columns, for CBAI clubs (with the rank) and the others.
constexpr double kCbaiShares[kCols] = {0.14, 0.22, 0.14, 0.12, 0.19, 0.10, 0.07};
// The rank share of 0.0 gives that column no width, so the column numbers stay the same for all
// clubs. The shares add up to 0.97 here and 0.98 above; a total over 1 would push columns out of
// reach, as the grid has no horizontal scroll bar.
constexpr double kOtherShares[kCols] = {0.18, 0.29, 0.18, 0.12, 0.0, 0.10, 0.10};

// The first rows come with the window, enough for the tallest screen and a page down; the rest
// follow in slices while the window waits for the scorer, each short enough not to be felt.
constexpr int kScreenRows = 100;  // more than the tallest screen shows
// Two screens' worth, 200 rows; AddEditName tests against one screen to decide whether these rows
// are enough.
constexpr int kFirstRows = 2 * kScreenRows;
constexpr int kSliceRows = 4000;
}  // namespace

// The order matters in places: m_cbai is set before the column widths are worked out, and m_rest
// is made before LoadNamesGrid, which starts or stops it.
frmNames::frmNames(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmNames"));
    gReturnToParent = false;
    gNameEditMode = 0;
    gNameEditKey = 0;
    m_cbai = GetClubUnion(gCurrentClubKey) == QStringLiteral("CBAI");

    fgNames = new ListGrid(this);
    fgNames->setObjectName(QStringLiteral("fgNames"));
    fgNames->setReadOnly(true);
    fgNames->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt sends the entered signal, which sets the tooltip below, only while mouse tracking is on.
    fgNames->setMouseTracking(true);
    fgNames->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: rgb(0, 255, 255); "
                       "selection-color: black; }"));
    fgNames->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The viewport is watched rather than the grid because its width is what the columns share
    // out, and that also changes when the vertical scroll bar comes or goes.
    fgNames->viewport()->installEventFilter(this);

    auto button = [this](const char* name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    cmdEBUCheck =
        button("cmdEBUCheck", QStringLiteral("Check EBU No's"), "Check against EBU database");
    cmdMemberList = button("cmdMemberList", QStringLiteral("Sync Mem List"), "");
    cmdEBULogin =
        button("cmdEBULogin", ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU Login")), "");
    cmdAddName = button("cmdAddName", QStringLiteral("Add Name"), "");
    cmdExit = button("cmdExit", QStringLiteral("Exit"), "Exit to previous screen");
    picHelp = button("picHelp", QStringLiteral("?"), "");
    lblSort = new QLabel(QStringLiteral("To Sort Click Column Header"), this);
    lblSort->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblOpen = new QLabel(QStringLiteral("Double Click to Open"), this);
    lblOpen->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));

    menuBar = new QMenuBar(this);
    mnuWeb = menuBar->addMenu(QStringLiteral("&Import/Export"));
    mnuUpload = mnuWeb->addAction(QStringLiteral("&Export Names TO Bridgewebs"));
    mnuDownload = mnuWeb->addAction(QStringLiteral("&Import Names FROM Bridgewebs"));
    mnuExportNames = mnuWeb->addAction(QStringLiteral("&Export Names to Text File"));
    mnuImportNames = mnuWeb->addAction(QStringLiteral("&Import Names From Text File"));
    mnuExportHandicaps = mnuWeb->addAction(QStringLiteral("&Export Handicaps to File"));
    mnuImportHandicaps = mnuWeb->addAction(QStringLiteral("&Import Handicaps from File"));
    mnuImportFromNGS = mnuWeb->addAction(QStringLiteral("&Import Handicaps from NGS"));
    mnuPrint = menuBar->addAction(QStringLiteral("&Print"));
    mnuMakeSpreadsheet = menuBar->addAction(QStringLiteral("&Stats Spreadsheet"));

    const NamesHooks& hooks = GetNamesHooks();
    const bool clubNumber = HasClubUnionId(gCurrentClubKey);
    const bool ebu = GetClubUnion(gCurrentClubKey) == QStringLiteral("EBU");
    cmdEBUCheck->hide();
    // The national member commands show only once their subsystem is there to run them.
    cmdMemberList->setVisible(ebu && clubNumber && hooks.syncMemberList);
    // The click handlers of the member list, the login and the NGS import call their hooks without
    // testing them, so these commands must stay hidden while their hook is not set.
    cmdEBULogin->setVisible(clubNumber && hooks.openMemberLogin);
    mnuImportFromNGS->setVisible(ebu && clubNumber && hooks.importHandicapsFromNgs);
    mnuPrint->setEnabled(bool(hooks.printNames));
    // Both exports end in the export-file dialog, which comes with the web pages.
    mnuExportNames->setEnabled(bool(gShowExportFileDialog));
    mnuExportHandicaps->setEnabled(bool(gShowExportFileDialog));
    refreshWebMenu();

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdEBUCheck, cmdMemberList, cmdEBULogin, cmdAddName}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(picHelp, 0, Qt::AlignHCenter);
    buttons->addWidget(cmdExit);
    auto* labels = new QHBoxLayout;
    labels->addWidget(lblSort);
    labels->addSpacing(14);
    labels->addWidget(lblOpen);
    labels->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(labels);
    left->addWidget(fgNames, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(menuBar);
    outer->addLayout(body);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(254, 254, 159));
    setPalette(palette);
    // Sizes are in twips, 15 to a pixel: 660 by 476 pixels.
    resize(9900 / 15, 7150 / 15);
    CentreForm(this);

    connect(cmdExit, &QPushButton::clicked, this, [this] {
        gReturnToParent = true;
        ExitForm();
    });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(cmdAddName, &QPushButton::clicked, this, [this] { AddEditName(false); });
    // The grid and buttons are disabled while the hook runs, and the register is read again before
    // they come back, so the scorer does not act on rows from before the sync.
    connect(cmdMemberList, &QPushButton::clicked, this, [this] {
        DisableNamesControls();
        GetNamesHooks().syncMemberList(this);
        LoadNamesGrid();
        EnableNamesControls();
    });
    connect(cmdEBUCheck, &QPushButton::clicked, this, [this] {
        if (const auto& check = GetNamesHooks().checkMemberNumbers) {
            check(this);
            LoadNamesGrid();
        }
    });
    connect(cmdEBULogin, &QPushButton::clicked, this, [this] {
        // A true result leaves the window by way of the Exit button, so gReturnToParent is set
        // just as for a click on it.
        if (GetNamesHooks().openMemberLogin(this)) {
            cmdExit->click();
        }
    });
    connect(mnuImportFromNGS, &QAction::triggered, this,
            [this] { GetNamesHooks().importHandicapsFromNgs(this); });
    connect(mnuPrint, &QAction::triggered, this, [this] {
        if (const auto& print = GetNamesHooks().printNames) {
            print(this);
        }
    });
    connect(mnuExportNames, &QAction::triggered, this, &frmNames::ExportNames);
    connect(mnuImportNames, &QAction::triggered, this, &frmNames::ImportNamesCommand);
    connect(mnuExportHandicaps, &QAction::triggered, this, &frmNames::ExportHandicaps);
    connect(mnuImportHandicaps, &QAction::triggered, this, &frmNames::ImportHandicapsCommand);
    connect(mnuMakeSpreadsheet, &QAction::triggered, this, &frmNames::MakeSpreadsheet);
    connect(mnuUpload, &QAction::triggered, this, &frmNames::UploadNames);
    connect(mnuDownload, &QAction::triggered, this, &frmNames::DownloadNames);
    connect(fgNames->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { HeaderClicked(logical); });
    connect(fgNames, &QTableView::doubleClicked, this, [this] { AddEditName(true); });
    connect(fgNames, &QTableView::entered, this, [this](const QModelIndex& cell) {
        // The model counts data rows from 0, while CellToolTip counts the heading as row 0. Adding
        // 1 makes the first data row 1, which gets an empty text and so clears the tip.
        fgNames->setToolTip(CellToolTip(cell.row() + 1, cell.column()));
    });
    fgNames->horizontalHeader()->setMouseTracking(true);
    fgNames->setClickHook([] {});
    fgNames->setGridKeyHook([this](QKeyEvent* event) {
        // LoadNamesGrid selects from column 0 to column 6, which counts as row-wide. When only one
        // cell is selected the two columns are equal, and Delete and Enter do nothing but are
        // still reported as handled.
        const bool rowWide = fgNames->col() != fgNames->colSel();
        switch (event->key()) {
            case Qt::Key_Delete:
                if (rowWide) {
                    DeleteSelectedName(fgNames->row(), fgNames->rowSel());
                }
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter opens a name only when the selection covers a single row;
                // DeleteSelectedName makes the same check itself and tells the scorer.
                if (rowWide && fgNames->row() == fgNames->rowSel()) {
                    AddEditName(true);
                }
                return true;
            case Qt::Key_Space:  // the grid's double click on a single cell
                AddEditName(true);
                return true;
            default:
                return false;
        }
    });

    // Its own caption, so that the task bar and the window list tell it from the main window.
    setWindowTitle(QStringLiteral("Names  -  ") +
                   GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")));
    m_rest = new ListRest(this, kSliceRows);
    ArrangeNamesWindow();
    LoadNamesGrid();
}

void frmNames::refreshWebMenu()
{
    // Both the address and the password must be filled in; values of spaces alone count as not
    // set.
    const bool site =
        !GetClubValue(gCurrentClubKey, QStringLiteral("Website_URL")).trimmed().isEmpty() &&
        !GetClubValue(gCurrentClubKey, QStringLiteral("Website_pwd")).trimmed().isEmpty();
    mnuUpload->setVisible(site);
    mnuDownload->setVisible(site);
}

QString frmNames::CellToolTip(int row, int col)
{
    if (row != 0) {
        return QString();
    }
    // Column 4, the rank, has no case of its own and gets no tip.
    switch (col) {
        case 0:
            return QStringLiteral("Click here to sort by Firstname");
        case 1:
            return QStringLiteral("Click here to sort by Surname");
        case 2:
            return QStringLiteral("Click here to sort by Nickname");
        case 3:
            return QStringLiteral("Click here to sort by NBO Number");
        case 5:
            return QStringLiteral("Click here to sort by Player Number");
        case 6:
            return QStringLiteral("Click here to sort by Guest");
        default:
            return QString();
    }
}

// Puts the grid back to a heading and one blank row, then sets the widths again. LoadNamesGrid
// calls it before each fill, so no old rows are left under the new ones.
void frmNames::InitNamesGrid()
{
    fgNames->clear();
    fgNames->setFixedCols(0);
    fgNames->setFixedRows(1);
    fgNames->setCols(kCols);
    // The heading and one data row are the least the grid holds; DeleteSelectedName keeps to the
    // same minimum.
    fgNames->setRows(2);
    const int left = Grid::LeftCenter;
    const int centre = Grid::CenterCenter;
    SetGridColumn(*fgNames, 0, 0, left, centre, QStringLiteral("First Name"));
    SetGridColumn(*fgNames, 1, 0, left, centre, QStringLiteral("Surname"));
    SetGridColumn(*fgNames, 2, 0, left, centre, QStringLiteral("Nickname"));
    SetGridColumn(*fgNames, 3, 0, m_cbai ? left : Grid::RightCenter, centre,
                  ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU No.")));
    SetGridColumn(*fgNames, 4, 0, left, centre, QStringLiteral("Rank"));
    SetGridColumn(*fgNames, 5, 0, centre, centre, QStringLiteral("Player No."));
    SetGridColumn(*fgNames, 6, 0, centre, centre, QStringLiteral("Guest"));
    fgNames->setRowHeight(0, 500);
    // Narrow headings ("Player No.") wrap onto a second line rather than lose letters.
    fgNames->listModel().setHeadingsWrap(true);
    ArrangeNamesWindow();
}

// Shares the viewport's width out among the columns. It runs after each reset of the grid and each
// resize of the window or viewport, and may be called at any time once the grid exists.
void frmNames::ArrangeNamesWindow()
{
    // A minimised or very small window keeps its old widths. The limit is in twips: 166 pixels
    // make 2490 and are skipped, 167 make 2505 and pass.
    if (isMinimized() || height() * 15 <= 2500 || width() * 15 <= 2500) {
        return;
    }
    const int gridTwips = fgNames->viewport()->width() * 15;
    const double* shares = m_cbai ? kCbaiShares : kOtherShares;
    for (int col = 0; col < kCols; ++col) {
        // For example, a viewport 600 pixels wide is 9000 twips, and the surname share of 0.22
        // gives a CBAI club 1980 twips, or 132 pixels.
        fgNames->setColWidth(col, int(std::lround(shares[col] * gridTwips)));
    }
}

void frmNames::resizeEvent(QResizeEvent* event)
{
    WorkForm::resizeEvent(event);
    ArrangeNamesWindow();
}

bool frmNames::eventFilter(QObject* watched, QEvent* event)
{
    // The layout sizes the grid after the window's own resize: the shares follow the grid.
    if (watched == fgNames->viewport() && event->type() == QEvent::Resize) {
        ArrangeNamesWindow();
    }
    // The event is only observed here and is passed on, so the viewport still gets its own resize.
    return WorkForm::eventFilter(watched, event);
}

// Defined here because the header only forward-declares RegisterRows, and unique_ptr needs the
// complete type to delete it.
frmNames::~frmNames() = default;

void frmNames::LoadNamesGrid() {
    InitNamesGrid();
    // A new reader replaces the one from the last load, so reading starts again from the beginning
    // of the register.
    m_unread = std::make_unique<RegisterRows>(gCurrentClubKey);
    std::vector<ListModel::Row> rows = m_unread->next(kFirstRows);
    // An empty register still gets one blank row, so that there is a row 1 to select below.
    if (rows.empty()) {
        rows.emplace_back();
    }
    fgNames->setDataRows(std::move(rows));
    fgNames->setRow(1);
    fgNames->setCol(0);
    fgNames->setColSel(kCols - 1);
    // Nothing is left to fetch, so slices still due from an earlier load are called off.
    if (m_unread->atEnd()) {
        m_rest->stop();
        return;
    }
    // Each call appends the next rows and returns true when the reader is exhausted. The lambda
    // goes through m_unread, so the reader must stay in place while slices are still due.
    m_rest->start([this](int count) {
        fgNames->appendDataRows(m_unread->next(count));
        return m_unread->atEnd();
    });
}

void frmNames::ReadWholeList() { m_rest->readAll(); }

bool frmNames::WholeListRead() const { return m_rest->done(); }

void frmNames::HeaderClicked(int col)
{
    // The question takes the column's name from the heading row, so it follows the union's own
    // wording for the number column.
    if (MsgBox(QStringLiteral("Sort by ") + fgNames->textMatrix(0, col) + QLatin1Char('?'),
               MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    SortNamesGrid(col);
    // The question box took the focus; giving it back lets the grid's keys work at once.
    fgNames->setFocus();
}

void frmNames::SortNamesGrid(int col)
{
    // Rows that arrived after the sort would be appended unsorted at the bottom, so all of them
    // are read first.
    ReadWholeList();
    using Row = ListModel::Row;
    // Ties move on to the columns on the right, never to those on the left. Sorting by surname
    // puts two Smiths in order of nickname, then number, and does not look at their first names.
    const auto less = [col](const Row& a, const Row& b) {
        for (int c = col; c < kCols; ++c) {
            if (c == kPlayerNoCol) {
                // As numbers, 9 comes before 10, which text order would reverse. A blank or
                // non-numeric cell converts to 0 and sorts with the zeros.
                const double x = a.cell(c).toDouble();
                const double y = b.cell(c).toDouble();
                if (x != y) {
                    return x < y;
                }
            } else if (const int order =
                           a.cell(c).compare(b.cell(c), Qt::CaseSensitive);
                       order != 0) {
                return order < 0;
            }
        }
        // Rows equal in each compared column must give false both ways round, as an ordering for a
        // sort requires.
        return false;
    };
    fgNames->listModel().sortRows(less);
    // The selection goes back to the top row; it does not follow the name that was selected
    // before.
    fgNames->setRow(1);
    fgNames->setCol(0);
    fgNames->setColSel(kCols - 1);
}

// Only the first name, surname and nickname are looked at; a row holding nothing but numbers still
// counts as empty.
bool frmNames::IsNameGridRowEmpty(int row) const
{
    return fgNames->textMatrix(row, 0).isEmpty() && fgNames->textMatrix(row, 1).isEmpty() &&
           fgNames->textMatrix(row, 2).isEmpty();
}

// Runs the edit dialog for the current row, or for a new name when edit is false, and reloads the
// grid if it was accepted.
void frmNames::AddEditName(bool edit)
{
    gNameEditMode = edit ? 1 : 0;
    // Key 0 stands for a new name, matching mode 0.
    gNameEditKey = edit ? fgNames->rowData(fgNames->row()) : 0;
    frmNameEdit dialog(this);
    if (edit) {
        dialog.chkGuest->setEnabled(true);
    }
    dialog.dbCancel = false;
    // The flag is down while LoadNamesData fills the fields and goes up before the dialog runs;
    // keep this order.
    dialog.dbNamEditFormLoaded = false;
    dialog.LoadNamesData(gNameEditKey);
    dialog.dbNamEditFormLoaded = true;
    RunModal(dialog);
    if (!dialog.dbCancel && dialog.result() == QDialog::Accepted) {
        // Taken before the reload, which moves the grid back to row 1.
        const int top = fgNames->topRow();
        LoadNamesGrid();
        // The rows the scorer was looking at come back at once, if the first rows read do not
        // reach them.
        if (fgNames->rows() - top < kScreenRows) {
            // With 200 names read, rows() is 201 with the heading. A top row of 50 leaves 151 rows
            // and needs no more; a top row of 150 leaves 51, under a full screen, so the rest is
            // read before scrolling.
            ReadWholeList();
        }
        fgNames->setTopRow(top);
    }
    gNameEditMode = 0;
    gNameEditKey = 0;
}

// Deletes one name after a question whose default answer is No. Whatever the outcome, it ends with
// a single row selected across its full width.
void frmNames::DeleteSelectedName(int row, int rowSel)
{
    if (row != rowSel) {
        MsgBox(QStringLiteral("Select one name only."));
    } else if (
        MsgBox(QStringLiteral("This will delete \"") + fgNames->textMatrix(row, 0) +
                   QLatin1Char(' ') + fgNames->textMatrix(row, 1) + QStringLiteral(" (") +
                   fgNames->textMatrix(row, 2) +
                   QStringLiteral(
                       ")\" from the Names database.\nNEVER do this to correct / change a name - "
                       "dblclick on name and use Add/Edit Name box.\nIf you still want to delete "
                       "this name, click Yes, otherwise click No."),
               MsgStyle::YesNo | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        // A name the database kept stays in the grid, so that the grid never shows a register
        // other than the stored one.
        if (DeleteNameRow(row)) {
            // The only data row is blanked instead of removed, to keep the heading and one row.
            // Its key becomes 0, so a further Delete on it does not reach the database.
            if (fgNames->rows() <= 2 && row == 1) {
                for (int c = 0; c < kCols; ++c) {
                    fgNames->setTextMatrix(row, c, QString());
                }
                fgNames->setRowData(row, 0);
            } else {
                fgNames->removeGridRow(row);
            }
        } else {
            MsgBox(QStringLiteral("The name could not be deleted - see Velloscribe log file."),
                   MsgStyle::Exclamation);
        }
    }
    // Removing the last row can leave the current row past the end: with rows() down from 11 to
    // 10, row 10 becomes 9.
    const int current = std::min(fgNames->row(), fgNames->rows() - 1);
    fgNames->setRow(current);
    fgNames->setRowSel(current);
    fgNames->setCol(0);
    fgNames->setColSel(kCols - 1);
}

// True means the row may leave the grid: either the record was deleted or there was none to
// delete, as on the blank row. False means the command failed and the row must stay.
bool frmNames::DeleteNameRow(int row)
{
    const qint64 key = fgNames->rowData(row);
    if (key <= 0 || IsNameGridRowEmpty(row)) {
        return true;
    }
    return ExecuteCommand(QStringLiteral("delete from tblNames where Names_key = ?"), ScoreDb, true,
                          {key});
}

// Imports a names file and then reads the grid again from the database, since the rows on show
// date from before the import.
void frmNames::LoadNames(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportNames(path, false);
    QApplication::restoreOverrideCursor();
    LoadNamesGrid();
    fgNames->setFocus();
}

// Holds the same six widgets as EnableNamesControls; one missing from that list would stay
// disabled after a sync.
void frmNames::DisableNamesControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMemberList, cmdAddName, cmdEBULogin,
                                                      cmdExit, cmdEBUCheck, fgNames}) {
        w->setEnabled(false);
    }
}

void frmNames::EnableNamesControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMemberList, cmdAddName, cmdEBULogin,
                                                      cmdExit, cmdEBUCheck, fgNames}) {
        w->setEnabled(true);
    }
}
