// The rules of typing into the pairs and teams grid that need no window: which typed values a
// cell keeps, how a typed player's name is cut into the register's three names, which columns
// the editor skips, and the row moves of the editor keys.
#pragma once

#include "players/PlayerGrid.h"

#include <QString>
#include <QStringList>

class Grid;

// True when the trimmed text may stay in the column; otherwise the cell is cleared.
bool IsCellValueKept(const PlayersContext& ctx, int col, const QString& text);

// The first three words of the text cut at the delimiter; with fill, blank words take the
// others' (first from second or third, second from first or third, third from first or second).
struct NameFields {
    QString first;
    QString second;
    QString third;
};
NameFields SplitNameFields(const QString& text, QChar delimiter, bool fill);

// Column 3 when the current column is 3: full name, first name and surname of the row.
void SetFullNameCells(Grid& grid, int row, const QString& firstname, const QString& surname);
// A loaded row becomes changed; new and locked rows keep their code.
void MarkRowChanged(Grid& grid, int row);
bool IsGridRowEmpty(const Grid& grid, int row);
// The names typed that no register row came with (no first name or surname), each with its
// pair or team number and seat, in grid order: "Ann (3 N)".
QStringList TypedNamesNotInRegister(const Grid& grid);
bool IsColumnSkipped(const Grid& grid, int col);

// The columns the editor may open on.
int FirstEditColumn(const PlayersContext& ctx, bool moveDef);
int GetEditColumnLimit(const PlayersContext& ctx);

// The editor's moves through the grid (the current cell only; the window reopens the editor).
void MoveToNextColumn(Grid& grid, int lastEditCol);
void MoveToPreviousColumn(Grid& grid, const PlayersContext& ctx, bool moveDef);
void MoveToNextRow(Grid& grid, const PlayersContext& ctx);
void MoveToPreviousRow(Grid& grid, const PlayersContext& ctx);
