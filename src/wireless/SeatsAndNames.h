// The seats of a section, the club's names for the devices, the smartphone system's player-name
// database, the session's Events rows, and the league seat exchange.
#pragma once

#include <QString>

void LoadWlPlayerNumbers(qint64 eventKey, int sectionId);
void LoadWlPlayerNames();
// One name into the PlayerNames table of every enabled family (18 characters at most for the
// Bridgemate file, 45 for the others).
void InsertWlPlayerName(int playerNumber, const QString& firstname, const QString& surname);
// Rebuilds the smartphone system's player-name database from the club's names with member
// numbers. It is made beside the old one and moved into place whole.
void LoadBMPlayerDB();
// The file LoadBMPlayerDB writes.
QString ScorerPlayerDatabasePath();
void LoadWlEvents(qint64 eventKey, int sectionId);

bool IsBoardsDealtAtTable(qint64 eventKey);
// All eight seats of the match at tables t and t + 1 are processed and not yet exchanged.
bool IsWlSeatSwapDue(int sectionId, int table);
void SwapWlLeagueSeats(int sectionId, int table);
