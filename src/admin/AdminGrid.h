// The administration window's grid as every job reads it: the row colours that carry the
// selection, the columns, and the readers of the selected events (keys, date range, the
// spreadsheet-date mark) with the club's name as file names use it. The rows live in the list
// model the event list uses; the selection is read from the rows' colours there, never from the
// view's own current row.
#pragma once

#include "core/FileSet.h"
#include "platform/ListGrid.h"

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

// The back colour of a row's cell; white where none was given.
QColor AdminCellColour(const ListGrid& grid, int row, int col);
// Columns 0 to 8 of the row take the colour (the "Cls" cell keeps its own look).
void PaintAdminRow(ListGrid& grid, int row, const QColor& colour);
// A selected row: the selection colour, or the colour of a row the pay-to-play mode listed
// without the body's sessions, which it lists as to be sent.
bool IsSelectedRow(const ListGrid& grid, int row);
// Selected and not marked "X": the rows every job takes.
bool IsSelectedEvent(const ListGrid& grid, int row);
// The selected rows, "X" or not (the jobs pass over "X" rows themselves).
int CountSelectedRows(const ListGrid& grid);

// The keys of the selected events from the last row up to row 1.
std::vector<qint64> GetSelectedEventKeys(const ListGrid& grid);
// The keys as "?" placeholders for an "in (...)" list, each bound in order.
QString KeyPlaceholders(const std::vector<qint64>& keys);
// The dates of the lowest and highest selected rows joined by " - ", or as yyyy-mm-dd by "_";
// a row whose date cannot be read gives none.
QString GetSelectedDateRange(const ListGrid& grid, bool asFileDate);
// Today as the spreadsheet date of every selected event: the marks a job saves with its files.
EventMarks SpreadsheetMarks(const ListGrid& grid);
// The marks' date in the grid's rows of the marked events.
void ShowSpreadsheetDate(ListGrid& grid, const EventMarks& marks);
// The club's name cut before its last "Bridge Club" (unless it begins with it), letters and
// digits only, lower case; empty when the club has no row.
QString GetClubFileStem(qint64 clubKey);
QString ClubFileStem(const QString& clubName);
