/*
 * Steers the current cell, the cell editor and the marked rows of a grid. A row counts as marked
 * when its markCol cell has the back colour kMarkColour, so the marks live in the grid's own
 * cells. The marking templates serve both Grid and ListGrid, and the public overloads at the end
 * only pass on to them; the two MarkedRows overloads differ in how they find the rows. Colours are
 * read and set through the current cell, so these functions move it, and whatever must survive is
 * read first or put back last.
 */
#include "core/GridHelpers.h"

#include "core/ListGridHelpers.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Pulls the far corner of the range back onto the current cell, which itself stays put.
void collapseSelection(Grid& grid)
{
    grid.setColSel(grid.col());
    grid.setRowSel(grid.row());
}

// Gives the cells (row, 0) to (row, markCol) one back colour.
template <class G>
void paintRowCells(G& grid, int row, int markCol, const QColor& colour) {
    // Fill style 1 spreads the colour over the whole selected range. It goes back to 0 at the end,
    // or a later paintCell could colour more than its one cell.
    grid.setFillStyle(1);
    grid.setRow(row);
    grid.setCol(0);
    grid.setColSel(markCol);
    grid.setCellBackColor(colour);
    grid.setFillStyle(0);
}

// Leaves the current cell on the painted one, so callers set row and column again afterwards.
template <class G>
void paintCell(G& grid, int row, int col, const QColor& colour) {
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellBackColor(colour);
}

// The heading's alignment can only be set through the current cell, which therefore ends on (0,
// col).
template <class G>
void SetGridColumnOf(G& grid, int col, int width, int colAlignment, int headerAlignment,
                     const QString& header) {
    grid.setColWidth(col, width);
    grid.setColAlignment(col, colAlignment);
    grid.setRow(0);
    grid.setCol(col);
    grid.setCellAlignment(headerAlignment);
    grid.setTextMatrix(0, col, header);
}

template <class G>
bool IsGridRowMarkedOf(G& grid, int row, int markCol) {
    // A row past the end counts as unmarked, and the current cell is then left alone.
    if (row >= grid.rows()) {
        return false;
    }
    grid.setRow(row);
    grid.setCol(markCol);
    return grid.cellBackColor() == kMarkColour;
}

// The marked rows from row 1 on, ascending. A grid's few rows are read one by one.
std::vector<int> MarkedRows(Grid& grid, int markCol) {
    std::vector<int> marked;
    // Row 0, the heading, is skipped. Each test moves the current cell.
    for (int row = 1; row < grid.rows(); ++row) {
        if (IsGridRowMarkedOf(grid, row, markCol)) {
            marked.push_back(row);
        }
    }
    return marked;
}

// A list keeps its marked rows as its cells change: a click on a list of the club's every event
// reads only those, never each row through the current cell.
std::vector<int> MarkedRows(ListGrid& grid, int markCol) {
    std::vector<int> marked;
    for (int dataRow : grid.listModel().rowsWithBack(markCol, kMarkColour)) {
        // The model counts from the first row below the fixed ones: with one fixed row, data row 0
        // is grid row 1. The test for row 1 keeps row 0 out when there are no fixed rows, as in
        // the other overload.
        if (const int row = dataRow + grid.fixedRows(); row >= 1) {
            marked.push_back(row);
        }
    }
    return marked;
}

// Relies on MarkedRows being ascending: marks on rows 3, 5 and 6 give firstRow 3, lastRow 6 and
// the result 3. With no marks both are 0.
template <class G>
int CountMarkedGridRowsOf(G& grid, int markCol, int& firstRow, int& lastRow) {
    const std::vector<int> marked = MarkedRows(grid, markCol);
    firstRow = marked.empty() ? 0 : marked.front();
    lastRow = marked.empty() ? 0 : marked.back();
    grid.setRow(firstRow);
    grid.setCol(markCol);
    return int(marked.size());
}

// The rows are collected before the first is repainted, since painting removes the very colour
// they are found by. The current row is kept, but the column ends on markCol.
template <class G>
void ClearGridMarksOf(G& grid, int markCol, int kindCol) {
    const int keptRow = grid.row();
    for (int row : MarkedRows(grid, markCol)) {
        paintRowCells(grid, row, markCol, gGridBackColour);
        // The mark column holds the row's kind as text beside its mark colour, so the tint that
        // the mark covered can be worked out again.
        const QString kind = grid.textMatrix(row, markCol);
        if (kind == QStringLiteral("2")) {
            paintCell(grid, row, kindCol, GetStatusColour(kind));
        }
    }
    grid.setRow(keptRow);
    grid.setCol(markCol);
}

