/*
 * Turns the current calculation into a section of ranking lines and boards, and writes the
 * sections of a session to one file for the table server. The ranking comes from the input passed
 * in, but the boards are read from the shared results of the latest calculation. Each section must
 * therefore be built before another event is recalculated.
 */
#include "wireless/LiveResults.h"

#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "core/TravellerRecord.h"
#include "results/EventRecalculation.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "web/ResultsWebPage.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScrollPages.h"
#include "wireless/WlRankings.h"

namespace {
constexpr int kPointsDecimals = 2;

std::vector<LiveRankLine> rankingOf(ScrollRankInput& in) {
    std::vector<LiveRankLine> ranking;
    // The direction is filled only when there are two winners, one ranking for each line;
    // otherwise it stays empty.
    const bool byDirection = in.winners == QLatin1String("Two");
    const bool fullNames = ClubPrefersFullNames();
    for (PairRecord& pair : in.pairs) {
        if (pair.Boards_played <= 0) {
            continue;
        }
        ranking.push_back({pair.Position, pair.Tie, pair.Pair_Number,
                           byDirection ? pair.Pair_direction : QString(), GetPairNames(pair.Names, fullNames),
                           WlPairScore(pair, in.scoringMethod, in.handicapped)});
    }
    return ranking;
}

LiveLine liveLine(const TravellerRecord& r) {
    // An average takes the place of the contract and leaves both scores blank, while the points of
    // both sides are still given.
    const bool artificial = !r.Average.isEmpty();
    return {r.Round_no,
            r.Pair_NS,
            r.Pair_EW,
            artificial ? r.Average : r.Contract,
            r.Declarer,
            r.Result_tricks,
            r.Lead_card,
            artificial ? QString() : QString::number(r.NS_score),
            artificial ? QString() : QString::number(r.EW_score),
            FormatNumberDot(r.FMP_NS, kPointsDecimals),
            FormatNumberDot(r.FMP_EW, kPointsDecimals)};
}

// The boards of the calculation with their results, numbered as the travellers number them.
std::vector<LiveBoard> boardsOf() {
    std::vector<LiveBoard> boards;
    for (int rank = 1; rank <= gNoOfBoards; ++rank) {
        LiveBoard board;
        for (const TravellerRecord& r : GetBoardRows(rank)) {
            // A row without a score is left out unless it holds an average, which is a result
            // without a score.
            if (IsScoreMissing(r.NS_score, r.EW_score) && r.Average.isEmpty()) {
                continue;
            }
            // The rank only counts the boards; the number shown comes from the row. Ranks 1 to 3
            // holding boards 5, 6 and 7, with no result yet on 6, give boards 5 and 7.
            board.board = r.Board_no;
            board.lines.push_back(liveLine(r));
        }
        if (!board.lines.empty()) {
            boards.push_back(std::move(board));
        }
    }
    return boards;
}
}  // namespace

LiveSection CurrentLiveSection(qint64 eventKey) {
    return LiveSectionOf(eventKey, CurrentScrollRankInput(eventKey));
}

// The event must be the one calculated last: boardsOf takes no key and would otherwise add another
// event's boards to this ranking.
LiveSection LiveSectionOf(qint64 eventKey, ScrollRankInput in) {
    LiveSection section;
    section.section = GetWlSectionId(eventKey);
    section.letter = GetSectionLetter(section.section);
    section.description = in.description;
    section.status = in.status;
    section.scoreHeading = in.scoringMethod == 0 ? QStringLiteral("%") : QStringLiteral("IMPs");
    section.pointsName = in.scoringMethod == 0 ? QStringLiteral("MPs") : QStringLiteral("IMPs");
    section.resultsPage = ResultsWebPagePath();
    section.ranking = rankingOf(in);
    section.boards = boardsOf();
    return section;
}

void PassLiveResultsToTableServer(const std::vector<qint64>& eventKeys,
                                  const std::vector<bool>& rankingShown,
                                  const std::map<qint64, LiveSection>& madeAlready) {
    LiveResults results;
    // Starts true only when there are events, and one section with another status than "Finished"
    // makes it false for good.
    results.finished = !eventKeys.empty();
    for (size_t i = 0; i < eventKeys.size(); ++i) {
        // A section the poll has already built is copied, which saves a second calculation. The
        // others are calculated and read within the same pass, before the next event replaces the
        // results.
        if (const auto made = madeAlready.find(eventKeys[i]); made != madeAlready.end()) {
            results.sections.push_back(made->second);
        } else {
            // As the scrolling pages: a calculation that leaves scores missing still ranks.
            RecalculateWlEvent(eventKeys[i]);
            results.sections.push_back(CurrentLiveSection(eventKeys[i]));
        }
        // The two vectors run in parallel, so rankingShown needs at least as many entries as
        // eventKeys.
        results.sections.back().rankingShown = rankingShown[i];
        results.finished = results.finished && results.sections.back().status == "Finished";
    }
    if (!WriteLiveResults(GetSmartphoneServerFolder(), results)) {
        WriteLog(QStringLiteral(" PassLiveResultsToTableServer - ") +
                 LiveResultsFile(GetSmartphoneServerFolder()) +
                 QStringLiteral(" could not be written"));
    }
}
