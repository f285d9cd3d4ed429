#include "names/NamesRegistration.h"

#include "names/frmNames.h"
#include "shell/ShellHooks.h"

void RegisterNamesWindows()
{
    GetShellHooks().openNames = [](QWidget* parentForm) { return new frmNames(parentForm); };
}
