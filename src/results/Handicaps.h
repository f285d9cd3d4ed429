// Pair handicaps of a handicapped pairs event: the mean of the two players' handicaps, taken
// from the event's handicap file or, without one, from the club's names register.
#pragma once

#include "core/PairLoader.h"

#include <QString>
#include <QStringList>

// The handicap of the player on the first line whose first two fields are exactly the names;
// -100 when none matches or a line before the match cannot be read.
float GetHcapFromFile(const QStringList& lines, const QString& firstName, const QString& surname);
// Sets each pair's handicap: -100 when a player has none, else the mean to two decimals.
void AddPairHandicaps(PairList& pairs, const QString& handicapFile);
