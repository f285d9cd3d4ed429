/*
 * Checks the helpers that select, add, move, set up and mark grid rows, first on a plain Grid and
 * then on a ListGrid, which keeps track of its marked rows itself. Marks are made as a mouse
 * release would make them: the current row, the end of the selection and the row under the mouse
 * are set, and then ToggleGridMarks works from these. The tests read the marks back either row by
 * row with IsGridRowMarked or as a count with the first and last row.
 */
#include "core/GridHelpers.h"
#include "core/ListGridHelpers.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {
// A grid of a list window: heading row, ten data rows, six columns.
class GridHelpersTest : public ::testing::Test {
protected:
    // gGridBackColour is a global, so it is set anew for each test from its own grid. The colour
    // checks compare cleared rows with it.
    void SetUp() override
    {
        grid.setRows(11);
        grid.setCols(6);
        grid.resize(500, 400);
        gGridBackColour = grid.backColor();
    }

    bool marked(int row, int markCol = 5) { return IsGridRowMarked(grid, row, markCol); }

    // The sweep starts at anchor and finishes at end, which may be the smaller of the two.
    // mouseRow is given apart from them so that a release over the heading, row 0, can be tested.
    void release(int anchor, int end, Qt::KeyboardModifiers modifiers, int mouseRow)
    {
        grid.setRow(anchor);
        grid.setRowSel(end);
        grid.setMouseRowForTesting(mouseRow);
        ToggleGridMarks(grid, 5, modifiers, 2);
    }

    Grid grid;
};
}  // namespace

