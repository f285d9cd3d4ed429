/*
 * Stores a long list's rows compactly and serves them to a Qt view. A row is one string: a
 * character per cell that tells where its text ends, then the texts end to end, so "ab" and "c"
 * are held as 2, 3, "abc". RowBlock lays many rows into one shared string, takeRows hands them
 * out, and replaceRows or appendRows puts them in the model. A row copies its piece out through
 * own before its text is edited. The model also keeps a sorted list of the rows with a watched
 * back colour in one column, which changes to rows and styles keep up to date.
 */
#include "platform/ListModel.h"

#include "platform/AsciiText.h"
#include "platform/GridCells.h"
#include "platform/MemoryPages.h"

#include <QFont>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
// The alignment that new columns and headings start with, also answered for a column out of range.
constexpr int kLeftCenter = 1;

// Room for at least that many rows, and at least twice what there was: the pages of the new
// room are asked for at once, before the rows move in, since a long list's rows would otherwise
// fault them in one at a time.
void makeRoom(std::vector<ListModel::Row>& rows, size_t needed) {
    if (needed <= rows.capacity()) {
        return;
    }
    std::vector<ListModel::Row> larger;
    // An empty vector asked for one row gets room for 64, and a full one of 64 asked for 65 gets
    // 128, so adding rows one by one seldom moves them.
    larger.reserve(std::max({needed, 2 * rows.capacity(), size_t(64)}));
    PrefaultForWriting(larger.data(), qsizetype(larger.capacity() * sizeof(ListModel::Row)));
    std::move(rows.begin(), rows.end(), std::back_inserter(larger));
    rows = std::move(larger);
}
}  // namespace

// Appends one row to the text: first the ends, then the characters. The ends count from the row's
// own first character, not from the start of the block, so a block may grow far past 65535
// characters although an end is a single 16-bit QChar.
template <class Cell, class Copy>
void ListModel::Row::layCells(QString& text, const Cell* cells, qsizetype count, Copy copy) {
    qsizetype chars = 0;
    for (qsizetype i = 0; i < count; ++i) {
        chars += cells[i].size();
    }
    const qsizetype start = text.size();
    const qsizetype size = start + count + std::min<qsizetype>(chars, 0xFFFF);
    // Grown by half again at a time: QString's resize grows a text only to the size asked, and
    // a block of thousands of rows would be copied whole for every row.
    if (size > text.capacity()) {
        // A full text of 1000 characters that needs 1005 gets room for 1500. Only the part not yet
        // written is touched in advance.
        text.reserve(std::max(size, text.capacity() + text.capacity() / 2));
        PrefaultForWriting(text.data() + start, (text.capacity() - start) * qsizetype(sizeof(QChar)));
    }
    text.resize(size);
    QChar* ends = text.data() + start;
    QChar* texts = ends + count;
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // What does not fit under 65535 characters is cut: after a cell of 40000, one of 30000
        // keeps 25535 and later cells are empty. The lengths then add up to the size reserved
        // above.
        const qsizetype length = std::min<qsizetype>(cells[i].size(), 0xFFFF - end);
        copy(cells[i], length, texts + end);
        end += length;
        ends[i] = QChar(char16_t(end));
    }
}

namespace {
void copyChars(QStringView cell, qsizetype length, QChar* out) {
    std::copy_n(cell.data(), length, out);
}
}  // namespace

void ListModel::Row::layUtf8(QString& text, std::initializer_list<QByteArrayView> cells) {
    // Names are nearly always plain ASCII, which needs no decoder and no text in between.
    if (std::all_of(cells.begin(), cells.end(), IsPlainAscii)) {
        // In plain ASCII a byte is one QChar, so the byte counts serve as cell lengths and the
        // bytes are widened straight into place.
        layCells(text, cells.begin(), qsizetype(cells.size()),
                 [](QByteArrayView cell, qsizetype length, QChar* out) {
                     std::transform(cell.begin(), cell.begin() + length, out,
                                    [](char c) { return QChar(char16_t(uchar(c))); });
                 });
        return;
    }
    // Other text is converted first, because lengths are counted in QChars and not in bytes: "é"
    // is two bytes in UTF-8 but one QChar. The views below point into these strings, which
    // therefore have to live until the cells are laid.
    QVarLengthArray<QString, 8> texts;
    for (QByteArrayView cell : cells) {
        texts.append(TextOfUtf8(cell));
    }
    const QVarLengthArray<QStringView, 8> views(texts.begin(), texts.end());
    layCells(text, views.data(), views.size(), copyChars);
}

