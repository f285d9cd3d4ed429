// The long read-only lists (the events, the names register, the movement library): a table view
// over a ListModel that speaks the part of the grid's model the list windows use (rows counted
// with the heading row, TextMatrix, current cell and selection corner, widths in twips, cell
// colours and pictures, a number per row), so that a window reads its rows once and only the
// rows on screen are painted. There is no cell editing and no fixed column.
#pragma once

#include "platform/ListModel.h"

#include <QTableView>
#include <functional>

class ListGrid : public QTableView {
    Q_OBJECT

public:
    explicit ListGrid(QWidget* parent = nullptr);

    ListModel& listModel() { return m_model; }
    const ListModel& listModel() const { return m_model; }

    // While one lives, cell writes reach the view as one change at its end.
    class BulkWrite {
    public:
        explicit BulkWrite(ListGrid& grid);
        ~BulkWrite();
        BulkWrite(const BulkWrite&) = delete;
        BulkWrite& operator=(const BulkWrite&) = delete;

    private:
        ListGrid& m_grid;
    };

    // Shape.
    int rows() const { return m_model.rowCount() + m_fixedRows; }
    void setRows(int rows);
    // Every data row at once, in place of those there were: a long list reads its rows
    // straight into them rather than cell by cell.
    void setDataRows(std::vector<ListModel::Row> rows);
    // Data rows added after the last; the current cell stays where it is.
    void appendDataRows(std::vector<ListModel::Row> rows) { m_model.appendRows(std::move(rows)); }
    int cols() const { return m_model.columnCount(); }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);  // 0 or 1
    int fixedCols() const { return 0; }
    // The lists have no fixed column: only 0 is taken, as the windows set it.
    void setFixedCols([[maybe_unused]] int fixedCols) { Q_ASSERT(fixedCols == 0); }
    void removeGridRow(int row);       // a data row; the rows below move up with their row data
    void clear() { m_model.clear(); }  // every text, heading, colour and row number

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int row() const { return m_row; }
    int col() const { return m_col; }
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setRow(int row);
    void setCol(int col);
    void setRowSel(int rowSel);
    void setColSel(int colSel);
    int topRow() const;
    void setTopRow(int row);
    int mouseRow() const { return m_mouseRow; }
    void setMouseRowForTesting(int row) { m_mouseRow = row; }

    // Sizes in twips; 0 hides the column.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void setRowHeight(int row, int twips);  // the heading row only: data rows keep one height
    int colAlignment(int col) const { return m_model.columnAlignment(col); }
    void setColAlignment(int col, int alignment) { m_model.setColumnAlignment(col, alignment); }

    // Cell properties of the current cell, or of the whole selection when FillStyle is 1.
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int fillStyle) { m_fillStyle = fillStyle; }
    QColor cellBackColor() const;
    void setCellBackColor(const QColor& colour);
    void setCellBackColor(int row, int col, const QColor& colour);
    void setCellPicture(int row, int col, const QIcon& picture);
    // The text colour of the current cell (the list's own when the cell has none), and of one cell.
    QColor cellForeColor() const;
    void setCellForeColor(int row, int col, const QColor& colour);
    bool cellFontBold() const;
    void setCellFontBold(bool bold);
    int cellAlignment() const;
    void setCellAlignment(int alignment);
    QColor backColor() const { return m_backColour; }
    void setBackColor(const QColor& colour);

    qint64 rowData(int row) const {
        return row >= m_fixedRows ? m_model.rowData(row - m_fixedRows) : 0;
    }
    void setRowData(int row, qint64 value);

    // Lists are never edited in place; kept so that the windows read as the grid's do.
    void setReadOnly(bool) {}
    bool isEditing() const { return false; }

    using KeyHook = std::function<bool(QKeyEvent*)>;
    void setGridKeyHook(KeyHook hook) { m_gridKeyHook = std::move(hook); }
    void setClickHook(std::function<void()> hook) { m_clickHook = std::move(hook); }

signals:
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cells a style change reaches: the current one, or the selected range when FillStyle is 1.
    void changeTargetStyles(const std::function<void(ListModel::CellStyle&)>& change);
    void changeStyle(int row, int col, const std::function<void(ListModel::CellStyle&)>& change);
    const ListModel::CellStyle* currentStyle() const;
    void applyCurrentCell();
    void keepCurrentCellInside();
    void syncFromView();
    void clickDone(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    ListModel m_model;
    int m_fixedRows = 1;
    int m_row = 1;
    int m_col = 0;
    int m_rowSel = 1;
    int m_colSel = 0;
    int m_mouseRow = 0;
    int m_fillStyle = 0;
    bool m_applying = false;
    QColor m_backColour;
    std::vector<int> m_colTwips;  // the width each column was given; -1 when never set
    KeyHook m_gridKeyHook;
    std::function<void()> m_clickHook;
};
