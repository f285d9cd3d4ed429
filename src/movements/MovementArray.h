// The movement array shared by the generators, the writer of an event's rows and the views.
// Until the core readers carry it, the cell and the numbered matrix are declared here.
#pragma once

#include <vector>

// One table in one round; 0 means none (no pair in that seat, or no boards).
struct MovementCell {
    int Pair_NS = 0;
    int Pair_EW = 0;
    int Set_no = 0;
};

template <class Cell>
class NumberedMatrix {
public:
    NumberedMatrix() = default;
    NumberedMatrix(int rows, int cols)
        : m_rows(rows < 0 ? 0 : rows), m_cols(cols < 0 ? 0 : cols),
          m_cells(size_t(m_rows + 1) * size_t(m_cols + 1))
    {
    }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool contains(int row, int col) const { return row >= 0 && row <= m_rows && col >= 0 && col <= m_cols; }

    Cell& at(int row, int col) { return m_cells[index(row, col)]; }
    const Cell& at(int row, int col) const { return m_cells[index(row, col)]; }

private:
    size_t index(int row, int col) const { return size_t(row) * size_t(m_cols + 1) + size_t(col); }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<Cell> m_cells = std::vector<Cell>(1);
};

// Addressed [round, table] by their numbers from 1; index 0 stays blank.
using MovementArray = NumberedMatrix<MovementCell>;
