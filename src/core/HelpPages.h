// What the help's window half asks of its half below the windows.
#pragma once

struct HelpTopic;

// Opens the topic's page at its context; the guide's contents for none.
void ShowHelpTopic(const HelpTopic* topic);
