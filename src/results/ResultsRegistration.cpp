#include "results/ResultsRegistration.h"

#include "events/EventHooks.h"
#include "results/BoardScoring.h"
#include "results/frmResults.h"

void RegisterResultsWindows()
{
    RegisterBoardScorers();
    GetEventHooks().showResults = [](QWidget* eventForm) { (new frmResults(eventForm))->OpenOver(); };
}
