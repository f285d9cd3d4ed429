// A two-dimensional table addressed by the numbers it is about (round and table, team and
// team), from 1 up; row 0 and column 0 exist but stay blank, so a number is its own index.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

template <class Cell>
class NumberedMatrix {
public:
    NumberedMatrix() = default;
    // Throws std::length_error when the cells cannot be counted in a size_t; callers size from
    // numbers checked against what the program holds, so that only a fault gets that far.
    NumberedMatrix(int rows, int cols)
        : m_rows(rows < 0 ? 0 : rows),
          m_cols(cols < 0 ? 0 : cols),
          m_cells(cellCount(m_rows, m_cols)) {}

    int rows() const { return m_rows; }  // the highest row number
    int cols() const { return m_cols; }  // the highest column number
    bool contains(int row, int col) const { return row >= 0 && row <= m_rows && col >= 0 && col <= m_cols; }

    Cell& at(int row, int col) { return m_cells[index(row, col)]; }
    const Cell& at(int row, int col) const { return m_cells[index(row, col)]; }

private:
    static std::size_t cellCount(int rows, int cols) {
        const std::size_t across = std::size_t(cols) + 1;
        const std::size_t down = std::size_t(rows) + 1;
        if (down > std::vector<Cell>().max_size() / across) {
            throw std::length_error("NumberedMatrix: too many cells");
        }
        return down * across;
    }
    std::size_t index(int row, int col) const {
        return std::size_t(row) * (std::size_t(m_cols) + 1) + std::size_t(col);
    }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<Cell> m_cells = std::vector<Cell>(1);
};
