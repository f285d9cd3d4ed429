// The results of the three kinds of teams event: match scores typed team against team, match
// scores rebuilt from the IMPs of every board of a teams-of-four event scored from travellers,
// and the victory points typed for each round of a Swiss event. Each driver sums the teams'
// totals and reads the ranking back in order from them.
#pragma once

#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <optional>

// What a teams scoring produced. The totals are written to tblTeams on the way, as the ranking
// is read back in order from there; the caller decides whether those writes stand and stores
// the rebuilt match scores with them.
struct TeamsOutcome {
    bool scored = false;
    int missing = 0;
    int firstMissingBoard = 0;
    bool namesMissing = false;
    TeamList totals;   // every team as summed
    TeamList ranking;  // read back in order, with places, ties and awards
    // From travellers only: the event's match scores as the boards make them, replacing the
    // stored ones.
    std::optional<TeamScoresMatrix> matchScores;
};

// Typed match scores. Nothing scored when the event has no teams; every unscored match counts
// once from each side as missing.
TeamsOutcome ScoreTeamsEvent(qint64 eventKey, qint64 sectionKey);
// From travellers, with the board store of the results context loaded. Nothing scored unless
// some board has two results (boardTop above 1) and the event has teams. The missing count is
// of lines without a score and without a fine.
TeamsOutcome ScoreTeamsTEvent(qint64 eventKey, qint64 sectionKey, int boardTop, int boards);
// Swiss: the VPs of rounds 1 to rounds as typed, matches with both scores only.
TeamsOutcome ScoreSwissEvent(qint64 eventKey, qint64 sectionKey, int rounds);

// Sets each team's Total_vimps (its match scores converted by the event's units and scale) and
// Wins_draws from the matrix; returns the number of unscored matches counted from both sides.
int TotalTeamMatchScores(qint64 eventKey, const TeamScoresMatrix& matrix, TeamList& teams);
// One update of tblTeams per team; false when any failed (each failure is logged).
bool SaveTeamTotals(const TeamList& teams);

// The match of every counted line of boards 1 to boards, as IMPs won by the team sitting N/S,
// with each team's boards played; returns the lines without a score and without a fine.
int BuildTeamsTMatchScores(int boards, TeamList& teams, TeamScoresMatrix& matrix,
                           int& firstMissingBoard);
void CountTeamBoard(const TravellerRecord& row, TeamList& teams);
void AddRowToMatchScore(const TravellerRecord& row, TeamScoresMatrix& matrix);
// Replaces the event's tblTeamScores rows with the cells of the matrix, unscored cells without
// a score; false when a statement failed.
bool SaveTeamScoresMatrix(qint64 eventKey, const TeamScoresMatrix& matrix);

void TotalSwissMatches(qint64 eventKey, int rounds, TeamList& teams);
