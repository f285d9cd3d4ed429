// Typing into the traveller grid as a scorer does: Space opens the cell editor, the text is
// typed and a key leaves the cell, after which the editor reopens on the next one.
#pragma once

#include "platform/Grid.h"
#include "scoring/TravellerGrid.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

inline void OpenTravellerCell(Grid& grid, int row, int col) {
    grid.commitEditor();
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClick(&grid, Qt::Key_Space);
    ASSERT_TRUE(grid.isEditing());
}

inline void TypeAndLeave(Grid& grid, const QString& text, Qt::Key key = Qt::Key_Return) {
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClicks(grid.editor(), text);
    QTest::keyClick(grid.editor(), key);
    // The editor reopens on the next cell once the key handler has returned.
    for (int waited = 0; waited < 1000 && !grid.isEditing(); waited += 10) {
        QTest::qWait(10);
    }
}

// Contract, declarer and tricks of a row; Enter at the end offers them to the next row.
inline void TypeTravellerLine(Grid& grid, int row, const QString& contract, const QString& by,
                              const QString& tricks, Qt::Key last = Qt::Key_Return) {
    OpenTravellerCell(grid, row, kTrContract);
    TypeAndLeave(grid, contract, Qt::Key_Right);
    TypeAndLeave(grid, by, Qt::Key_Right);
    TypeAndLeave(grid, tricks, last);
}
