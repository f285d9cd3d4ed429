#include "national/GridShares.h"

#include <QScrollBar>
#include <cmath>

int GridTwips(const Grid& grid, int pixels) {
    return pixels * 1440 / grid.logicalDpiX();
}

namespace {
class SharesKeeper : public QObject {
public:
    SharesKeeper(Grid& grid, std::vector<double> shares)
        : QObject(&grid), m_grid(grid), m_shares(std::move(shares)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            SetColumnShares(m_grid, m_shares);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Grid& m_grid;
    std::vector<double> m_shares;
};
}  // namespace

void KeepColumnShares(Grid& grid, std::vector<double> shares) {
    SetColumnShares(grid, shares);
    grid.viewport()->installEventFilter(new SharesKeeper(grid, std::move(shares)));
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
