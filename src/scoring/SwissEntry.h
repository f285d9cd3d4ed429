// The Swiss teams match grid: one match of a Swiss event, a row per team with its opponent, both
// teams' VPs and wins/draws, and what a typed cell changes in the other rows (the opponent's
// mirror, displaced opponents, the VPs the other side is left with).
#pragma once

#include <QString>
#include <QtGlobal>

class Grid;

// Columns of the grid.
constexpr int kSwTeamA = 1;
constexpr int kSwTeamB = 2;
constexpr int kSwVpA = 3;
constexpr int kSwVpB = 4;
constexpr int kSwWdA = 5;
constexpr int kSwWdB = 6;
constexpr int kSwStatus = 7;  // "0" as loaded, "1" VPs changed, "I" team numbers changed or new

// What the grid's routines need of the event: its key, the VPs a match shares and the number of
// teams in play (whether the field is even).
struct SwissContext {
    qint64 eventKey = 0;
    int total = 20;
    int teams = 0;
};
SwissContext GetSwissContext(qint64 eventKey);

void InitSwiss(Grid& grid);
// Shows the stored rows of the match, one per team, and keeps the match's number in the heading
// of the status column.
void LoadSwissGrid(Grid& grid, qint64 eventKey, int match);
int SwissMatchShown(const Grid& grid);
bool IsSwissRowEmpty(const Grid& grid, int row);
// The opponent the row was loaded with, whose stored row a save replaces; -1 for a row that was
// never stored.
int StoredSwissOpponent(const Grid& grid, int row);
void SetStoredSwissOpponent(Grid& grid, int row, int teamB);

// The commit of a typed cell: text comes in as typed and leaves as what the cell shows.
void CommitSwissCell(Grid& grid, const SwissContext& ctx, int row, int col, QString& text);
void SetSwissOpponent(Grid& grid, const SwissContext& ctx, int row, const QString& newB,
                      const QString& teamA, const QString& oldB);
void CopySwissRowVPs(Grid& grid, const QString& teamA, const QString& teamB, const QString& vpA,
                     const QString& vpB);
void MarkSwissRowChanged(Grid& grid, int row, int col);
void SetSwissWinsDraws(Grid& grid, int total);

bool IsSwissMatchChanged(const Grid& grid);
bool IsSwissGridComplete(const Grid& grid);
// The trimmed VP and wins/draws texts of the row, "-1" for each empty one.
void GetSwissRowScores(const Grid& grid, int row, QString& vpA, QString& vpB, QString& wdA,
                       QString& wdB);

// The blank rows of every match for each team, in one transaction; false when it failed.
bool InsertSwissRounds(qint64 eventKey, int numberOfMatches, int numberOfTeams);
