/*
 * Places the parts of the ranking list on the page and turns pair and team records into the
 * RankingEntry that a row prints. Positions hang on two points: the left edge x, and the right
 * column c with d 1000 to its left, which titles and rows both derive from the same
 * RankingColumns. A title moved on its own would no longer stand over its figures. PairEntry and
 * TeamEntry settle the total's text beforehand, so PrintRankingRow only chooses the cells and
 * their places. CurrentY is the shared state: headings, titles and rows start from it and leave it
 * below what they drew.
 */
#include "printing/RankingRows.h"

#include "core/TextHelpers.h"
#include "printing/PrintFrame.h"
#include "results/RankingList.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"

namespace {

const QString kWidestNames = QStringLiteral("wwwwwwwwwwwwwww & wwwwwwwwwwwwww");

bool IsTeamsEvent() {
    return gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss;
}

// Prints with the left edge at leftX: right-aligned at leftX plus its own width.
void PrintFrom(PrintSurface& target, double leftX, double y, const QString& text) {
    PrintRightAligned(target, leftX + target.TextWidth(text), y, text);
}

void PrintScoreHeader(PrintSurface& target, double y, double d, const RankingColumns& columns) {
    const QString unit =
        columns.unit == QLatin1String("VPs") ? QStringLiteral(" VPs") : columns.unit;
    PrintRightAligned(target, columns.resultsOnly ? d - 600 : d, y, unit);
}

// With resultsOnly the percentage moves 600 left into the place of the total, which is then left
// out.
void PrintMatchpointHeaders(PrintSurface& target, double y, double d, bool resultsOnly) {
    PrintRightAligned(target, resultsOnly ? d - 600 : d, y, QStringLiteral("%"));
    if (!resultsOnly)
        PrintRightAligned(target, d - 600, y, QStringLiteral("Total MP"));
}

// The names cut, a character at a time, until they fit the width of the widest names.
QString FittedNames(PrintSurface& target, PairNames& names) {
    // Padding to 50 puts the spaces at the end, so chop removes those before it reaches a letter,
    // and names are cut only if they are too wide themselves.
    QString text = (GetPairNames(names) + QString(50, QLatin1Char(' '))).left(50);
    const double widest = target.TextWidth(kWidestNames);
    while (!text.isEmpty() && target.TextWidth(text) > widest) text.chop(1);
    return text;
}

}  // namespace

// Full names gain 900 twips: with x 500 and a print width of 11000, c is 7500, otherwise 6600.
double RankingRightColumn(const PrintSurface& target, const RankingColumns& columns) {
    return columns.x + GetPrintWidth(target) - (columns.fullNames ? 4000 : 4900);
}

void PrintRankingHeading(PrintSurface& target, const RankingColumns& columns, const QString& text) {
    target.SetBold(true);
    target.SetFontSize(12);
    target.CurrentY += 400;
    // The font is set before TextWidth, which would otherwise measure the previous one. For x 500
    // and a right column at 7500 the middle is 4000, and a text 1200 wide starts at 3400.
    const double middle =
        columns.x + (GetPrintWidth(target) - (columns.fullNames ? 4000 : 4900)) / 2.0;
    target.CurrentX = middle - target.TextWidth(text) / 2;
    target.Print(text);
}

void PrintRankingHeader(PrintSurface& target, const RankingColumns& columns) {
    target.SetBold(true);
    target.SetFontSize(10);
    target.CurrentY += 400;
    // Kept because printing moves CurrentY, while the titles must share one line.
    const double y0 = target.CurrentY;
    const double x = columns.x;
    const double c = RankingRightColumn(target, columns);
    const double d = c - 1000;
    const bool teams = IsTeamsEvent();
    PrintFrom(target, x, y0, QStringLiteral("Posn"));
    if (!columns.resultsOnly)
        PrintFrom(target, x + 600, y0, teams ? QStringLiteral("Team") : QStringLiteral("Pair"));
    PrintFrom(target, x + 1200, y0,
              teams ? QStringLiteral("Team Names") : QStringLiteral("Player Names"));
    if (columns.mpScale > 0)
        PrintRightAligned(target, columns.resultsOnly ? c - 650 : c - 50, y0,
                          QStringLiteral("MPt"));
    if (teams) {
        PrintScoreHeader(target, y0, d, columns);
    } else if (gScoringMethod == 0) {
        PrintMatchpointHeaders(target, y0, d, columns.resultsOnly);
    } else if (gScoringMethod == 2) {
        PrintRightAligned(target, c - 800, y0, QStringLiteral("Cross IMPs"));
    } else if (gScoringMethod == 1 || gScoringMethod == 3) {
        PrintRightAligned(target, columns.resultsOnly ? c - 1600 : d, y0, QStringLiteral("IMPs"));
    }
    target.CurrentY += 50;
    SetLineWidth(target, 4);
    target.DrawStyle = 0;
    target.Line(x, target.CurrentY, c, target.CurrentY);
    target.CurrentY += 100;
}

