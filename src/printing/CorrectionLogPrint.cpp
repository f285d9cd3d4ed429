/*
 * Prints a table of changes over as many pages as it needs, fitting its columns to the printer's
 * font. DrawCorrectionLog sets the font, has the column positions worked out once, and uses the
 * same positions for headings and rows on every page. The y position is passed along by hand
 * rather than read back from the surface. The print job is not ended here, so that is left to the
 * caller.
 */
#include "printing/CorrectionLogPrint.h"

#include "platform/PrintSurface.h"
#include "printing/PrintFrame.h"

#include <algorithm>
#include <array>

namespace {

constexpr double kLeft = 500;
constexpr double kBottomMargin = 700;

struct LogColumn {
    const char* heading;
    double x;
};
// The order here fixes the order of the cells given to drawLine, and the number of entries sizes
// the arrays of positions and cells.
constexpr std::array kColumns{LogColumn{"When", kLeft}, LogColumn{"Board", 2400},
                              LogColumn{"Line", 3000},  LogColumn{"Before", 5300},
                              LogColumn{"After", 9600}, LogColumn{"From", 13900}};
constexpr double kColumnGap = 100;
using Columns = std::array<double, kColumns.size()>;

// Where each column starts: where it was designed to, or further right when the bold heading
// before it needs more room in the font the printer has.
Columns columnPositions(PrintSurface& target) {
    // Headings are drawn bold, so they are measured bold, and in the size the table will use.
    target.SetBold(true);
    Columns x{};
    for (std::size_t col = 0; col < kColumns.size(); ++col) {
        x[col] = kColumns[col].x;
        if (col > 0) {
            // Builds on the position already shifted, so a push to the right carries on through
            // later columns. If "When" were 2000 wide, it would end at 500 + 2000 + 100 = 2600,
            // and "Board" would move there from 2400.
            const double headingEnd =
                x[col - 1] + target.TextWidth(QString::fromLatin1(kColumns[col - 1].heading)) +
                kColumnGap;
            x[col] = std::max(x[col], headingEnd);
        }
    }
    target.SetBold(false);
    return x;
}

// The text cut to the room before the next column.
QString fitted(PrintSurface& target, const QString& text, double room) {
    QString cut = text;
    // Drops one character at a time from the end, with no mark to show the cut. When there is no
    // room the result is empty.
    while (!cut.isEmpty() && target.TextWidth(cut) > room) {
        cut.chop(1);
    }
    return cut;
}

// Zero and negative numbers give an empty cell.
QString numberText(int value) {
    return value > 0 ? QString::number(value) : QString();
}

void drawLine(PrintSurface& target, const Columns& x,
              const std::array<QString, kColumns.size()>& cells, double y) {
    for (std::size_t col = 0; col < kColumns.size(); ++col) {
        // The last column has no neighbour to stop at, so it may run to the edge of the surface.
        const double room = col + 1 < kColumns.size() ? x[col + 1] - x[col] - kColumnGap
                                                      : target.ScaleWidth() - x[col];
        PrintAt(target, x[col], y, fitted(target, cells[col], room));
    }
}

double drawHeadings(PrintSurface& target, const Columns& x, double y) {
    std::array<QString, kColumns.size()> headings;
    for (std::size_t col = 0; col < kColumns.size(); ++col) {
        headings[col] = QString::fromLatin1(kColumns[col].heading);
    }
    target.SetBold(true);
    drawLine(target, x, headings, y);
    target.SetBold(false);
    return y + target.TextHeight() * 1.3;
}

}  // namespace

void DrawCorrectionLog(const std::vector<CorrectionEntry>& entries, const QString& heading,
                       const QString& summary, PrintSurface& target) {
    target.DrawWidth = 1;
    target.SetFontName(QStringLiteral("Arial"));
    target.SetBold(true);
    target.SetFontSize(14);
    PrintAt(target, kLeft, 500, QStringLiteral("Correction log"));
    target.SetFontSize(11);
    PrintAt(target, kLeft, 500 + target.TextHeight() * 2, heading);
    target.SetBold(false);
    target.SetFontSize(10);
    double y = 500 + target.TextHeight() * 5;
    PrintAt(target, kLeft, y, summary);
    const Columns x = columnPositions(target);
    y = drawHeadings(target, x, y + target.TextHeight() * 2);
    for (const CorrectionEntry& e : entries) {
        // The test comes before drawing, so a row is never split over the bottom margin. Only the
        // column headings are repeated on a new page, not the title or summary; with no entries,
        // the headings stand alone.
        if (y + target.TextHeight() > target.ScaleHeight() - kBottomMargin) {
            target.NewPage();
            y = drawHeadings(target, x, 500);
        }
        drawLine(target, x,
                 {CorrectionTimeText(e.changedAt), numberText(e.board), CorrectedLineText(e),
                  CorrectedResultText(e, false), CorrectedResultText(e, true),
                  CorrectionOriginText(e.origin)},
                 y);
        y += target.TextHeight() * 1.2;
    }
}
