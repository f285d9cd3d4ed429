/*
 * Reads single columns of a club's row as text and derives the current club's options from them.
 * Nothing is kept between calls: each question goes to the score database again and so follows a
 * change of gCurrentClubKey or of the stored value at once.
 */
#include "core/ClubValue.h"

#include "core/AppContext.h"
#include "core/ColumnReader.h"
#include "platform/Db.h"
#include "core/YesNo.h"

QString GetClubValue(qint64 clubKey, const QString& column)
{
    const auto value = ReadKeyedColumn(QStringLiteral("tblClub"), QStringLiteral("Club_key"), clubKey, column, ScoreDb);
    return value ? value->toString() : QString();
}

namespace {
bool clubFlag(const QString& column) { return IsYes(GetClubValue(gCurrentClubKey, column)); }

// Empty or non-numeric text converts to 0, so a missing row or a Null counts as manual entry. A
// value such as 2 makes both IsClubScoring and IsClubScoringForNewEvent false.
double clubScoring() { return GetClubValue(gCurrentClubKey, QStringLiteral("Club_scoring")).toDouble(); }
}  // namespace

bool IsClubScoring() { return clubScoring() == 1.0; }

bool IsClubScoringForNewEvent() { return clubScoring() == 0.0; }

bool IsBridgePadsEnabled() { return clubFlag(QStringLiteral("Enable_bridgepads")); }

bool IsBridgematesEnabled() { return clubFlag(QStringLiteral("Enable_bridgemates")); }

bool IsSmartphonesEnabled() { return clubFlag(QStringLiteral("Enable_smartphones")); }
