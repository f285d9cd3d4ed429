/*
 * Numbers a table's cells with its headings included: the horizontal header serves as the fixed
 * row and the vertical header as the fixed column, so a grid row is the view's row plus
 * m_fixedRows. The current cell and the far end of its range live in m_row, m_col, m_rowSel and
 * m_colSel; applyCurrentCell carries them to the view and syncFromView brings the user's selection
 * back. A single line edit laid over the cell does the editing: openEditor places it, commitEditor
 * stores its text, and a move key commits, moves on and reopens it.
 */
#include "platform/Grid.h"

#include "platform/GridCells.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace {
using GridCells::fromQtAlignment;
using GridCells::toQtAlignment;

// These keys open the editor when pressed on the grid; pressed in the editor, they commit it and
// move to another cell.
bool isMoveKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
           key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

Grid::Grid(QWidget* parent)
    : QTableWidget(parent), m_editor(new QLineEdit(viewport())), m_backColour(Qt::white)
{
    // Qt's own cell editors stay off, so that m_editor is the only one and each edit passes
    // through commitEditor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    horizontalHeader()->setSectionsClickable(true);
    // Clicks on the headers go to the headers' viewports and never reach the grid's own mouse
    // handlers, so eventFilter picks them up there.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    m_editor->setObjectName(QStringLiteral("txtEdit"));
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->installEventFilter(this);
    m_reopenTimer.setSingleShot(true);
    m_reopenTimer.setInterval(1);
    connect(&m_reopenTimer, &QTimer::timeout, this, [this] {
        if (m_clickHook) {
            m_clickHook();
        } else {
            defaultClick();
        }
    });
    // textEdited comes only from the user's typing, not from setText, so filling the editor does
    // not mark the value as changed.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_valueChanged = true;
        emit editorTextEdited(text);
    });
    // When the user moves to another cell, the open edit is stored before the new position is
    // taken over. Moves made by applyCurrentCell are left out, as the grid's own fields already
    // hold them.
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_applying && isEditing()) {
            commitEditor();
        }
        syncFromView();
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, &Grid::syncFromView);
    setRows(2);
    setCols(2);
}

int Grid::twipsToPixels(int twips) const {
    return GridCells::twipsToPixels(*this, twips);
}

int Grid::pixelsToTwips(int pixels) const {
    return GridCells::pixelsToTwips(*this, pixels);
}

// Takes the total with the fixed row included: setRows(10) with one fixed row gives the view 9
// rows. The total never falls below the fixed rows.
void Grid::setRows(int rows)
{
    rows = std::max(rows, m_fixedRows);
    const int oldCount = rowCount();
    setRowCount(rows - m_fixedRows);
    if (rowCount() > oldCount) {
        // The header hears of the new rows' items once: a notice per item would lay it out
        // again for every row of a long list.
        {
            const QSignalBlocker quiet(model());
            for (int r = oldCount; r < rowCount(); ++r) {
                // An empty item keeps Qt from showing its own row number in the heading.
                setVerticalHeaderItem(r, new QTableWidgetItem());
            }
        }
        emit model()->headerDataChanged(Qt::Vertical, oldCount, rowCount() - 1);
    }
    // Indexed by grid row, with the fixed row included; new rows start at 0.
    m_rowData.resize(size_t(rows), 0);
    // A current cell or range end beyond the new last row is pulled back to it.
    m_row = std::min(m_row, rows - 1);
    m_rowSel = std::min(m_rowSel, rows - 1);
    applyCurrentCell();
}

void Grid::setCols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    const int oldCount = columnCount();
    setColumnCount(cols - m_fixedCols);
    for (int c = oldCount; c < columnCount(); ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem());
    }
    m_colAlignment.resize(size_t(cols), LeftCenter);
    // -1 marks a column whose width was never set; colWidth then measures it in the view.
    m_colTwips.resize(size_t(cols), -1);
    m_col = std::min(m_col, cols - 1);
    m_colSel = std::min(m_colSel, cols - 1);
    applyCurrentCell();
}

// Changing the fixed rows or columns keeps the totals; windows set them before filling cells.
void Grid::setFixedRows(int fixedRows)
{
    // The total is read before m_fixedRows changes, and setRows then shares it out anew: 10 rows
    // in all with a fixed row switched on leave 9 in the view. One header can show only one fixed
    // row, hence the limit of 1.
    const int total = rows();
    m_fixedRows = std::clamp(fixedRows, 0, 1);
    horizontalHeader()->setVisible(m_fixedRows > 0);
    setRows(total);
}

