#include "national/GridShares.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {
// Shares that leave one column narrower than the header draws any column, beside one whose
// heading needs more than its share: the columns together must still fit the grid.
TEST(GridSharesTest, ColumnsFitTheGridWhenAShareFallsBelowTheHeadersLeastWidth) {
    ListGrid grid;
    SetUpListGrid(grid, 4);
    grid.setTextMatrix(0, 0, QStringLiteral("Name"));
    grid.setTextMatrix(0, 1, QStringLiteral("Affiliation County"));
    grid.setTextMatrix(0, 2, QStringLiteral("Town"));
    grid.resize(420, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int least = grid.horizontalHeader()->minimumSectionSize();
    ASSERT_GT(least, 0);
    // The last share is well under the least section at this width.
    const double tiny = 0.5 * least / grid.viewport()->width();
    KeepColumnShares(grid, {0.45, 0.2, 0.35 - tiny, tiny});
    for (const QSize size : {QSize(420, 200), QSize(360, 200), QSize(600, 200)}) {
        grid.resize(size);
        QCoreApplication::processEvents();
        EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width()) << size.width();
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << size.width();
        EXPECT_GE(grid.columnWidth(3), least) << size.width();
    }
}
}  // namespace
