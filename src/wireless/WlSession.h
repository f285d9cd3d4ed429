// Putting an event into a wireless session (a new one, or the running one as a parallel
// section), starting the scorer programs on it, and asking whether to stop them on leaving.
#pragma once

#include <QString>

void StartWlScoring(qint64 eventKey);
// Writes the event's whole session data into the open scorer files; returns the section ID.
int WriteWlSessionData(qint64 eventKey, int clientId, bool joining);
// Allocates the next session number to the event and returns its suffix.
QString AllocateWlDatabaseNo(qint64 eventKey);
// Makes one family's file of the session, its server stopped first; false after the report.
bool CreateWlDatabase(int family, const QString& suffix);
void ClearWlEventIds(qint64 eventKey);
void StartWlProgramsAndPanel(qint64 clubKey, int previousSectionId, const QString& suffix);
// False when the user chose Cancel: the caller must not go on.
bool StopWlScoring();
// The movement window's Exit: the event's new movement into its live session, or the event
// into a session. True once the scorer files were reached.
bool SendMovementToScorers(qint64 eventKey);
