/*
 * Reads the teams in ranking order, notes blank player names, marks ties and only then calls the
 * masterpoint hook, which expects places and ties to be set.
 */
#include "results/TeamRanking.h"

#include "core/EventStore.h"
#include "core/IndexSorts.h"
#include "results/ResultsHooks.h"

namespace {

bool hasBlankName(const PairNames& n) {
    for (const QString* name : {&n.First1, &n.Sur1, &n.First2, &n.Sur2}) {
        if (name->trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

TeamList GetResultsTeamsInfo(qint64 eventKey, qint64 sectionKey, bool& namesMissing) {
    const bool single = sectionKey <= 0;
    TeamList teams =
        GetTeamsInRankingOrder(eventKey, sectionKey, single && IsLeagueEvent(eventKey));
    // The flag keeps a true value it came in with, so one variable can serve several calls.
    for (const TeamRecord& t : teams) {
        namesMissing = namesMissing || hasBlankName(t.NS_pair) || hasBlankName(t.EW_pair);
    }
    MarkTiedScores(teams);
    const auto& award = GetResultsHooks().awardTeamMasterPoints;
    // Without a hook, or for a single results-only event, the masterpoints stay as they were read.
    if (award && !(single && IsResultsOnly(eventKey))) {
        award(eventKey, sectionKey, teams);
    }
    return teams;
}
