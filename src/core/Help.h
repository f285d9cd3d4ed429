// The help's window half: the Help button and the F1 key of a window open the guide at that
// window's page. What opens the guide itself is below the windows (core/HelpPages.h).
#pragma once

#include "core/HelpPages.h"

class QWidget;

// Opens the window's page at its context: what its Help button and the F1 key do.
void ShowWindowHelp(const QWidget* window);
// For a window whose help context depends on what it is showing (one window, several uses).
void SetWindowHelpContext(QWidget* window, int context);
// From now on F1 opens the help of the window it is pressed in (its nearest window with a page).
void InstallHelpKey();