ListModel::Row::Row(std::initializer_list<QStringView> cells, qint64 rowData)
    : data(rowData), m_cells(int(cells.size())) {
    layCells(m_text, cells.begin(), qsizetype(cells.size()), copyChars);
}

// Refers to cells already laid, or about to be laid, at start in the block; QString shares the
// block's characters, so nothing is copied here.
ListModel::Row::Row(const QString& block, qsizetype start, int cells, qint64 rowData)
    : data(rowData), m_text(block), m_start(start), m_cells(cells) {}

ListModel::Row ListModel::Row::fromUtf8(std::initializer_list<QByteArrayView> cells,
                                        qint64 rowData) {
    Row row;
    row.data = rowData;
    row.m_cells = int(cells.size());
    layUtf8(row.m_text, cells);
    return row;
}

void ListModel::RowBlock::appendUtf8(std::initializer_list<QByteArrayView> cells,
                                     qint64 rowData) {
    makeRoom(m_rows, m_rows.size() + 1);
    // The start is taken before the cells are appended: "ab" and "c" fill characters 0 to 4, so
    // the next row starts at 5. The row gets an empty string for now, since one sharing the
    // growing text would force a copy of it at the next append.
    m_rows.push_back(Row(QString(), m_text.size(), int(cells.size()), rowData));
    Row::layUtf8(m_text, cells);
}

void ListModel::RowBlock::append(std::initializer_list<QStringView> cells, qint64 rowData) {
    makeRoom(m_rows, m_rows.size() + 1);
    m_rows.push_back(Row(QString(), m_text.size(), int(cells.size()), rowData));
    Row::layCells(m_text, cells.begin(), qsizetype(cells.size()), copyChars);
}

// The character count has to include one end per cell besides the texts, since both are stored in
// the same string.
void ListModel::RowBlock::reserve(size_t rows, qsizetype chars) {
    makeRoom(m_rows, rows);
    if (chars > m_text.capacity()) {
        m_text.reserve(chars);
        const qsizetype start = m_text.size();
        PrefaultForWriting(m_text.data() + start, (m_text.capacity() - start) * qsizetype(sizeof(QChar)));
    }
}

std::vector<ListModel::Row> ListModel::RowBlock::takeRows() {
    // The text no longer grows, so the rows can share it now. The characters stay in memory as
    // long as one row still refers to them; the block itself is left empty and can be filled anew
    // from position 0.
    for (Row& row : m_rows) {
        row.m_text = m_text;
    }
    m_text.clear();
    return std::exchange(m_rows, {});
}

// The view points into the row's text and holds only until that text changes. In 2, 3, "abc" cell
// 1 runs from 2 to 3 and reads "c"; a column out of range reads as empty.
QStringView ListModel::Row::cell(int col) const {
    if (col < 0 || col >= m_cells) {
        return {};
    }
    const int start = cellEnd(col - 1);
    return QStringView(chars() + m_cells + start, cellEnd(col) - start);
}

// Gives the row a string that holds its own cells and nothing else, starting at 0. The editing
// methods count on this, as they index from the start of m_text and append at its end. The size is
// compared too, because the first row of a block also starts at 0. A row that already stands alone
// is not copied.
void ListModel::Row::own() {
    const qsizetype length = m_cells + cellEnd(m_cells - 1);
    if (m_start != 0 || m_text.size() != length) {
        m_text = QString(chars(), length);
        m_start = 0;
    }
}

// Taken out of its block first, or the whole block would be copied into the new room. The count
// includes the ends.
void ListModel::Row::reserve(qsizetype chars) {
    own();
    m_text.reserve(chars);
}

// How many characters still fit before an end would pass 65535.
qsizetype ListModel::Row::room() const {
    return 0xFFFF - cellEnd(m_cells - 1);
}

