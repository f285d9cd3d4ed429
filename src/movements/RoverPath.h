// The rover's path: the built-in default paths of a Mitchell of 6 to 17 tables, the event's
// stored path, and the rules for what may stand in a cell of the path grid.
#pragma once

#include "movements/EventMovementWriter.h"

#include <vector>

// The default path for the number of tables: entry k is the rover's table in round k + 2;
// empty outside 6 to 17 tables.
std::vector<int> DefaultRoverPath(int tables, bool skip);

// The event's stored rows, ordered by round; none when it has none or the query failed.
std::vector<RoverRecord> LoadRoverPath(qint64 eventKey, int slot);

// A Table cell keeps a number from 1 to the number of tables as typed, anything else empties it.
QString RoverTableText(const QString& text, int tables);
// A Dir cell is "N/S" or "E/W": a text beginning with E means E/W, anything else N/S.
QString RoverDirText(const QString& text);
