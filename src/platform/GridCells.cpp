/*
 * Translates between the grid's terms and Qt's: alignment codes, twips, and a current cell with
 * its selected range. Grid numbers count the fixed rows and columns while the view's model starts
 * at the first data cell, so showInView subtracts the fixed counts and readFromView adds them
 * back. The functions keep no state, so both directions need the same counts.
 */
#include "platform/GridCells.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace {
constexpr int kTwipsPerInch = 1440;
}

namespace GridCells {

Qt::Alignment toQtAlignment(int code) {
    switch (code) {
        case 0:
            return Qt::AlignLeft | Qt::AlignTop;
        case 2:
            return Qt::AlignLeft | Qt::AlignBottom;
        case 3:
            return Qt::AlignHCenter | Qt::AlignTop;
        case 4:
            return Qt::AlignCenter;
        case 5:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case 6:
            return Qt::AlignRight | Qt::AlignTop;
        case 7:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 8:
            return Qt::AlignRight | Qt::AlignBottom;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Codes run column by column, three to each: right bottom gives 2 * 3 + 2 = 8.
int fromQtAlignment(Qt::Alignment alignment) {
    const int column = (alignment & Qt::AlignHCenter) ? 1 : (alignment & Qt::AlignRight) ? 2 : 0;
    const int line = (alignment & Qt::AlignTop) ? 0 : (alignment & Qt::AlignBottom) ? 2 : 1;
    return column * 3 + line;
}

// Division drops the fraction, so a round trip can shrink a size: at 96 dpi, 100 twips become 6
// pixels, which read back as 90 twips.
int twipsToPixels(const QWidget& widget, int twips) {
    return twips * widget.logicalDpiX() / kTwipsPerInch;
}

int pixelsToTwips(const QWidget& widget, int pixels) {
    return pixels * kTwipsPerInch / widget.logicalDpiX();
}

void showInView(QAbstractItemView& view, const Corner& corner, int fixedRows, int fixedCols) {
    const QAbstractItemModel* model = view.model();
    QItemSelectionModel* selection = view.selectionModel();
    const int r = corner.row - fixedRows;
    const int c = corner.col - fixedCols;
    if (r >= 0 && c >= 0 && r < model->rowCount() && c < model->columnCount()) {
        // NoUpdate moves the current cell alone; the select call below then replaces the range.
        selection->setCurrentIndex(model->index(r, c), QItemSelectionModel::NoUpdate);
        // A far corner in the fixed rows is pulled to the first data row: rowSel 0 with one fixed
        // row gives -1, then 0.
        const int r2 = std::max(corner.rowSel - fixedRows, 0);
        const int c2 = std::max(corner.colSel - fixedCols, 0);
        selection->select(QItemSelection(model->index(std::min(r, r2), std::min(c, c2)),
                                         model->index(std::max(r, r2), std::max(c, c2))),
                          QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
        selection->clearCurrentIndex();
    }
}

bool readFromView(const QAbstractItemView& view, int fixedRows, int fixedCols, Corner& corner) {
    const QModelIndex current = view.selectionModel()->currentIndex();
    if (!current.isValid()) {
        return false;
    }
    const int r = current.row();
    const int c = current.column();
    // Stays collapsed to the current cell when no selected range contains it.
    corner = {r + fixedRows, c + fixedCols, r + fixedRows, c + fixedCols};
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        if (r < range.top() || r > range.bottom() || c < range.left() || c > range.right()) {
            continue;
        }
        // The far corner is the edge opposite the current cell: in model rows 2 to 5 with the
        // current one at 5 and one fixed row, rowSel is 2 + 1 = 3.
        corner.rowSel = (r == range.top() ? range.bottom() : range.top()) + fixedRows;
        corner.colSel = (c == range.left() ? range.right() : range.left()) + fixedCols;
        break;
    }
    return true;
}

}  // namespace GridCells
