// The data of teams events: the teams (tblTeams), the team-against-team scores of an event
// with scorecards (tblTeamScores) and the matches of a Swiss event (tblSwissTeams).
#pragma once

#include "core/NumberedMatrix.h"
#include "core/PairLoader.h"
#include "platform/Db.h"

#include <QString>
#include <vector>

// One team of an event; also the element of the teams ranking.
struct TeamRecord {
    qint64 Event_key = 0;
    PairNames NS_pair;
    PairNames EW_pair;
    int Team_no = 0;
    float Total_vimps = 0;
    int Boards_played = 0;
    int Master_points = 0;
    int Green_points = 0;
    int Position = 0;  // set by the results engine and MarkTiedScores
    bool Tie = false;
    float Wins_draws = 0;
};

struct TeamScoreCell {
    qint64 Event_key = 0;
    int Team1_no = 0;
    int Team2_no = 0;
    int Team12_score = 0;       // 0 when not entered
    bool Score_is_null = false;  // no score entered yet
    int Bds_per_match = 0;
};

struct SwissMatchRow {
    qint64 Event_key = 0;
    int Team1_no = 0;
    int Team2_no = 0;
    int Team1_score = 0;
    int Team2_score = 0;
    float Wins_draws1 = 0;
    float Wins_draws2 = 0;
    int Round_no = 0;
};

// One-dimensional lists are plain vectors indexed from 0: element 0 is the first row.
using TeamList = std::vector<TeamRecord>;
// The score matrix is addressed [team 1, team 2] by team numbers from 1.
using TeamScoresMatrix = NumberedMatrix<TeamScoreCell>;

// The teams of the event (or of every member of the multi-section), by event then team number.
// withBoards also reads the boards played (per pair from schema version 42).
TeamList GetTeams(qint64 eventKey, qint64 sectionKey, int slot = ScoreDb, bool withBoards = false);
// The same teams with their boards played, best total first (equal totals by number), or by
// number alone (a league's order).
TeamList GetTeamsInRankingOrder(qint64 eventKey, qint64 sectionKey, bool byTeamNumber);
// n x n for the highest Team1_no; each row lands on its own team numbers, so a missing row
// leaves a blank cell (Score_is_null false, score 0) instead of shifting the rest.
TeamScoresMatrix GetTeamScoresMatrix(qint64 eventKey, int slot = ScoreDb);
std::vector<TeamScoreCell> GetTeamScoresOfTeam(qint64 eventKey, int teamNo, int slot = ScoreDb);
// Every match of the event when roundNo <= 0; by round, then first team.
std::vector<SwissMatchRow> GetSwissRound(qint64 eventKey, int roundNo, int slot = ScoreDb);
// The matches in which the team is Team1_no, by round.
std::vector<SwissMatchRow> GetSwissMatchesOfTeam(qint64 eventKey, int teamNo, int slot = ScoreDb);
// One column of one tblTeamScores row as text; empty when there is none or it is Null.
QString GetTeamScoreValue(qint64 eventKey, const QString& column, int team1No, int team2No,
                          int slot = ScoreDb);