// The heading goes first: it leaves the font at 12, and the header sets it back to 10 for its
// titles.
void PrintRankingSectionHead(PrintSurface& target, const RankingColumns& columns,
                             const QString& text) {
    PrintRankingHeading(target, columns, text);
    PrintRankingHeader(target, columns);
}

// The names go into both fields, though a row prints the second only for a team. The total is the
// scored matchpoints when gScoringMethod is 0 and boards were played, otherwise Total_MPs.
RankingEntry PairEntry(const PairRecord& pair, const RankingColumns& columns) {
    RankingEntry e;
    e.number = pair.Pair_Number;
    e.masterPoints = pair.Master_points;
    e.greenPoints = pair.Green_points;
    e.position = pair.Position;
    e.tie = pair.Tie;
    e.boardsPlayed = pair.Boards_played;
    e.percent = pair.Total_percent;
    e.first = pair.Names;
    e.second = pair.Names;
    if (gScoringMethod == 0) {
        // the figure the ranking list text shows: the matchpoints the pair scored
        e.total = columns.mostBoards > 0
                      ? ScoredMatchpoints(pair, columns.mostBoards, columns.wholeMatchpoints)
                      : FormatNumberDot(pair.Total_MPs, 1);
    } else {
        e.total = FormatNumberDot(pair.Total_MPs, 1);
    }
    return e;
}

RankingEntry TeamEntry(const TeamRecord& team, const RankingColumns& columns) {
    RankingEntry e;
    e.number = team.Team_no;
    e.masterPoints = team.Master_points;
    e.greenPoints = team.Green_points;
    e.position = team.Position;
    e.tie = team.Tie;
    e.boardsPlayed = team.Boards_played;
    e.total = FormatMatchScore(team.Total_vimps, columns.vpScale, columns.unit);
    e.first = team.NS_pair;
    e.second = team.EW_pair;
    e.team = true;
    return e;
}

// The entry is taken by value because FittedNames needs names it can pass on by non-const
// reference.
void PrintRankingRow(PrintSurface& target, const RankingColumns& columns, RankingEntry e) {
    target.SetBold(false);
    target.SetFontSize(10);
    // Returning before CurrentY changes leaves no gap for a pair that played no boards. A
    // resultsOnly list still shows such a pair.
    if (!e.team && gCurEventIsPairs && e.boardsPlayed <= 0 && !columns.resultsOnly)
        return;
    const double x = columns.x;
    const double y = target.CurrentY;
    const double c = RankingRightColumn(target, columns);
    const double d = c - 1000;
    PrintRightAligned(
        target, x + 300, y,
        e.tie ? QStringLiteral("=") + QString::number(e.position) : QString::number(e.position));
    if (!columns.resultsOnly)
        PrintRightAligned(target, x + 900, y, QString::number(e.number));
    PrintFrom(target, x + 1200, y, FittedNames(target, e.first));
    if (e.team)
        PrintFrom(target, x + 1200, target.CurrentY + 20, FittedNames(target, e.second));
    const double after = target.CurrentY;  // below the names; the cells that follow share line y
    if (columns.mpScale > 0) {
        // masterPoints includes the green ones: 30 with 10 green prints the 10 through
        // FormatQuarters, then " + 20".
        if (e.greenPoints > 0) {
            PrintRightAligned(target, c, y,
                              FormatQuarters(e.greenPoints) + QStringLiteral(" + ") +
                                  QString::number(e.masterPoints - e.greenPoints));
        } else if (e.masterPoints > 0) {
            PrintRightAligned(target, columns.resultsOnly ? c - 690 : c - 90, y,
                              FormatMasterPoints(e.masterPoints));
        }
    }
    if (e.team || gScoringMethod == 1 || gScoringMethod == 2) {
        PrintRightAligned(target, columns.resultsOnly ? d - 680 : d - 80, y, e.total);
    } else if (gScoringMethod == 0) {
        PrintRightAligned(target, columns.resultsOnly ? d - 450 : d + 150, y,
                          FormatNumberDot(e.percent, 2));
        if (!columns.resultsOnly)
            PrintRightAligned(target, d - 730, y, e.total);
    }
    // The cells printed on line y have moved CurrentY again, so the height below the names is put
    // back; without it the next row would run into a team's second line.
    target.CurrentY = after + (e.team ? 350 : 50);
}