void Grid::setFixedCols(int fixedCols)
{
    const int total = cols();
    m_fixedCols = std::clamp(fixedCols, 0, 1);
    verticalHeader()->setVisible(m_fixedCols > 0);
    setCols(total);
}

// The fixed row cannot be removed, and a row out of range is ignored.
void Grid::removeGridRow(int row)
{
    if (row < m_fixedRows || row >= rows()) {
        return;
    }
    removeRow(row - m_fixedRows);
    // The numbers kept per row must move up together with the rows, or later rows would answer
    // with their neighbour's number.
    m_rowData.erase(m_rowData.begin() + row);
    m_row = std::min(m_row, rows() - 1);
    m_rowSel = m_row;
    applyCurrentCell();
}

// Finds the item behind a grid position without making one. With one fixed row and column, (0, 3)
// is the horizontal header's item 2, (4, 0) the vertical header's item 3 and (4, 3) the table's
// item at (3, 2). The corner has no item in Qt and gives null, as do positions outside the grid.
const QTableWidgetItem* Grid::itemAt(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) {
        return nullptr;
    }
    if (row < m_fixedRows) {
        return col < m_fixedCols ? nullptr : horizontalHeaderItem(col - m_fixedCols);
    }
    if (col < m_fixedCols) {
        return verticalHeaderItem(row - m_fixedRows);
    }
    return item(row - m_fixedRows, col - m_fixedCols);
}

// As above, but with create set it fills an empty place with a new item in its column's alignment.
// The result is still null outside the grid and for the corner, so callers must test it. The table
// takes ownership of the new item.
QTableWidgetItem* Grid::itemAt(int row, int col, bool create)
{
    auto* existing = const_cast<QTableWidgetItem*>(std::as_const(*this).itemAt(row, col));
    if (existing || !create || row < 0 || col < 0 || row >= rows() || col >= cols() ||
        (row < m_fixedRows && col < m_fixedCols)) {
        return existing;
    }
    auto* created = new QTableWidgetItem();
    created->setTextAlignment(toQtAlignment(m_colAlignment[size_t(col)]));
    if (row < m_fixedRows) {
        setHorizontalHeaderItem(col - m_fixedCols, created);
    } else if (col < m_fixedCols) {
        setVerticalHeaderItem(row - m_fixedRows, created);
    } else {
        setItem(row - m_fixedRows, col - m_fixedCols, created);
    }
    return created;
}

QString Grid::textMatrix(int row, int col) const
{
    // The corner's text is kept in a field of its own, since there is no item to hold it.
    if (row >= 0 && row < m_fixedRows && col >= 0 && col < m_fixedCols) {
        return m_cornerText;
    }
    const QTableWidgetItem* cell = itemAt(row, col);
    return cell ? cell->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (row >= 0 && row < m_fixedRows && col >= 0 && col < m_fixedCols) {
        m_cornerText = text;
        return;
    }
    if (QTableWidgetItem* cell = itemAt(row, col, true)) {
        // Silences the table's own change signals for text set by the program. The model's signals
        // still pass, so the view repaints.
        const QSignalBlocker blocker(this);
        cell->setText(text);
    }
}

// Moving the current row also drops the selected range, leaving a single cell; setCol does the
// same. To select a range, set row and column first and then setRowSel and setColSel.
void Grid::setRow(int row)
{
    if (row < 0 || row >= rows()) {
        return;
    }
    m_row = m_rowSel = row;
    m_colSel = m_col;
    applyCurrentCell();
}

void Grid::setCol(int col)
{
    if (col < 0 || col >= cols()) {
        return;
    }
    m_col = m_colSel = col;
    m_rowSel = m_row;
    applyCurrentCell();
}

void Grid::setRowSel(int rowSel)
{
    if (rowSel >= 0 && rowSel < rows()) {
        m_rowSel = rowSel;
        applyCurrentCell();
    }
}

void Grid::setColSel(int colSel)
{
    if (colSel >= 0 && colSel < cols()) {
        m_colSel = colSel;
        applyCurrentCell();
    }
}

