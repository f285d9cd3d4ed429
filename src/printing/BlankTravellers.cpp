/*
 * Lays out empty score sheets on a printed page, a quarter of the page to a board, with the
 * numbers of the pairs due to play it already filled in. PrintBlankTravellers goes from page to
 * page through the next board that TravelPrePrint hands back, and ends the print job itself. Each
 * quarter gets a TravellerGrid worked out from the surface's size, and rules, headings and pair
 * numbers are placed in its row and column units, so they keep together on other page sizes.
 */
#include "printing/BlankTravellers.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/MovementReaders.h"
#include "core/TravellerReaders.h"
#include "movements/LibraryState.h"
#include "movements/MovementLibrary.h"
#include "printing/PrintFrame.h"

namespace {

// Must match DrawGrid: its rules at rows 4 to 22 enclose 18 result rows, and the two rows below
// them hold the club and contact lines.
constexpr int kResultRows = 18;

// A traveller's grid, in row units RH and column units CW from (GX, GY).
struct TravellerGrid {
    double x0 = 0, y0 = 0;
    double gx = 0, gy = 0;
    double d = 0, c = 0;
    double rh = 0, cw = 0;
};

// The grid keeps 150 clear on all sides of its quarter, which is why 300 comes off both width and
// height. The height is shared into 24 rows: 2 for the title, 2 for headings, 18 for results and 2
// for the foot. The width is shared into 93 narrow units, so that columns of 7, 11 and 14 units
// can stand side by side.
TravellerGrid GridOf(const PrintSurface& target, double x0, double y0) {
    TravellerGrid g;
    g.x0 = x0;
    g.y0 = y0;
    g.d = Twips(target.ScaleWidth() / 2) - 300;
    g.c = Twips(target.ScaleHeight() / 2) - 300;
    g.rh = Twips(g.c / 24);
    g.cw = Twips(g.d / 93);
    g.gx = x0 + 150;
    g.gy = y0 + 150;
    return g;
}

// Measures the text in the font set at the time of the call, so size and weight must be chosen
// first.
void PrintCentred(PrintSurface& target, double centreX, double centreY, const QString& text) {
    target.CurrentX = centreX - target.TextWidth(text) / 2;
    target.CurrentY = centreY - target.TextHeight(text) / 2;
    target.Print(text);
}

void PrintCentredInCell(PrintSurface& target, const TravellerGrid& g, const QString& text,
                        double row, double column) {
    PrintCentred(target, g.gx + column * g.cw, g.gy + row * g.rh, text);
}

// An open event takes precedence over a movement being edited. With neither key set the list is
// empty, and the sheet is printed with its pair columns blank.
std::vector<TravellerRecord> PairsOfBoard(int board) {
    if (gCurrentEventKey > 0)
        return GetTravellerRows(gCurrentEventKey, board, QStringLiteral("Pair_NS"));
    if (gEditMovementKey > 0)
        return GetBoardPairs(
            gEditMovementKey, board,
            GetMovementValue(gEditMovementKey, QStringLiteral("Boards_per_set")).toInt());
    return {};
}

void DrawGrid(PrintSurface& target, const TravellerGrid& g) {
    target.DrawStyle = 0;
    SetLineWidth(target, 2);
    const auto across = [&](double y) { target.Line(g.gx, y, g.gx + g.d, y); };
    across(g.gy);
    across(g.gy + 2 * g.rh);
    for (int k = 4; k <= 22; ++k) across(g.gy + k * g.rh);
    // The bottom edge is taken from the full height g.c rather than from 24 rows, and the foot
    // below is measured up from it in the same way.
    across(g.gy + g.c);
    const auto down = [&](int k, double from, double to) {
        target.Line(g.gx + k * g.cw, from, g.gx + k * g.cw, to);
    };
    for (int k : {0, 93}) down(k, g.gy, g.gy + g.c);
    // The column rules start under the title and stop above the foot, since those two bands run
    // the full width.
    for (int k : {14, 28, 35, 46, 57, 68, 79}) down(k, g.gy + 2 * g.rh, g.gy + g.c - 2 * g.rh);
    // Columns 0 to 14 and 79 to 93 are halved only from row 4 down, because "Pair No." and "Match
    // Points" are headings over both halves.
    for (int k : {7, 86}) down(k, g.gy + 4 * g.rh, g.gy + g.c - 2 * g.rh);
}

void DrawBlankTraveller(PrintSurface& target, double x0, double y0, int column, int board,
                        const QString& clubLine, const QString& contactLine) {
    const TravellerGrid g = GridOf(target, x0, y0);
    const double w = Twips(target.ScaleWidth() / 2);
    const double h = Twips(target.ScaleHeight() / 2);
    target.SetBold(true);
    target.DrawWidth = 1;
    target.DrawStyle = 1;
    target.Line(x0, y0 + h, x0 + w, y0 + h);
    // Only the left-hand quarter draws the upright between the two, which would otherwise be drawn
    // twice.
    if (column == 1)
        target.Line(x0 + w, y0, x0 + w, y0 + h);
    DrawGrid(target, g);

    target.SetFontSize(12);
    const double titleTop = g.gy + g.rh - target.TextHeight() / 2;
    PrintAt(target, x0 + 200, titleTop, QStringLiteral("SECTION"));
    PrintRightAligned(target, x0 + g.d, titleTop,
                      QStringLiteral("BOARD NUMBER ") + QString::number(board));

    target.SetFontSize(9);
    int i = 1;
    for (const TravellerRecord& pair : PairsOfBoard(board)) {
        if (i > kResultRows)
            break;  // the grid has no more rows: the pairs beyond would run into its foot
        // Centres the text between two rules: pair 1 lies at row 4.5, between rules 4 and 5, and
        // pair 18 at row 21.5, just above the foot.
        const double top = g.gy + (i + 3.5) * g.rh - target.TextHeight() / 2;
        PrintAt(target, x0 + 200, top, QString::number(pair.Pair_NS));
        PrintAt(target, x0 + 7 * g.cw + 200, top, QString::number(pair.Pair_EW));
        ++i;
    }

    target.SetFontSize(12);
    PrintCentred(target, g.gx + g.d / 2, g.gy + g.c - 1.5 * g.rh, clubLine);
    PrintCentred(target, g.gx + g.d / 2, g.gy + g.c - 0.5 * g.rh, contactLine);

    target.SetFontSize(8);
    // Positions are cell centres in grid units: "Contract" at 21 is midway between the rules at 14
    // and 28. Headings on two lines use rows 2.5 and 3.5, those on one line row 3.
    const struct {
        const char* text;
        double column, row;
    } headings[] = {{"Pair No.", 7, 2.5}, {"NS    EW", 7, 3.5}, {"Contract", 21, 3},
                    {"By", 31.5, 3},      {"Lead", 40.5, 3},    {"Tricks", 51.5, 3},
                    {"NS", 62.5, 2.5},    {"+", 62.5, 3.5},     {"NS", 73.5, 2.5},
                    {"-", 73.5, 3.5},     {"Match", 86, 2.5},   {"Points", 86, 3.5}};
    for (const auto& heading : headings)
        PrintCentredInCell(target, g, QString::fromLatin1(heading.text), heading.row,
                           heading.column);
}

}  // namespace

