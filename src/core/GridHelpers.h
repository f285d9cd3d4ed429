// The grid operations the windows share: whether a click may open the cell editor, adding and
// moving rows, setting up a column, and the row-marking scheme by which list windows let the
// user pick several rows with the mouse. Each works only through the grid it is given.
#pragma once

#include "platform/Grid.h"

#include <QColor>
#include <functional>

// The back colour of a marked row's cells (from column 0 to the window's mark column).
inline const QColor kMarkColour(0, 255, 255);
// The back colour of the grid whose rows are being marked; each marking window sets it on load.
inline QColor gGridBackColour = Qt::white;

// True when the editor may open on the current cell. A range over several rows of one column
// or several columns collapses to its anchor cell unless it covers the whole grid; a whole
// column sets wholeColumn. Last, the current column is kept within the editable columns.
bool CheckGridSelection(Grid& grid, int firstEditCol, int lastEditCol, bool& wholeColumn);

// Appends a row, makes it current and writes "I" (a row to insert) into its status column.
void AddGridRow(Grid& grid, int statusCol);
// The current row moves one down (callers never call it on the last row), keeping the row after
// it in view.
void MoveGridRowDown(Grid& grid);
// The current row moves one up, never into the fixed rows, scrolling up when it leaves the view.
void MoveGridRowUp(Grid& grid);
// The current column moves right to the next shown column up to lastCol; from a column past
// lastCol (a read-only one after the input columns) it steps back by one.
void MoveGridColumnRight(Grid& grid, int lastCol);
// The current column moves left to the previous shown column, never before firstCol.
void MoveGridColumnLeft(Grid& grid, int firstCol);
// An arrow, Enter or Return key in the open cell editor: the typed text is committed first, then
// move(key) makes the next cell current and the editor opens there. False for any other key.
bool CommitEditorAndMove(Grid& grid, int key, const std::function<void(int key)>& move);
// Width in twips, alignment codes of the column and of its heading cell, heading text.
void SetGridColumn(Grid& grid, int col, int width, int colAlignment, int headerAlignment,
                   const QString& header);
bool IsGridCellNotX(const Grid& grid, int row, int col);

// True when the row is marked; moves the current cell to (row, markCol) when the row exists.
bool IsGridRowMarked(Grid& grid, int row, int markCol);
// The number of marked rows with the first and last of them; the current cell ends on the first
// marked row (row 0 when none is marked).
int CountMarkedGridRows(Grid& grid, int markCol, int& firstRow, int& lastRow);
void ClearGridMarks(Grid& grid, int markCol, int kindCol);
// The tint of a row kind: "2" light yellow, "3" light blue, anything else gGridBackColour.
QColor GetStatusColour(const QString& kind);
// Marks or unmarks the rows the mouse selected; a release without Shift, Ctrl or Alt replaces
// the marks, one with a key held adds to or takes from them.
void ToggleGridMarks(Grid& grid, int markCol, Qt::KeyboardModifiers modifiers, int kindCol);
// Called first by a window being destroyed: its grid outlives the window's own part while the
// children are destroyed, and an editor still open would commit into handlers already gone.
void DetachGridFromWindow(Grid& grid, QObject* window);
