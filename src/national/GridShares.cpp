#include "national/GridShares.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

int GridTwips(const ListGrid& grid, int pixels) {
    return pixels * 1440 / grid.logicalDpiX();
}

namespace {
class SharesKeeper : public QObject {
public:
    SharesKeeper(ListGrid& grid, std::vector<double> shares)
        : QObject(&grid), m_grid(grid), m_shares(std::move(shares)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            SetColumnShares(m_grid, m_shares);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ListGrid& m_grid;
    std::vector<double> m_shares;
};
}  // namespace

void KeepColumnShares(ListGrid& grid, std::vector<double> shares) {
    SetColumnShares(grid, shares);
    grid.viewport()->installEventFilter(new SharesKeeper(grid, std::move(shares)));
}

void SetUpListGrid(ListGrid& grid, int cols) {
    grid.clear();
    grid.setFixedRows(1);
    grid.setCols(cols);
    grid.setRows(1);
    grid.setRowHeight(0, 350);
}

namespace {
// The width the column needs to show its heading and its short texts (numbers, codes) whole,
// with the cell's margins; longer texts (names, details) may still be cut.
int leastTwips(const ListGrid& grid, int col) {
    // Headings are drawn bold.
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (int row = 0; row < grid.rows() && row < 500; ++row) {
        const QString text = grid.textMatrix(row, col);
        if (row < grid.fixedRows() || text.size() <= 12) {
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
    }
    // The header never draws a column narrower than its least section, whatever it is given:
    // counting that width here keeps the columns inside the grid.
    const int floor = GridTwips(grid, grid.horizontalHeader()->minimumSectionSize());
    return std::max(floor, widest == 0 ? 0 : GridTwips(grid, widest + 14));
}
}  // namespace

void SetColumnShares(ListGrid& grid, const std::vector<double>& shares) {
    const int width = GridTwips(grid, grid.viewport()->width());
    const int cols = std::min(int(shares.size()), grid.cols());
    std::vector<int> widths(size_t(cols), 0);
    std::vector<int> least(size_t(cols), 0);
    qint64 short_ = 0;
    qint64 spare = 0;
    for (int col = 0; col < cols; ++col) {
        const auto c = size_t(col);
        if (shares[c] <= 0) {
            continue;
        }
        widths[c] = int(std::lround(width * shares[c]));
        least[c] = leastTwips(grid, col);
        (widths[c] < least[c] ? short_ : spare) += std::abs(widths[c] - least[c]);
    }
    // A number or heading cut short cannot be read: the columns with room to spare give it up.
    const qint64 given = std::min(short_, spare);
    for (int col = 0; col < cols; ++col) {
        const auto c = size_t(col);
        if (given > 0 && widths[c] > least[c]) {
            widths[c] -= int((widths[c] - least[c]) * given / spare);
        }
        grid.setColWidth(col, std::max(widths[c], least[c]));
    }
}
