/*
 * Fills the two grids of the import window, one with the club's events from the work database and
 * one with those from the score database. Each row carries its event's key as row data, while the
 * visible cells hold only date and name. The general import window supplies the grids and the
 * handling of marked rows; the code here adds the event columns, the row names and the transfer
 * itself.
 */
#include "events/frmImport.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventTransfer.h"
#include "platform/Db.h"
#include "platform/Grid.h"

#include <QHeaderView>
#include <QLocale>

namespace {
// Kept at zero width by InitEvents; it is also handed to the base window as the column for its
// marks.
constexpr int kStatusCol = 2;

TransferImportWindow::Design ImportDesign()
{
    TransferImportWindow::Design design;
    design.objectName = QStringLiteral("frmImport");
    design.title = QStringLiteral("Import/Copy Event");
    design.fileGridName = QStringLiteral("fgImpEvents");
    design.ownGridName = QStringLiteral("fgEvents");
    design.rightToolTip = QStringLiteral("Move event to current database");
    design.markCol = kStatusCol;
    design.itemsName = QStringLiteral("events");
    return design;
}

void fillGrid(Grid& grid, const std::vector<EventRecord>& events)
{
    // One row is the heading, and at least one data row remains: 3 events give 4 rows, and none
    // gives 2, with an empty row whose key stays 0.
    grid.setRows(int(std::max<size_t>(events.size(), 1)) + 1);
    for (size_t i = 0; i < events.size(); ++i) {
        const int row = int(i) + 1;
        // Only the first ten characters are parsed, so a time after the date does no harm. The C
        // locale keeps month names in English on every system.
        const QDate date = QDate::fromString(events[i].Event_Date.left(10), Qt::ISODate);
        grid.setTextMatrix(row, 0, QLocale::c().toString(date, QStringLiteral("dd MMM yy")));
        grid.setTextMatrix(row, 1, events[i].Description);
        grid.setRowData(row, events[i].Event_Key);
    }
}
}  // namespace

frmImport::frmImport(QWidget* owner) : TransferImportWindow(owner, ImportDesign())
{
    fgImpEvents = m_fileGrid;
    fgEvents = m_ownGrid;
    InitEvents(*fgImpEvents);
    InitEvents(*fgEvents);
    LoadImpEvents();
    LoadEvents();
    CentreForm(this);
}

void frmImport::InitEvents(Grid& grid)
{
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(2);
    SetGridColumn(grid, 0, 1200, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Date"));
    SetGridColumn(grid, 1, 3500, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Event Name"));
    grid.setColWidth(kStatusCol, 0);
    grid.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid.setRowData(1, 0);
}

// Without an open work database the grid is simply left empty.
void frmImport::LoadImpEvents()
{
    InitEvents(*fgImpEvents);
    if (Db::isOpen(WorkDb)) {
        fillGrid(*fgImpEvents, GetEventsInfo(gCurrentClubKey, WorkDb));
    }
    RemoveFocus(*fgImpEvents);
}

void frmImport::LoadEvents()
{
    InitEvents(*fgEvents);
    fillGrid(*fgEvents, GetEventsInfo(gCurrentClubKey, ScoreDb));
    RemoveFocus(*fgEvents);
}

void frmImport::ImportEvent()
{
    importMarked();
}

// Gives name, two spaces and date, as in "Club Pairs  09 Mar 24".
QString frmImport::rowName(int row) const
{
    return fgImpEvents->textMatrix(row, 1).trimmed() + QStringLiteral("  ") + fgImpEvents->textMatrix(row, 0);
}

bool frmImport::importKeys(const std::vector<qint64>& keys, AppError* error)
{
    // Only whether a result came back is passed on; its content is not used.
    return ImportTransferEvents(keys, error).has_value();
}