// Shows the model's current cell and range in the view; cells of the fixed rows and columns
// have no place in the view's selection.
void Grid::applyCurrentCell()
{
    // The change of selection in the view calls syncFromView by signal. Without this flag it would
    // overwrite the very fields being shown, and a position in the fixed row or column, which the
    // view cannot hold, would be lost.
    m_applying = true;
    GridCells::showInView(*this, {m_row, m_col, m_rowSel, m_colSel}, m_fixedRows, m_fixedCols);
    m_applying = false;
}

void Grid::syncFromView()
{
    GridCells::Corner corner;
    // When the view has no position to give, the fields keep their last one.
    if (m_applying || !GridCells::readFromView(*this, m_fixedRows, m_fixedCols, corner)) {
        return;
    }
    m_row = corner.row;
    m_col = corner.col;
    m_rowSel = corner.rowSel;
    m_colSel = corner.colSel;
}

int Grid::topRow() const
{
    // The view's row at the upper edge; with none there, the first row below the fixed one is the
    // answer.
    const int r = rowAt(0);
    return r < 0 ? m_fixedRows : r + m_fixedRows;
}

void Grid::setTopRow(int row)
{
    const int r = std::clamp(row, m_fixedRows, rows() - 1) - m_fixedRows;
    if (r >= 0 && r < rowCount()) {
        // The scroll bar counts rows rather than pixels only because the constructor chose
        // ScrollPerItem.
        verticalScrollBar()->setValue(r);
    }
}

// True only when the whole row fits: in a view 100 pixels high, a row 20 high starting at 90 ends
// at 110 and does not count. The fixed row is always in view.
bool Grid::rowIsVisible(int row) const
{
    if (row < m_fixedRows) {
        return true;
    }
    if (row >= rows() || isRowHidden(row - m_fixedRows)) {
        return false;
    }
    const int top = rowViewportPosition(row - m_fixedRows);
    return top >= 0 && top + QTableWidget::rowHeight(row - m_fixedRows) <= viewport()->height();
}

// A width that was set comes back in the same twips, without the rounding of a trip through
// pixels.
int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols()) {
        return 0;
    }
    if (m_colTwips[size_t(col)] >= 0) {
        return m_colTwips[size_t(col)];
    }
    return col < m_fixedCols ? pixelsToTwips(verticalHeader()->width())
                             : pixelsToTwips(columnWidth(col - m_fixedCols));
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols()) {
        return;
    }
    // Kept even for 0, which hides the column. A negative width on a column outside the fixed one
    // leaves its size in the view alone and makes colWidth measure it again.
    m_colTwips[size_t(col)] = twips;
    if (col < m_fixedCols) {
        verticalHeader()->setVisible(twips > 0);
        verticalHeader()->setFixedWidth(twipsToPixels(twips));
        return;
    }
    setColumnHidden(col - m_fixedCols, twips == 0);
    if (twips > 0) {
        setColumnWidth(col - m_fixedCols, twipsToPixels(twips));
    }
}

int Grid::rowHeight(int row) const
{
    if (row < m_fixedRows) {
        return pixelsToTwips(horizontalHeader()->height());
    }
    // A hidden row has height 0, matching setRowHeight, where 0 hides the row.
    if (row >= rows() || isRowHidden(row - m_fixedRows)) {
        return 0;
    }
    return pixelsToTwips(QTableWidget::rowHeight(row - m_fixedRows));
}

void Grid::setRowHeight(int row, int twips)
{
    if (row < m_fixedRows) {
        horizontalHeader()->setFixedHeight(twipsToPixels(twips));
        return;
    }
    if (row >= rows()) {
        return;
    }
    setRowHidden(row - m_fixedRows, twips == 0);
    if (twips > 0) {
        QTableWidget::setRowHeight(row - m_fixedRows, twipsToPixels(twips));
    }
}

int Grid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? m_colAlignment[size_t(col)] : LeftCenter;
}

void Grid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols()) {
        return;
    }
    m_colAlignment[size_t(col)] = alignment;
    // Only items that exist are changed; those made later take the column's alignment in itemAt.
    // The fixed row keeps its own.
    for (int r = m_fixedRows; r < rows(); ++r) {
        if (QTableWidgetItem* cell = itemAt(r, col, false)) {
            cell->setTextAlignment(toQtAlignment(alignment));
        }
    }
}

