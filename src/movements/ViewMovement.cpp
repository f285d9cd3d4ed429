/*
 * Draws a movement into a grid in one of two layouts, each made of coloured column groups side by
 * side. FillViewMovGrid first has InitViewMovGrid drop the old contents and build the headings,
 * then writes the cells, widens the columns to their texts and returns the view to its top-left
 * cell. Table cards have a known height of one row per round, so they are coloured as they are
 * built. Travellers grow while being filled, so colouring and sorting wait until the last row is
 * in place.
 */
#include "movements/ViewMovement.h"

#include "platform/Grid.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

const QColor kYellow(254, 254, 159);
const QColor kBlue(191, 223, 255);
// Rows 0 and 1 hold the headings, so data starts at row 2 and round r of a table card stands on
// row r + 1.
constexpr int kFirstDataRow = 2;

// The colour goes to the grid's current cell, so this moves the current row and column about;
// ShowTopLeft sets them again at the end. Rows added after the call stay uncoloured.
void ColourGroup(Grid& grid, int firstCol, int width, const QColor& colour)
{
    for (int row = kFirstDataRow; row < grid.rows(); ++row) {
        for (int col = firstCol; col < firstCol + width; ++col) {
            grid.setRow(row);
            grid.setCol(col);
            grid.setCellBackColor(colour);
        }
    }
}

// The two heading rows are the grid's first two rows: the group heading spans its group, and
// neither row can be selected.
void SetHeading(Grid& grid, int row, int col, const QString& text)
{
    grid.setTextMatrix(row, col, text);
    // A table widget has no item for a cell that was never set, hence the test. Flags of
    // ItemIsEnabled alone leave out selecting and editing.
    if (QTableWidgetItem* cell = grid.item(row, col)) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setBackground(grid.palette().color(QPalette::Button));
    }
}

void InitViewMovGrid(Grid& grid, int noOfSets, int tables, int rounds, int boardsPerSet,
                     bool travellers)
{
    grid.clear();
    // Spans from an earlier view must go, because the other layout has groups of another width.
    grid.clearSpans();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    const int width = travellers ? 3 : 4;
    const int groups = travellers ? noOfSets : tables;
    grid.setCols(groups * width);
    // Travellers start with the two headings and one data row, and FillViewMovGrid adds more as a
    // set needs them.
    grid.setRows(travellers ? 3 : rounds + 2);
    for (int g = 1; g <= groups; ++g) {
        const int first = (g - 1) * width;
        const QStringList names = travellers ? QStringList{"Rnd", "NS", "EW"} : QStringList{"Rnd", "NS", "EW", "Bds"};
        for (int i = 0; i < width; ++i) {
            // Every cell of the top row gets the heading look with an empty text; the group's own
            // heading then replaces the first one and spans the rest.
            SetHeading(grid, 0, first + i, QString());
            SetHeading(grid, 1, first + i, names[i]);
            grid.setColWidth(first + i, i == 3 ? 520 : 450);
            grid.setColAlignment(first + i, Grid::CenterCenter);
        }
        // Sets cover consecutive boards: with 4 boards per set, group 3 gets (3 - 1) * 4 + 1 = 9
        // to 3 * 4 = 12, so "Bds 9-12".
        SetHeading(grid, 0, first,
                   travellers ? QStringLiteral("Bds %1-%2").arg((g - 1) * boardsPerSet + 1).arg(g * boardsPerSet)
                              : QStringLiteral("Table %1").arg(g));
        grid.setSpan(0, first, 1, width);
        if (!travellers)
            ColourGroup(grid, first, width, g % 2 == 1 ? kYellow : kBlue);
    }
}

// Columns are at least their designed width and as wide as their widest text; a group heading
// wider than its columns widens the group's last column.
void FitViewMovColumns(Grid& grid, int groupWidth)
{
    const QFontMetrics metrics(grid.font());
    const int padding = metrics.averageCharWidth() * 2;
    for (int col = 0; col < grid.cols(); ++col) {
        // Starting from the present width means a column can grow here but not shrink. The loop
        // over rows leaves out row 0, whose text spans a whole group and would otherwise make the
        // group's first column far too wide.
        int widest = grid.columnWidth(col);
        for (int row = 1; row < grid.rows(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.textMatrix(row, col)) + padding);
        grid.setColumnWidth(col, widest);
    }
    for (int first = 0; first + groupWidth <= grid.cols(); first += groupWidth) {
        int span = 0;
        for (int col = first; col < first + groupWidth; ++col)
            span += grid.columnWidth(col);
        const int heading = metrics.horizontalAdvance(grid.textMatrix(0, first)) + padding;
        // With three columns of 40 and a heading that needs 150, the span is 120 and the last
        // column grows by 30 to 70.
        if (heading > span) {
            const int last = first + groupWidth - 1;
            grid.setColumnWidth(last, grid.columnWidth(last) + heading - span);
        }
    }
}

