/*
 * Turns the results held for a teams event into totals per team and a ranking. Each driver loads
 * the team list, has Total_vimps and Wins_draws summed into it and hands it to rankTeams, which
 * goes through tblTeams and back. The travellers driver first builds a match matrix board by
 * board, then totals it with the same function as typed match scores. The team list in the outcome
 * is what the steps share, so it must be complete before rankTeams saves it. With no teams a
 * driver returns before it writes anything.
 */
#include "results/TeamsScoring.h"

#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/Rounding.h"
#include "results/BoardScoring.h"
#include "results/ResultsContext.h"
#include "results/TeamRanking.h"
#include "results/VictoryPoints.h"

namespace {

// The pointer leads into the caller's list, so that changes made through it stay there; it holds
// only while the list is not resized. Null means that no team of this event has the number.
TeamRecord* findTeam(TeamList& teams, qint64 eventKey, int teamNo) {
    for (TeamRecord& t : teams) {
        if (t.Team_no == teamNo && t.Event_key == eventKey) {
            return &t;
        }
    }
    return nullptr;
}

// Every match unplayed: no score, no boards.
TeamScoresMatrix blankMatchScores(qint64 eventKey, int teams) {
    // The matrix is as wide as the number of teams, yet its cells are addressed by team number
    // from 1: among 8 teams, a team numbered 9 has no cell.
    TeamScoresMatrix matrix(teams, teams);
    for (int i = 1; i <= teams; ++i) {
        for (int j = 1; j <= teams; ++j) {
            TeamScoreCell& cell = matrix.at(i, j);
            cell.Event_key = eventKey;
            cell.Team1_no = i;
            cell.Team2_no = j;
            cell.Score_is_null = true;
        }
    }
    return matrix;
}

// A line counts unless it has no score, is not an artificial score and carries no fine.
bool countsAsPlayed(const TravellerRecord& row) {
    return !(IsScoreMissing(row.NS_score, row.EW_score) && row.Average.isEmpty() &&
             HasNoFines(row.Fine_NS, row.Fine_EW));
}

// The totals are stored, the ranking read back from them and stored again with its awards.
void rankTeams(qint64 eventKey, qint64 sectionKey, TeamsOutcome& outcome) {
    SaveTeamTotals(outcome.totals);
    outcome.ranking = GetResultsTeamsInfo(eventKey, sectionKey, outcome.namesMissing);
    SaveTeamTotals(outcome.ranking);
    outcome.scored = true;
}

}  // namespace

bool SaveTeamTotals(const TeamList& teams) {
    bool ok = true;
    for (const TeamRecord& t : teams) {
        // The update stands before "&& ok", so a failure does not stop the later ones: if the
        // second of three teams fails, the third is still written and the result is false.
        ok = ExecuteCommand(
                 QStringLiteral("update tblTeams set Boards_played=?,Boards_played_NS=?,"
                                "Boards_played_EW=?,Total_vimps=?,Master_points=?,"
                                "Green_points=?,Wins_draws=? where Event_key = ? and Team_no = ?"),
                 ScoreDb, true,
                 {t.Boards_played, t.NS_pair.Pair_boards_played, t.EW_pair.Pair_boards_played,
                  double(t.Total_vimps), t.Master_points, t.Green_points, double(t.Wins_draws),
                  t.Event_key, t.Team_no}) &&
             ok;
    }
    return ok;
}

