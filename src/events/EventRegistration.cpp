#include "events/EventRegistration.h"

#include "events/frmScorer.h"
#include "shell/ShellHooks.h"

void RegisterEventWindows()
{
    GetShellHooks().openScorer = [](QWidget* parentForm) { return new frmScorer(parentForm); };
}
