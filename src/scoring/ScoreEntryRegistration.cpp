#include "scoring/ScoreEntryRegistration.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"
#include "scoring/frmTravelEnq.h"
#include "scoring/frmTraveller.h"

void RegisterScoreEntryWindows()
{
    EventHooks& hooks = GetEventHooks();
    // Teams with scorecards and Swiss teams have their own windows, which the teams entry adds.
    hooks.showScoreEntry = [](QWidget* eventForm, EventKind kind) {
        if (kind == EventKind::Pairs || kind == EventKind::TeamsT) {
            (new frmTraveller(eventForm))->OpenOver();
        } else if (eventForm) {
            eventForm->setVisible(true);
        }
    };
    // A Swiss event is asked for matches, not boards, by the Swiss teams entry.
    hooks.boardCountEnquiry = [](QWidget* eventForm) {
        return !IsSwissTeamsEvent(gCurrentEventKey) && RunBoardCountEnquiry(eventForm);
    };
}
