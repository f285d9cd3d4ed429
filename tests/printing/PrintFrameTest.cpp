// The drawing frame the printouts share: the surface's measures and positions, the line width
// on a printer, the dealer of a board and the chart's zoom.
#include "platform/PrintSurface.h"
#include "printing/MPChartPrint.h"
#include "printing/PrintFrame.h"

#include <gtest/gtest.h>

// The dealer follows from (board - 1) % 4: board 8 gives 3, West, and board 9 gives 0, North
// again.
TEST(PrintFrame, TheDealerRotatesNorthEastSouthWestFromBoardOne) {
    const char* const expected[] = {"North", "East", "South", "West"};
    for (int board = 1; board <= 36; ++board)
        EXPECT_EQ(GetDealerName(board), QString::fromLatin1(expected[(board - 1) % 4])) << board;
    EXPECT_EQ(GetDealerName(8), QStringLiteral("West"));
    EXPECT_EQ(GetDealerName(9), QStringLiteral("North"));
}

// Width 4 is 4 x 6 = 24 twips, and at 2.4 twips a pixel that makes 10 pixels. On a surface that is
// not a printer the width is taken as pixels and stays 4.
TEST(PrintFrame, APrinterRuleIsSixTwipsAPointOfWidthInItsOwnPixels) {
    RecordingSurface printer(true, 2.4);  // 600 dots per inch
    SetLineWidth(printer, 4);
    EXPECT_EQ(printer.DrawWidth, 10);
    RecordingSurface preview(false, 15);
    SetLineWidth(preview, 4);
    EXPECT_EQ(preview.DrawWidth, 4);
}

// The x passed in is where the text ends, so its start is 5000 less its width. Afterwards the
// position is at the left, one text height further down.
TEST(PrintFrame, TextEndsAtTheRightEdgeAndPrintingMovesToTheNextLine) {
    RecordingSurface target;
    target.SetFontSize(10);
    PrintRightAligned(target, 5000, 700, QStringLiteral("Total MP"));
    const auto* item = target.Find(QStringLiteral("Total MP"));
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->x + target.TextWidth(QStringLiteral("Total MP")), 5000, 0.01);
    EXPECT_DOUBLE_EQ(item->y, 700);
    EXPECT_DOUBLE_EQ(target.CurrentX, 0);
    EXPECT_NEAR(target.CurrentY, 700 + target.TextHeight(), 0.01);
    // a 10-point line is about 10 points (200 twips) high, not pixels of some screen
    EXPECT_GT(target.TextHeight(), 200);
    EXPECT_LT(target.TextHeight(), 300);
    target.SetBold(true);
    EXPECT_GT(target.TextWidth(QStringLiteral("wwww")), target.TextWidth(QStringLiteral("iiii")));
}

// The zoom is 30 pairs as a rounded percentage of the pairs across, and 0 when they fit. With one
// winner the first figure counts: 30 / 40 gives 75 and 30 / 31 gives 97. With two winners both
// directions are added: 30 / 32 gives 94, while 15 + 15 just fits. One-winner charts are
// landscape, two-winner charts portrait.
TEST(PrintFrame, AChartWiderThanThirtyPairsIsZoomedToFit) {
    const struct {
        const char* winners;
        int ns, ew, zoom;
        bool landscape;
    } cases[] = {{"One", 40, 20, 75, true},
                 {"Two", 16, 16, 94, false},
                 {"One", 31, 0, 97, true},
                 {"One", 30, 0, 0, true},
                 {"Two", 15, 15, 0, false}};
    for (const auto& c : cases) {
        const ChartPage page = GetChartPage(QString::fromLatin1(c.winners), c.ns, c.ew);
        EXPECT_EQ(page.zoom, c.zoom) << c.winners << c.ns << c.ew;
        EXPECT_EQ(page.landscape, c.landscape);
    }
}
