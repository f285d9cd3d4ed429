/*
 * Groups a board's results by net score and prints the groups as boxes on the shared board pages.
 * GetScoreFrequencies does the counting; FrequencyBoxes wraps it in a height and a draw callback,
 * and BoardPages decides where the boxes go. The lines are worked out afresh for measuring and for
 * drawing, so both must use the same rows or the space reserved would not match the box.
 */
#include "printing/FrequencyPrint.h"

#include "core/TextHelpers.h"
#include "printing/BoardPages.h"
#include "printing/PrintFrame.h"
#include "results/ResultsContext.h"

#include <algorithm>

std::vector<ScoreFrequency> GetScoreFrequencies(const TravellerRows& rows) {
    // Holds pointers into rows, which stay valid because rows is neither changed nor released
    // during the call.
    std::vector<const TravellerRecord*> real;
    for (const TravellerRecord& row : rows) {
        if (row.Average.isEmpty() && !IsScoreMissing(row.NS_score, row.EW_score))
            real.push_back(&row);
    }
    const auto net = [](const TravellerRecord* r) { return r->NS_score - r->EW_score; };
    // Sorting puts equal net scores next to each other, which the grouping below relies on. Being
    // stable, it keeps the rows' own order within a score, so the first of them supplies the
    // matchpoints for the line.
    std::stable_sort(real.begin(), real.end(), [&](auto a, auto b) { return net(a) > net(b); });
    std::vector<ScoreFrequency> lines;
    for (const TravellerRecord* row : real) {
        if (lines.empty() || lines.back().NetScore != net(row)) {
            ScoreFrequency line;
            line.NetScore = net(row);
            line.MpNS = row->FMP_NS;
            line.MpEW = row->FMP_EW;
            lines.push_back(line);
        }
        lines.back().Count += 1;
    }
    // Divides by the number of rows, including those filtered out above: with a gBoardTop of 12, a
    // score made 3 times among 8 rows gives 12 * 3 / 8 = 4.5. A board with no rows has no lines,
    // so the division by zero is never reached.
    for (ScoreFrequency& line : lines)
        line.Factored = float(double(gBoardTop) * line.Count / double(rows.size()));
    return lines;
}

namespace {

void FreqHeadPrint(PrintSurface& target, double x, double width, int board) {
    const double right = x + width - 200;
    BoxRule(target, x, right, 4);
    target.SetBold(true);
    target.SetFontSize(10);
    target.CurrentX = x;
    target.Print(QStringLiteral("Board ") + QString::number(board));
    BoxRule(target, x, right, 2);
    target.SetFontSize(9);
    target.SetBold(false);
    const int step = BoxStep(int(width));
    target.CurrentX = x + 2 * step - 100;
    target.Print(QStringLiteral("Factored"));
    // Printing "Factored" has moved CurrentY down a line, so the other titles stand level with the
    // "Freq" beneath it.
    const double titleY = target.CurrentY;
    PrintAt(target, x, titleY, QStringLiteral("Score"));
    PrintAt(target, x + step + 100, titleY, QStringLiteral("Freq"));
    PrintAt(target, x + 2 * step + 100, titleY, QStringLiteral("Freq"));
    PrintAt(target, x + 3 * step + 150, titleY, QStringLiteral("NS"));
    PrintAt(target, x + 4 * step + 150, titleY, QStringLiteral("EW"));
    BoxRule(target, x, right, 2);
}

void FreqRowsPrint(PrintSurface& target, int board, double left, double width, double footY) {
    // Taken before the head is drawn, so that the right-hand rule runs the full height of the box.
    const double boxTop = target.CurrentY;
    FreqHeadPrint(target, left, width, board);
    const std::vector<ScoreFrequency> lines = GetScoreFrequencies(GetBoardRows(board));
    BoxRowsPrint(
        target, left, width, footY, boxTop, lines.size(), [&](size_t index, double rowY, int step) {
            const ScoreFrequency& line = lines[index];
            // A net score of 0 is shown as a word, started further left than a right-aligned
            // figure because it is wider.
            if (line.NetScore != 0) {
                PrintRightAligned(target, left + step - 150, rowY, QString::number(line.NetScore));
            } else {
                PrintAt(target, left + step - 300 - target.TextWidth(QStringLiteral("0")), rowY,
                        QStringLiteral("passed"));
            }
            PrintRightAligned(target, left + 2 * step - 150, rowY,
                              VarToSqlNumber(double(line.Count)));
            PrintRightAligned(target, left + 3 * step - 150, rowY,
                              FormatNumberDot(line.Factored, 1));
            PrintRightAligned(target, left + 4 * step - 150, rowY, FormatNumberDot(line.MpNS, 1));
            // Five steps make up the width less 200, so this column ends 150 short of the box's
            // right-hand rule.
            PrintRightAligned(target, left + 5 * step - 150, rowY, FormatNumberDot(line.MpEW, 1));
        });
}

BoardBoxes FrequencyBoxes() {
    return {QStringLiteral("Frequencies"),
            [](PrintSurface& t, int board) {
                return BoxHeight(t, int(GetScoreFrequencies(GetBoardRows(board)).size()));
            },
            FreqRowsPrint};
}

}  // namespace

void FrequencyPrint(double x, double y, int firstBoard, int& nextBoard, int pageNo,
                    PrintSurface& target) {
    BoardPagePrint(FrequencyBoxes(), x, y, firstBoard, nextBoard, pageNo, target);
}

void FreqPrintAll(PrintSurface& target) {
    BoardPagesPrintAll(FrequencyBoxes(), target);
}
