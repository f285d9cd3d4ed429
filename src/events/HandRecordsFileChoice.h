// Choosing an event's hand-record file in a file dialog.
#pragma once

#include <QString>

// Asks for a hand-record file in the club's hands folder; empty when cancelled. The file's line
// ends are made CR LF, as the table scorers read them.
QString AskHandRecordsFile();
