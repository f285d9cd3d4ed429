#include "printing/RankingPrint.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"
#include "core/YesNo.h"
#include "platform/Ui.h"
#include "printing/PrintFrame.h"
#include "printing/RankingRows.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"

namespace {

// A list with more entries than this starts its second section on a new page.
constexpr int kSecondSectionOnNewPage = 19;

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
        return;
    }
    const bool longList = int(gPairResults.size()) / 2 > kSecondSectionOnNewPage;
    QString direction = gPairResults.empty() ? QString() : gPairResults.front().Pair_direction;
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
}