void TravelPrePrint(int firstBoard, int& nextBoard, const QString& clubLine,
                    const QString& contactLine, int boards, PrintSurface& target) {
    target.SetFontName(QStringLiteral("Arial"));
    const double halfW = Twips(target.ScaleWidth() / 2);
    const double halfH = Twips(target.ScaleHeight() / 2);
    const double corners[4][2] = {{0, 0}, {halfW, 0}, {0, halfH}, {halfW, halfH}};
    // Cleared before drawing, so that the early return on a part-filled page already reports that
    // no page follows.
    nextBoard = 0;
    for (int k = 0; k < 4; ++k) {
        const int board = firstBoard + k;
        if (board > boards)
            return;
        DrawBlankTraveller(target, corners[k][0], corners[k][1], k % 2 + 1, board, clubLine,
                           contactLine);
    }
    // With 10 boards the pages start at 1, 5 and 9, and the last stops after board 10. With 8
    // boards the second page is full, but 9 is past the end, so the result is 0 and no empty page
    // follows.
    nextBoard = firstBoard + 4 <= boards ? firstBoard + 4 : 0;
}

void PrintBlankTravellers(int boards, const QString& clubLine, const QString& contactLine,
                          PrintSurface& target) {
    int board = 1;
    while (board > 0) {
        int next = 0;
        TravelPrePrint(board, next, clubLine, contactLine, boards, target);
        if (next > 0)
            target.NewPage();
        board = next;
    }
    target.EndDoc();
}