// A range swept upwards is marked like one swept downwards: every row between the anchor and
// the end row takes the new state.
template <class G>
void ToggleGridMarksOf(G& grid, int markCol, Qt::KeyboardModifiers modifiers, int kindCol) {
    // A release on the heading row or outside the rows changes no marks.
    if (grid.mouseRow() <= 0) {
        grid.setCol(markCol);
        return;
    }
    // Both ends are read before any clearing, because ClearGridMarksOf moves the current cell.
    const int anchor = grid.row();
    const int end = grid.rowSel();
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        ClearGridMarksOf(grid, markCol, kindCol);
    }
    grid.setRow(anchor);
    grid.setCol(markCol);
    const QColor anchorColour = grid.cellBackColor();
    grid.setRow(end);
    const QColor endColour = grid.cellBackColor();
    QColor newColour = anchorColour;
    // Ends of equal colour flip the range; otherwise it takes the anchor's colour. With Ctrl held
    // and rows 4 to 7 swept, row 4 marked and row 7 not, all four become marked; had both been
    // marked, all four would be unmarked. Rows in between have no say.
    if (anchorColour == endColour) {
        newColour = anchorColour == gGridBackColour ? kMarkColour : gGridBackColour;
    }
    for (int row = std::min(anchor, end); row <= std::max(anchor, end); ++row) {
        paintRowCells(grid, row, markCol, newColour);
        // An unmarked row gets its kind's tint back in kindCol; for a kind without a tint this
        // paints the plain back colour again.
        if (newColour == gGridBackColour) {
            paintCell(grid, row, kindCol, GetStatusColour(grid.textMatrix(row, markCol)));
        }
    }
    grid.setCol(markCol);
    grid.setRow(anchor);
}
}  // namespace

// wholeColumn is only ever set to true here, so the caller must clear it beforehand.
bool CheckGridSelection(Grid& grid, int firstEditCol, int lastEditCol, bool& wholeColumn)
{
    bool result = true;
    if (grid.rowSel() != grid.row() && grid.colSel() == grid.col()) {
        // With 10 rows, one of them a heading, a whole column runs from row 1 to 9: 8 + 2 is not
        // below 10, so it counts as whole. Rows 1 to 8 give 7 + 2 = 9 and collapse.
        if (std::abs(grid.row() - grid.rowSel()) + 2 < grid.rows()) {
            collapseSelection(grid);
        } else {
            wholeColumn = true;
            result = false;
        }
    } else if (grid.colSel() != grid.col()) {
        // Also takes ranges over several rows and columns. One across the full width refuses the
        // editor but leaves wholeColumn alone.
        if (std::abs(grid.col() - grid.colSel()) + 2 < grid.cols()) {
            collapseSelection(grid);
        } else {
            result = false;
        }
    } else if (grid.rowHeight(grid.row()) == 0) {
        // A row of height 0 is hidden, so no editor may open on it.
        result = false;
    }
    // Runs even when the editor is refused. The lower bound comes last and so wins if the two
    // bounds cross.
    if (grid.col() > lastEditCol) {
        grid.setCol(lastEditCol);
    }
    if (grid.col() < firstEditCol) {
        grid.setCol(firstEditCol);
    }
    return result;
}

// The row is added at the end, but the current row just steps on by one, so the last row must be
// current beforehand: with 5 rows and row 4 current, the new row 5 becomes current.
void AddGridRow(Grid& grid, int statusCol)
{
    grid.setRows(grid.rows() + 1);
    grid.setRow(grid.row() + 1);
    grid.setTopRow(grid.topRow() + 1);
    grid.setTextMatrix(grid.row(), statusCol, QStringLiteral("I"));
}

void MoveGridRowDown(Grid& grid)
{
    const int row = grid.row();
    if (row < grid.rows() - 2) {
        // Looks two rows ahead, so that the row after the new one shows as well: from row 3, row 5
        // must be visible.
        if (!grid.rowIsVisible(row + 2)) {
            grid.setTopRow(grid.topRow() + 1);
        }
    } else if (row == grid.rows() - 2) {
        // A step onto the last row scrolls by one without a visibility test.
        grid.setTopRow(grid.topRow() + 1);
    }
    grid.setRow(row + 1);
}