// The view opens on its first data cell, scrolled to the top-left, with nothing selected.
void ShowTopLeft(Grid& grid)
{
    // A movement without rounds has heading rows only, so the current row is held to the last one
    // that exists.
    grid.setRow(std::min(kFirstDataRow, grid.rows() - 1));
    grid.setCol(0);
    grid.clearSelection();
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
}

// Pair 0 means that nobody sits there, and the table card shows a blank.
QString PairText(int pair)
{
    return pair == 0 ? QString() : QString::number(pair);
}

}  // namespace

// Rounds and tables count from 1 in the array. Both layouts read the same cells: table cards place
// each by its table, travellers by its board set.
void FillViewMovGrid(Grid& grid, const MovementArray& array, int boardsPerSet, int noOfSets,
                     bool travellers)
{
    const int rounds = array.rows();
    const int tables = array.cols();
    InitViewMovGrid(grid, noOfSets, tables, rounds, boardsPerSet, travellers);
    if (!travellers) {
        for (int round = 1; round <= rounds; ++round) {
            for (int table = 1; table <= tables; ++table) {
                const MovementCell& cell = array.at(round, table);
                const int first = (table - 1) * 4;
                grid.setTextMatrix(round + 1, first, QString::number(round));
                grid.setTextMatrix(round + 1, first + 1, PairText(cell.Pair_NS));
                grid.setTextMatrix(round + 1, first + 2, PairText(cell.Pair_EW));
                // Set 0 means no boards at this table, so the cell stays blank instead of showing
                // a range worked out from set 0.
                grid.setTextMatrix(round + 1, first + 3,
                                   cell.Set_no == 0 ? QString()
                                                    : QStringLiteral("%1-%2")
                                                          .arg((cell.Set_no - 1) * boardsPerSet + 1)
                                                          .arg(cell.Set_no * boardsPerSet));
            }
        }
        FitViewMovColumns(grid, 4);
        ShowTopLeft(grid);
        return;
    }
    for (int set = 1; set <= noOfSets; ++set) {
        // Each set fills its own three columns from the first data row down, so the grid ends up
        // as tall as the set played most often. Shorter sets leave empty rows below them.
        int row = kFirstDataRow;
        for (int round = 1; round <= rounds; ++round) {
            for (int table = 1; table <= tables; ++table) {
                const MovementCell& cell = array.at(round, table);
                if (cell.Set_no != set)
                    continue;
                // Row indexes count from 0, so writing to this row needs at least row + 1 rows.
                if (grid.rows() <= row)
                    grid.setRows(row + 1);
                const int first = (set - 1) * 3;
                grid.setTextMatrix(row, first, QString::number(round));
                grid.setTextMatrix(row, first + 1, QString::number(cell.Pair_NS));
                grid.setTextMatrix(row, first + 2, QString::number(cell.Pair_EW));
                ++row;
            }
        }
    }
    // The sort is by NS pair. Cells were gathered round by round and the sort is stable, so a pair
    // that appears twice keeps its rounds in order.
    for (int set = 1; set <= noOfSets; ++set) {
        ColourGroup(grid, (set - 1) * 3, 3, set % 2 == 1 ? kYellow : kBlue);
        SortViewMovGrid(grid, set, 1);
    }
    FitViewMovColumns(grid, 3);
    ShowTopLeft(grid);
}

// Only the three texts of this set's group are read out, sorted and written back. The other groups
// share the same grid rows and must not move with them, and the background colours stay where they
// are.
void SortViewMovGrid(Grid& grid, int set, int keyColumn)
{
    const int first = (set - 1) * 3;
    std::vector<std::array<QString, 3>> rows;
    for (int row = kFirstDataRow; row < grid.rows(); ++row)
        rows.push_back({grid.textMatrix(row, first), grid.textMatrix(row, first + 1),
                        grid.textMatrix(row, first + 2)});
    // An empty key counts as 999, which puts unused rows after pair or round numbers below that.
    // The comparison is numeric, so 9 comes before 10.
    const auto key = [keyColumn](const std::array<QString, 3>& r) {
        const QString text = r[size_t(keyColumn)].trimmed();
        return text.isEmpty() ? 999 : text.toInt();
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    int row = kFirstDataRow;
    for (const auto& r : rows) {
        for (int i = 0; i < 3; ++i)
            grid.setTextMatrix(row, first + i, r[size_t(i)]);
        ++row;
    }
}
