#include "scoring/TeamScoreStore.h"

#include "core/Database.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"

namespace {
bool matchRowExists(qint64 eventKey, int team1, int team2) {
    return DbScalar(QStringLiteral("select count(*) from tblTeamScores where Event_Key = ? and "
                                   "Team1_no = ? and Team2_no = ?"),
                    ScoreDb, {eventKey, team1, team2})
               .value_or(0)
               .toInt() > 0;
}
}  // namespace

bool SaveTeamScore(qint64 eventKey, bool missing, int team1, int team2, int score, int boards) {
    // A missing score is a Null in the same row: the row itself is never taken away, so a
    // failure cannot lose it.
    const QVariant value = missing ? QVariant(QMetaType(QMetaType::Int)) : QVariant(score);
    if (!matchRowExists(eventKey, team1, team2)) {
        return DbInsert(QStringLiteral("tblTeamScores"),
                        {{QStringLiteral("Event_key"), eventKey},
                         {QStringLiteral("Team1_no"), team1},
                         {QStringLiteral("Team2_no"), team2},
                         {QStringLiteral("Team12_score"), value},
                         {QStringLiteral("Bds_per_match"), boards}},
                        ScoreDb)
            .has_value();
    }
    return ExecuteCommand(
        QStringLiteral("update tblTeamScores set Team12_score = ?, Bds_per_match = ? "
                       "where Event_Key = ? and Team1_no = ? and Team2_no = ?"),
        ScoreDb, true, {value, boards, eventKey, team1, team2});
}

namespace {

// A result kept on the match row of team1 against team2, read by the columns given (from the
// row `s` joined with its event `e`) and put in the log's words; `none` while the row or the
// words are empty.
NamedResult matchRowResult(const QString& entry, qint64 eventKey, int team1, int team2,
                           const QString& columns, const QString& none,
                           const std::function<QString(const DbRow&)>& words) {
    const QString sql = QStringLiteral("select ") + columns +
                        QStringLiteral(" from tblTeamScores s join tblEvent e on e.Event_Key = "
                                       "s.Event_key where s.Event_key = ? and s.Team1_no = ? and "
                                       "s.Team2_no = ?");
    const auto read = [=]() -> std::optional<QString> {
        QString text = none;
        const bool read =
            DbReadRows(sql, ScoreDb, {eventKey, team1, team2}, [&](const DbRow& row) {
                if (const QString said = words(row); !said.isEmpty()) {
                    text = said;
                }
            });
        return read ? std::optional(text) : std::nullopt;
    };
    return {entry, read};
}

}  // namespace

NamedResult TeamMatchResult(qint64 eventKey, int team1, int team2) {
    return matchRowResult(
        QStringLiteral("Team %1 v Team %2").arg(team1).arg(team2), eventKey, team1, team2,
        QStringLiteral("s.Team12_score, trim(e.Event_ivimps)"), QStringLiteral("no score"),
        [](const DbRow& row) {
            if (row.isNull(0)) {
                return QString();
            }
            const qint64 score = row.integer(0);
            return row.text(1) == QLatin1String("VPs")
                       ? QStringLiteral("%1 VPs").arg(score)
                       : (score > 0 ? QStringLiteral("+") : QString()) +
                             QStringLiteral("%1 IMPs").arg(score);
        });
}

NamedResult BoardsPerMatchResult(qint64 eventKey, int teamA, int teamB) {
    // A match without boards of its own plays the event's: unsetting it to the same number
    // changes nothing.
    return matchRowResult(
        QStringLiteral("Boards of Team %1 v Team %2").arg(teamA).arg(teamB), eventKey, teamA,
        teamB, QStringLiteral("coalesce(nullif(s.Bds_per_match, 0), e.Boards_per_round)"),
        QStringLiteral("not set"), [](const DbRow& row) {
            return row.integer(0) > 0 ? QStringLiteral("%1 boards").arg(row.integer(0))
                                      : QString();
        });
}

bool SaveBdsPerMatch(qint64 eventKey, int teamA, int teamB, int boards) {
    DbTransaction transaction(ScoreDb);
    const QString sql = QStringLiteral(
        "update tblTeamScores set Bds_per_match = ? "
        "where Event_Key = ? and Team1_no = ? and Team2_no = ?");
    // The boards change the match's victory points: once the session is finished the change is
    // a correction, logged with the write or not written at all.
    return LogResultChange(CorrectionOrigin::Typed, eventKey,
                           BoardsPerMatchResult(eventKey, teamA, teamB),
                           [&] {
                               return ExecuteCommand(sql, ScoreDb, true,
                                                     {boards, eventKey, teamA, teamB}) &&
                                      ExecuteCommand(sql, ScoreDb, true,
                                                     {boards, eventKey, teamB, teamA});
                           }) &&
           transaction.commit();
}

int CheckBdsPerMatch(qint64 eventKey, int defaultBoards) {
    const TeamScoresMatrix matrix = GetTeamScoresMatrix(eventKey);
    int missing = 0;
    for (int j = 1; j <= matrix.rows(); ++j) {
        for (int k = 1; k <= matrix.cols(); ++k) {
            if (j == k) {
                continue;
            }
            const TeamScoreCell& cell = matrix.at(j, k);
            if (cell.Bds_per_match == 0 && defaultBoards > 0) {
                SaveBdsPerMatch(eventKey, j, k, defaultBoards);
            }
            // A cell whose row is not stored at all (no team numbers read) is missing as well.
            if (cell.Score_is_null || cell.Team1_no == 0) {
                ++missing;
            }
        }
    }
    return missing;
}

bool MatchCrossChecks(const QString& scoreA, const QString& scoreB, bool vps, int total) {
    const QString a = scoreA.trimmed();
    const QString b = scoreB.trimmed();
    if (a.isEmpty() && b.isEmpty()) {
        return true;
    }
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    const qint64 x = a.toLongLong();
    const qint64 y = b.toLongLong();
    if (vps) {
        return x >= 0 && y >= 0 && x + y == total;
    }
    return x + y == 0;
}
