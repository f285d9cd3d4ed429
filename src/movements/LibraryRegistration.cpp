/*
 * Fills the shell's and the movement window's hooks with the library's own functions, so that
 * those parts can renew, show and open the library without including its windows.
 */
#include "movements/LibraryRegistration.h"

#include "movements/LibraryRenewal.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmMovDescr.h"
#include "movements/frmPredMove.h"
#include "shell/ShellHooks.h"

void RegisterMovementLibrary()
{
    GetShellHooks().renewMovementLibrary = ConvertMovDatabase;
    GetMovementPrintHooks().viewDescription = ShowMovementDescription;
    GetShellHooks().openMovementLibrary = [](QWidget* parentForm) -> QWidget* {
        return new frmPredMove(parentForm);
    };
}
