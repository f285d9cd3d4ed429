/*
 * Lays the last results calculation out on a PrintSurface as a ranking list: event heading,
 * section heading, column titles and rows, with the results code underneath. ColumnsOfEvent
 * gathers the shared settings from the globals once, and that one RankingColumns goes to the
 * heading, header and row calls so that they agree on the columns. The surface's CurrentY carries
 * the position from step to step, so the drawing order is the order down the page. Teams are drawn
 * from gTeamResults without sections; pairs come from gPairResults and may be split in two.
 */
#include "printing/RankingPrint.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"
#include "core/YesNo.h"
#include "platform/Messages.h"
#include "printing/PrintFrame.h"
#include "printing/QrCards.h"
#include "printing/RankingPrintHooks.h"
#include "printing/RankingRows.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"

namespace {

// A list with more entries than this starts its second section on a new page.
constexpr int kSecondSectionOnNewPage = 19;
constexpr double kResultsCodeSide = 1800;  // twips: about three centimetres, for a phone's camera

// Without a current event (key 0 or less) the event fields keep the defaults of RankingColumns.
// mostBoards has to be filled before wholeMatchpoints, which is worked out from it.
RankingColumns ColumnsOfEvent(double x) {
    RankingColumns columns;
    columns.x = x;
    columns.mpScale = gMpScale;
    if (gCurrentEventKey > 0) {
        columns.vpScale = GetEventValue(gCurrentEventKey, QStringLiteral("Event_vpscale")).toInt();
        columns.unit = GetEventValue(gCurrentEventKey, QStringLiteral("Event_ovimps"));
        columns.resultsOnly = IsResultsOnly(gCurrentEventKey);
    }
    columns.fullNames = IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Fullname_pref")));
    columns.mostBoards = GetMaxBoardsPlayed(gPairResults);
    columns.wholeMatchpoints = ScoredMatchpointsAreWhole(gPairResults, columns.mostBoards);
    return columns;
}

void StartNewPage(PrintSurface& target, double x, double y) {
    target.NewPage();
    target.CurrentX = x;
    target.CurrentY = y;
}

// Below the list, while the table server runs: the code of the address where the players read
// the results on their phones, and the address to type.
void PrintResultsCode(PrintSurface& target, double x, double y, bool printing) {
    const auto& address = GetRankingPrintHooks().resultsAddress;
    const QString text = address ? address() : QString();
    if (text.isEmpty()) {
        return;
    }
    // The 600 is the 300 above the code and the 300 left below it. With y 0 and a page 16000 high,
    // a list ending at 12600 or further down sends the code to a new page (12600 + 2400 = 15000).
    if (printing && target.CurrentY + kResultsCodeSide + 600 >= target.ScaleHeight() + y - 1000) {
        StartNewPage(target, x, y);
    }
    const double top = target.CurrentY + 300;
    const double side = DrawQrCode(target, x, top, kResultsCodeSide, text);
    target.SetBold(false);
    const double left = x + kResultsCodeSide + 10 * side;
    PrintAt(target, left, top + 200,
            QStringLiteral("The results on your phone, on the club's Wi-Fi:"));
    PrintAt(target, left, top + 200 + target.TextHeight(), text);
    target.CurrentY = top + kResultsCodeSide + 300;
}
}  // namespace

void RankingPrint(double x, double y, PrintSurface& target, bool printing) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("Please install a printer!"));
        return;
    }
    const RankingColumns columns = ColumnsOfEvent(x);
    PrintEventHeading(target, x, y, 14, false);
    target.SetBold(true);
    const bool teams = gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss;
    const bool twoWinners =
        !teams && gEventWinners == QLatin1String("Two");  // a teams list has no sections
    if (twoWinners) {
        PrintRankingHeading(target, columns, QStringLiteral("North/South"));
    } else if (!teams && gTwoDivisions != 0) {
        PrintRankingHeading(target, columns, QStringLiteral("Division 1"));
    } else {
        target.CurrentY += 600;
    }
    PrintRankingHeader(target, columns);
    // Runs before a row is drawn, so that the row lands under fresh column titles. With y 0 and a
    // height of 16000, the break comes once CurrentY reaches 14000.
    const auto pageFull = [&] {
        if (printing && target.CurrentY >= target.ScaleHeight() + y - 2000) {
            StartNewPage(target, x, y);
            PrintRankingHeader(target, columns);
        }
    };
    if (teams) {
        for (const TeamRecord& team : gTeamResults) {
            pageFull();
            PrintRankingRow(target, columns, TeamEntry(team, columns));
        }
        PrintResultsCode(target, x, y, printing);
        return;
    }
    // Half the pairs stand for one section: 40 pairs give 20 and break the page, 39 give 19 by
    // integer division and do not.
    const bool longList = int(gPairResults.size()) / 2 > kSecondSectionOnNewPage;
    // Starts as the first pair's direction, whose heading is already drawn, so only a change
    // prints East/West. The pairs must therefore come grouped by direction, North/South first.
    QString direction = gPairResults.empty() ? QString() : gPairResults.front().Pair_direction;
    // Without divisions this is the list's size, an index the loop never reaches.
    const std::size_t secondDivision =
        !twoWinners && gTwoDivisions != 0 ? SecondDivisionStart(gPairResults) : gPairResults.size();
    for (int i = 0; i < int(gPairResults.size()); ++i) {
        const PairRecord& pair = gPairResults[i];
        if (twoWinners && pair.Pair_direction != direction) {
            direction = pair.Pair_direction;
            if (printing && longList)
                StartNewPage(target, x, y);
            PrintRankingSectionHead(target, columns, QStringLiteral("East/West"));
        } else if (i > 0 && std::size_t(i) == secondDivision) {
            if (printing && longList)
                StartNewPage(target, x, y);
            PrintRankingSectionHead(target, columns, QStringLiteral("Division 2"));
        }
        pageFull();
        PrintRankingRow(target, columns, PairEntry(pair, columns));
    }
    PrintResultsCode(target, x, y, printing);
}
