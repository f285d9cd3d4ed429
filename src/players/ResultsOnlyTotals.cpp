/*
 * Makes a display name together with a reader that fetches the stored totals when it is called,
 * for a pair or for a team. The reader holds its own copy of the context, so it can outlive the
 * caller's and be called again to word the totals as they then stand. A failed read gives an empty
 * optional, while a read that finds no row gives "no result".
 */
#include "players/ResultsOnlyTotals.h"

#include "core/Database.h"

#include <QStringList>

namespace {

// The score as the pairs window shows it, with its unit, and the masterpoints; "no result"
// when neither is typed.
QString totalWords(const QString& score, const QString& unit, const PlayersContext& ctx,
                   int masterPoints) {
    QStringList parts;
    if (!score.isEmpty()) {
        parts << score + unit;
    }
    // A stored 0 counts as nothing typed, so a score of 56.20 with no masterpoints gives just
    // "56.20%".
    if (masterPoints != 0) {
        parts << FormatMasterPoints(ctx.abfClub, masterPoints) + QStringLiteral(" masterpoints");
    }
    return parts.isEmpty() ? QStringLiteral("no result") : parts.join(QStringLiteral(", "));
}

}  // namespace

NamedResult PairTotalResult(const PlayersContext& ctx, int pair, const QString& direction) {
    const qint64 event = ctx.eventKey;
    const auto read = [ctx, event, pair, direction]() -> std::optional<QString> {
        QString words = QStringLiteral("no result");
        const bool read = DbReadRows(
            QStringLiteral("select Total_percent, Total_MPs, Master_points from tblPlayers where "
                           "Event_Key = ? and Pair_Number = ? and Pair_Direction = ?"),
            ScoreDb, {event, pair, direction}, [&](const DbRow& row) {
                PairRecord record;
                record.Total_percent = float(row.real(0));
                record.Total_MPs = float(row.real(1));
                // The unit brings its own leading space where it needs one, because totalWords
                // joins score and unit directly.
                const QString unit = ctx.scoring == 0   ? QStringLiteral("%")
                                     : ctx.scoring == 1 ? QStringLiteral(" IMPs")
                                                        : QString();
                words = totalWords(FormatPairScore(ctx.scoring, record), unit, ctx,
                                   int(row.integer(2)));
            });
        return read ? std::optional(words) : std::nullopt;
    };
    // The replacement changes this copy in place; the reader above keeps the direction with its
    // slash, which the query compares with Pair_Direction.
    QString side = direction;
    const QString entry =
        ctx.winners == QLatin1String("One")
            ? QStringLiteral("Pair %1").arg(pair)
            : side.replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(" %1").arg(pair);
    return {entry, read};
}

NamedResult TeamTotalResult(const PlayersContext& ctx, int team) {
    const auto read = [ctx, team]() -> std::optional<QString> {
        QString words = QStringLiteral("no result");
        const bool read = DbReadRows(
            QStringLiteral("select Total_vimps, Master_points from tblTeams where Event_key = ? "
                           "and Team_no = ?"),
            ScoreDb, {ctx.eventKey, team}, [&](const DbRow& row) {
                TeamRecord record;
                record.Total_vimps = float(row.real(0));
                words = totalWords(FormatTeamScore(ctx.ovimps, record),
                                   QLatin1Char(' ') + ctx.ovimps, ctx, int(row.integer(1)));
            });
        return read ? std::optional(words) : std::nullopt;
    };
    return {QStringLiteral("Team %1").arg(team), read};
}