// Moved by hand: the general insert costs more than the rest of a list row's building.
void ListModel::Row::addCellEnd(qsizetype length) {
    own();
    // Worked out before the texts move and m_cells grows, as both change where the last end is
    // found.
    const QChar end(char16_t(cellEnd(m_cells - 1) + length));
    const qsizetype size = m_text.size();
    m_text.resize(size + 1);
    QChar* chars = m_text.data();
    // Shifts the texts one place to make a gap after the ends: 2, "ab" becomes 2, new end, "ab".
    // The new end already counts text that appendCell adds right after this call.
    std::memmove(chars + m_cells + 1, chars + m_cells, size_t(size - m_cells) * sizeof(QChar));
    chars[m_cells] = end;
    ++m_cells;
}

void ListModel::Row::appendCell(QStringView text) {
    text = text.left(room());
    addCellEnd(text.size());
    m_text.append(text);
}

void ListModel::Row::setCell(int col, QStringView text) {
    if (col < 0 || col >= m_cells) {
        return;
    }
    own();
    const int start = cellEnd(col - 1);
    const int length = cellEnd(col) - start;
    // The cell's own room counts as free for its new text.
    text = text.left(room() + length);
    const int change = int(text.size()) - length;
    // The ends before this cell stay valid; from this cell on they move by the difference in
    // length. Putting "xyz" for "ab" in 2, 3, "abc" gives 3, 4, "xyzc".
    m_text.replace(m_cells + start, length, text.data(), text.size());
    for (int c = col; c < m_cells; ++c) {
        setCellEnd(c, cellEnd(c) + change);
    }
}

void ListModel::Row::resizeCells(int count) {
    count = std::max(count, 0);
    // Returning before own leaves a row of the right width sharing its block, so appending a long
    // list read with the right number of cells copies no text.
    if (count == m_cells) {
        return;
    }
    own();
    if (count < m_cells) {
        // The texts are cut first, while the end of the last kept cell can still be read in its
        // place; the surplus ends go after that.
        m_text.truncate(m_cells + cellEnd(count - 1));
        m_text.remove(count, m_cells - count);
    } else {
        // New cells are empty: their ends repeat the last one, so 2, 3, "abc" widened to three
        // cells becomes 2, 3, 3, "abc".
        m_text.insert(m_cells, QString(count - m_cells, QChar(char16_t(cellEnd(m_cells - 1)))));
    }
    m_cells = count;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gets 0, as it does for columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

bool ListModel::isCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < rowCount() && col < m_cols;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!isCell(index.row(), index.column())) {
        return {};
    }
    const int col = index.column();
    const CellStyle* style = styleAt(index.row(), col);
    switch (role) {
        case Qt::DisplayRole:
            return m_rows[size_t(index.row())].cell(col).toString();
        case Qt::TextAlignmentRole:
            // The cell's own alignment goes before the column's; a negative one in the style means
            // none.
            return int(GridCells::toQtAlignment(style && style->alignment >= 0
                                                    ? style->alignment
                                                    : m_columnAlignment[size_t(col)]));
        case Qt::BackgroundRole:
            return style && style->back.isValid() ? QVariant(style->back) : QVariant();
        case Qt::ForegroundRole:
            return style && style->fore.isValid() ? QVariant(style->fore) : QVariant();
        case Qt::DecorationRole:
            return style && !style->picture.isNull() ? QVariant(style->picture) : QVariant();
        case Qt::FontRole:
            if (style && style->bold) {
                // Only bold is set on this font, so the delegate takes family and size from the
                // view's own.
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols) {
        // Row headings and sections out of range are left to Qt's default answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_headings[size_t(section)];
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment =
            GridCells::toQtAlignment(m_headingAlignment[size_t(section)]);
        return int(m_headingsWrap ? alignment | Qt::TextWordWrap : alignment);
    }
    return {};
}

