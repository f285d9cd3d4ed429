/*
 * Reads and changes the administration grid for the jobs that run on it. Selection is held in the
 * cell colours: a row is selected when its kind cell has the selected or offline colour, and
 * PaintAdminRow changes it by recolouring. From the selected rows come the event keys, the date
 * range for titles and file names, and the marks stored with a saved spreadsheet.
 */
#include "admin/AdminGrid.h"

#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/TextHelpers.h"

#include <QLocale>
#include <algorithm>

// The C locale keeps the month names English on any machine, so that ParseGridDate can read the
// text back.
QString GridDate(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
}

QDate ParseGridDate(const QString& text) {
    return QLocale::c().toDate(text.trimmed(), QStringLiteral("dd MMM yyyy"));
}

QColor AdminCellColour(const ListGrid& grid, int row, int col) {
    // Styles are indexed from the first data row, grid rows from the heading. A cell without a
    // style or background counts as white.
    const ListModel::CellStyle* style = grid.listModel().styleAt(row - grid.fixedRows(), col);
    return style && style->back.isValid() ? style->back : kWhiteRowColour;
}

// Stops before the "Cls" column, which keeps its own look.
void PaintAdminRow(ListGrid& grid, int row, const QColor& colour) {
    for (int col = kKindCol; col < kClsCol; ++col) {
        grid.setCellBackColor(row, col, colour);
    }
}

bool IsSelectedRow(const ListGrid& grid, int row) {
    const QColor colour = AdminCellColour(grid, row, kKindCol);
    return colour == kSelectedRowColour || colour == kOfflineRowColour;
}

bool IsSelectedEvent(const ListGrid& grid, int row) {
    return IsSelectedRow(grid, row) && grid.textMatrix(row, kClsCol) != QLatin1String("X");
}

int CountSelectedRows(const ListGrid& grid) {
    int count = 0;
    for (int row = 1; row < grid.rows(); ++row) {
        count += IsSelectedRow(grid, row) ? 1 : 0;
    }
    return count;
}

std::vector<qint64> GetSelectedEventKeys(const ListGrid& grid) {
    std::vector<qint64> keys;
    // Goes from the bottom up, so keys from a list sorted newest first come out oldest first.
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (IsSelectedEvent(grid, row) && grid.textMatrix(row, kKindCol) == QLatin1String("1")) {
            keys.push_back(grid.rowData(row));
        }
    }
    return keys;
}

// Three keys give "?,?,?" for an SQL list; no keys give an empty string.
QString KeyPlaceholders(const std::vector<qint64>& keys) {
    QStringList marks;
    for (size_t i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral("?");
    }
    return marks.join(QLatin1Char(','));
}

// Takes the lowest selected row as the start and the highest as the end, without comparing dates,
// so it relies on the newest-first order. Rows of 8 and 1 March 2024 give "2024-03-01_2024-03-08"
// as a file date. With nothing selected only the separator is returned.
QString GetSelectedDateRange(const ListGrid& grid, bool asFileDate) {
    QString first;
    QString last;
    for (int row = grid.rows() - 1; row >= 1; --row) {
        const QDate date = ParseGridDate(grid.textMatrix(row, kDateCol));
        if (!IsSelectedEvent(grid, row) || !date.isValid()) {
            continue;
        }
        const QString text = asFileDate ? date.toString(Qt::ISODate) : GridDate(date);
        if (first.isEmpty()) {
            first = text;
        }
        last = text;
    }
    return first + (asFileDate ? QStringLiteral("_") : QStringLiteral(" - ")) + last;
}

// ReadAdminEvents reads this same column back as the sheet date, so a marked event is no longer
// preselected.
EventMarks SpreadsheetMarks(const ListGrid& grid) {
    return {QStringLiteral("BwebEventID"), FormatDateDMY(Today()), GetSelectedEventKeys(grid)};
}

void ShowSpreadsheetDate(ListGrid& grid, const EventMarks& marks) {
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (std::find(marks.events.begin(), marks.events.end(), grid.rowData(row)) !=
            marks.events.end()) {
            grid.setTextMatrix(row, kSheetDateCol, marks.value);
        }
    }
}

QString ClubFileStem(const QString& clubName) {
    QString name = clubName;
    const int at = name.lastIndexOf(QLatin1String("Bridge Club"), -1, Qt::CaseInsensitive);
    // Cuts at the last "Bridge Club" only when something stands before it; a name that begins with
    // those words is kept whole, as the stem would otherwise be empty.
    if (name.size() > 1 && at > 0) {
        name = name.left(at);
    }
    return KeepAlphanumeric(name).toLower();
}

QString GetClubFileStem(qint64 clubKey) {
    return ClubFileStem(GetClubValue(clubKey, QStringLiteral("Club_name")));
}
