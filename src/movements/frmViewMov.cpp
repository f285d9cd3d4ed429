/*
 * Shows gMovementArray in a read-only grid, either as travellers, three columns to a group, or as
 * table cards, four to a group. Choosing a view refills the grid and then fits grid and window to
 * the contents; sorting is offered for travellers alone. The constructor fills nothing and
 * showEvent only arranges, so the grid's first contents, diNoOfSets and diBoardsPerRound must be
 * in place before the window is used.
 */
#include "movements/frmViewMov.h"

#include "core/WindowChain.h"
#include "movements/ViewMovement.h"
#include "platform/Grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A twip is 1/1440 inch, so at 96 dpi the window is 9650 * 96 / 1440 = 643 pixels wide.
constexpr int kWindowTwips = 9650;
// The two captions double as the sort state: cmdSortBy_Click compares the button's text with this
// one.
const QString kSortByRound = QStringLiteral("Sort by Round");
const QString kSortByNS = QStringLiteral("Sort by NS Pair");
}  // namespace

frmViewMov::frmViewMov(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmViewMov"));
    setWindowTitle(QStringLiteral("View Movement"));
    setStyleSheet(QStringLiteral("QDialog, QGroupBox, QRadioButton { background-color: rgb(255, 191, 223); }"));
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fraViewMov"));
    optTravellers = new QRadioButton(QStringLiteral("Travellers"));
    optTravellers->setObjectName(QStringLiteral("optTravellers"));
    optTableCards = new QRadioButton(QStringLiteral("Table Cards"));
    optTableCards->setObjectName(QStringLiteral("optTableCards"));
    optTravellers->setChecked(true);
    auto* options = new QHBoxLayout(frame);
    options->addWidget(optTravellers);
    options->addWidget(optTableCards);
    cmdSortBy = new QPushButton(kSortByRound);
    cmdSortBy->setObjectName(QStringLiteral("cmdSortBy"));
    fgViewMov = new Grid;
    fgViewMov->setObjectName(QStringLiteral("fgViewMov"));
    fgViewMov->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(frame);
    top->addWidget(cmdSortBy);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fgViewMov, 1, Qt::AlignLeft);
    fgViewMov->setFocusPolicy(Qt::NoFocus);  // no focus rectangle on a grid that is only read
    resize(kWindowTwips * logicalDpiX() / 1440, height());

    connect(optTravellers, &QRadioButton::clicked, this, [this] {
        cmdSortBy->show();
        FillViewMovGrid(*fgViewMov, gMovementArray, diBoardsPerRound, diNoOfSets, true);
        ArrangeViewMovWindow();
    });
    connect(optTableCards, &QRadioButton::clicked, this, [this] {
        cmdSortBy->hide();
        // The travellers are filled afresh on the way back from the cards, so the button returns
        // to its first offer.
        cmdSortBy->setText(kSortByRound);
        FillViewMovGrid(*fgViewMov, gMovementArray, diBoardsPerRound, diNoOfSets, false);
        ArrangeViewMovWindow();
    });
    connect(cmdSortBy, &QPushButton::clicked, this, [this] { cmdSortBy_Click(); });
}

void frmViewMov::cmdSortBy_Click()
{
    // The caption names the sort that this click performs, and is then switched to offer the other
    // one.
    const bool byRound = cmdSortBy->text() == kSortByRound;
    // Each set takes three columns and is sorted by itself: 9 columns give sets 1 to 3. This holds
    // for travellers only, which is why the button is hidden for cards.
    for (int set = 1; set <= fgViewMov->cols() / 3; ++set)
        SortViewMovGrid(*fgViewMov, set, byRound ? 0 : 1);
    cmdSortBy->setText(byRound ? kSortByNS : kSortByRound);
}

void frmViewMov::ArrangeViewMovWindow()
{
    Grid& grid = *fgViewMov;
    const int groupWidth = optTravellers->isChecked() ? 3 : 4;
    const int frame = 2 * grid.frameWidth();
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    const int room = width() - margins;
    int columns = 0;
    for (int col = 0; col < grid.cols(); ++col)
        columns += grid.columnWidth(col);
    int rows = 0;
    // The qualified call takes Qt's own row height, in pixels like the other sizes added up here.
    for (int row = 0; row < grid.rows(); ++row)
        rows += grid.QTableView::rowHeight(row);
    int gridWidth = columns + frame;
    int gridHeight = rows + frame;
    if (gridWidth > room) {
        // whole groups only, and a scroll bar for the rest
        const int scrollBar = grid.horizontalScrollBar()->sizeHint().height();
        int shown = frame;
        // Adds groups while they fit. With room 600, frame 2 and groups of 250, the width grows to
        // 252 and 502, and 752 is too much, so two groups show. The first group is taken even if
        // it is too wide, so the grid never shrinks to nothing.
        for (int first = 0; first < grid.cols(); first += groupWidth) {
            int group = 0;
            for (int col = first; col < first + groupWidth && col < grid.cols(); ++col)
                group += grid.columnWidth(col);
            if (shown + group > room && first > 0)
                break;
            shown += group;
        }
        gridWidth = shown;
        // Room for the scroll bar, which would otherwise cover part of the last row.
        gridHeight += scrollBar;
    }
    grid.setFixedWidth(gridWidth);
    // The minimum is capped at six default rows, so a long movement does not stop the window from
    // being made smaller.
    grid.setMinimumHeight(std::min(gridHeight, 6 * grid.verticalHeader()->defaultSectionSize()));
    // Found by the object name given in the constructor; the result is used unchecked, so the two
    // names must stay the same.
    const auto* options = findChild<QGroupBox*>(QStringLiteral("fraViewMov"));
    const int above = layout()->contentsMargins().top() + layout()->contentsMargins().bottom() +
                      layout()->spacing() + options->sizeHint().height();
    resize(width(), gridHeight + above);
    if (isVisible())
        CentreForm(this);  // a taller view stays on the screen
}

void frmViewMov::showEvent(QShowEvent* event)
{
    ArrangeViewMovWindow();
    QDialog::showEvent(event);
    CentreForm(this);
}
