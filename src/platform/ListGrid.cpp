/*
 * Shows a ListModel as a table whose rows are counted from the heading: with one fixed row, grid
 * row 0 is the heading and grid row 1 is model row 0. The current cell and the opposite corner of
 * the selection are held here as four numbers. The setters change them and applyCurrentCell pushes
 * them to the view, while syncFromView takes them back when the selection moves in the view.
 * Releases on the cells and on the heading both end in clickDone, once the row under the mouse has
 * been noted.
 */
#include "platform/ListGrid.h"

#include "platform/GridCells.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_backColour(Qt::white) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);  // Tab leaves the list for the next control
    // Every row is one line high: the view never measures the rows it does not paint.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    // The heading is a widget of its own, so its mouse releases do not reach mouseReleaseEvent;
    // eventFilter picks them up.
    horizontalHeader()->viewport()->installEventFilter(this);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ListGrid::syncFromView);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListGrid::syncFromView);
    // The list starts with the heading, one data row and two columns, which fits the initial
    // current cell of row 1, column 0.
    setRows(2);
    setCols(2);
}

// Silences the model's cell and heading signals only; rows and columns that come or go are still
// announced at once. The grid must outlive this object.
ListGrid::BulkWrite::BulkWrite(ListGrid& grid) : m_grid(grid) {
    grid.m_model.setQuiet(true);
}

ListGrid::BulkWrite::~BulkWrite() {
    m_grid.m_model.setQuiet(false);
}

// The count includes the heading, so it cannot fall below m_fixedRows: setRows(0) with a heading
// leaves one grid row and no data rows.
void ListGrid::setRows(int rows) {
    rows = std::max(rows, m_fixedRows);
    m_model.setShape(rows - m_fixedRows, cols());
    keepCurrentCellInside();
}

void ListGrid::setDataRows(std::vector<ListModel::Row> rows) {
    m_model.replaceRows(std::move(rows));
    keepCurrentCellInside();
}

// Pulls the current row and the selection corner up to the last row left: with row 8 current, a
// cut from 10 rows to 5 makes it row 4. Added rows do not move them.
void ListGrid::keepCurrentCellInside() {
    m_row = std::min(m_row, rows() - 1);
    m_rowSel = std::min(m_rowSel, rows() - 1);
    applyCurrentCell();
}

void ListGrid::setCols(int cols) {
    const int oldCols = this->cols();
    m_model.setShape(m_model.rowCount(), cols);
    // Added columns get -1, no width given yet, and are shown; columns that stay keep their width.
    m_colTwips.resize(size_t(std::max(cols, 0)), -1);
    for (int c = oldCols; c < this->cols(); ++c) {
        setColumnHidden(c, false);
    }
    // The inner max keeps the upper bound at 0 when no column is left, so the column numbers never
    // turn negative.
    m_col = std::clamp(m_col, 0, std::max(cols - 1, 0));
    m_colSel = std::clamp(m_colSel, 0, std::max(cols - 1, 0));
    applyCurrentCell();
}

void ListGrid::setFixedRows(int fixedRows) {
    // Read before m_fixedRows changes, since rows() counts the heading. The total is kept and the
    // data rows make up the difference: 10 rows with a heading hold 9 data rows, without it 10.
    const int total = rows();
    m_fixedRows = std::clamp(fixedRows, 0, 1);
    horizontalHeader()->setVisible(m_fixedRows > 0);
    setRows(total);
}

void ListGrid::removeGridRow(int row) {
    if (row < m_fixedRows || row >= rows()) {
        return;
    }
    m_model.removeListRow(row - m_fixedRows);
    // The current row keeps its number, so after the removal of the current row it stands on the
    // row that moved up, or on the new last row. The selection shrinks to that one row.
    m_row = std::min(m_row, rows() - 1);
    m_rowSel = m_row;
    applyCurrentCell();
}

QString ListGrid::textMatrix(int row, int col) const {
    return row < m_fixedRows ? m_model.heading(col) : m_model.text(row - m_fixedRows, col);
}

