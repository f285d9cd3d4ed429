// The movement on screen: travellers and table cards of a small Mitchell, through the movement
// window's View Movement button.
#include "MovementFixture.h"
#include "core/WindowChain.h"
#include "movements/ViewMovement.h"
#include "movements/frmMovement.h"
#include "movements/frmViewMov.h"
#include "platform/Grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks how a movement is displayed, both through the movement window's button and by filling a
// bare grid directly. The window tests register a callback for the dialog, press View Movement,
// and read the same grid first as travellers, three columns to a board set, and then as table
// cards, four columns to a table. Rows 0 and 1 hold headings, so round data begins at row 2. Cells
// are compared as slices of a row, so a mismatch shows the whole group at once.
QStringList GridRow(const Grid& grid, int row, int firstCol, int width)
{
    QStringList texts;
    for (int col = firstCol; col < firstCol + width; ++col)
        texts << grid.textMatrix(row, col);
    return texts;
}

class ViewMovementTest : public MovementFixture {};

TEST_F(ViewMovementTest, ThreeTableMitchellThroughTheMovementWindow)
{
    NewEvent("Pairs");
    SetProgramEndForTesting([] {});
    QWidget parent;
    auto form = std::make_unique<frmMovement>(&parent);
    form->txtNoOfTables->setText("3");
    form->txtNoOfRounds->setText("3");
    form->txtBoardsPerRound->setText("2");

    // The callback has to be registered before the button is pressed, because it answers the
    // dialog which that click opens.
    ui.answerDialog([](QDialog& dialog) {
        auto& view = dynamic_cast<frmViewMov&>(dialog);
        const Grid& grid = *view.fgViewMov;
        EXPECT_EQ(view.diNoOfSets, 3);
        // Three sets of three columns (Rnd, NS, EW) make 9; two heading rows and three rounds make
        // 5 rows.
        EXPECT_EQ(grid.cols(), 9);
        EXPECT_EQ(grid.rows(), 5);
        EXPECT_EQ(grid.textMatrix(0, 0), "Bds 1-2");
        EXPECT_EQ(grid.textMatrix(0, 3), "Bds 3-4");
        EXPECT_EQ(grid.textMatrix(0, 6), "Bds 5-6");
        EXPECT_EQ(GridRow(grid, 1, 0, 3), QStringList({"Rnd", "NS", "EW"}));
        // opened sorted by NS pair
        EXPECT_EQ(GridRow(grid, 2, 0, 3), QStringList({"1", "1", "1"}));
        // Set 1 is at table 3 in round 2 and at table 2 in round 3, so ordering by NS pair puts
        // round 3 above round 2.
        EXPECT_EQ(GridRow(grid, 3, 0, 3), QStringList({"3", "2", "3"}));
        EXPECT_EQ(GridRow(grid, 4, 0, 3), QStringList({"2", "3", "2"}));

        view.cmdSortBy->click();
        // The caption names the order the next click gives, so it offers NS pair while the rows
        // stand in round order.
        EXPECT_EQ(view.cmdSortBy->text(), "Sort by NS Pair");
        EXPECT_EQ(GridRow(grid, 3, 0, 3), QStringList({"2", "3", "2"}));
        view.cmdSortBy->click();
        EXPECT_EQ(GridRow(grid, 3, 0, 3), QStringList({"3", "2", "3"}));

        view.optTableCards->click();
        EXPECT_TRUE(view.cmdSortBy->isHidden());
        EXPECT_EQ(grid.cols(), 12);
        EXPECT_EQ(grid.textMatrix(0, 4), "Table 2");
        EXPECT_EQ(GridRow(grid, 1, 4, 4), QStringList({"Rnd", "NS", "EW", "Bds"}));
        // Table 2 starts on set 2 and has set 3 in round 2, which is boards (3 - 1) * 2 + 1 = 5 to
        // 6. E-W pair 1 has moved up from table 1.
        EXPECT_EQ(GridRow(grid, 3, 4, 4), QStringList({"2", "2", "1", "5-6"}));
        EXPECT_EQ(GridRow(grid, 4, 8, 4), QStringList({"3", "3", "1", "3-4"}));
        return int(QDialog::Accepted);
    });
    form->cmdViewMovement->click();
    // The form is destroyed while the empty program-end callback is still installed; the callback
    // is cleared only afterwards.
    form.reset();
    SetProgramEndForTesting({});
}

