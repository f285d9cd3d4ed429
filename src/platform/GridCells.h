// What the editable grid and the long list share: the flex grid's alignment codes, twips, and
// its current cell and selected range shown in and read back from a table view whose first rows
// and columns are the fixed ones of the grid.
#pragma once

#include <Qt>

class QAbstractItemView;
class QWidget;

namespace GridCells {
// Alignment codes of the grid (0 left top, 1 left centred, 4 centred both ways, ...).
Qt::Alignment toQtAlignment(int code);
int fromQtAlignment(Qt::Alignment alignment);

int twipsToPixels(const QWidget& widget, int twips);
int pixelsToTwips(const QWidget& widget, int pixels);

// The grid's current cell and the other corner of its range, fixed rows and columns counted.
struct Corner {
    int row = 0;
    int col = 0;
    int rowSel = 0;
    int colSel = 0;
};

// Shows the current cell and range in the view; cells of the fixed rows and columns have no
// place in the view's selection.
void showInView(QAbstractItemView& view, const Corner& corner, int fixedRows, int fixedCols);
// Takes the current cell and range from the view after the user clicked or dragged; false when
// the view has no current cell.
bool readFromView(const QAbstractItemView& view, int fixedRows, int fixedCols, Corner& corner);
}  // namespace GridCells
