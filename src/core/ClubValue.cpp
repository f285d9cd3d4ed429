#include "core/ClubValue.h"

#include "core/AppContext.h"
#include "core/Database.h"

#include <QRegularExpression>

QString GetClubValue(qint64 clubKey, const QString& column)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(column).hasMatch()) {
        return QString();
    }
    const auto value = DbScalar(QStringLiteral("select ") + column +
                                    QStringLiteral(" from tblClub where Club_key = ?"),
                                ScoreDb, {clubKey});
    return value ? value->toString() : QString();
}

namespace {
bool clubFlag(const QString& column) { return GetClubValue(gCurrentClubKey, column).toInt() == 1; }

double clubScoring() { return GetClubValue(gCurrentClubKey, QStringLiteral("Club_scoring")).toDouble(); }
}  // namespace

bool IsClubScoring() { return clubScoring() == 1.0; }

bool IsClubScoringForNewEvent() { return clubScoring() == 0.0; }

bool IsBridgePadsEnabled() { return clubFlag(QStringLiteral("Enable_bridgepads")); }

bool IsBridgematesEnabled() { return clubFlag(QStringLiteral("Enable_bridgemates")); }

bool IsSmartphonesEnabled() { return clubFlag(QStringLiteral("Enable_smartphones")); }
