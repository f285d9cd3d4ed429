#include "results/ResultsRegistration.h"

#include "events/EventHooks.h"
#include "players/PlayersHooks.h"
#include "results/BoardScoring.h"
#include "results/MasterpointAwards.h"
#include "results/PairRanking.h"
#include "results/TeamRanking.h"
#include "results/frmResults.h"

void RegisterResultsWindows()
{
    RegisterBoardScorers();
    GetPlayersHooks().rankedPairs = [](qint64 eventKey, qint64 sectionKey) {
        bool namesMissing = false;
        return GetResultsPairsInfo(eventKey, sectionKey, namesMissing);
    };
    GetPlayersHooks().rankedTeams = [](qint64 eventKey, qint64 sectionKey) {
        bool namesMissing = false;
        return GetResultsTeamsInfo(eventKey, sectionKey, namesMissing);
    };
    RegisterMasterpointAwards();
    GetEventHooks().showResults = [](QWidget* eventForm) { (new frmResults(eventForm))->OpenOver(); };
}
