/*
 * Shows the movement library in a grid and leads from there to the movement editor. The two pairs
 * of radio buttons act as filters: a click on one runs LoadPredMove, which resets the grid and
 * fills it again from GetMovementsInfo. Each filled row carries its movement's key as row data,
 * and OpenEditor reads the key of the current row. The key travels to the editor's side through
 * the global gEditMovementKey, so it has to be set before the editor window is created, with 0
 * standing for a new movement. Row marks belong to a hidden last column and are cleared after a
 * sort.
 */
#include "movements/frmPredMove.h"

#include "core/AppContext.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/ListGridHelpers.h"
#include "core/MovementReaders.h"
#include "movements/LibraryState.h"
#include "movements/frmMoveDef.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kWindowColour(255, 208, 203);
// Indexed by grid column, with an empty text for the hidden mark column. The space before the
// description heading matches the one LoadPredMove puts before each description.
const char* const kHeadings[] = {"Tables", "Boards", "Rounds", " Movement Description", ""};
// There is one tip for each visible column, so the code that shows them must keep its index below
// 4.
const char* const kSortTips[] = {"Click here to sort by No Of Tables", "Click here to sort by No of Boards",
                                 "Click here to sort by No Of Rounds",
                                 "Click here to sort by Movement Description"};

// Pads with up to two spaces on the left: 7 at width 3 gives "  7", and 12 at width 2 gives "12".
// The width must not be smaller than the number of digits, since right() would cut off the leading
// ones.
QString RightAligned(int number, int width)
{
    return (QStringLiteral("  ") + QString::number(number)).right(width);
}
}  // namespace

frmPredMove::frmPredMove(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmPredMove"));
    setWindowTitle(QStringLiteral("Movement Library"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);

    auto option = [](const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromLatin1(caption));
        o->setObjectName(QLatin1String(name));
        return o;
    };
    optSupplied = option("optSupplied", "Supplied");
    optUser = option("optUser", "User");
    optPairs = option("optPairs", "Pairs");
    optTeams = option("optTeams", "Teams");
    optSupplied->setChecked(true);
    optPairs->setChecked(true);
    // Radio buttons exclude each other within one parent. Separate group boxes therefore let
    // Supplied/User and Pairs/Teams be chosen independently; in a common parent only one of the
    // four could be on.
    auto* fraSuppUser = new QGroupBox;
    fraSuppUser->setObjectName(QStringLiteral("fraSuppUser"));
    auto* suppUser = new QVBoxLayout(fraSuppUser);
    suppUser->addWidget(optSupplied);
    suppUser->addWidget(optUser);
    auto* fraPairsTeams = new QGroupBox;
    fraPairsTeams->setObjectName(QStringLiteral("fraPairsTeams"));
    auto* pairsTeams = new QVBoxLayout(fraPairsTeams);
    pairsTeams->addWidget(optPairs);
    pairsTeams->addWidget(optTeams);

    auto button = [](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    cmdNewMovement = button("cmdNewMovement", "New", "Define a new movement ");
    cmdImportCopyMov = button("cmdImportCopyMov", "Import", "Import Movement Definition");
    cmdExport = button("cmdExport", "Export", "Export Movement Definition");
    cmdExit = button("cmdExit", "Exit", "Exit to previous screen");
    picHelp = button("picHelp", "?", "");
    picHelp->setFixedWidth(picHelp->fontMetrics().horizontalAdvance(QStringLiteral("?")) * 4);
    // Import stays disabled until the list has been loaded for the first time, at the end of the
    // constructor.
    cmdImportCopyMov->setEnabled(false);
    lblSort = new QLabel(QStringLiteral("To Sort Click Column Header"));
    lblSort->setStyleSheet(QStringLiteral("color: red"));
    lblOpen = new QLabel(QStringLiteral("Double Click to Open"));
    lblOpen->setStyleSheet(QStringLiteral("color: blue"));

    fgPredMove = new ListGrid;
    fgPredMove->setObjectName(QStringLiteral("fgPredMove"));
    fgPredMove->setReadOnly(true);
    fgPredMove->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgPredMove->setMouseTracking(true);
    gGridBackColour = fgPredMove->backColor();

    auto* labels = new QVBoxLayout;
    labels->addWidget(lblSort);
    labels->addWidget(lblOpen);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdNewMovement);
    bottom->addWidget(cmdImportCopyMov);
    bottom->addWidget(fraSuppUser);
    bottom->addWidget(fraPairsTeams);
    bottom->addLayout(labels);
    bottom->addStretch();
    bottom->addWidget(picHelp);
    bottom->addWidget(cmdExport);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fgPredMove, 1);
    layout->addLayout(bottom);
    resize(kWorkFormSize);

    // The clicked signal comes from the user and not from setChecked, so code that sets a button
    // must call LoadPredMove itself. Clicking the button that is already on reloads the list too.
    for (QRadioButton* o : {optSupplied, optUser, optPairs, optTeams}) {
        connect(o, &QRadioButton::clicked, this, [this] { LoadPredMove(); });
    }
    connect(cmdNewMovement, &QPushButton::clicked, this, [this] { NewMovement(); });
    connect(cmdImportCopyMov, &QPushButton::clicked, this, [this] { ImportMovements(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { ExportMovements(); });
    connect(cmdExit, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(fgPredMove->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { HeadingClicked(col); });
    // The grid has a single tip, which follows the heading under the mouse; columns without a tip
    // text clear it.
    connect(fgPredMove->horizontalHeader(), &QHeaderView::sectionEntered, this, [this](int col) {
        fgPredMove->setToolTip(col >= 0 && col < 4 ? QString::fromLatin1(kSortTips[col]) : QString());
    });
    // Moving from the headings onto a cell removes the sort tip, which would otherwise stay on
    // over the rows.
    connect(fgPredMove, &QTableView::entered, this, [this] { fgPredMove->setToolTip(QString()); });
    connect(fgPredMove, &ListGrid::mouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
        ToggleGridMarks(*fgPredMove, kMarkCol, modifiers, 0);
    });
    // Returning true tells the grid that the key has been dealt with; false leaves it to the
    // grid's own handling.
    fgPredMove->setGridKeyHook([this](QKeyEvent* event) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The editor opens only when the selection starts and ends on the same row. With
            // several rows selected Enter does nothing, but it still counts as handled.
            if (fgPredMove->rowSel() == fgPredMove->row()) {
                OpenEditor();
            }
            return true;
        case Qt::Key_Space:  // the grid's double click
            OpenEditor();
            return true;
        case Qt::Key_Delete: DeleteMovements(); return true;
        default: return false;
        }
    });

    // The load below sets this button again from the User choice. As the window starts on
    // Supplied, New remains disabled until User is clicked.
    cmdNewMovement->setEnabled(false);
    PurgeOldFiles(gClubFolder, QStringLiteral("movement*.otx"), 7);
    PurgeOldFiles(gClubFolder, QStringLiteral("movement*.zip"), 7);
    LoadPredMove();
    cmdImportCopyMov->setEnabled(true);
}

