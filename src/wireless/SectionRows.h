// The section's row in every scorer file and its device settings in the Bridgemate and
// smartphone files, and the later changes of both.
#pragma once

#include "platform/Db.h"

#include <QString>

// With section ID 0 makes the event's new section in every enabled family's file, stores its ID
// in the event and returns it; with an ID only brings that section's table count up to date.
int WriteSection(qint64 eventKey, int sectionId);
void WriteWlSettings(qint64 eventKey, int sectionId);

// One column of a section's Settings row in one family's file.
void SetWlShowPercentage(bool value, int sectionId, int family);
void SetWlEnterResultsMethod(int sectionId, int family);
void SetWlShowResults(bool value, int sectionId, int family);
void SetWlRanking(int value, int sectionId, int family);
void SetWlNextSeatings(bool value, int sectionId, int family);
// The event's four hand-record switches into the section's Settings row.
void SetWlHandRecordSettings(qint64 eventKey, int sectionId, int family);

// Runs the statement (its values bound, the section ID among them) in the Bridgemate and
// smartphone files of the event's session, the smartphone one under its server's lock; nothing
// when the event is in no session. The BridgePad file has no such settings.
void UpdateWlHandRecordSettings(qint64 eventKey, const QString& sql, const SqlParams& params);
// The event window's statements for its section: a change of the Events table goes to every
// family's file, the others as UpdateWlHandRecordSettings.
void RunEventWlStatement(qint64 eventKey, const QString& sql, const SqlParams& params);