TEST_F(GridHelpersTest, CheckGridSelectionTable)
{
    struct Case {
        const char* what;
        int row, col, rowSel, colSel;
        bool hideRow;
        bool result, wholeColumn;
        int colAfter;
    };
    // Columns 2 to 4 are the editable ones in the call below, so a current column of 1 moves to 2
    // and one of 5 moves to 4. This happens even where the result is false, as for the whole row
    // and the hidden row. Only the selection of rows 1 to 10 in one column counts as a whole
    // column.
    const Case cases[] = {
        {"whole column", 1, 3, 10, 3, false, false, true, 3},
        {"whole row", 4, 1, 4, 5, false, false, false, 2},
        {"two cells of a row", 4, 3, 4, 4, false, true, false, 3},
        {"two rows of a column", 4, 3, 5, 3, false, true, false, 3},
        {"hidden row, column clamped", 4, 5, 4, 5, true, false, false, 4},
        {"left of the editable columns", 4, 1, 4, 1, false, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The height is set on every pass because the cases share one grid, and row 4 would
        // otherwise stay hidden for the case after the hidden one.
        grid.setRowHeight(4, c.hideRow ? 0 : 240);
        grid.setRow(c.row);
        grid.setCol(c.col);
        grid.setRowSel(c.rowSel);
        grid.setColSel(c.colSel);
        bool wholeColumn = false;
        EXPECT_EQ(CheckGridSelection(grid, 2, 4, wholeColumn), c.result);
        EXPECT_EQ(wholeColumn, c.wholeColumn);
        EXPECT_EQ(grid.col(), c.colAfter);
        // An accepted selection shrinks to the current cell, so two selected cells end as one.
        if (c.result) {
            EXPECT_EQ(grid.rowSel(), grid.row());
            EXPECT_EQ(grid.colSel(), grid.col());
        }
    }
}

TEST_F(GridHelpersTest, RowsAreAddedMovedAndSetUp)
{
    grid.setRow(10);
    AddGridRow(grid, 5);
    EXPECT_EQ(grid.rows(), 12);
    EXPECT_EQ(grid.row(), 11);
    EXPECT_EQ(grid.textMatrix(11, 5), "I");
    MoveGridRowUp(grid);
    EXPECT_EQ(grid.row(), 10);
    // Row 1 is the first data row, so a step up from it must stay there and not reach the heading.
    grid.setRow(1);
    MoveGridRowUp(grid);
    EXPECT_EQ(grid.row(), 1);
    MoveGridRowDown(grid);
    EXPECT_EQ(grid.row(), 2);

    // The two alignments go to different places: the first is read back from the column, the
    // second from the current cell.
    SetGridColumn(grid, 3, 800, Grid::CenterCenter, Grid::LeftCenter, "Contract");
    EXPECT_EQ(grid.colWidth(3), 800);
    EXPECT_EQ(grid.colAlignment(3), Grid::CenterCenter);
    EXPECT_EQ(grid.textMatrix(0, 3), "Contract");
    EXPECT_EQ(grid.cellAlignment(), Grid::LeftCenter);
    grid.setTextMatrix(2, 3, "X");
    // Only the capital letter counts as an X.
    EXPECT_FALSE(IsGridCellNotX(grid, 2, 3));
    grid.setTextMatrix(2, 3, "x");
    EXPECT_TRUE(IsGridCellNotX(grid, 2, 3));
}

TEST_F(GridHelpersTest, CountingOnAGridWithoutMarks)
{
    // Starting from -1 shows that the call itself writes the zeros that stand for no marked row.
    int first = -1;
    int last = -1;
    EXPECT_EQ(CountMarkedGridRows(grid, 5, first, last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(grid.row(), 0);
}

TEST_F(GridHelpersTest, PlainClickReplacesMarksAndKeysAddToThem)
{
    release(2, 2, Qt::NoModifier, 2);
    release(2, 2, Qt::NoModifier, 2);  // cleared first, so the row ends marked
    EXPECT_TRUE(marked(2));
    release(4, 4, Qt::NoModifier, 4);
    EXPECT_FALSE(marked(2));
    EXPECT_TRUE(marked(4));

    // Ctrl over a range whose first row is marked and last is not: all take the first's state.
    release(4, 6, Qt::ControlModifier, 6);
    int first = 0;
    int last = 0;
    EXPECT_EQ(CountMarkedGridRows(grid, 5, first, last), 3);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 6);

    // A range swept upwards marks the rows it covers.
    release(9, 8, Qt::ShiftModifier, 8);
    EXPECT_TRUE(marked(8));
    EXPECT_TRUE(marked(9));

    // A release over the heading row changes nothing and keeps the current row.
    grid.setRow(3);
    grid.setMouseRowForTesting(0);
    ToggleGridMarks(grid, 5, Qt::NoModifier, 2);
    EXPECT_EQ(grid.row(), 3);
    // The five are rows 4 to 6 from the Ctrl range and rows 8 and 9 from the Shift range, which
    // was added without clearing the others.
    EXPECT_EQ(CountMarkedGridRows(grid, 5, first, last), 5);
}

TEST_F(GridHelpersTest, ClearingRestoresTheKindColourOfMultiSectionRowsOnly)
{
    grid.setTextMatrix(2, 5, "2");
    grid.setTextMatrix(3, 5, "3");
    release(2, 3, Qt::NoModifier, 3);
    ASSERT_TRUE(marked(2));
    ASSERT_TRUE(marked(3));
    // Clearing does not simply put the status colour back. The row with "2" gets a colour of its
    // own, while the row with "3" returns to the plain background although GetStatusColour has a
    // colour for "3".
    ClearGridMarks(grid, 5, 2);
    EXPECT_FALSE(marked(2));
    grid.setRow(2);
    grid.setCol(2);
    EXPECT_EQ(grid.cellBackColor(), QColor(254, 254, 159));
    grid.setRow(3);
    EXPECT_EQ(grid.cellBackColor(), gGridBackColour);
    EXPECT_EQ(GetStatusColour("3"), QColor(191, 223, 255));
    EXPECT_EQ(GetStatusColour("1"), gGridBackColour);
}

// A list keeps its marked rows as its cells and rows change, so that a click need not read every
// row: after each change the count, first and last agree with the cells read one by one.
TEST(ListGridMarksTest, MarksKeptByTheListAgreeWithItsCellsThroughEveryChange) {
    ListGrid list;
    list.setCols(6);
    list.setRows(11);
    gGridBackColour = list.backColor();
    for (int row = 1; row <= 10; ++row) {
        // The numbers are padded to two digits because the sort below compares text, where "10"
        // would come before "2".
        list.setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')));
    }
    const auto release = [&](int anchor, int end, Qt::KeyboardModifiers modifiers) {
        list.setRow(anchor);
        list.setRowSel(end);
        list.setMouseRowForTesting(end);
        ToggleGridMarks(list, 5, modifiers, 2);
    };
    QList<ListModel::CellStyle> markedLook(6);
    markedLook[5].back = kMarkColour;
    // The steps run in order on one list, each starting from what the last one left. The marks are
    // on rows 3, 4, 5, then also 8; removing row 4 leaves 3, 4, 7, and removing row 1 leaves 2, 3,
    // 6 of eight data rows. Reversed, these become 7, 6, 3, and cutting the list to rows 1 to 4
    // keeps only row 3. A step moved or added changes the counts after it.
    const struct {
        const char* change;
        std::function<void()> make;
        int marked;
    } steps[] = {
        {"a plain click over three rows", [&] { release(3, 5, Qt::NoModifier); }, 3},
        {"a row added with Ctrl", [&] { release(8, 8, Qt::ControlModifier); }, 4},
        {"a marked row removed", [&] { list.removeGridRow(4); }, 3},
        {"a row above the marks removed", [&] { list.removeGridRow(1); }, 3},
        {"the rows sorted the other way",
         [&] {
             list.listModel().sortRows([](const ListModel::Row& a, const ListModel::Row& b) {
                 return a.cell(0) > b.cell(0);
             });
         },
         3},
        {"the list cut short", [&] { list.setRows(5); }, 1},
        {"the marks cleared", [&] { ClearGridMarks(list, 5, 2); }, 0},
        {"rows set whole, two with a marked look",
         [&] {
             std::vector<ListModel::Row> rows(3);
             rows[0].styles = markedLook;
             rows[2].styles = markedLook;
             list.setDataRows(std::move(rows));
         },
         2},
        {"the list cleared", [&] { list.clear(); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        std::vector<int> cells;
        for (int row = 1; row < list.rows(); ++row) {
            if (IsGridRowMarked(list, row, 5)) {
                cells.push_back(row);
            }
        }
        int first = -1;
        int last = -1;
        EXPECT_EQ(CountMarkedGridRows(list, 5, first, last), step.marked);
        // This must stop the test on a mismatch of the count; with no marked cells the expected
        // first and last are 0, as front and back may not be called on an empty vector.
        ASSERT_EQ(int(cells.size()), step.marked);
        EXPECT_EQ(first, cells.empty() ? 0 : cells.front());
        EXPECT_EQ(last, cells.empty() ? 0 : cells.back());
    }
}