bool frmPredMove::PairsChosen() const { return optPairs->isChecked(); }

// Brings the grid back to its empty form: the heading row and one blank row, with columns, widths
// and headings set anew. LoadPredMove calls it before every fill, so nothing of the previous list
// remains.
void frmPredMove::InitPredMove()
{
    fgPredMove->clear();
    fgPredMove->setFixedRows(1);
    fgPredMove->setFixedCols(0);
    fgPredMove->setCols(5);
    fgPredMove->setRows(2);
    const int widths[] = {800, 800, 800, 6000, 0};
    const int leftMiddle = int(Qt::AlignLeft) | int(Qt::AlignVCenter);
    const int alignments[] = {leftMiddle, Qt::AlignCenter, Qt::AlignCenter, leftMiddle, Qt::AlignLeft};
    const int headings[] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, leftMiddle, Qt::AlignLeft};
    for (int c = 0; c < 5; ++c) {
        SetGridColumn(*fgPredMove, c, widths[c], alignments[c], headings[c], QString::fromLatin1(kHeadings[c]));
    }
    fgPredMove->setColumnHidden(kMarkCol, true);
    // The description column takes the width that the number columns leave over.
    fgPredMove->horizontalHeader()->setSectionResizeMode(kDescriptionCol, QHeaderView::Stretch);
    // Key 0 marks the blank row as no movement, so opening the editor on it does nothing.
    fgPredMove->setRowData(1, 0);
}