void ListGrid::setTextMatrix(int row, int col, const QString& text) {
    // A negative row would pass the next test as well and overwrite the heading.
    if (row < 0) {
        return;
    }
    if (row < m_fixedRows) {
        m_model.setHeading(col, text);
    } else {
        m_model.setText(row - m_fixedRows, col, text);
    }
}

// Collapses the selection to the current cell, as setCol does, so a range is set by giving row and
// col first and rowSel and colSel after them. A row out of range changes nothing.
void ListGrid::setRow(int row) {
    if (row < 0 || row >= rows()) {
        return;
    }
    m_row = m_rowSel = row;
    m_colSel = m_col;
    applyCurrentCell();
}

void ListGrid::setCol(int col) {
    if (col < 0 || col >= cols()) {
        return;
    }
    m_col = m_colSel = col;
    m_rowSel = m_row;
    applyCurrentCell();
}

void ListGrid::setRowSel(int rowSel) {
    if (rowSel >= 0 && rowSel < rows()) {
        m_rowSel = rowSel;
        applyCurrentCell();
    }
}

void ListGrid::setColSel(int colSel) {
    if (colSel >= 0 && colSel < cols()) {
        m_colSel = colSel;
        applyCurrentCell();
    }
}

// Selecting in the view raises the signals that syncFromView listens to. The flag makes it ignore
// them, so a half-applied selection cannot overwrite the four numbers being shown.
void ListGrid::applyCurrentCell() {
    m_applying = true;
    GridCells::showInView(*this, {m_row, m_col, m_rowSel, m_colSel}, m_fixedRows, 0);
    m_applying = false;
}

void ListGrid::syncFromView() {
    GridCells::Corner corner;
    if (m_applying || !GridCells::readFromView(*this, m_fixedRows, 0, corner)) {
        return;
    }
    m_row = corner.row;
    m_col = corner.col;
    m_rowSel = corner.rowSel;
    m_colSel = corner.colSel;
}

int ListGrid::topRow() const {
    // rowAt gives -1 when no row lies at the top edge, as in an empty list; the first data row is
    // answered then.
    const int r = rowAt(0);
    return r < 0 ? m_fixedRows : r + m_fixedRows;
}

void ListGrid::setTopRow(int row) {
    const int r = std::clamp(row, m_fixedRows, rows() - 1) - m_fixedRows;
    if (r >= 0 && r < m_model.rowCount()) {
        // With ScrollPerItem the scroll bar counts rows, so its value is the model row to show at
        // the top.
        verticalScrollBar()->setValue(r);
    }
}

int ListGrid::colWidth(int col) const {
    if (col < 0 || col >= cols()) {
        return 0;
    }
    // A given width is returned as it was given, so the rounding to whole pixels does not show. A
    // column without one is measured in the view.
    const int given = m_colTwips[size_t(col)];
    return given >= 0 ? given : GridCells::pixelsToTwips(*this, columnWidth(col));
}

void ListGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) {
        return;
    }
    // 0 hides the column. A negative width counts as none given: the column is shown at the width
    // the view has for it, and colWidth measures it again.
    m_colTwips[size_t(col)] = twips;
    setColumnHidden(col, twips == 0);
    if (twips > 0) {
        setColumnWidth(col, GridCells::twipsToPixels(*this, twips));
    }
}

void ListGrid::setRowHeight(int row, int twips) {
    if (row < m_fixedRows) {
        horizontalHeader()->setFixedHeight(GridCells::twipsToPixels(*this, twips));
    }
}

void ListGrid::changeStyle(int row, int col,
                           const std::function<void(ListModel::CellStyle&)>& change) {
    if (row >= m_fixedRows) {
        m_model.changeStyle(row - m_fixedRows, col, change);
    }
}

void ListGrid::changeTargetStyles(const std::function<void(ListModel::CellStyle&)>& change) {
    if (m_fillStyle != 1) {
        changeStyle(m_row, m_col, change);
        return;
    }
    // The corner may lie above or left of the current cell, hence min and max: row 5 with corner 3
    // covers rows 3 to 5. Each cell signals its own change unless a BulkWrite is alive.
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c) {
            changeStyle(r, c, change);
        }
    }
}

