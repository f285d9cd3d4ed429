// The checks and the saving of the pairs and teams grid. Each save is one transaction: a
// statement that fails undoes the whole save, is reported, and leaves the grid as typed.
#pragma once

#include "players/PlayerGrid.h"

#include <QString>

class Grid;

// The silent pair-number checks; errorRow is the last wrong pair row, missingCount the pair
// rows without a number and missingDirection the direction label of the last of them.
bool PlayersValid(const Grid& grid, const PlayersContext& ctx, int tables, int& errorRow,
                  int& missingCount, QString& missingDirection);
// The checks with their questions; true lets the save go ahead.
bool IsPlayersValid(Grid& grid, const PlayersContext& ctx, int& missingPair,
                    QString& missingDirection);
// Every row becomes locked, so that the save writes nothing.
void PlayersCancel(Grid& grid);
// The first pair row whose number and direction another pair row repeats (0 when none): two
// stored rows with one number and direction would both take every later update of that pair.
int FindDuplicatePairRow(const Grid& grid, const QString& winners);

// Pairs: false when the user chose to correct or the save failed (the window stays open).
bool SavePairs(Grid& grid, const PlayersContext& ctx, bool moveDef);
// Teams: false only when the save failed.
bool SaveTeams(Grid& grid, const PlayersContext& ctx);

bool SetEventTables(qint64 eventKey, int tables, const QString& winners);
// One match row of the team against every team of the event, itself included.
bool CreateTeamMatches(qint64 eventKey, int teamCount, int teamNo);
