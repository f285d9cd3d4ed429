// The grid operations of GridHelpers.h that the long lists share with the grids: setting up a
// column and the row-marking scheme, with the same rules.
#pragma once

#include "core/GridHelpers.h"
#include "platform/ListGrid.h"

void SetGridColumn(ListGrid& grid, int col, int width, int colAlignment, int headerAlignment,
                   const QString& header);
bool IsGridRowMarked(ListGrid& grid, int row, int markCol);
int CountMarkedGridRows(ListGrid& grid, int markCol, int& firstRow, int& lastRow);
void ClearGridMarks(ListGrid& grid, int markCol, int kindCol);
void ToggleGridMarks(ListGrid& grid, int markCol, Qt::KeyboardModifiers modifiers, int kindCol);