// Null on the heading and for a row that has no styles yet, so callers fall back to the list's or
// the column's own value. The pointer leads into the model and should not be kept across a change.
const ListModel::CellStyle* ListGrid::currentStyle() const {
    return m_row >= m_fixedRows ? m_model.styleAt(m_row - m_fixedRows, m_col) : nullptr;
}

QColor ListGrid::cellBackColor() const {
    const ListModel::CellStyle* style = currentStyle();
    return style && style->back.isValid() ? style->back : m_backColour;
}

void ListGrid::setCellBackColor(const QColor& colour) {
    changeTargetStyles([&colour](ListModel::CellStyle& style) { style.back = colour; });
}

void ListGrid::setCellBackColor(int row, int col, const QColor& colour) {
    changeStyle(row, col, [&colour](ListModel::CellStyle& style) { style.back = colour; });
}

void ListGrid::setCellPicture(int row, int col, const QIcon& picture) {
    changeStyle(row, col, [&picture](ListModel::CellStyle& style) { style.picture = picture; });
}

bool ListGrid::cellFontBold() const {
    const ListModel::CellStyle* style = currentStyle();
    return style && style->bold;
}

void ListGrid::setCellFontBold(bool bold) {
    changeTargetStyles([bold](ListModel::CellStyle& style) { style.bold = bold; });
}

int ListGrid::cellAlignment() const {
    if (m_row < m_fixedRows) {
        return m_model.headingAlignment(m_col);
    }
    const ListModel::CellStyle* style = currentStyle();
    // A negative alignment in a style means that the cell has none of its own and follows its
    // column.
    return style && style->alignment >= 0 ? style->alignment : colAlignment(m_col);
}

void ListGrid::setCellAlignment(int alignment) {
    // On the heading only the current column is set, whatever the fill style and the selection.
    if (m_row < m_fixedRows) {
        m_model.setHeadingAlignment(m_col, alignment);
        return;
    }
    changeTargetStyles([alignment](ListModel::CellStyle& style) { style.alignment = alignment; });
}

void ListGrid::setBackColor(const QColor& colour) {
    m_backColour = colour;
    QPalette p = palette();
    // Base is what the view paints behind cells without a back colour of their own.
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void ListGrid::setRowData(int row, qint64 value) {
    if (row >= m_fixedRows) {
        m_model.setRowData(row - m_fixedRows, value);
    }
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    // The hook sees the key first; when it returns true the view does not act on the key at all.
    if (m_gridKeyHook && m_gridKeyHook(event)) {
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListGrid::clickDone(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    emit mouseUp(button, modifiers);
    if (m_clickHook) {
        m_clickHook();
    }
}

void ListGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The view handles the release first, so that the selection is settled before the listeners
    // run.
    QTableView::mouseReleaseEvent(event);
    const int r = rowAt(event->position().toPoint().y());
    // Below the last row rowAt gives -1 and the mouse row becomes 0, the same as over the heading.
    m_mouseRow = r < 0 ? 0 : r + m_fixedRows;
    clickDone(event->button(), event->modifiers());
}

// A double click acts as Space pressed on the list, when the selection lies in one column.
void ListGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_col != m_colSel) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // Passed directly to keyPressEvent, so the key hook gets it before this handler returns.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    keyPressEvent(&space);
}

bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
    // A release on the heading row is over row 0.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_mouseRow = 0;
        const Qt::MouseButton button = mouse->button();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        // The filter runs before the heading handles the release, so the click is reported on the
        // next turn of the event loop. Button and modifiers are copied because the event is gone
        // by then, and a list destroyed meanwhile gets no call.
        QTimer::singleShot(0, this, [this, button, modifiers] { clickDone(button, modifiers); });
    }
    return QTableView::eventFilter(watched, event);
}

QColor ListGrid::cellForeColor() const {
    const ListModel::CellStyle* style = currentStyle();
    return style && style->fore.isValid() ? style->fore : palette().color(QPalette::Text);
}

void ListGrid::setCellForeColor(int row, int col, const QColor& colour) {
    changeStyle(row, col, [&colour](ListModel::CellStyle& style) { style.fore = colour; });
}
