/*
 * Flows boxes of varying height down three columns and on to further pages, without knowing what a
 * box contains. BoardPagesPrintAll repeats BoardPagePrint, which asks the BoardBoxes callbacks for
 * a height, picks the column and then has the box drawn. The surface's CurrentY carries the
 * position from one box to the next, so a draw callback must leave it below what it drew. The
 * remaining functions are shared pieces for building such a box.
 */
#include "printing/BoardPages.h"

#include "printing/PrintFrame.h"
#include "results/ResultsContext.h"

// The 1200 leaves 600 at either side, and 200 separates the columns: a page 12000 wide gives 10800
// / 3 - 200 = 3400. BoxStep then makes five sub-columns of 640 from it.
int BoxColumnWidth(const PrintSurface& target) {
    return Twips((target.ScaleWidth() - 1200) / 3 - 200);
}

int BoxStep(int columnWidth) {
    return Twips((columnWidth - 200) / 5.0);
}

// Moves CurrentY down by 100 in total, 50 on either side of the rule; BoxHeight's fixed allowance
// has to cover these gaps.
void BoxRule(PrintSurface& target, double left, double right, int width) {
    target.DrawStyle = 0;
    SetLineWidth(target, width);
    target.CurrentY += 50;
    target.Line(left, target.CurrentY, right, target.CurrentY);
    target.CurrentY += 50;
}

// Allows three 9-point lines beyond the rows and one bold 10-point line, plus 350 for rules and
// gaps. It changes the font to measure and leaves it bold at 10 points, so the drawing code must
// set its own.
double BoxHeight(PrintSurface& target, int lines) {
    target.SetBold(false);
    target.SetFontSize(9);
    const int rows = Twips(target.TextHeight() * (lines + 3));
    target.SetBold(true);
    target.SetFontSize(10);
    return Twips(rows + target.TextHeight() + 350);
}

void BoxRowsPrint(PrintSurface& target, double left, double width, double footY, double boxTop,
                  size_t count,
                  const std::function<void(size_t row, double rowY, int step)>& line) {
    target.SetFontSize(9);
    target.SetBold(false);
    const int step = BoxStep(int(width));
    double rowY = target.CurrentY;
    for (size_t row = 0; row < count; ++row) {
        if (rowY + target.TextHeight() > footY)
            break;  // a box taller than the page is cut at its foot
        line(row, rowY, step);
        // The next row starts wherever the callback left CurrentY; a callback that did not move it
        // would have its rows printed on top of each other.
        rowY = target.CurrentY;
    }
    target.CurrentY = rowY;
    SetLineWidth(target, 4);
    target.DrawStyle = 0;
    target.Line(left + width - 200, boxTop + 50, left + width - 200, target.CurrentY - 50);
    target.CurrentY += 50;
}

void BoardPagePrint(const BoardBoxes& boxes, double x, double y, int firstBoard, int& nextBoard,
                    int pageNo, PrintSurface& target) {
    PrintEventHeading(target, x, y, 14, false);
    target.SetBold(true);
    target.CurrentX = x;
    target.CurrentY += 200;
    target.Print(boxes.title);
    target.CurrentY += 200;
    const double top = target.CurrentY;
    target.SetBold(false);
    const double foot = target.ScaleHeight() + y - 1000;
    target.CurrentY = foot - target.TextHeight();
    target.CurrentX = x;
    target.SetFontSize(9);
    target.Print(QStringLiteral("Page ") + QString::number(pageNo));

    const int width = BoxColumnWidth(target);
    // The page number was printed at the foot first, so the position has to be put back to the top
    // before the boxes start.
    target.CurrentY = top;
    int column = 1;
    nextBoard = 0;
    for (int board = firstBoard; board <= gNoOfBoards; ++board) {
        target.SetFontName(QStringLiteral("Arial"));
        const double h = boxes.height(target, board);
        // The first board of a page overflows only when it is taller than a column: it is
        // drawn cut rather than pushed on to every following page.
        if (target.CurrentY > foot - h && board != firstBoard) {
            if (column == 3) {
                nextBoard = board;
                return;
            }
            ++column;
            target.CurrentY = top;
        }
        const double left = (column - 1) * (width + 200) + x;
        boxes.draw(target, board, left, width, foot);
    }
}

void BoardPagesPrintAll(const BoardBoxes& boxes, PrintSurface& target) {
    int board = 1;
    for (int page = 1;; ++page) {
        int next = 0;
        BoardPagePrint(boxes, 600, 500, board, next, page, target);
        // Since next must be greater than board to continue, the loop cannot print the same page
        // again and again.
        if (next <= board)  // 0 after the last board; a page always moves on
            return;
        target.NewPage();
        board = next;
    }
}
