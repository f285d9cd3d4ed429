// Keys typed into the traveller window's grid as a scorer types them: a cell opened with Space,
// text typed into its editor and left with Enter or an arrow key, a line of contract, declarer
// and tricks. Shared by the score-entry tests and the end-to-end results test.
#pragma once

#include <Qt>
#include <QString>

class Grid;

// Opens the editor on a cell as Space on the grid does.
void OpenTravellerCell(Grid& grid, int row, int col);
// Types into the open editor and leaves it with the key; waits for the editor to reopen.
void TypeAndLeave(Grid& grid, const QString& text, Qt::Key key = Qt::Key_Return);
// Contract, declarer and tricks of a row; the last key leaves the tricks cell.
void TypeTravellerLine(Grid& grid, int row, const QString& contract, const QString& by, const QString& tricks,
                       Qt::Key last = Qt::Key_Return);