// Every heading and cell can be read whole: a text fits the width it is drawn in.
void ExpectReadable(const Grid& grid, int groupWidth)
{
    const QFontMetrics metrics(grid.font());
    for (int first = 0; first < grid.cols(); first += groupWidth) {
        EXPECT_EQ(grid.columnSpan(0, first), groupWidth);
        int span = 0;
        for (int col = first; col < first + groupWidth; ++col)
            span += grid.columnWidth(col);
        // The heading is spread over its whole group, so it is measured against the sum of the
        // group's column widths and not against the first column alone.
        EXPECT_GT(span, metrics.horizontalAdvance(grid.textMatrix(0, first))) << grid.textMatrix(0, first).toStdString();
        EXPECT_FALSE(grid.item(0, first)->flags() & Qt::ItemIsSelectable);
    }
    for (int row = 1; row < grid.rows(); ++row) {
        for (int col = 0; col < grid.cols(); ++col)
            EXPECT_GT(grid.columnWidth(col), metrics.horizontalAdvance(grid.textMatrix(row, col)))
                << grid.textMatrix(row, col).toStdString();
    }
}

TEST_F(ViewMovementTest, OpensAtItsDesignedWidthOnTheTopLeftCellWithEveryHeadingReadable)
{
    NewEvent("Pairs");
    SetProgramEndForTesting([] {});
    QWidget parent;
    auto form = std::make_unique<frmMovement>(&parent);
    form->txtNoOfTables->setText("14");
    form->txtNoOfRounds->setText("13");
    form->txtBoardsPerRound->setText("3");

    ui.answerDialog([](QDialog& dialog) {
        auto& view = dynamic_cast<frmViewMov&>(dialog);
        view.show();
        // Pending show and layout events have to be handled before sizes and scroll positions mean
        // anything.
        QApplication::processEvents();
        const Grid& grid = *view.fgViewMov;
        // The width is given in twips, 1440 to the inch: at 96 dpi, 9650 * 96 / 1440 gives 643
        // pixels after integer division.
        EXPECT_EQ(view.width(), 9650 * view.logicalDpiX() / 1440);
        EXPECT_TRUE(view.screen()->availableGeometry().contains(view.frameGeometry()));
        EXPECT_TRUE(grid.horizontalHeader()->isHidden());  // the two heading rows are the grid's own
        EXPECT_EQ(grid.textMatrix(0, 0), "Bds 1-3");
        // Set 14 begins at column 13 * 3 = 39 and holds boards 13 * 3 + 1 = 40 to 42.
        EXPECT_EQ(grid.textMatrix(0, 39), "Bds 40-42");
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
        EXPECT_TRUE(grid.selectedItems().isEmpty());
        EXPECT_LE(grid.width(), view.width());
        ExpectReadable(grid, 3);

        view.optTableCards->click();
        QApplication::processEvents();
        // Four columns to a table put table 14 at column 13 * 4 = 52.
        EXPECT_EQ(grid.textMatrix(0, 52), "Table 14");
        EXPECT_EQ(grid.textMatrix(2, 3), "1-3");
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
        EXPECT_TRUE(grid.selectedItems().isEmpty());
        ExpectReadable(grid, 4);
        return int(QDialog::Accepted);
    });
    form->cmdViewMovement->click();
    form.reset();
    SetProgramEndForTesting({});
}

TEST_F(ViewMovementTest, EmptySeatsAndUnevenSets)
{
    MovementArray array(2, 2);
    // The indices are table, then round; the values are set, E-W pair and N-S pair. Table 1 in
    // round 1 therefore has set 1, N-S pair 1 and an empty E-W seat, written as 0.
    array.at(1, 1) = MovementCell{1, 0, 1};
    array.at(1, 2) = MovementCell{2, 2, 1};
    array.at(2, 1) = MovementCell{1, 2, 2};
    // table 2 has no boards in round 2
    Grid grid;
    FillViewMovGrid(grid, array, 3, 2, true);
    EXPECT_EQ(GridRow(grid, 2, 0, 3), QStringList({"1", "1", "0"}));
    EXPECT_EQ(GridRow(grid, 3, 3, 3), QStringList({"", "", ""}));  // set 2 is played once
    // Column 0 of each group is the round. Unused rows have to stay below the filled ones after
    // sorting, not move to the top as empty text would.
    SortViewMovGrid(grid, 2, 0);
    EXPECT_EQ(GridRow(grid, 2, 3, 3), QStringList({"2", "1", "2"}));
    EXPECT_EQ(GridRow(grid, 3, 3, 3), QStringList({"", "", ""}));

    FillViewMovGrid(grid, array, 3, 2, false);
    // A table card leaves the empty seat blank, where the traveller above shows it as 0.
    EXPECT_EQ(GridRow(grid, 2, 0, 4), QStringList({"1", "1", "", "1-3"}));
    EXPECT_EQ(GridRow(grid, 3, 4, 4), QStringList({"2", "", "", ""}));
}

}  // namespace
