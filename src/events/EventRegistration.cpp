/*
 * Fills the hook objects of the shell, the event window, the movement window and the scorer with
 * lambdas that build or refresh concrete windows, so a caller needs only the hook and not the
 * window's header. RegisterEventWindows has to run before one of these hooks is used.
 */
#include "events/EventRegistration.h"

#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "events/frmHandicaps.h"
#include "events/frmMultiSect.h"
#include "events/frmScorer.h"
#include "movements/frmMovement.h"
#include "shell/ShellHooks.h"

#include <QApplication>

void RegisterEventWindows()
{
    GetShellHooks().openScorer = [](QWidget* parentForm) { return new frmScorer(parentForm); };
    GetEventHooks().showMovement = [](QWidget* eventForm) {
        (new frmMovement(eventForm))->OpenOver();
    };
    // The movement window's Exit leaves the event window's table-dependent controls up to date.
    GetMovementWindowHooks().refreshEventWindow = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The cast gives null for windows of other classes, so with no event window open
            // nothing happens.
            if (auto* eventForm = qobject_cast<frmEvent*>(window)) {
                eventForm->DisenableBridgePads();
            }
        }
    };
    GetEventHooks().showHandicaps = [](QWidget* eventForm) { (new frmHandicaps(eventForm))->OpenOver(); };
    GetScorerHooks().showMultiSection = [](QWidget* list) { (new frmMultiSect(list))->OpenOver(); };
}
