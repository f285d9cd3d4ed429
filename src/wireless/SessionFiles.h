// Around a session's files: parallel sessions, whether an event's files are ready, opening them
// for a short job, and taking an event's section out of them.
#pragma once

#include <QString>

bool IsParallelWirelessAllowed(qint64 clubKey);
// True at once without parallel events; otherwise asks whether every event has been started.
bool ConfirmAllEventsStarted();
bool IsWlDatabaseReady(qint64 eventKey);
// True when the event has session files; opens them unless they are the ones open, and says
// through opened whether it did (the caller then closes them).
bool OpenEventWlDatabase(qint64 eventKey, bool& opened);
// Removes the event's section from its session's files; the files go with the last section.
void DeleteWlSection(qint64 eventKey);