// Row i of the matrix holds the matches from the side of team i. A row whose team is not in the
// list is still searched for unscored matches, but its sum goes nowhere.
int TotalTeamMatchScores(qint64 eventKey, const TeamScoresMatrix& matrix, TeamList& teams) {
    const QString ivimps = GetEventValue(eventKey, QStringLiteral("Event_ivimps"));
    const QString ovimps = GetEventValue(eventKey, QStringLiteral("Event_ovimps"));
    const int scale = GetEventValue(eventKey, QStringLiteral("Event_vpscale")).toInt();
    const int total = GetVPScaleTotal(scale);
    int missing = 0;
    for (int i = 1; i <= matrix.rows(); ++i) {
        TeamRecord* team = findTeam(teams, eventKey, i);
        float winsDraws = 0;
        int sum = 0;  // wide enough for any season of continuous-scale hundredths
        for (int j = 1; j <= matrix.cols(); ++j) {
            const TeamScoreCell& cell = matrix.at(i, j);
            if (i == j) {
                continue;  // a team never plays itself
            }
            if (cell.Score_is_null) {
                ++missing;
                continue;
            }
            // On scale 1 with both units "VPs", a typed 12 becomes 1200; when the teams are not
            // ranked by VPs, the score passes through unchanged.
            const int v =
                ConvertMatchScore(cell.Team12_score, cell.Bds_per_match, scale, ivimps, ovimps);
            winsDraws += GetWinDrawValue(v, scale, ovimps, total);
            sum += v;
        }
        if (team) {
            // Assigned, not added, so whatever totals were loaded with the team are replaced and a
            // second run gives the same figures.
            team->Wins_draws = winsDraws;
            team->Total_vimps = float(sum);
        }
    }
    return missing;
}

TeamsOutcome ScoreTeamsEvent(qint64 eventKey, qint64 sectionKey) {
    TeamsOutcome outcome;
    outcome.totals = GetTeams(eventKey, sectionKey, ScoreDb, true);
    if (outcome.totals.empty()) {
        return outcome;
    }
    outcome.missing = TotalTeamMatchScores(eventKey, GetTeamScoresMatrix(eventKey), outcome.totals);
    rankTeams(eventKey, sectionKey, outcome);
    return outcome;
}

void CountTeamBoard(const TravellerRecord& row, TeamList& teams) {
    if (TeamRecord* ns = findTeam(teams, row.Event_key, row.Pair_NS)) {
        ++ns->Boards_played;
        ++ns->NS_pair.Pair_boards_played;
    }
    if (TeamRecord* ew = findTeam(teams, row.Event_key, row.Pair_EW)) {
        ++ew->EW_pair.Pair_boards_played;
    }
}

// Adds to the N/S team's cell only; the mirrored cell is filled by the lines where the teams sit
// the other way. Team numbers without a cell are passed over.
void AddRowToMatchScore(const TravellerRecord& row, TeamScoresMatrix& matrix) {
    if (row.Pair_NS < 1 || row.Pair_EW < 1 || !matrix.contains(row.Pair_NS, row.Pair_EW)) {
        return;
    }
    TeamScoreCell& cell = matrix.at(row.Pair_NS, row.Pair_EW);
    // The cell holds whole numbers, so rounding happens at each line and not at the end: two lines
    // of 0.4 leave 0, although their sum is nearer to 1.
    cell.Team12_score = int(RoundHalfEven(double(cell.Team12_score) + double(row.FMP_NS)));
    // One counted line makes the match a scored one, even at 0, so a level match is totalled and
    // not taken for a missing one.
    cell.Score_is_null = false;
    ++cell.Bds_per_match;
}

// firstMissingBoard must come in as 0, which stands for none because boards count from 1. With two
// missing lines on board 4 and one on board 9, the result is 3 and firstMissingBoard is 4.
int BuildTeamsTMatchScores(int boards, TeamList& teams, TeamScoresMatrix& matrix,
                           int& firstMissingBoard) {
    int missing = 0;
    for (int b = 1; b <= boards; ++b) {
        TravellerRows rows = GetBoardRows(b);
        // The board is scored and put back in the store before its lines are summed, as
        // AddRowToMatchScore reads FMP_NS from these rows.
        const int d = TeamImpBoard(rows);
        missing += d;
        if (firstMissingBoard == 0 && d > 0) {
            firstMissingBoard = b;
        }
        PutBoardRows(b, rows);
        for (const TravellerRecord& row : rows) {
            if (countsAsPlayed(row)) {
                CountTeamBoard(row, teams);
                AddRowToMatchScore(row, matrix);
            }
        }
    }
    return missing;
}

