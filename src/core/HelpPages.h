// The program's help: the user guide, compiled into the program, written out to the work folder
// and opened in the desktop's browser at the page and section asked for. The window's own Help
// button and F1 key are above the windows (core/Help.h).
#pragma once

#include "platform/Messages.h"

#include <QString>

struct HelpTopic;

// The guide's start page for help kind 1 (the program's help), the guide written out when
// missing or changed; "" for any other kind or when it cannot be written.
QString GetHelpFilePath(int helpKind);
// Opens the guide at the section of a help context (such as 1150, typing scores), or at its
// start for a context it does not know. Each of these says so, with the page's path, when the
// desktop could not show it (ShellOpen).
void ShowHelpContext(int context);
void ShowHelpContents(int helpKind);
void ShowHelpIndex(int helpKind);
// Opens the topic's page at its context; the guide's contents for none.
void ShowHelpTopic(const HelpTopic* topic);
// A message box whose Help button opens the help at the context's section.
MsgResult MsgBoxWithHelp(const QString& text, MsgStyles style, const QString& title,
                         int helpContext);
