#include "admin/AdminGrid.h"

#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/GridHelpers.h"
#include "core/TextHelpers.h"

#include <QLocale>

QString GridDate(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
}

QDate ParseGridDate(const QString& text) {
    return QLocale::c().toDate(text.trimmed(), QStringLiteral("dd MMM yyyy"));
}

void PaintAdminRow(Grid& grid, int row, const QColor& colour) {
    for (int col = kKindCol; col < kClsCol; ++col) {
        grid.setCellBackColor(row, col, colour);
    }
}

bool IsSelectedEvent(Grid& grid, int row) {
    return IsGridRowMarked(grid, row, kKindCol) && IsGridCellNotX(grid, row, kClsCol);
}

int CountSelectedRows(Grid& grid) {
    int first = 0;
    int last = 0;
    return CountMarkedGridRows(grid, kKindCol, first, last);
}

std::vector<qint64> GetSelectedEventKeys(Grid& grid) {
    std::vector<qint64> keys;
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (IsSelectedEvent(grid, row) && grid.textMatrix(row, kKindCol) == QLatin1String("1")) {
            keys.push_back(grid.rowData(row));
        }
    }
    return keys;
}

QString KeyPlaceholders(const std::vector<qint64>& keys) {
    QStringList marks;
    for (size_t i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral("?");
    }
    return marks.join(QLatin1Char(','));
}

QString GetSelectedDateRange(Grid& grid, bool asFileDate) {
    QString first;
    QString last;
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (!IsSelectedEvent(grid, row)) {
            continue;
        }
        QString date = grid.textMatrix(row, kDateCol);
        if (asFileDate) {
            date = ParseGridDate(date).toString(Qt::ISODate);
        }
        if (first.isEmpty()) {
            first = date;
        }
        last = date;
    }
    return first + (asFileDate ? QStringLiteral("_") : QStringLiteral(" - ")) + last;
}

void MarkSpreadsheetDate(Grid& grid) {
    const QString today = FormatDateDMY(Today());
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (IsSelectedEvent(grid, row)) {
            grid.setTextMatrix(row, kSheetDateCol, today);
            UpdateEvent({{QStringLiteral("BwebEventID"), today}}, grid.rowData(row));
        }
    }
}

QString ClubFileStem(const QString& clubName) {
    QString name = clubName;
    const int at = name.lastIndexOf(QLatin1String("Bridge Club"), -1, Qt::CaseInsensitive);
    if (name.size() > 1 && at > 0) {
        name = name.left(at);
    }
    return KeepAlphanumeric(name).toLower();
}

QString GetClubFileStem(qint64 clubKey) {
    return ClubFileStem(GetClubValue(clubKey, QStringLiteral("Club_name")));
}