// The cells that the setters for the current cell act on: the whole range when m_fillStyle is 1,
// otherwise the current cell alone. Items are made for empty cells so that these can carry a
// colour or font too.
std::vector<QTableWidgetItem*> Grid::targetItems()
{
    if (m_fillStyle != 1) {
        QTableWidgetItem* cell = itemAt(m_row, m_col, true);
        return cell ? std::vector<QTableWidgetItem*>{cell} : std::vector<QTableWidgetItem*>{};
    }
    std::vector<QTableWidgetItem*> cells;
    // The range may run upwards or to the left: m_row 5 with m_rowSel 2 covers rows 2 to 5.
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c) {
            if (QTableWidgetItem* cell = itemAt(r, c, true)) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

QColor Grid::cellBackColor() const
{
    const QTableWidgetItem* cell = itemAt(m_row, m_col);
    // An item without a background of its own shows the grid's colour, so that is what is
    // reported.
    if (cell && cell->background().style() != Qt::NoBrush) {
        return cell->background().color();
    }
    return m_backColour;
}

void Grid::setCellBackColor(const QColor& colour)
{
    for (QTableWidgetItem* cell : targetItems()) {
        cell->setBackground(colour);
    }
}

void Grid::setCellBackColor(int row, int col, const QColor& colour)
{
    if (QTableWidgetItem* cell = itemAt(row, col, true)) {
        cell->setBackground(colour);
    }
}

void Grid::setCellPicture(int row, int col, const QIcon& picture)
{
    if (QTableWidgetItem* cell = itemAt(row, col, true)) {
        cell->setIcon(picture);
    }
}

// Silences the model while many cells are written. Rows and columns must not be added or removed
// meanwhile, because the view would miss the model's notices of it and the destructor does not
// send them again.
Grid::BulkWrite::BulkWrite(Grid& grid) : m_grid(grid), m_wasQuiet(grid.model()->blockSignals(true)) {}

Grid::BulkWrite::~BulkWrite()
{
    QAbstractItemModel* model = m_grid.model();
    model->blockSignals(m_wasQuiet);
    // An inner BulkWrite finds the model already silent and leaves it so; the outermost one sends
    // a single notice for the whole table.
    if (m_wasQuiet) {
        return;
    }
    const int rows = m_grid.rowCount();
    const int cols = m_grid.columnCount();
    if (rows > 0 && cols > 0) {
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, cols - 1));
    }
    if (rows > 0) {
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
    }
    if (cols > 0) {
        emit model->headerDataChanged(Qt::Horizontal, 0, cols - 1);
    }
}

QColor Grid::cellForeColor() const
{
    const QTableWidgetItem* cell = itemAt(m_row, m_col);
    if (cell && cell->foreground().style() != Qt::NoBrush) {
        return cell->foreground().color();
    }
    return palette().color(QPalette::Text);
}

void Grid::setCellForeColor(const QColor& colour)
{
    for (QTableWidgetItem* cell : targetItems()) {
        cell->setForeground(colour);
    }
}

bool Grid::cellFontBold() const
{
    const QTableWidgetItem* cell = itemAt(m_row, m_col);
    return cell && cell->font().bold();
}

void Grid::setCellFontBold(bool bold)
{
    for (QTableWidgetItem* cell : targetItems()) {
        // The cell's own font is copied and changed, so its family and size survive.
        QFont font = cell->font();
        font.setBold(bold);
        cell->setFont(font);
    }
}

int Grid::cellAlignment() const
{
    const QTableWidgetItem* cell = itemAt(m_row, m_col);
    // A cell without an item has the alignment of its column.
    return cell ? fromQtAlignment(Qt::Alignment(cell->textAlignment())) : colAlignment(m_col);
}

void Grid::setCellAlignment(int alignment)
{
    for (QTableWidgetItem* cell : targetItems()) {
        cell->setTextAlignment(toQtAlignment(alignment));
    }
}

