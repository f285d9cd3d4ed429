/*
 * Drives a shown Grid with real key events and direct calls, and checks the stored text, the
 * current cell, the signals and the model behind the view. Grid coordinates count the heading row
 * and the selector column, while model indexes leave them out, so grid cell (2, 2) is model index
 * (1, 1). After a committed or moved edit the editor reopens from a timer, so tests wait with
 * settled() before they send the editor another key.
 */
#include "platform/Grid.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A shown 5 x 5 grid (heading row and selector column included) over rows of one window.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRows(5);
        grid.setCols(5);
        grid.resize(600, 300);
        grid.show();
        grid.activateWindow();
        // Key events and focus need an active window, so a test stops here if the window never
        // becomes active. Tests then start from cell (1, 2).
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setRow(1);
        grid.setCol(2);
        grid.setFocus();
    }

    // The one-shot reopen timer has fired.
    bool settled() { return WaitFor([this] { return !grid.isReopenPending(); }); }

    Grid grid;
};
}  // namespace

TEST_F(GridTest, TypedTextIsStoredOnEnterAndTheEditorReopensBelow)
{
    QSignalSpy edited(&grid, &Grid::cellEdited);
    // The key that opens the editor is also its first character, which is why the stored text is
    // 3NT and not NT.
    QTest::keyClick(&grid, '3');
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClicks(grid.editor(), "NT");
    QTest::keyClick(grid.editor(), Qt::Key_Return);

    EXPECT_EQ(grid.textMatrix(1, 2), "3NT");
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 1);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 2);
    EXPECT_EQ(grid.row(), 2);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(grid.isEditing());
    // Over row 2, column 2: view row 1, view column 1 once the fixed row and column are counted.
    EXPECT_TRUE(grid.visualRect(grid.model()->index(1, 1))
                    .contains(grid.editor()->geometry().center()));
    EXPECT_EQ(grid.editor()->text(), "");
    // Reopening over the next cell must not count as another edit.
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(GridTest, ProgramWritesAndUntouchedEditorsRaiseNoNotification)
{
    QSignalSpy edited(&grid, &Grid::cellEdited);
    QSignalSpy typed(&grid, &Grid::editorTextEdited);
    grid.setTextMatrix(1, 2, "4S");
    // The editor opens with the cell's own text and is then changed by the program, not by typing.
    // Leaving it with Down therefore keeps 4S, drops 5S and raises neither signal, but still moves
    // to row 2.
    grid.openEditor(grid.textMatrix(1, 2), false);
    grid.setEditorText("5S", false);
    QTest::keyClick(grid.editor(), Qt::Key_Down);

    EXPECT_EQ(grid.textMatrix(1, 2), "4S");  // an unchanged editor stores nothing
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(typed.count(), 0);
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(GridTest, ArrowKeysMoveBetweenVisibleEditableCells)
{
    grid.setColWidth(3, 0);  // hidden: Right skips it
    grid.setEditableColumns(1, 4);
    QTest::keyClick(&grid, Qt::Key_Space);
    ASSERT_TRUE(grid.isEditing());
    // From column 2 the hidden column 3 is passed over, so one press lands on column 4.
    QTest::keyClick(grid.editor(), Qt::Key_Right);
    EXPECT_EQ(grid.col(), 4);
    ASSERT_TRUE(settled());
    QTest::keyClick(grid.editor(), Qt::Key_Right);  // already the last editable column
    EXPECT_EQ(grid.col(), 4);
    ASSERT_TRUE(settled());
    QTest::keyClick(grid.editor(), Qt::Key_Up);  // never into the heading row
    EXPECT_EQ(grid.row(), 1);
    ASSERT_TRUE(settled());
    QTest::keyClick(grid.editor(), Qt::Key_Left);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(GridTest, WindowHooksTakeKeysFirstAndMayRewriteTheCommittedText)
{
    int gridKeys = 0;
    grid.setGridKeyHook([&](QKeyEvent* event) {
        ++gridKeys;
        return event->key() == Qt::Key_PageUp;
    });
    grid.setCommitHook([](int, int, QString& text) { text = text.toUpper(); });
    QTest::keyClick(&grid, Qt::Key_PageUp);
    EXPECT_FALSE(grid.isEditing());
    QTest::keyClick(&grid, 'x');
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    // The hook saw PageUp, which it took, and x, which it let through to open the editor. Return
    // went to the editor and is not counted.
    EXPECT_EQ(gridKeys, 2);
    EXPECT_EQ(grid.textMatrix(1, 2), "X");
}

TEST_F(GridTest, FixedCellsAndRowDataFollowTheModel)
{
    grid.setTextMatrix(0, 2, "Contract");
    grid.setTextMatrix(0, 0, "corner");
    grid.setTextMatrix(3, 0, "sel");
    grid.setRowData(2, 42);
    grid.setRowData(3, 43);
    // Row 3 moves up to row 2 and must bring its selector text and its number 43 along, while the
    // heading row stays in place.
    grid.removeGridRow(2);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(0, 2), "Contract");
    EXPECT_EQ(grid.textMatrix(0, 0), "corner");
    EXPECT_EQ(grid.textMatrix(2, 0), "sel");
    EXPECT_EQ(grid.rowData(2), 43);
    grid.setColWidth(2, 800);
    EXPECT_EQ(grid.colWidth(2), 800);
    grid.setRowHeight(2, 0);
    EXPECT_EQ(grid.rowHeight(2), 0);
}

TEST_F(GridTest, FillStyleOneColoursTheWholeSelection)
{
    grid.setRow(2);
    grid.setCol(1);
    // The selection runs from the current column 1 to column 3 of row 2; with fill style 1 a
    // single colour call paints all three cells.
    grid.setColSel(3);
    grid.setFillStyle(1);
    grid.setCellBackColor(Qt::cyan);
    // Back to single-cell style before the cells are read one at a time.
    grid.setFillStyle(0);
    for (int col = 1; col <= 3; ++col) {
        grid.setCol(col);
        EXPECT_EQ(grid.cellBackColor(), QColor(Qt::cyan)) << col;
    }
    grid.setCol(4);
    EXPECT_EQ(grid.cellBackColor(), grid.backColor());
}

TEST_F(GridTest, ABulkWriteReachesTheViewOnceAtItsEndAndKeepsTheCurrentCell)
{
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    grid.setRows(40);
    {
        const Grid::BulkWrite bulk(grid);
        for (int row = 1; row < 40; ++row) {
            grid.setTextMatrix(row, 0, QString::number(row));
            grid.setTextMatrix(row, 3, QStringLiteral("row %1").arg(row));
            grid.setCellBackColor(row, 2, Qt::yellow);
        }
        EXPECT_EQ(changed.count(), 0);
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), grid.model()->index(0, 0));
    // The one signal spans the whole model: 40 rows and 5 columns without heading and selector
    // leave indexes 0 to 38 and 0 to 3. Column 4 is included although nothing was written there.
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), grid.model()->index(38, 3));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.textMatrix(39, 3), "row 39");
    EXPECT_EQ(grid.textMatrix(39, 0), "39");
    // The selector column is served as the vertical header, so grid row 39 is section 38.
    EXPECT_EQ(grid.model()->headerData(38, Qt::Vertical).toString(), "39");
    grid.setRow(39);
    EXPECT_EQ(grid.cellBackColor(), QColor(Qt::yellow));
    grid.setCol(3);
    EXPECT_EQ(grid.cellBackColor(), grid.backColor());
}