void frmPredMove::LoadPredMove()
{
    InitPredMove();
    // Testing one button of each pair is enough, because the other is on whenever this one is off.
    const bool supplied = optSupplied->isChecked();
    const QString qual = optTeams->isChecked() ? QStringLiteral("Teams") : QStringLiteral("Pairs");
    std::vector<MovementInfo> shown;
    for (const MovementInfo& m : GetMovementsInfo()) {
        if (m.Supplied == supplied && m.Move_qual == qual) {
            shown.push_back(m);
        }
    }
    // One row is for the headings, and at least one data row is kept: 5 movements give 6 rows, and
    // none gives 2. In the empty case the blank row keeps the key 0 from InitPredMove.
    fgPredMove->setRows(int(std::max<size_t>(shown.size(), 1)) + 1);
    const ListGrid::BulkWrite bulk(*fgPredMove);
    int row = 0;
    for (const MovementInfo& m : shown) {
        ++row;
        fgPredMove->setTextMatrix(row, 0, RightAligned(m.No_of_tables, 3));
        // The number of boards is not read as such but worked out: 13 sets of 2 boards show as 26.
        fgPredMove->setTextMatrix(row, 1, RightAligned(m.No_of_sets * m.Boards_per_set, 2));
        fgPredMove->setTextMatrix(row, 2, RightAligned(m.No_of_rounds, 2));
        fgPredMove->setTextMatrix(row, kDescriptionCol, QLatin1Char(' ') + m.Description);
        // The key is the row's only link to its movement, so it must be written together with the
        // texts.
        fgPredMove->setRowData(row, m.Movement_Key);
    }
    // The number columns leave room either side of their headings in whatever font is used.
    const QHeaderView* header = fgPredMove->horizontalHeader();
    const int margin = 4 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < kDescriptionCol; ++c) {
        const int heading =
            header->fontMetrics().horizontalAdvance(QString::fromLatin1(kHeadings[c]));
        // Taking the larger value means that a column is only ever widened here, never made
        // narrower than InitPredMove left it.
        fgPredMove->setColumnWidth(c, std::max(fgPredMove->columnWidth(c), heading + margin));
    }
    fgPredMove->setRow(1);
    fgPredMove->setCol(kMarkCol);
    // New movements can be started only while the user's own list is showing.
    cmdNewMovement->setEnabled(optUser->isChecked());
}

void frmPredMove::HeadingClicked(int col)
{
    // Refuses a click outside the columns and one on the mark column. It also keeps the index into
    // kHeadings in range.
    if (col < 0 || col >= kMarkCol) {
        return;
    }
    const QString heading = QString::fromLatin1(kHeadings[col]);
    const QString question = col == kDescriptionCol ? QStringLiteral("Sort by ") + heading + QLatin1Char('?')
                                                    : QStringLiteral("Sort by No of ") + heading + QLatin1Char('?');
    if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
        SortMovements(col);
    }
    fgPredMove->setFocus();
}

// Sorts ascending by one column. The numbers are compared as integers, not as padded text, so 7
// comes before 12; an empty cell counts as 0. Descriptions are compared with case, which puts "Z"
// before "a".
void frmPredMove::SortMovements(int col)
{
    using Row = ListModel::Row;
    fgPredMove->listModel().sortRows([col](const Row& a, const Row& b) {
        if (col == kDescriptionCol) {
            return a.cell(col).compare(b.cell(col), Qt::CaseSensitive) < 0;
        }
        return a.cell(col).trimmed().toInt() < b.cell(col).trimmed().toInt();
    });
    ClearGridMarks(*fgPredMove, kMarkCol, 0);
    fgPredMove->setCol(kMarkCol);
}

// Works on the current row, not on the marked ones. On the blank row the global becomes 0 and
// LoadMoveDef returns without opening anything.
void frmPredMove::OpenEditor()
{
    gEditMovementKey = fgPredMove->rowData(fgPredMove->row());
    LoadMoveDef(gEditMovementKey);
}

// The key only decides whether a window opens and is not passed to it. A caller must therefore put
// the same key into gEditMovementKey first, as OpenEditor does.
void frmPredMove::LoadMoveDef(qint64 key)
{
    if (key <= 0) {
        return;
    }
    (new frmMoveDef(this, this))->OpenOver();
}

// Opens the editor directly, since LoadMoveDef refuses key 0. The global is reset first, so the
// key of a movement opened earlier does not linger.
void frmPredMove::NewMovement()
{
    gEditMovementKey = 0;
    (new frmMoveDef(this, this))->OpenOver();
}
