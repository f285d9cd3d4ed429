/*
 * Prints the travellers, one box per board with a head and a row for each result. TravellerBoxes
 * hands the height and drawing functions to the shared board pages code, which both entry points
 * go through, so a single page and the whole run use the same boxes. Within a box, TravelRowsPrint
 * draws the head first and then passes its row drawing to BoxRowsPrint.
 */
#include "printing/TravelPrint.h"

#include "core/ConstantTables.h"
#include "core/TextHelpers.h"
#include "printing/BoardPages.h"
#include "printing/PrintFrame.h"
#include "results/ResultsContext.h"

namespace {

void TravelHeadPrint(PrintSurface& target, double x, double width, int board) {
    const double right = x + width - 200;
    BoxRule(target, x, right, 4);
    target.SetFontSize(9);
    target.SetBold(false);
    const double lineY = target.CurrentY;
    PrintAt(target, x, lineY, QStringLiteral("Vul: ") + GetVulnerability(board));
    PrintAt(target, x + (width - 200) / 2, lineY,
            QStringLiteral("    Dealer  ") + GetDealerName(board));
    target.SetBold(true);
    target.SetFontSize(10);
    target.CurrentX = x;
    target.Print(QStringLiteral("Board ") + QString::number(board));
    BoxRule(target, x, right, 2);
    target.SetFontSize(9);
    target.SetBold(false);
    const int step = BoxStep(int(width));
    target.CurrentX = x + step - 300;
    target.Print(QStringLiteral("Pair No"));
    const double titleY = target.CurrentY;
    // These follow the order of the columns in TravelRowsPrint. With a step of 900, NS starts at x
    // + 150 and its figures end at x + 750.
    const char* const titles[] = {"NS", "EW", "NS+", "NS-", "adj"};
    for (int k = 0; k < 5; ++k)
        PrintAt(target, x + k * step + 150, titleY, QString::fromLatin1(titles[k]));
    BoxRule(target, x, right, 2);
}

void TravelRowsPrint(PrintSurface& target, int board, double left, double width, double footY) {
    // Read before the head moves CurrentY, so that BoxRowsPrint gets the top of the whole box.
    const double boxTop = target.CurrentY;
    TravelHeadPrint(target, left, width, board);
    const TravellerRows rows = GetBoardRows(board);
    BoxRowsPrint(
        target, left, width, footY, boxTop, rows.size(), [&](size_t index, double rowY, int step) {
            const TravellerRecord& row = rows[index];
            PrintRightAligned(target, left + step - 150, rowY, QString::number(row.Pair_NS));
            PrintRightAligned(target, left + 2 * step - 150, rowY, QString::number(row.Pair_EW));
            // Two zero scores count as passed only without an Average; with one, the score columns
            // stay blank and only the adj column is printed. The word starts where a lone 0 would
            // stand under NS+ and runs on to the right.
            if (row.Average.isEmpty() && row.NS_score == 0 && row.EW_score == 0) {
                PrintAt(target, left + 3 * step - 150 - target.TextWidth(QStringLiteral("0")), rowY,
                        QStringLiteral("passed"));
            } else {
                if (row.NS_score > 0)
                    PrintRightAligned(target, left + 3 * step - 150, rowY,
                                      QString::number(row.NS_score));
                // An EW_score of 420 goes under NS-, and with NS_score 0 the NS+ column stays
                // empty.
                if (row.EW_score > 0)
                    PrintRightAligned(target, left + 4 * step - 150, rowY,
                                      QString::number(row.EW_score));
                PrintRightAligned(target, left + 5 * step - 150, rowY,
                                  FormatPercentCode(row.Average).value_or(QString()));
            }
        });
}

// The height comes from the same GetBoardRows lookup as the rows drawn, so the two agree on the
// row count.
BoardBoxes TravellerBoxes() {
    return {
        QStringLiteral("Travellers"),
        [](PrintSurface& t, int board) { return BoxHeight(t, int(GetBoardRows(board).size())); },
        TravelRowsPrint};
}

}  // namespace

void TravelPrint(double x, double y, int firstBoard, int& nextBoard, int pageNo,
                 PrintSurface& target) {
    BoardPagePrint(TravellerBoxes(), x, y, firstBoard, nextBoard, pageNo, target);
}

void TravelPrintAll(PrintSurface& target) {
    BoardPagesPrintAll(TravellerBoxes(), target);
}
