/*
 * Reads an event's settings into a PlayersContext and turns scores, masterpoints and seats into
 * the texts and colours of the player lists. ReadPlayersContext comes first, because the colour
 * and format functions decide by the scoring, winners and club values it gathers. ParseScore goes
 * the other way, from typed text back to a number.
 */
#include "players/PlayerGrid.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "players/PlayersHooks.h"

#include <algorithm>

PlayersContext ReadPlayersContext(qint64 eventKey, qint64 sectionKey)
{
    PlayersContext ctx;
    ctx.eventKey = eventKey;
    ctx.sectionKey = sectionKey;
    ctx.winners = GetEventWinners(eventKey, sectionKey);
    ctx.abfClub = GetClubUnion(gCurrentClubKey) == QLatin1String("ABF");
    // The other fields keep their defaults here, so this view counts as pairs and not as
    // results-only, whatever its events are.
    if (sectionKey > 0 || eventKey <= 0) {
        return ctx;  // the read-only view of a multi-section's pairs
    }
    ctx.kind = GetEventValue(eventKey, QStringLiteral("Event_qual"));
    ctx.pairs = IsPairsEvent(eventKey);
    ctx.resultsOnly = IsResultsOnly(eventKey);
    ctx.scoring = GetEventValue(eventKey, QStringLiteral("Scoring")).toInt();
    ctx.ovimps = GetEventValue(eventKey, QStringLiteral("Event_ovimps"));
    return ctx;
}

QColor SetPaleBlue(const PlayersContext& ctx, const QString& seat)
{
    if (ctx.resultsOnly && ctx.winners == QLatin1String("Two") &&
        (seat == QLatin1String("E") || seat == QLatin1String("W"))) {
        return QColor(191, 255, 191);
    }
    return QColor(191, 255, 255);
}

QColor SetBeige(const PlayersContext& ctx, const QString& seat)
{
    if (ctx.resultsOnly && ctx.winners == QLatin1String("Two") &&
        (seat == QLatin1String("E") || seat == QLatin1String("W"))) {
        return QColor(254, 191, 191);
    }
    return QColor(254, 254, 191);
}

QString FormatPairScore(int scoring, const PairRecord& pair)
{
    if (scoring == 0) {
        // A percentage of 0 is shown as a blank cell, while scoring 1 below does show its 0 and
        // puts a plus before totals above it.
        return pair.Total_percent > 0 ? FormatNumberDot(pair.Total_percent, 2) : QString();
    }
    if (scoring == 1) {
        const QString text = FormatNumberDot(pair.Total_MPs, 0);
        return pair.Total_MPs > 0 ? QLatin1Char('+') + text : text;
    }
    return QString();
}

QString FormatTeamScore(const QString& ovimps, const TeamRecord& team)
{
    const QString text = FormatNumberDot(team.Total_vimps, 0);
    if (ovimps == QLatin1String("IMPs")) {
        return team.Total_vimps > 0 ? QLatin1Char('+') + text : text;
    }
    return ovimps == QLatin1String("VPs") ? text : QString();
}

QString FormatMasterPoints(bool abfClub, int masterPoints)
{
    // Two decimals always, and no digit before the point below 1 (".50"), as the ranking list,
    // the printed list and the result files show the same award.
    return abfClub ? FormatWithDot(masterPoints / 100.0, QStringLiteral("#.00"))
                   : QString::number(masterPoints);
}

float ParseScore(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-'))) {
        ++end;
    }
    bool point = false;
    // A second point ends the number, so "+12.5.3" is read as 12.5, and "12,5" as 12. A blank or a
    // lone sign leaves toFloat nothing to convert and gives 0.
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    return t.left(end).toFloat();
}
