/*
 * Turns rows of the team tables into plain structs, or a single column into text. Cells are read
 * by position, so a select list and the reads below it must change together. The team lists share
 * one reader, which fits its select to the database's schema version; the Swiss lists share
 * another, which takes an extra condition; the score matrix and the one-team list build their
 * cells through one helper. A select that fails gives an empty list or a matrix of blank cells,
 * not an error.
 */
#include "core/TeamReaders.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/NumberLimits.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Takes six columns in a row starting at first: first name, surname and nickname of one player,
// then of the other. The select must keep that order.
void readNames(const QSqlQuery& q, int first, PairNames& names)
{
    names.First1 = q.value(first).toString();
    names.Sur1 = q.value(first + 1).toString();
    names.Nick1 = q.value(first + 2).toString();
    names.First2 = q.value(first + 3).toString();
    names.Sur2 = q.value(first + 4).toString();
    names.Nick2 = q.value(first + 5).toString();
}

// A Null score also converts to 0, so Score_is_null is what tells a match not yet entered from one
// that was scored 0.
TeamScoreCell scoreCell(qint64 eventKey, int team1, int team2, const QVariant& score, const QVariant& boards)
{
    TeamScoreCell cell;
    cell.Event_key = eventKey;
    cell.Team1_no = team1;
    cell.Team2_no = team2;
    cell.Score_is_null = score.isNull();
    cell.Team12_score = score.toInt();
    cell.Bds_per_match = boards.toInt();
    return cell;
}

// The condition is joined on as SQL text, so it must begin with a space, and its values come in
// params. The event key is bound first because its placeholder stands first: round 3 gives "where
// Event_key = ? and Round_no = ?" with the key, then 3.
std::vector<SwissMatchRow> swissRows(qint64 eventKey, const QString& condition, const SqlParams& params, int slot)
{
    std::vector<SwissMatchRow> rows;
    auto query = DbSelect(QStringLiteral("select Team1_no,Team2_no,Team1_score,Team2_score,Wins_draws1,Wins_draws2,"
                                         "Round_no from tblSwissTeams where Event_key = ?") +
                              condition,
                          slot, SqlParams{eventKey} + params);
    if (!query) {
        return rows;
    }
    while (query->next()) {
        SwissMatchRow& row = rows.emplace_back();
        row.Event_key = eventKey;
        row.Team1_no = query->value(0).toInt();
        row.Team2_no = query->value(1).toInt();
        row.Team1_score = query->value(2).toInt();
        row.Team2_score = query->value(3).toInt();
        row.Wins_draws1 = query->value(4).toFloat();
        row.Wins_draws2 = query->value(5).toFloat();
        row.Round_no = query->value(6).toInt();
    }
    return rows;
}

// The order goes into the statement as text, so it must be a fixed string of this code, never a
// value from outside.
TeamList readTeams(qint64 eventKey, qint64 sectionKey, int slot, bool withBoards, const QString& order)
{
    TeamList teams;
    // The version decides which columns may be named, since a select that names a column the table
    // lacks fails as a whole.
    const int version = GetSystemValue(QStringLiteral("Db_version"), slot).toInt();
    const bool exemptions = version >= 35;
    const bool totals = version >= 20;
    // The per-pair columns are selected from version 42 whether or not boards are wanted;
    // withBoards only decides whether they are read.
    const bool pairBoards = withBoards && version >= 42;
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return teams;
    }
    auto query = DbSelect(
        QStringLiteral("select Event_key,Team_no,FirstNS1,SurNS1,NickNS1,FirstNS2,SurNS2,NickNS2,"
                       "FirstEW1,SurEW1,NickEW1,FirstEW2,SurEW2,NickEW2,") +
            (exemptions ? QStringLiteral("NGS_exempt1,NGS_exempt2,NGS_exempt3,NGS_exempt4,") : QString()) +
            QStringLiteral("Nam_merge_NS,Nam_merge_EW,Total_vimps,Master_points,Green_points,Boards_played") +
            (totals ? QStringLiteral(",Wins_draws") : QString()) +
            (version >= 42 ? QStringLiteral(",Boards_played_NS,Boards_played_EW") : QString()) +
            QStringLiteral(" from tblTeams where Event_key ") + SqlInList(keys.size()) + QStringLiteral(" order by ") +
            order,
        slot, KeyParams(keys));
    if (!query) {
        return teams;
    }
    // Columns 0 to 13 are the key, the team number and twelve names. The four exemptions, when
    // selected, take 14 to 17 and push the rest from 14 to 18.
    const int rest = exemptions ? 18 : 14;  // position of Nam_merge_NS
    while (query->next()) {
        const QSqlQuery& q = *query;
        TeamRecord& team = teams.emplace_back();
        team.Event_key = q.value(0).toLongLong();
        team.Team_no = q.value(1).toInt();
        readNames(q, 2, team.NS_pair);
        readNames(q, 8, team.EW_pair);
        if (exemptions) {
            team.NS_pair.NGS_exempt1 = q.value(14).toInt();
            team.NS_pair.NGS_exempt2 = q.value(15).toInt();
            team.EW_pair.NGS_exempt1 = q.value(16).toInt();
            team.EW_pair.NGS_exempt2 = q.value(17).toInt();
        }
        team.NS_pair.Nam_merge = q.value(rest).toInt() == 1;
        team.EW_pair.Nam_merge = q.value(rest + 1).toInt() == 1;
        // Below version 20 these four fields keep their 0.
        if (totals) {
            team.Total_vimps = q.value(rest + 2).toFloat();
            team.Master_points = q.value(rest + 3).toInt();
            team.Green_points = q.value(rest + 4).toInt();
            // Wins_draws comes after Boards_played in the select, hence the step from rest + 4 to
            // rest + 6.
            team.Wins_draws = q.value(rest + 6).toFloat();
        }
        if (withBoards) {
            team.Boards_played = q.value(rest + 5).toInt();
        }
        // These positions count on Wins_draws being selected before them, which holds because
        // version 42 is also past 20: with rest at 18 they are columns 25 and 26.
        if (pairBoards) {
            team.NS_pair.Pair_boards_played = q.value(rest + 7).toInt();
            team.EW_pair.Pair_boards_played = q.value(rest + 8).toInt();
        }
    }
    return teams;
}

}  // namespace

