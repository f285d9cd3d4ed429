// Renders one round of a movement array as "NS-EW/set" cells separated by ", ", the form in
// which movement cards list a round, so that table tests compare with the card text.
#pragma once

#include "core/MovementReaders.h"

#include <QString>
#include <QStringList>

inline QString RoundText(const MovementArray& array, int round)
{
    QStringList cells;
    for (int table = 1; table <= array.cols(); ++table) {
        const MovementCell& c = array.at(round, table);
        cells << QStringLiteral("%1-%2/%3").arg(c.Pair_NS).arg(c.Pair_EW).arg(c.Set_no);
    }
    return cells.join(QStringLiteral(", "));
}
