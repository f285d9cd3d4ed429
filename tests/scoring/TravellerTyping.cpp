/*
 * Drives the grid through key events, not by setting cell text. One cell is opened, and each key
 * that leaves an editor lets the grid reopen it on the next cell, so a whole line needs a single
 * opening.
 */
#include "TravellerTyping.h"

#include "platform/Grid.h"
#include "support/WaitFor.h"
#include "scoring/TravellerGrid.h"

#include <QTest>
#include <gtest/gtest.h>

void OpenTravellerCell(Grid& grid, int row, int col)
{
    // Closes an editor left open elsewhere before the current cell moves.
    grid.commitEditor();
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClick(&grid, Qt::Key_Space);
    ASSERT_TRUE(grid.isEditing());
}

void TypeAndLeave(Grid& grid, const QString& text, Qt::Key key)
{
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClicks(grid.editor(), text);
    QTest::keyClick(grid.editor(), key);
    // The editor reopens on the next cell once the key handler has returned.
    EXPECT_TRUE(WaitFor([&grid] { return !grid.isReopenPending(); }));
}

void TypeTravellerLine(Grid& grid, int row, const QString& contract, const QString& by, const QString& tricks,
                       Qt::Key last)
{
    OpenTravellerCell(grid, row, kTrContract);
    TypeAndLeave(grid, contract, Qt::Key_Right);
    TypeAndLeave(grid, by, Qt::Key_Right);
    TypeAndLeave(grid, tricks, last);
}
