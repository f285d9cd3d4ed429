#include "national/GridShares.h"

#include <QScrollBar>
#include <cmath>

int GridTwips(const Grid& grid, int pixels) {
    return pixels * 1440 / grid.logicalDpiX();
}

void SetUpListGrid(Grid& grid, int cols) {
    grid.clear();
    grid.setReadOnly(true);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(cols);
    grid.setRows(1);
    grid.setRowHeight(0, 350);
}

void SetColumnShares(Grid& grid, const std::vector<double>& shares) {
    const int width = GridTwips(grid, grid.viewport()->width());
    for (int col = 0; col < int(shares.size()) && col < grid.cols(); ++col) {
        grid.setColWidth(col, int(std::lround(width * shares[size_t(col)])));
    }
}
