#include "events/EventRegistration.h"

#include "events/EventHooks.h"
#include "events/frmHandicaps.h"
#include "events/frmMultiSect.h"
#include "events/frmScorer.h"
#include "movements/frmMovement.h"
#include "shell/ShellHooks.h"

void RegisterEventWindows()
{
    GetShellHooks().openScorer = [](QWidget* parentForm) { return new frmScorer(parentForm); };
    GetEventHooks().showMovement = [](QWidget* eventForm) {
        (new frmMovement(eventForm))->OpenOver();
    };
    GetEventHooks().showHandicaps = [](QWidget* eventForm) { (new frmHandicaps(eventForm))->OpenOver(); };
    GetScorerHooks().showMultiSection = [](QWidget* list) { (new frmMultiSect(list))->OpenOver(); };
}
