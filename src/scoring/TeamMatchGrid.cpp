/*
 * Builds the square grid of teams, colours its cells, and supplies the key handling and
 * instruction label that go with it. Row and column arguments count the headings as 0.
 * InitTeamMatchGrid must run first, since TeamOfRow and TeamOfColumn read the team back from the
 * heading texts it writes.
 */
#include "scoring/TeamMatchGrid.h"

#include "platform/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <algorithm>

void InitTeamMatchGrid(Grid& grid, int teams, bool extra) {
    // Four teams give 5 rows and columns, or 6 with the extra one. The minimum of 2 keeps one
    // ordinary cell beside the headings even without teams.
    const int size = std::max(teams + 1 + (extra ? 1 : 0), 2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(1);  // every cell made anew below, without the colours of a previous load
    grid.setCols(1);
    grid.setRows(size);
    grid.setCols(size);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < size; ++c) {
        grid.setColWidth(c, 600);
        grid.setColAlignment(c, Grid::CenterCenter);
    }
    for (int r = 0; r < size; ++r) {
        grid.setRowHeight(r, 300);
    }
    for (int k = 1; k < size; ++k) {
        grid.setTextMatrix(0, k, QString::number(k));
        grid.setTextMatrix(k, 0, QString::number(k));
    }
    // These texts replace the last number written by the loop above, so they must come after it.
    // They are no numbers, so TeamOfRow and TeamOfColumn give 0 for the extra row and column.
    if (extra) {
        grid.setTextMatrix(0, size - 1, QStringLiteral("N/S"));
        grid.setTextMatrix(size - 1, 0, QStringLiteral("E/W"));
    } else {
        grid.setTextMatrix(0, 0, QStringLiteral("Team"));
    }
    for (int r = 1; r < size; ++r) {
        for (int c = 1; c < size; ++c) {
            grid.setTextMatrix(r, c, QStringLiteral(" "));
        }
    }
    // No wider than its columns, so that no empty white area stands beside the teams.
    int width = grid.verticalHeader()->width() + 2 * grid.frameWidth() +
                grid.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid.columnCount(); ++c) {
        width += grid.columnWidth(c);
    }
    grid.setMaximumWidth(width);
}

void PaintTeamMatchCell(Grid& grid, int row, int col, const QColor& text, const QColor& back) {
    // The table's items are counted without the headings, so cell 1, 1 is item 0, 0. A heading or
    // a cell without an item is passed over.
    if (QTableWidgetItem* cell = grid.item(row - grid.fixedRows(), col - grid.fixedCols())) {
        cell->setForeground(text);
        cell->setBackground(back);
    }
}

int TeamOfRow(const Grid& grid, int row) {
    return grid.textMatrix(row, 0).trimmed().toInt();
}

int TeamOfColumn(const Grid& grid, int col) {
    return grid.textMatrix(0, col).trimmed().toInt();
}

bool KeyOnLockedCell(Grid& grid, QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        case Qt::Key_Up:
            grid.moveUp();
            break;
        case Qt::Key_Down:
            grid.moveDown();
            break;
        case Qt::Key_Left:
            grid.moveLeft();
            break;
        case Qt::Key_Right:
            grid.moveRight();
            break;
        // Other keys are reported as handled, so typing never reaches the locked cell.
        default:
            break;
    }
    return true;
}

QLabel* MakeInstructionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblInstr"));
    label->setWordWrap(true);
    // Without this the label would not fill itself with the Window colour set below.
    label->setAutoFillBackground(true);
    label->setMargin(4);
    QPalette tip = label->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    label->setPalette(tip);
    return label;
}
