// The players of an event that the club's names register does not hold, each named as it was
// typed and by where it sat, so that the scorer knows whom to add before the national result
// file (or the simultaneous pairs' files) can be made. A name typed while the register did not
// hold it is kept only as typed.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <QStringList>

// The player's name as typed: first name and surname when there are any, otherwise the name
// typed in the Players window, otherwise "no name".
QString PlayerNameAsTyped(const QString& firstname, const QString& surname, const QString& typed);
// Where a pair's first or second player sat: "pair 3 N-S, North", or for a field with one
// winner "pair 3, first player".
QString PairSeatText(const PairRecord& pair, bool twoWinners, bool firstPlayer);
// "Ann Smith (pair 3 N-S, North)".
QString PlayerAndSeat(const QString& name, const QString& seat);

// One line a player, in ranking order. Pairs that played no board are left out, as the result
// files leave them.
QStringList UnregisteredPlayers(const ResultFileInput& in);
// The same for the current event of the current club, as its last calculation left it.
QStringList UnregisteredPlayersOfCurrentEvent();
// What the scorer reads: what was not made ("The result file was not made"), how many players,
// each one, where to add them, and then what to do next. A message box gives each player a line
// of its own; a checklist's line keeps them on one.
enum class PlayersLayout { OneLine, Lines };
QString UnregisteredPlayersText(const QString& notMade, const QStringList& players,
                                PlayersLayout layout, const QString& then);
