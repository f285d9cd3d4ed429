// A two-dimensional table addressed by the numbers it is about (round and table, team and
// team), from 1 up; row 0 and column 0 exist but stay blank, so a number is its own index.
#pragma once

#include <vector>

template <class Cell>
class NumberedMatrix {
public:
    NumberedMatrix() = default;
    NumberedMatrix(int rows, int cols)
        : m_rows(rows < 0 ? 0 : rows), m_cols(cols < 0 ? 0 : cols),
          m_cells(size_t(m_rows + 1) * size_t(m_cols + 1))
    {
    }

    int rows() const { return m_rows; }  // the highest row number
    int cols() const { return m_cols; }  // the highest column number
    bool contains(int row, int col) const { return row >= 0 && row <= m_rows && col >= 0 && col <= m_cols; }

    Cell& at(int row, int col) { return m_cells[index(row, col)]; }
    const Cell& at(int row, int col) const { return m_cells[index(row, col)]; }

private:
    size_t index(int row, int col) const { return size_t(row) * size_t(m_cols + 1) + size_t(col); }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<Cell> m_cells = std::vector<Cell>(1);
};
