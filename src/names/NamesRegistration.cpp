// Puts the names register where the windows below it reach it: the main window's Names button
// and the pairs and teams window's Add Name.
#include "names/NamesRegistration.h"

#include "names/frmNameEdit.h"
#include "names/frmNames.h"
#include "players/PlayersHooks.h"
#include "shell/ShellHooks.h"

void RegisterNamesWindows()
{
    GetShellHooks().openNames = [](QWidget* parentForm) { return new frmNames(parentForm); };
    GetPlayersHooks().addName = &ShowAddNameDialog;
}