// Rows and columns come and go by insertion and removal, not by a reset, so that the view keeps
// its column widths and hidden columns as the grid's does.
void ListModel::setShape(int rows, int cols) {
    // Columns are settled before rows, so that rows added below are built at the new width.
    // Negative counts are taken as 0.
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols != m_cols) {
        const bool adding = cols > m_cols;
        if (adding) {
            beginInsertColumns({}, m_cols, cols - 1);
        } else {
            beginRemoveColumns({}, cols, m_cols - 1);
        }
        m_cols = cols;
        for (Row& row : m_rows) {
            row.resizeCells(m_cols);
            if (!row.styles.empty()) {
                row.styles.resize(m_cols);
            }
        }
        // The watched column is gone, and with it the rows that matched in it.
        if (m_watchedCol >= m_cols) {
            m_watchedRows.clear();
        }
        m_headings.resize(size_t(m_cols));
        m_headingAlignment.resize(size_t(m_cols), kLeftCenter);
        m_columnAlignment.resize(size_t(m_cols), kLeftCenter);
        if (adding) {
            endInsertColumns();
        } else {
            endRemoveColumns();
        }
    }
    const int oldRows = rowCount();
    if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        // The blank row has as many empty cells as there are columns and no styles, so added rows
        // cannot belong to the watched ones.
        Row blank;
        blank.resizeCells(m_cols);
        m_rows.resize(size_t(rows), blank);
        endInsertRows();
    } else if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        m_rows.resize(size_t(rows));
        // The watched rows are in ascending order, so those cut off are the tail from the first
        // number not below the new count.
        m_watchedRows.erase(std::lower_bound(m_watchedRows.begin(), m_watchedRows.end(), rows),
                            m_watchedRows.end());
        endRemoveRows();
    }
}

void ListModel::replaceRows(std::vector<Row> rows) {
    if (!m_rows.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        m_rows.clear();
        endRemoveRows();
    }
    // Needed for an empty replacement, since appendRows then returns before it looks for watched
    // rows.
    m_watchedRows.clear();
    appendRows(std::move(rows));
}

void ListModel::appendRows(std::vector<Row> rows) {
    // Qt expects the last inserted row not to lie before the first, which an empty insertion would
    // break.
    if (rows.empty()) {
        return;
    }
    for (Row& row : rows) {
        row.resizeCells(m_cols);
        // A list shared by rows that look alike stays shared: resizing it, even to its own
        // size, would give every row a copy.
        if (!row.styles.empty() && row.styles.size() != m_cols) {
            row.styles.resize(m_cols);
        }
    }
    const int first = rowCount();
    // Both ends are included: 3 rows added to 10 are announced as 10 to 12.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    if (m_rows.empty()) {
        // An empty model takes the vector over whole, without moving a single row.
        m_rows = std::move(rows);
    } else {
        makeRoom(m_rows, m_rows.size() + rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    }
    endInsertRows();
    findWatchedRows(first);
}

void ListModel::clear() {
    beginResetModel();
    // Rows and columns keep their number and the alignments stay; the texts, styles, row numbers
    // and headings go.
    for (Row& row : m_rows) {
        row = Row();
        row.resizeCells(m_cols);
    }
    std::fill(m_headings.begin(), m_headings.end(), QString());
    m_watchedRows.clear();
    endResetModel();
}

void ListModel::removeListRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    const auto below = std::lower_bound(m_watchedRows.begin(), m_watchedRows.end(), row);
    // The removed row leaves the list if it is in it, and the rows behind it move up by one: with
    // 2, 5 and 8 watched, removing row 5 leaves 2 and 7.
    const auto moved =
        below != m_watchedRows.end() && *below == row ? m_watchedRows.erase(below) : below;
    std::for_each(moved, m_watchedRows.end(), [](int& r) { --r; });
    endRemoveRows();
}

QString ListModel::text(int row, int col) const {
    return isCell(row, col) ? m_rows[size_t(row)].cell(col).toString() : QString();
}

void ListModel::setText(int row, int col, const QString& text) {
    if (isCell(row, col)) {
        m_rows[size_t(row)].setCell(col, text);
        changed(row, col);
    }
}

// Null for a cell out of range and for a row without styles. The pointer goes stale when the row's
// styles or the model's rows change.
const ListModel::CellStyle* ListModel::styleAt(int row, int col) const {
    if (!isCell(row, col)) {
        return nullptr;
    }
    const Row& r = m_rows[size_t(row)];
    return r.styles.empty() ? nullptr : &r.styles.at(col);
}

