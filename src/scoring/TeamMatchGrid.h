// The square team-against-team grid that the team match scores window and the boards per match
// dialog share: a heading row and column of team numbers, one row and one column per team.
#pragma once

#include <QColor>

class Grid;
class QKeyEvent;
class QLabel;
class QString;
class QWidget;

// Cells a team's own match would take are painted this colour on both text and background, so
// that whatever they hold cannot be seen.
inline const QColor kHiddenCellColour(0, 0, 255);

// Sets the grid up for the teams: rows and columns 1 to teams, plus one extra row and column
// when extra is set; every column 600 twips, every row 300; all cells centred and holding " ".
void InitTeamMatchGrid(Grid& grid, int teams, bool extra);
// Paints one cell's text and background.
void PaintTeamMatchCell(Grid& grid, int row, int col, const QColor& text, const QColor& back);
// The team number a heading row or column shows.
int TeamOfRow(const Grid& grid, int row);
int TeamOfColumn(const Grid& grid, int col);
// A key on a cell that takes no input: the arrows move the current cell, Tab leaves the grid
// (false: the grid's own handling), any other key does nothing.
bool KeyOnLockedCell(Grid& grid, QKeyEvent* event);
// The instruction above a team window's grid ("lblInstr"): wrapped text in the tool-tip colours.
QLabel* MakeInstructionLabel(const QString& text, QWidget* parent);
