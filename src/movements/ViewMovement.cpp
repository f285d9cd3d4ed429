#include "movements/ViewMovement.h"

#include "platform/Grid.h"

#include <algorithm>
#include <array>

namespace {

const QColor kYellow(254, 254, 159);
const QColor kBlue(191, 223, 255);
constexpr int kFirstDataRow = 2;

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

void InitViewMovGrid(Grid& grid, int noOfSets, int tables, int rounds, int boardsPerSet,
                     bool travellers)
{
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    const int width = travellers ? 3 : 4;
    const int groups = travellers ? noOfSets : tables;
    grid.setCols(groups * width);
    grid.setRows(travellers ? 3 : rounds + 2);
    for (int g = 1; g <= groups; ++g) {
        const int first = (g - 1) * width;
        grid.setTextMatrix(0, first,
                           travellers ? QStringLiteral("Bds %1-%2").arg((g - 1) * boardsPerSet + 1).arg(g * boardsPerSet)
                                      : QStringLiteral("Table %1").arg(g));
        const QStringList names = travellers ? QStringList{"Rnd", "NS", "EW"} : QStringList{"Rnd", "NS", "EW", "Bds"};
        for (int i = 0; i < width; ++i) {
            grid.setTextMatrix(1, first + i, names[i]);
            grid.setColWidth(first + i, i == 3 ? 520 : 450);
            grid.setColAlignment(first + i, Grid::CenterCenter);
        }
        if (!travellers)
            ColourGroup(grid, first, width, g % 2 == 1 ? kYellow : kBlue);
    }
}

QString PairText(int pair)
{
    return pair == 0 ? QString() : QString::number(pair);
}

}  // namespace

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
                grid.setTextMatrix(round + 1, first + 3,
                                   cell.Set_no == 0 ? QString()
                                                    : QStringLiteral("%1-%2")
                                                          .arg((cell.Set_no - 1) * boardsPerSet + 1)
                                                          .arg(cell.Set_no * boardsPerSet));
            }
        }
        return;
    }
    for (int set = 1; set <= noOfSets; ++set) {
        int row = kFirstDataRow;
        for (int round = 1; round <= rounds; ++round) {
            for (int table = 1; table <= tables; ++table) {
                const MovementCell& cell = array.at(round, table);
                if (cell.Set_no != set)
                    continue;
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
    for (int set = 1; set <= noOfSets; ++set) {
        ColourGroup(grid, (set - 1) * 3, 3, set % 2 == 1 ? kYellow : kBlue);
        SortViewMovGrid(grid, set, 1);
    }
}

void SortViewMovGrid(Grid& grid, int set, int keyColumn)
{
    const int first = (set - 1) * 3;
    std::vector<std::array<QString, 3>> rows;
    for (int row = kFirstDataRow; row < grid.rows(); ++row)
        rows.push_back({grid.textMatrix(row, first), grid.textMatrix(row, first + 1),
                        grid.textMatrix(row, first + 2)});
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
