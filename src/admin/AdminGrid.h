// The administration window's grid as every job reads it: the row colours that carry the
// selection, the columns, and the readers of the selected events (keys, date range, the
// spreadsheet-date mark) with the club's name as file names use it.
#pragma once

#include "platform/Grid.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

inline const QColor kSelectedRowColour(0, 255, 255);
inline const QColor kSentRowColour(152, 251, 152);
inline const QColor kOfflineRowColour(255, 255, 0);
inline const QColor kMismatchCellColour(255, 0, 0);
inline const QColor kWhiteRowColour(255, 255, 255);

enum AdminColumn : int {
    kKindCol = 0,
    kDateCol = 1,
    kNameCol = 2,
    kSessIdCol = 3,
    kPlayersCol = 4,
    kCostCol = 5,
    kRateCol = 6,
    kInvoiceCol = 7,
    kSheetDateCol = 7,
    kNgsCol = 8,
    kClsCol = 9,
    kAdminCols = 10,
};

// "dd mmm yyyy" with English month names, as the grid shows event dates, and back.
QString GridDate(const QDate& date);
QDate ParseGridDate(const QString& text);

// Columns 0 to 8 of the row take the colour (the "Cls" cell keeps its own look).
void PaintAdminRow(Grid& grid, int row, const QColor& colour);
// Selected and not marked "X": the rows every job takes.
bool IsSelectedEvent(Grid& grid, int row);
// The rows with the selection colour, "X" or not (the jobs pass over "X" rows themselves).
int CountSelectedRows(Grid& grid);

// The keys of the selected events from the last row up to row 1.
std::vector<qint64> GetSelectedEventKeys(Grid& grid);
// The keys as "?" placeholders for an "in (...)" list, each bound in order.
QString KeyPlaceholders(const std::vector<qint64>& keys);
// The dates of the lowest and highest selected rows joined by " - ", or as yyyy-mm-dd by "_".
QString GetSelectedDateRange(Grid& grid, bool asFileDate);
// Today as the spreadsheet date of every selected event, in the grid and in the event's row.
void MarkSpreadsheetDate(Grid& grid);
// The club's name cut before its last "Bridge Club" (unless it begins with it), letters and
// digits only, lower case; empty when the club has no row.
QString GetClubFileStem(qint64 clubKey);
QString ClubFileStem(const QString& clubName);
