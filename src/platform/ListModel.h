// The rows of a long list as a table model: the list windows read their rows once and the view
// asks only for the cells it paints, so no widget item is made per cell. Rows are counted from
// 0 here; the heading row is the header.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <vector>

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell shows besides its text; -1 alignment: the column's.
    struct CellStyle {
        QColor back;
        QColor fore;
        QIcon picture;
        int alignment = -1;
        bool bold = false;
    };
    class RowBlock;
    // One row's cells kept end to end in one text, so that a list of tens of thousands of rows
    // costs one allocation a row rather than one a cell. The text opens with where each cell
    // ends, one code unit a cell, so a row holds at most 65,535 characters: a longer cell is cut.
    // Rows read in bulk share one text (see RowBlock) until they change.
    class Row {
    public:
        Row() = default;
        Row(std::initializer_list<QStringView> cells, qint64 rowData = 0);
        // A row of texts as a database hands them, in UTF-8.
        static Row fromUtf8(std::initializer_list<QByteArrayView> cells, qint64 rowData = 0);

        int cellCount() const { return m_cells; }
        QStringView cell(int col) const;  // empty past the last cell
        void appendCell(QStringView text);
        void setCell(int col, QStringView text);
        // Blank cells added, or cells taken off the end.
        void resizeCells(int count);
        void reserve(qsizetype chars);

        // Empty until a cell of the row is styled; rows that look alike may share one list.
        QList<CellStyle> styles;
        qint64 data = 0;

    private:
        friend class RowBlock;
        Row(const QString& block, qsizetype start, int cells, qint64 rowData);

        const QChar* chars() const { return m_text.constData() + m_start; }
        int cellEnd(int col) const { return col < 0 ? 0 : chars()[col].unicode(); }
        void setCellEnd(int col, int end) { m_text[col] = QChar(char16_t(end)); }
        // A row that shares a block copies its own part out before it changes, so that neither
        // the block nor the other rows in it change with it.
        void own();
        // The characters the row can still take.
        qsizetype room() const;
        // A new cell's end among the ends at the front, for `length` characters to follow.
        void addCellEnd(qsizetype length);
        // A whole row laid down at the end of the text at once, ends then texts, each cell cut
        // to the room left: building a long list's rows cell by cell would move the texts along
        // for every end.
        template <class Cell, class Copy>
        static void layCells(QString& text, const Cell* cells, qsizetype count, Copy copy);
        static void layUtf8(QString& text, std::initializer_list<QByteArrayView> cells);

        QString m_text;
        qsizetype m_start = 0;  // where the row begins in its text
        int m_cells = 0;
    };

    // Rows read in bulk, laid end to end in one text that they all share, so that a list of
    // tens of thousands of rows costs a handful of allocations rather than one a row: most of a
    // long list's opening would otherwise go to the allocator and to touching its fresh pages.
    class RowBlock {
    public:
        // A row of texts as a database hands them, in UTF-8.
        void appendUtf8(std::initializer_list<QByteArrayView> cells, qint64 rowData = 0);
        void append(std::initializer_list<QStringView> cells, qint64 rowData = 0);
        // Room for that many rows and characters in all (a cell end counts as one), its pages
        // asked for at once: a list whose size is known ahead is laid down without growing.
        void reserve(size_t rows, qsizetype chars);
        // The rows in the order of appending, sharing the block's text; the block is left empty.
        std::vector<Row> takeRows();

    private:
        QString m_text;
        // Each row knows its place in the text, and is given the text once it is whole: a row
        // sharing it sooner would make every append copy it.
        std::vector<Row> m_rows;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows and columns added blank or taken off the end; the other cells keep what they hold.
    void setShape(int rows, int cols);
    void removeListRow(int row);
    // Every row at once, each given as many cells as there are columns; the columns keep
    // their widths, as with setShape.
    void replaceRows(std::vector<Row> rows);
    // Rows added after the last, as a long list read a slice at a time grows.
    void appendRows(std::vector<Row> rows);
    // Blanks every cell, heading and style and every row's number, keeping the shape.
    void clear();

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    const CellStyle* styleAt(int row, int col) const;
    // Changes one cell's style, creating it as needed.
    void changeStyle(int row, int col, const std::function<void(CellStyle&)>& change);
    qint64 rowData(int row) const;
    void setRowData(int row, qint64 value);
    // The rows whose cell in the column has that back colour, ascending. They are kept as cells
    // and rows change, so that a window finds its marked rows among tens of thousands without
    // reading them all; asking for another column or colour finds its rows once.
    const std::vector<int>& rowsWithBack(int col, const QColor& colour);

    QString heading(int col) const;
    void setHeading(int col, const QString& text);
    int headingAlignment(int col) const;
    void setHeadingAlignment(int col, int alignment);
    // Headings too long for their column wrap onto a second line rather than lose letters.
    void setHeadingsWrap(bool wrap) { m_headingsWrap = wrap; }
    int columnAlignment(int col) const;
    void setColumnAlignment(int col, int alignment);

    // Orders the rows by the comparison, equal rows keeping their order.
    void sortRows(const std::function<bool(const Row&, const Row&)>& less);

    // While quiet, changes reach the view as one notice when it ends.
    void setQuiet(bool quiet);

private:
    void changed(int row, int col);
    bool isCell(int row, int col) const;
    bool hasWatchedBack(int row) const;
    // The watched rows from first on found again.
    void findWatchedRows(int first);

    std::vector<Row> m_rows;
    int m_cols = 0;
    std::vector<QString> m_headings;
    std::vector<int> m_headingAlignment;
    std::vector<int> m_columnAlignment;
    bool m_quiet = false;
    bool m_headingsWrap = false;
    int m_watchedCol = -1;
    QColor m_watchedBack;
    std::vector<int> m_watchedRows;
};
