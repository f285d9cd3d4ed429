#include "results/ResultsRegistration.h"

#include "events/EventHooks.h"
#include "results/BoardScoring.h"
#include "results/MasterpointAwards.h"
#include "results/frmResults.h"

void RegisterResultsWindows()
{
    RegisterBoardScorers();
    RegisterMasterpointAwards();
    GetEventHooks().showResults = [](QWidget* eventForm) { (new frmResults(eventForm))->OpenOver(); };
}
