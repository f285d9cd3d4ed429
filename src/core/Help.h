// The program's help: the user guide, compiled into the program, written out to the work folder
// and opened in the desktop's browser at the page and section of the window that asks for it.
#pragma once

#include "platform/Ui.h"

#include <QString>

class QWidget;

// The guide's start page for help kind 1 (the program's help), the guide written out when
// missing or changed; "" for any other kind or when it cannot be written.
QString GetHelpFilePath(int helpKind);
// Opens the guide at the section of a help context (such as 1150, typing scores), or at its
// start for a context it does not know. Each of these says so, with the page's path, when the
// desktop could not show it (ShellOpen).
void ShowHelpContext(int context);
// Opens the window's page at its context: what its Help button and the F1 key do.
void ShowWindowHelp(const QWidget* window);
void ShowHelpContents(int helpKind);
void ShowHelpIndex(int helpKind);
// For a window whose help context depends on what it is showing (one window, several uses).
void SetWindowHelpContext(QWidget* window, int context);
// From now on F1 opens the help of the window it is pressed in (its nearest window with a page).
void InstallHelpKey();
// A message box whose Help button opens the help at the context's section.
MsgResult MsgBoxWithHelp(const QString& text, MsgStyles style, const QString& title,
                         int helpContext);
