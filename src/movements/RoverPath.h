// The rover's path: the built-in default paths of a Mitchell of 6 to 17 tables, the path that
// suits the movement actually chosen, the check that a path never repeats an opponent or a board
// set, the event's stored path, and the rules for what may stand in a cell of the path grid.
#pragma once

#include "core/MovementReaders.h"
#include "movements/EventMovementWriter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The listed path for the number of tables: entry k is the rover's table in round k + 2;
// empty outside 6 to 17 tables.
std::vector<int> DefaultRoverPath(int tables, bool skip);

// The rover's direction in a round.
using RoverDirection = std::function<QString(int round)>;

// The default path for the movement as generated (before the rover joins it): entry k is the
// rover's table in round k + 2, 0 for a round he sits out: the path that seats him in the most
// rounds without meeting a pair or playing a board set twice, and, among those, one that never
// makes a pair sit out twice where there is one; the listed tables are tried first.
std::vector<int> RoverPathForMovement(const MovementArray& movement,
                                      const RoverDirection& direction,
                                      const std::vector<int>& listed);

// The first pair the rover meets twice, or board set he plays twice, in the movement as
// adjusted for him (its first row being round firstRound): a message for the scorer; none when
// his path repeats nothing.
std::optional<QString> RoverRepeatMessage(const MovementArray& adjusted, int rover, int firstRound);

// The event's stored rows, ordered by round; none when it has none or the query failed.
std::vector<RoverRecord> LoadRoverPath(qint64 eventKey, int slot);

// A Table cell keeps a number from 1 to the number of tables as typed, anything else empties it.
QString RoverTableText(const QString& text, int tables);
// A Dir cell is "N/S" or "E/W": a text beginning with E means E/W, anything else N/S.
QString RoverDirText(const QString& text);
