#include "results/ResultsRegistration.h"

#include "events/EventHooks.h"
#include "players/PlayersHooks.h"
#include "results/BoardScoring.h"
#include "results/TeamRanking.h"
#include "results/frmResults.h"

void RegisterResultsWindows()
{
    RegisterBoardScorers();
    GetPlayersHooks().rankedTeams = [](qint64 eventKey, qint64 sectionKey) {
        bool namesMissing = false;
        return GetResultsTeamsInfo(eventKey, sectionKey, namesMissing);
    };
    GetEventHooks().showResults = [](QWidget* eventForm) { (new frmResults(eventForm))->OpenOver(); };
}
