// The program's help: one HTML page compiled into the program, written out to the work folder
// and opened in the desktop's browser at the section of the window that asks for it.
#pragma once

#include "platform/Ui.h"

#include <QString>

// The help file for help kind 1 (the program's help), written out when missing; "" for any
// other kind or when it cannot be written.
QString GetHelpFilePath(int helpKind);
// Opens the help at the section of a window's context number (such as 1050, the event window).
// Each of these says so when no browser could open the page.
void ShowHelpContext(int context);
void ShowHelpContents(int helpKind);
void ShowHelpIndex(int helpKind);
// A message box whose Help button opens the help at the context's section.
MsgResult MsgBoxWithHelp(const QString& text, MsgStyles style, const QString& title,
                         int helpContext);
