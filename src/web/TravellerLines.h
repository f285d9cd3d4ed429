// Reading an event's traveller lines for a score card (and the national result files): the
// stored lines of a pair or team, with the values bound, never spliced into the statement.
#pragma once

#include "core/TravellerRecord.h"

#include <QString>
#include <QVariantList>

// Runs "select ... from tblTravellers where " + where + order with the values bound to the
// where text's "?" marks; each line gets key as its Event_key. No lines when the read fails.
TravellerRows LoadTravellerLines(const QString& where, const QVariantList& values, qint64 key,
                                 const QString& order);