void Grid::setBackColor(const QColor& colour)
{
    m_backColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

qint64 Grid::rowData(int row) const
{
    return row >= 0 && row < rows() ? m_rowData[size_t(row)] : 0;
}

void Grid::setRowData(int row, qint64 value)
{
    if (row >= 0 && row < rows()) {
        m_rowData[size_t(row)] = value;
    }
}

// A negative bound sets no limit on that side.
void Grid::setEditableColumns(int first, int last)
{
    m_firstEditCol = first;
    m_lastEditCol = last;
}

bool Grid::isEditableCell(int row, int col) const
{
    // With columns 2 to 4 set, only those can be edited; without bounds, every column after the
    // fixed one. Hidden rows and columns and the fixed ones are ruled out in any case.
    const int first = m_firstEditCol >= 0 ? m_firstEditCol : m_fixedCols;
    const int last = m_lastEditCol >= 0 ? m_lastEditCol : cols() - 1;
    return !m_readOnly && row >= m_fixedRows && row < rows() && col >= first && col <= last &&
           col >= m_fixedCols && col < cols() && !isRowHidden(row - m_fixedRows) &&
           !isColumnHidden(col - m_fixedCols);
}

void Grid::placeEditor()
{
    const QRect cell = visualRect(model()->index(m_editRow - m_fixedRows, m_editCol - m_fixedCols));
    // One pixel is left free on each side, so the cell's edge stays visible around the editor.
    m_editor->setGeometry(cell.adjusted(1, 1, -1, -1));
}

// With userText the text counts as typed: it is marked as changed and the cursor goes behind it,
// so typing "a" and then "b" on the grid gives "ab". Without it the cell's text is selected, and
// the next key replaces it.
void Grid::openEditor(const QString& text, bool userText)
{
    if (!isEditableCell(m_row, m_col)) {
        return;
    }
    // A pending reopening would otherwise fill the editor again over what the user has begun to
    // type.
    m_reopenTimer.stop();
    // The edited cell is remembered separately, since the current cell may already have moved on
    // when the edit is committed.
    m_editRow = m_row;
    m_editCol = m_col;
    scrollToItem(item(m_row - m_fixedRows, m_col - m_fixedCols));
    m_editor->setAlignment(Qt::Alignment(toQtAlignment(colAlignment(m_col))) &
                           Qt::AlignHorizontal_Mask);
    // Cleared before the text is set, because setEditorText may set it again.
    m_valueChanged = false;
    setEditorText(text, userText);
    // Placed only after the scrolling above, which shifts the cell's rectangle.
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    if (userText) {
        m_editor->end(false);
    } else {
        m_editor->selectAll();
    }
}

void Grid::setEditorText(const QString& text, bool userText)
{
    m_editor->setText(text);
    if (userText) {
        // setText does not raise textEdited, so the mark and the signal are given by hand.
        m_valueChanged = true;
        emit editorTextEdited(text);
    }
}

void Grid::commitEditor()
{
    // Hiding the editor or moving the focus raises FocusOut, which calls this method again;
    // m_committing stops that second round.
    if (m_committing || !m_editor->isVisible()) {
        return;
    }
    m_committing = true;
    // An untouched editor just closes, without the hook or the signal. For a changed one the hook
    // runs before the text is stored and cellEdited comes after.
    if (m_valueChanged) {
        QString text = m_editor->text();
        if (m_commitHook) {
            m_commitHook(m_editRow, m_editCol, text);
        }
        setTextMatrix(m_editRow, m_editCol, text);
        m_valueChanged = false;
        emit cellEdited(m_editRow, m_editCol);
    }
    // Hiding the editor while it has the focus would pass the focus on, and the table's own tab
    // navigation would move the current cell.
    if (m_editor->hasFocus()) {
        setFocus();
    }
    m_editor->hide();
    m_committing = false;
}

void Grid::reopenEditorLater() { m_reopenTimer.start(); }

void Grid::defaultClick()
{
    // A click that ends a selection of several cells leaves the range standing and opens nothing.
    if (m_row == m_rowSel && m_col == m_colSel && isEditableCell(m_row, m_col)) {
        openEditor(textMatrix(m_row, m_col), false);
    }
}

void Grid::moveDown()
{
    if (m_row < rows() - 1) {
        setRow(m_row + 1);
        // In the fixed column the view's column would be -1, so its first column is used for
        // scrolling.
        scrollToItem(item(m_row - m_fixedRows, std::max(m_col - m_fixedCols, 0)));
    }
}

void Grid::moveUp()
{
    if (m_row > m_fixedRows) {
        setRow(m_row - 1);
        scrollToItem(item(m_row - m_fixedRows, std::max(m_col - m_fixedCols, 0)));
    }
}

// Skips hidden columns and stays put when no visible one is left up to the last editable column.
void Grid::moveRight()
{
    const int last = m_lastEditCol >= 0 ? m_lastEditCol : cols() - 1;
    for (int c = m_col + 1; c <= last; ++c) {
        if (!isColumnHidden(c - m_fixedCols)) {
            setCol(c);
            return;
        }
    }
}

void Grid::moveLeft()
{
    // The search never enters the fixed column, even when no first editable column is set.
    const int first = std::max(m_firstEditCol >= 0 ? m_firstEditCol : 0, m_fixedCols);
    for (int c = m_col - 1; c >= first; --c) {
        if (!isColumnHidden(c - m_fixedCols)) {
            setCol(c);
            return;
        }
    }
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // The hook comes first and can take any key, even on a read-only grid.
    if (m_gridKeyHook && m_gridKeyHook(event)) {
        return;
    }
    // A read-only grid keeps Qt's own key handling, so there the arrow keys move the current cell.
    if (m_readOnly) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_F2 || isMoveKey(key)) {
        // A move key does not move here: it opens the editor on the current cell, and the next
        // one, pressed in the editor, moves. With several cells selected the key is swallowed.
        if (m_row == m_rowSel && m_col == m_colSel) {
            openEditor(textMatrix(m_row, m_col), false);
        }
        return;
    }
    if (key == Qt::Key_Delete) {
        // Reduces a selected range to the current cell; no text is deleted.
        setRow(m_row);
        return;
    }
    const QString text = event->text();
    // Characters up to the blank, such as control characters, do not start an edit. Any other
    // replaces the cell's text, beginning with that character.
    if (!text.isEmpty() && text.at(0) > QLatin1Char(' ')) {
        setRow(m_row);
        openEditor(text, true);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void Grid::handleEditorKey(QKeyEvent* event)
{
    const int key = event->key();
    setFocus();  // the editor's lost focus commits it
    // Does nothing when the loss of focus has already committed; it covers an editor that did not
    // have the focus.
    commitEditor();
    switch (key) {
    case Qt::Key_Up: moveUp(); break;
    case Qt::Key_Left: moveLeft(); break;
    case Qt::Key_Right: moveRight(); break;
    // Return and Enter go down like the Down key.
    default: moveDown(); break;
    }
    // Opened by the timer, so that the handling of this key is finished first.
    reopenEditorLater();
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            // Returning true keeps the key from the line edit; the hook sees it before the move
            // keys are handled.
            if (m_editorKeyHook && m_editorKeyHook(keyEvent)) {
                return true;
            }
            if (isMoveKey(keyEvent->key())) {
                handleEditorKey(keyEvent);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitEditor();
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && isEditing()) {
        commitEditor();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release on the heading row is over row 0; on the fixed column, over that row.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == horizontalHeader()->viewport()) {
            m_mouseRow = 0;
        } else {
            const int r = verticalHeader()->logicalIndexAt(mouse->position().toPoint().y());
            m_mouseRow = r < 0 ? 0 : r + m_fixedRows;
        }
        const Qt::MouseButton button = mouse->button();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        // Put off until the header has finished with the release. The button and modifiers are
        // copied because the event no longer exists by then.
        QTimer::singleShot(0, this, [this, button, modifiers] {
            emit mouseUp(button, modifiers);
            if (m_clickHook) {
                m_clickHook();
            } else {
                defaultClick();
            }
        });
    }
    return QTableWidget::eventFilter(watched, event);
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    // A press on the cell that is already current changes no current cell, so the edit is
    // committed here too.
    if (isEditing()) {
        commitEditor();
    }
    QTableWidget::mousePressEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    const int r = rowAt(event->position().toPoint().y());
    // Set before mouseUp is sent, so a handler finds the row of this release; below the last row
    // it is 0.
    m_mouseRow = r < 0 ? 0 : r + m_fixedRows;
    emit mouseUp(event->button(), event->modifiers());
    if (m_clickHook) {
        m_clickHook();
    } else {
        defaultClick();
    }
}

// A double click acts as Space pressed on the grid, when the selection lies in one column.
void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_col != m_colSel) {
        QTableWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Sent through keyPressEvent, so the key hook sees it like a real key.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    keyPressEvent(&space);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The grid taking the focus back ends an edit that is still open.
    if (isEditing()) {
        commitEditor();
    }
}