// Stops at the first failure. No transaction is opened here, so undoing the delete and the rows
// already inserted is up to the caller.
bool SaveTeamScoresMatrix(qint64 eventKey, const TeamScoresMatrix& matrix) {
    bool ok = ExecuteCommand(QStringLiteral("delete from tblTeamScores where Event_Key = ?"),
                             ScoreDb, true, {eventKey});
    for (int i = 1; ok && i <= matrix.rows(); ++i) {
        for (int j = 1; ok && j <= matrix.cols(); ++j) {
            const TeamScoreCell& cell = matrix.at(i, j);
            // Cells on the diagonal are written too, so 4 teams make 16 rows. The empty QVariant
            // stores a null, which keeps an unplayed match apart from one that ended 0.
            ok = ExecuteCommand(
                QStringLiteral("insert into tblTeamScores (Event_key,Team1_no,Team2_no,"
                               "Team12_score,Bds_per_match) values (?,?,?,?,?)"),
                ScoreDb, true,
                {eventKey, i, j, cell.Score_is_null ? QVariant() : QVariant(cell.Team12_score),
                 cell.Bds_per_match});
        }
    }
    return ok;
}

TeamsOutcome ScoreTeamsTEvent(qint64 eventKey, qint64 sectionKey, int boardTop, int boards) {
    TeamsOutcome outcome;
    outcome.totals = GetTeams(eventKey, sectionKey);
    if (boardTop <= 1 || outcome.totals.empty()) {
        return outcome;
    }
    TeamScoresMatrix matrix = blankMatchScores(eventKey, int(outcome.totals.size()));
    outcome.missing =
        BuildTeamsTMatchScores(boards, outcome.totals, matrix, outcome.firstMissingBoard);
    // The returned count of unscored matches is dropped, because missing already holds the count
    // of lines.
    TotalTeamMatchScores(eventKey, matrix, outcome.totals);
    // Moved only after the totals are taken, since the move may leave the local matrix empty.
    outcome.matchScores = std::move(matrix);
    rankTeams(eventKey, sectionKey, outcome);
    return outcome;
}

// The sums are built up by adding, hence the reset first. Only Team1 of a row is credited, so a
// match counts for both teams only when it has a row from each side. Boards_played counts matches
// here, not boards.
void TotalSwissMatches(qint64 eventKey, int rounds, TeamList& teams) {
    const int scale = GetEventValue(eventKey, QStringLiteral("Event_vpscale")).toInt();
    for (TeamRecord& t : teams) {
        t.Total_vimps = 0;
        t.Wins_draws = 0;
        t.Boards_played = 0;
    }
    for (int r = 1; r <= rounds; ++r) {
        for (const SwissMatchRow& row : GetSwissRound(eventKey, r)) {
            if (IsScoreMissing(row.Team1_score, row.Team2_score)) {
                continue;
            }
            if (TeamRecord* team = findTeam(teams, row.Event_key, row.Team1_no)) {
                team->Total_vimps += float(TypedVpsAsHeld(row.Team1_score, scale));
                team->Wins_draws += row.Wins_draws1;
                ++team->Boards_played;
            }
        }
    }
}

// Matches without scores are passed over and not counted, so missing stays 0 in this outcome.
TeamsOutcome ScoreSwissEvent(qint64 eventKey, qint64 sectionKey, int rounds) {
    TeamsOutcome outcome;
    outcome.totals = GetTeams(eventKey, sectionKey, ScoreDb, true);
    if (outcome.totals.empty()) {
        return outcome;
    }
    TotalSwissMatches(eventKey, rounds, outcome.totals);
    rankTeams(eventKey, sectionKey, outcome);
    return outcome;
}
