// The stored match scores of a teams event with scorecards (tblTeamScores): one row for each
// ordered pair of teams, written a row at a time as the scorer commits a cell.
#pragma once

#include "core/ResultCorrections.h"

#include <QString>
#include <QtGlobal>

// Writes team1's score against team2 (none when missing) with the match's boards, as one
// update of the match row; a row that is not there is inserted, so the set stays complete.
// False when the statement failed (it is logged).
bool SaveTeamScore(qint64 eventKey, bool missing, int team1, int team2, int score, int boards);

// Team1's score against team2 as the correction log names and words it ("Team 2 v Team 5",
// "+7 IMPs", "12 VPs", "no score"), in the unit the event's scores are entered in.
NamedResult TeamMatchResult(qint64 eventKey, int team1, int team2);

// The boards of the match between teams a and b as the correction log names and words them
// ("Boards of Team 1 v Team 3", "8 boards", "not set"), a match without its own boards at the
// event's.
NamedResult BoardsPerMatchResult(qint64 eventKey, int teamA, int teamB);

// The boards of the match between teams a and b, in both its rows together; 0 unsets them.
// False (nothing written) when the write or its line in the correction log failed.
bool SaveBdsPerMatch(qint64 eventKey, int teamA, int teamB, int boards);

// Gives every match still at 0 boards the default (when above 0) and returns how many scores
// off the diagonal are missing; a match entered from neither side counts twice.
int CheckBdsPerMatch(qint64 eventKey, int defaultBoards);

// Whether the two sides of a match, as typed, agree: both empty; in IMPs opposite numbers; in
// VPs two non-negative numbers that share the match total.
bool MatchCrossChecks(const QString& scoreA, const QString& scoreB, bool vps, int total);