void ListModel::changeStyle(int row, int col, const std::function<void(CellStyle&)>& change) {
    if (!isCell(row, col)) {
        return;
    }
    Row& r = m_rows[size_t(row)];
    // The first style given to a cell makes room for the whole row; rows without styles store
    // none.
    if (r.styles.empty()) {
        r.styles.resize(m_cols);
    }
    // Asked before and after the change, so that the watched list is touched only when the row
    // starts or stops matching. Inserting at the lower bound keeps the list in order.
    const bool watched = col == m_watchedCol && hasWatchedBack(row);
    change(r.styles[col]);
    if (col == m_watchedCol && watched != hasWatchedBack(row)) {
        const auto at = std::lower_bound(m_watchedRows.begin(), m_watchedRows.end(), row);
        if (watched) {
            m_watchedRows.erase(at);
        } else {
            m_watchedRows.insert(at, row);
        }
    }
    changed(row, col);
}

// Remembers one pair of column and colour. Asking again for the same pair costs no search, while
// another pair scans all rows and replaces it. The returned list is the model's own and changes
// with later edits.
const std::vector<int>& ListModel::rowsWithBack(int col, const QColor& colour) {
    if (col != m_watchedCol || colour != m_watchedBack) {
        m_watchedCol = col;
        m_watchedBack = colour;
        findWatchedRows(0);
    }
    return m_watchedRows;
}

bool ListModel::hasWatchedBack(int row) const {
    const CellStyle* style = styleAt(row, m_watchedCol);
    return style && style->back == m_watchedBack;
}

// Looks again from the given row to the end and trusts the entries before it, so appended rows are
// the only ones searched after an append. Rows are visited in ascending order, which keeps the
// list sorted.
void ListModel::findWatchedRows(int first) {
    m_watchedRows.erase(std::lower_bound(m_watchedRows.begin(), m_watchedRows.end(), first),
                        m_watchedRows.end());
    // A negative column means that no colour is being watched.
    if (m_watchedCol < 0) {
        return;
    }
    for (int row = first; row < rowCount(); ++row) {
        if (hasWatchedBack(row)) {
            m_watchedRows.push_back(row);
        }
    }
}

qint64 ListModel::rowData(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].data : 0;
}

void ListModel::setRowData(int row, qint64 value) {
    if (row >= 0 && row < rowCount()) {
        m_rows[size_t(row)].data = value;
    }
}

QString ListModel::heading(int col) const {
    return col >= 0 && col < m_cols ? m_headings[size_t(col)] : QString();
}

void ListModel::setHeading(int col, const QString& text) {
    if (col >= 0 && col < m_cols) {
        m_headings[size_t(col)] = text;
        if (!m_quiet) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        }
    }
}

int ListModel::headingAlignment(int col) const {
    return col >= 0 && col < m_cols ? m_headingAlignment[size_t(col)] : kLeftCenter;
}

void ListModel::setHeadingAlignment(int col, int alignment) {
    if (col >= 0 && col < m_cols) {
        m_headingAlignment[size_t(col)] = alignment;
        if (!m_quiet) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        }
    }
}

int ListModel::columnAlignment(int col) const {
    return col >= 0 && col < m_cols ? m_columnAlignment[size_t(col)] : kLeftCenter;
}

void ListModel::setColumnAlignment(int col, int alignment) {
    if (col >= 0 && col < m_cols) {
        m_columnAlignment[size_t(col)] = alignment;
        // Without rows there is no cell whose index could be named in the signal.
        if (!m_quiet && rowCount() > 0) {
            emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
        }
    }
}

void ListModel::sortRows(const std::function<bool(const Row&, const Row&)>& less) {
    emit layoutAboutToBeChanged();
    // Rows that compare equal keep their order, so sorting by a second key preserves the first
    // among equals. Texts, styles and row numbers travel inside the row.
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
    // Matching rows have moved, so their numbers are found anew before the view is told and paints
    // again.
    findWatchedRows(0);
    emit layoutChanged();
}

void ListModel::changed(int row, int col) {
    if (!m_quiet) {
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell);
    }
}

void ListModel::setQuiet(bool quiet) {
    // The silence is a flag and not a count, so the first call with false ends it. That call
    // reports all cells and headings as changed, since what was written meanwhile is not recorded;
    // a further call with false reports nothing.
    const bool ending = m_quiet && !quiet;
    m_quiet = quiet;
    if (ending && rowCount() > 0 && m_cols > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }
}
