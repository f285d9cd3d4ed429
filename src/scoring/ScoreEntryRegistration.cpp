/*
 * Fills three hooks of the object GetEventHooks returns with lambdas. No window is built until a
 * hook is called with the event form it opens over, and for score entry the event kind then picks
 * the window.
 */
#include "scoring/ScoreEntryRegistration.h"

#include "events/EventHooks.h"
#include "scoring/frmSuspiciousScores.h"
#include "scoring/frmSwissTeams.h"
#include "scoring/frmTeamScores.h"
#include "scoring/frmTravelEnq.h"
#include "scoring/frmTraveller.h"

void RegisterScoreEntryWindows() {
    EventHooks& hooks = GetEventHooks();
    hooks.showScoreEntry = [](QWidget* eventForm, EventKind kind) {
        // There is no default case, so a kind not listed here opens nothing.
        switch (kind) {
            case EventKind::Pairs:
            case EventKind::TeamsT:
                (new frmTraveller(eventForm))->OpenOver();
                break;
            case EventKind::Teams:
                (new frmTeamScores(eventForm))->OpenOver();
                break;
            case EventKind::SwissT:
                (new frmSwissTeams(eventForm))->OpenOver();
                break;
        }
    };
    hooks.showSuspiciousScores = [](QWidget* eventForm) {
        (new frmSuspiciousScores(eventForm))->OpenOver();
    };
    // A Swiss event is asked for its matches instead of its boards.
    hooks.boardCountEnquiry = [](QWidget* eventForm) { return RunBoardCountEnquiry(eventForm); };
}
