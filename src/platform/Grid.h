// The editable grid every list and score window uses: a QTableWidget that speaks the model the
// windows were written against (rows and columns counted with the fixed ones, row 0 the heading
// row, TextMatrix, current cell and selection corner, top row, widths in twips, cell colours and
// fonts) and edits through one line editor laid over the current cell.
//
// The fixed heading row is the table's horizontal header and the fixed column its vertical
// header, so both stay in view while the data scrolls; at most one of each is supported, which is
// all the windows use. Row and column numbers here always count the fixed ones.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <vector>

class Grid : public QTableWidget {
    Q_OBJECT

public:
    // Alignment codes of the grid (1 = left and vertically centred, 4 = centred both ways, ...).
    enum Alignment { LeftTop, LeftCenter, LeftBottom, CenterTop, CenterCenter, CenterBottom,
                     RightTop, RightCenter, RightBottom, General };

    explicit Grid(QWidget* parent = nullptr);

    // While one lives, cell writes (texts, colours, fonts) reach the view as one change at its
    // end instead of one per cell, which is what filling a long list costs most. The shape (rows,
    // columns, fixed ones) must not change while it lives.
    class BulkWrite {
    public:
        explicit BulkWrite(Grid& grid);
        ~BulkWrite();
        BulkWrite(const BulkWrite&) = delete;
        BulkWrite& operator=(const BulkWrite&) = delete;

    private:
        Grid& m_grid;
        bool m_wasQuiet;
    };

    // Shape.
    int rows() const { return rowCount() + m_fixedRows; }
    void setRows(int rows);
    int cols() const { return columnCount() + m_fixedCols; }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);  // 0 or 1
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);  // 0 or 1
    void removeGridRow(int row);       // a data row; the rows below move up with their row data

    // Cell texts, fixed cells included.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);  // a program write: no notification

    // Current cell and the other corner of the selected range. Setting Row or Col collapses the
    // selection to the current cell.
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
    bool rowIsVisible(int row) const;
    int mouseRow() const { return m_mouseRow; }
    void setMouseRowForTesting(int row) { m_mouseRow = row; }

    // Sizes in twips; 0 hides the row or column.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Cell properties of the current cell, or of the whole selection when FillStyle is 1.
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int fillStyle) { m_fillStyle = fillStyle; }
    QColor cellBackColor() const;
    void setCellBackColor(const QColor& colour);
    void setCellBackColor(int row, int col, const QColor& colour);  // one cell; the current cell stays
    void setCellPicture(int row, int col, const QIcon& picture);     // one cell; the current cell stays
    QColor cellForeColor() const;
    void setCellForeColor(const QColor& colour);
    bool cellFontBold() const;
    void setCellFontBold(bool bold);
    int cellAlignment() const;
    void setCellAlignment(int alignment);
    QColor backColor() const { return m_backColour; }
    void setBackColor(const QColor& colour);

    // A number kept with each row (a key, say); it moves with the row when rows are removed.
    qint64 rowData(int row) const;
    void setRowData(int row, qint64 value);

    // In-cell editing. The editor is opened by Space, Enter, an arrow key, a printable key or a
    // click on an editable cell; Enter and the arrow keys store its text, move, and a one-shot
    // timer reopens it on the new cell. Only what the user typed raises cellEdited.
    QLineEdit* editor() const { return m_editor; }
    bool isEditing() const { return m_editor->isVisible(); }
    void setEditableColumns(int first, int last);  // default: every non-fixed column
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Opens the editor on the current cell holding text; userText says the text counts as typing.
    void openEditor(const QString& text, bool userText);
    // Replaces the open editor's text; userText as above.
    void setEditorText(const QString& text, bool userText);
    bool editorValueChanged() const { return m_valueChanged; }
    // Stores the editor's text in the cell it was opened on when the user changed it, then hides
    // the editor. Runs at most once per opening.
    void commitEditor();
    // Starts the one-shot timer that reopens the editor on the current cell.
    void reopenEditorLater();
    // True from reopenEditorLater until the timer has run.
    bool isReopenPending() const { return m_reopenTimer.isActive(); }

    // Hooks a window installs to take keys and clicks before the default handling; a hook returns
    // true when it handled the event. The commit hook may change the text before it is stored.
    using KeyHook = std::function<bool(QKeyEvent*)>;
    void setGridKeyHook(KeyHook hook) { m_gridKeyHook = std::move(hook); }
    void setEditorKeyHook(KeyHook hook) { m_editorKeyHook = std::move(hook); }
    void setClickHook(std::function<void()> hook) { m_clickHook = std::move(hook); }
    void setCommitHook(std::function<void(int row, int col, QString& text)> hook)
    {
        m_commitHook = std::move(hook);
    }

    // The default reaction to a click: open the editor when one editable, visible cell is
    // selected. Also what the reopen timer runs when no click hook is installed.
    void defaultClick();
    // The default moves of the editor keys: Down/Enter one row down (not past the last row),
    // Up one row up (not into the fixed rows), Left/Right to the next visible editable column.
    void moveDown();
    void moveUp();
    void moveLeft();
    void moveRight();

signals:
    void cellEdited(int row, int col);  // the user changed a cell through the editor
    void editorTextEdited(const QString& text);  // the user changed the open editor's text
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTableWidgetItem* itemAt(int row, int col, bool create);
    const QTableWidgetItem* itemAt(int row, int col) const;
    std::vector<QTableWidgetItem*> targetItems();
    void applyCurrentCell();
    void syncFromView();
    void placeEditor();
    bool isEditableCell(int row, int col) const;
    void handleEditorKey(QKeyEvent* event);
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;

    QLineEdit* m_editor;
    QTimer m_reopenTimer;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_mouseRow = 0;
    int m_fillStyle = 0;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_firstEditCol = -1;
    int m_lastEditCol = -1;
    bool m_readOnly = false;
    bool m_valueChanged = false;
    bool m_programWrite = false;
    bool m_applying = false;
    bool m_committing = false;
    QString m_cornerText;
    QColor m_backColour;
    std::vector<int> m_colAlignment;
    std::vector<int> m_colTwips;  // the width each column was given; -1 when never set
    std::vector<qint64> m_rowData;
    KeyHook m_gridKeyHook;
    KeyHook m_editorKeyHook;
    std::function<void()> m_clickHook;
    std::function<void(int, int, QString&)> m_commitHook;
};
