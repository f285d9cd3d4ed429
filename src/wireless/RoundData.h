// The section's Tables rows and the RoundData rows that tell each table who sits there and which
// boards it plays in each round.
#pragma once

#include "core/MovementReaders.h"
#include "movements/EventMovement.h"

#include <QString>

// The event's tables, one more for a rover (a missing pair adds none).
int GetWlTableCount(qint64 eventKey);
// The event's sit-out table when a missing pair leaves one table without travellers; 0 if none.
int FindSitoutTable(qint64 eventKey);
void WriteWlTables(qint64 eventKey, int clientId, int sectionId, int updateFromRound);
void WriteWlRoundData(qint64 eventKey, int sectionId);
void WriteWlRoundDataForDb(qint64 eventKey, int sectionId, int family);
void WriteRoundDataFromMovement(int sectionId, int boardsPerRound, const MovementArray& movement,
                                int family);
void WriteRoundDataFromTravellers(qint64 eventKey, int sectionId, int family);
// "1", then every further first board of a round while not above the boards: "1,9,17".
QString GetFirstBoardsList(int boards, int boardsPerRound);
// Replaces the section's round data and tables on the event's open files after its movement
// changed, and brings the section's table count up to date.
void RewriteWlRoundData(qint64 eventKey, int clientId, int sectionId, int updateFromRound);
// The highest round the tables have sent for the section; 1 when none has come yet.
int GetBpMaxRound(int sectionId);
// The highest round of the section's RoundData; 1 when it has none.
int GetBpMaxRounddata(int sectionId);