void MoveGridRowUp(Grid& grid)
{
    if (grid.row() <= grid.fixedRows()) {
        return;
    }
    grid.setRow(grid.row() - 1);
    // Tested after the move, so it is the new row that must be visible.
    if (!grid.rowIsVisible(grid.row())) {
        grid.setTopRow(grid.topRow() - 1);
    }
}

// From lastCol itself the step goes on to lastCol + 1, and the next call steps back: with lastCol
// 5, column 5 leads to 6 and 6 to 5. Columns of width 0 are passed over, so with column 4 hidden,
// 3 leads to 5.
void MoveGridColumnRight(Grid& grid, int lastCol) {
    int col = grid.col();
    if (col <= lastCol) {
        ++col;
        while (col <= lastCol && grid.colWidth(col) == 0) {
            ++col;
        }
    } else {
        --col;
    }
    grid.setCol(col);
}

void MoveGridColumnLeft(Grid& grid, int firstCol) {
    int col = grid.col();
    if (col > firstCol) {
        --col;
        // The search stops at firstCol even if that column is hidden.
        while (col > firstCol && grid.colWidth(col) == 0) {
            --col;
        }
    }
    grid.setCol(col);
}

bool CommitEditorAndMove(Grid& grid, int key, const std::function<void(int key)>& move) {
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right &&
        key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    // The order matters: the text must be committed while its own cell is still current, and
    // pending events are handled before move picks the next cell. The editor is reopened last, on
    // the cell move chose.
    grid.setFocus();
    grid.commitEditor();
    QCoreApplication::processEvents();
    move(key);
    grid.reopenEditorLater();
    return true;
}

bool IsGridCellNotX(const Grid& grid, int row, int col)
{
    return grid.textMatrix(row, col) != QStringLiteral("X");
}

// The kind must match exactly. The fallback is read at each call, so it follows the colour the
// window has set.
QColor GetStatusColour(const QString& kind)
{
    if (kind == QStringLiteral("2")) {
        return QColor(254, 254, 159);
    }
    if (kind == QStringLiteral("3")) {
        return QColor(191, 223, 255);
    }
    return gGridBackColour;
}

void SetGridColumn(Grid& grid, int col, int width, int colAlignment, int headerAlignment,
                   const QString& header) {
    SetGridColumnOf(grid, col, width, colAlignment, headerAlignment, header);
}

void SetGridColumn(ListGrid& grid, int col, int width, int colAlignment, int headerAlignment,
                   const QString& header) {
    SetGridColumnOf(grid, col, width, colAlignment, headerAlignment, header);
}

bool IsGridRowMarked(Grid& grid, int row, int markCol) {
    return IsGridRowMarkedOf(grid, row, markCol);
}

bool IsGridRowMarked(ListGrid& grid, int row, int markCol) {
    return IsGridRowMarkedOf(grid, row, markCol);
}

int CountMarkedGridRows(Grid& grid, int markCol, int& firstRow, int& lastRow) {
    return CountMarkedGridRowsOf(grid, markCol, firstRow, lastRow);
}

int CountMarkedGridRows(ListGrid& grid, int markCol, int& firstRow, int& lastRow) {
    return CountMarkedGridRowsOf(grid, markCol, firstRow, lastRow);
}

void ClearGridMarks(Grid& grid, int markCol, int kindCol) {
    ClearGridMarksOf(grid, markCol, kindCol);
}

void ClearGridMarks(ListGrid& grid, int markCol, int kindCol) {
    ClearGridMarksOf(grid, markCol, kindCol);
}

void ToggleGridMarks(Grid& grid, int markCol, Qt::KeyboardModifiers modifiers, int kindCol)
{
    ToggleGridMarksOf(grid, markCol, modifiers, kindCol);
}

void ToggleGridMarks(ListGrid& grid, int markCol, Qt::KeyboardModifiers modifiers, int kindCol) {
    ToggleGridMarksOf(grid, markCol, modifiers, kindCol);
}

// The scroll bar is an object of its own and needs its own disconnect. The hooks are stored
// callables rather than signal connections, so disconnect does not reach them and each is emptied
// separately, as is the event filter.
void DetachGridFromWindow(Grid& grid, QObject* window)
{
    grid.disconnect(window);
    grid.verticalScrollBar()->disconnect(window);
    grid.setCommitHook({});
    grid.setClickHook({});
    grid.setGridKeyHook({});
    grid.setEditorKeyHook({});
    grid.removeEventFilter(window);
}