TeamList GetTeams(qint64 eventKey, qint64 sectionKey, int slot, bool withBoards)
{
    return readTeams(eventKey, sectionKey, slot, withBoards, QStringLiteral("Event_key asc, Team_no asc"));
}

// Event_key is not part of either order, so the teams of a multi-section are ranked together as
// one field instead of section by section.
TeamList GetTeamsInRankingOrder(qint64 eventKey, qint64 sectionKey, bool byTeamNumber)
{
    return readTeams(eventKey, sectionKey, ScoreDb, true,
                     byTeamNumber ? QStringLiteral("Team_no asc") : QStringLiteral("Total_vimps desc, Team_no asc"));
}

TeamScoresMatrix GetTeamScoresMatrix(qint64 eventKey, int slot)
{
    // The maximum over no rows is Null, which counts as 0 and gives an empty matrix.
    const auto most = DbScalar(QStringLiteral("select max(Team1_no) from tblTeamScores where Event_key = ?"), slot,
                               {eventKey});
    // Sized from a checked number: a team beyond those an event can have is left out, as a
    // team number below 1 is, instead of sizing the matrix by it.
    const int n = int(std::clamp<qint64>(most ? most->toLongLong() : 0, 0, kMostTables));
    TeamScoresMatrix matrix(n, n);
    auto query = DbSelect(QStringLiteral("select Team1_no,Team2_no,Team12_score,Bds_per_match from tblTeamScores "
                                         "where Event_key = ? order by Team1_no asc, Team2_no asc"),
                          slot, {eventKey});
    if (!query) {
        return matrix;
    }
    while (query->next()) {
        const int team1 = query->value(0).toInt();
        const int team2 = query->value(1).toInt();
        // The size comes from Team1_no alone, so with a highest Team1_no of 8 a row against team 9
        // is left out. If two rows hold the same two teams, the later one read replaces the
        // earlier.
        if (team1 >= 1 && team2 >= 1 && matrix.contains(team1, team2)) {
            matrix.at(team1, team2) = scoreCell(eventKey, team1, team2, query->value(2), query->value(3));
        }
    }
    return matrix;
}

// Holds only the rows that are stored, so unlike in the matrix a missing opponent leaves no blank
// cell, and a position in the list says nothing about the team number.
std::vector<TeamScoreCell> GetTeamScoresOfTeam(qint64 eventKey, int teamNo, int slot)
{
    std::vector<TeamScoreCell> cells;
    auto query = DbSelect(QStringLiteral("select Team1_no,Team2_no,Team12_score,Bds_per_match from tblTeamScores "
                                         "where Team1_no = ? and Event_key = ? order by Team1_no asc, Team2_no asc"),
                          slot, {teamNo, eventKey});
    if (!query) {
        return cells;
    }
    while (query->next()) {
        cells.push_back(scoreCell(eventKey, query->value(0).toInt(), query->value(1).toInt(), query->value(2),
                                  query->value(3)));
    }
    return cells;
}

std::vector<SwissMatchRow> GetSwissRound(qint64 eventKey, int roundNo, int slot)
{
    // The order is joined after the optional round condition, because SQL wants "order by" after
    // the whole "where" part.
    const QString order = QStringLiteral(" order by Round_no asc, Team1_no asc");
    return roundNo > 0 ? swissRows(eventKey, QStringLiteral(" and Round_no = ?") + order, {roundNo}, slot)
                       : swissRows(eventKey, order, {}, slot);
}

std::vector<SwissMatchRow> GetSwissMatchesOfTeam(qint64 eventKey, int teamNo, int slot)
{
    return swissRows(eventKey, QStringLiteral(" and Team1_no = ? order by Round_no asc"), {teamNo}, slot);
}

QString GetTeamScoreValue(qint64 eventKey, const QString& column, int team1No, int team2No, int slot)
{
    // A column name cannot be bound as a parameter and has to be joined into the statement, so
    // anything but a plain identifier is refused here. The caller then gets the same empty text as
    // for a missing row.
    if (!IsSqlIdentifier(column)) {
        return QString();
    }
    const auto value = DbScalar(QStringLiteral("select ") + column +
                                    QStringLiteral(" from tblTeamScores where Event_Key = ? and Team1_no = ? and "
                                                   "Team2_no = ?"),
                                slot, {eventKey, team1No, team2No});
    return value ? value->toString() : QString();
}
