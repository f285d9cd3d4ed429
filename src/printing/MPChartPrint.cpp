/*
 * Prints a grid of scores with boards down the side and pair numbers across the top.
 * LoadChartScores must have filled the shared gChart values before MPChartPrint reads them, while
 * GetChartPage chooses the orientation and zoom separately. A two-winner event gets one section
 * for each direction, and other events a single section. Head and rows work out the same column
 * width independently, which is what keeps the scores under their pair numbers.
 */
#include "printing/MPChartPrint.h"

#include "core/AppContext.h"
#include "core/TextHelpers.h"
#include "printing/PrintFrame.h"

#include <algorithm>

void LoadChartScores() {
    gChartScores = GetPairBoardScores(gCurrentEventKey, gChartMaxNS, gChartMaxEW, gEventWinners);
    // With one winner both directions share a single run of columns, so it must reach the higher
    // of the two pair numbers.
    if (gEventWinners == QLatin1String("One") && gChartMaxEW > gChartMaxNS)
        gChartMaxNS = gChartMaxEW;
}

ChartPage GetChartPage(const QString& winners, int maxNS, int maxEW) {
    ChartPage page;
    if (winners == QLatin1String("Two")) {
        const int columns = maxNS + maxEW;
        // Up to 30 columns the zoom is left alone. Beyond that it shrinks in proportion: 40
        // columns give 3000 / 40 = 75.
        if (columns > 30)
            page.zoom = Twips(3000.0 / columns);
    } else {
        page.landscape = true;
        if (maxNS > 30)
            page.zoom = Twips(3000.0 / maxNS);
    }
    return page;
}

// Also leaves the font at 8 points and not bold. Callers rely on that, and must set bold only
// afterwards or the width would differ between head and rows.
double GetChartColumnWidth(PrintSurface& target) {
    target.SetFontSize(8);
    target.SetBold(false);
    return target.TextWidth(QStringLiteral("99.999"));
}

namespace {

bool IsButler() {
    return gScoringMethod == 1;
}

void MPChartHeadPrint(PrintSurface& target, double x, int count) {
    const double w = GetChartColumnWidth(target);
    target.SetBold(true);
    // "Pair" stands to the right of "Board", which starts half a line below it: the five
    // spaces before it are not always wide enough to keep the two words apart.
    target.CurrentX = std::max(x, x - 100 + target.TextWidth(QStringLiteral("Board ")) -
                                      target.TextWidth(QStringLiteral("     ")));
    target.CurrentY += 100;
    target.Print(QStringLiteral("     Pair"));
    const double rowY = target.CurrentY - 100;
    PrintAt(target, x - 100, rowY, QStringLiteral("Board"));
    for (int i = 1; i <= count; ++i)
        PrintRightAligned(target, x + w * (i + 1), rowY, QString::number(i));
    if (IsButler())
        PrintAt(target, x + w * (count + 1) + 200, rowY, QStringLiteral("Datum"));
    target.CurrentY += 100;
    SetLineWidth(target, 4);
    target.DrawStyle = 0;
    // The rule is 600 longer under Butler scoring, to reach the end of the datum figures.
    const int length = Twips(count * w + 600) + (IsButler() ? 600 : 0);
    target.Line(x, target.CurrentY, x + length, target.CurrentY);
    target.CurrentY += 100;
}

void MPChartRowsPrint(PrintSurface& target, double x, int count, const QString& label) {
    const double w = GetChartColumnWidth(target);
    target.CurrentY += 100;
    double rowY = target.CurrentY;
    target.CurrentX = x;
    int lastBoard = 0;
    for (const BoardScoreEntry& entry : gChartScores) {
        if (entry.direction != label)
            continue;
        // A new row starts when the board number changes, so the entries of one board must follow
        // each other within a direction; otherwise that board would be printed on several rows.
        if (entry.boardNo != lastBoard) {
            rowY = target.CurrentY;
            target.SetBold(true);
            PrintAt(target, x, rowY, QString::number(entry.boardNo));
            target.SetBold(false);
            lastBoard = entry.boardNo;
            // The datums are indexed from 0 for board 1; a board outside the list gets its scores
            // but no datum.
            if (IsButler() && entry.boardNo >= 1 && entry.boardNo <= int(gButlerDatums.size()))
                PrintRightAligned(target, x + w * (count + 1) + 600, rowY,
                                  QString::number(gButlerDatums[entry.boardNo - 1]));
        }
        // The column comes from the pair number and not from a running count, so a pair without an
        // entry leaves a gap and the others stay in place.
        PrintRightAligned(target, x + w * (entry.pairNumber + 1), rowY,
                          FormatNumberDot(entry.score, 1));
    }
}

}  // namespace

void MPChartPrint(double x, double y, PrintSurface& target) {
    PrintEventHeading(target, x, y, 12, true);
    target.CurrentX = x;
    target.CurrentY += 200;
    target.Print(QStringLiteral("Match Point Chart"));
    if (gEventWinners != QLatin1String("Two")) {
        gChartMaxNS = std::max(gChartMaxNS, gChartMaxEW);
        MPChartHeadPrint(target, x, gChartMaxNS);
        MPChartRowsPrint(target, x, gChartMaxNS, QStringLiteral("N/E"));
        return;
    }
    const struct {
        int count;
        const char* label;
        const char* title;
    } sections[] = {{gChartMaxNS, "N/S", "North/South"}, {gChartMaxEW, "E/W", "East/West"}};
    for (const auto& section : sections) {
        const double w = GetChartColumnWidth(target);
        // Starts the title at half the length of the section's rule. The width has to be fetched
        // before the size is set to 10, because measuring it resets the font.
        target.CurrentX = (section.count * w + 600) / 2;
        target.CurrentY += 200;
        target.SetBold(false);
        target.SetFontSize(10);
        target.Print(QString::fromLatin1(section.title));
        MPChartHeadPrint(target, x, section.count);
        MPChartRowsPrint(target, x, section.count, QString::fromLatin1(section.label));
    }
}
