/*
 * Fills two lists of movements, one from each database, and copies the marked ones across. The
 * base window is built from the design given here and owns the marking and the course of an
 * import; the overrides supply a row's name, the transfer itself and the refresh of the library
 * list. Both lists go through fill, so they show the same kind of movement in the same format.
 */
#include "movements/frmImportMov.h"

#include "core/GridHelpers.h"
#include "core/MovementReaders.h"
#include "core/WindowChain.h"
#include "movements/MovementTransfer.h"
#include "platform/Db.h"
#include "platform/Grid.h"

#include <QApplication>
#include <QHeaderView>

namespace {
constexpr int kMarkCol = 1;

// Pads to two places so the descriptions line up: 7 becomes " 7" and 12 stays "12".
QString TwoDigits(int number) {
    return (QStringLiteral("  ") + QString::number(number)).right(2);
}

TransferImportWindow::Design ImportMovDesign() {
    TransferImportWindow::Design design;
    design.objectName = QStringLiteral("frmImportMov");
    design.title = QStringLiteral("Import Copy Movement");
    design.fileGridName = QStringLiteral("fgImpPredMov");
    design.ownGridName = QStringLiteral("fgPredMov");
    design.rightToolTip = QStringLiteral("Move movement definition to current database");
    design.markCol = kMarkCol;
    design.itemsName = QStringLiteral("movements");
    return design;
}
}  // namespace

frmImportMov::frmImportMov(QWidget* owner, bool teams)
    : TransferImportWindow(owner, ImportMovDesign()), m_teams(teams) {
    // These are second names for the base window's grids, and they must be set before the two
    // loads below, which use them.
    fgImpPredMov = m_fileGrid;
    fgPredMov = m_ownGrid;
    LoadImpPredMove();
    LoadPredMove();
    CentreForm(this);
}

void frmImportMov::InitPredMove(Grid& grid) {
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(2);
    grid.setRows(2);
    SetGridColumn(grid, 0, 6500, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Movement Description"));
    grid.setColWidth(kMarkCol, 0);
    grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The grid keeps one blank row when there is nothing to list; its key of 0 marks it as no
    // movement.
    grid.setRowData(1, 0);
}

void frmImportMov::fill(Grid& grid, int slot) {
    InitPredMove(grid);
    // A database that is not open leaves the list blank and raises no message.
    if (!Db::isOpen(slot)) {
        return;
    }
    const QString qual = m_teams ? QStringLiteral("Teams") : QStringLiteral("Pairs");
    const QString kind = m_teams ? QStringLiteral(" Teams ") : QStringLiteral(" Tables ");
    int row = 0;
    for (const MovementInfo& m : GetMovementsInfo(slot)) {
        if (m.Move_qual.compare(qual, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The first match takes over the blank row 1, and later ones each add a row.
        ++row;
        grid.setRows(row + 1);
        // Seven tables and thirteen rounds read " 7 Tables 13 Rounds", followed by the
        // description. The key goes into the row data because the text does not identify the
        // movement.
        grid.setTextMatrix(row, 0,
                           TwoDigits(m.No_of_tables) + kind + TwoDigits(m.No_of_rounds) +
                               QStringLiteral(" Rounds     ") + m.Description);
        grid.setRowData(row, m.Movement_Key);
    }
    if (row > 0) {
        RemoveFocus(grid);
    }
}

void frmImportMov::LoadImpPredMove() {
    fill(*fgImpPredMov, WorkDb);
}

void frmImportMov::LoadPredMove() {
    fill(*fgPredMov, MoveDb);
}

void frmImportMov::ImportMovement() {
    QApplication::processEvents();
    importMarked();
}

QString frmImportMov::rowName(int row) const {
    return fgImpPredMov->textMatrix(row, 0).trimmed();
}

// Only success or failure is passed on; the value inside the result is not used.
bool frmImportMov::importKeys(const std::vector<qint64>& keys, AppError* error) {
    return ImportTransferMovements(keys, error).has_value();
}
