/*
 * Points two shell hooks at the administration functions, so the shell calls them through
 * pointers.
 */
#include "admin/AdminRegistration.h"

#include "admin/frmP2PAdmin.h"
#include "shell/ShellHooks.h"

void RegisterAdministration() {
    ShellHooks& shell = GetShellHooks();
    shell.showP2PAdmin = &ShowP2PAdmin;
    shell.showCalculateHandicaps = &ShowCalculateHandicaps;
}
