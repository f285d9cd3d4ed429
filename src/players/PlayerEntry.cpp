/*
 * Checks typed cells of the pairs and teams grid, cuts and writes player names, and works out
 * where the current cell goes next. The functions take what they need from the grid's cells,
 * column widths and current cell, and from the PlayersContext passed in. MarkRowChanged sets the
 * status code by which the save later picks the loaded rows that were edited. Both column moves
 * rely on IsColumnSkipped and both row moves on isStopRow, which keeps the two directions in step.
 */
#include "players/PlayerEntry.h"

#include "core/Database.h"
#include "core/TextHelpers.h"
#include "platform/Grid.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    return number.match(text).hasMatch();
}

bool isTeamsKind(const QString& kind)
{
    return kind == QLatin1String("TeamsT") || kind == QLatin1String("Teams") ||
           kind == QLatin1String("SwissT");
}

// Where Up and Down stop: every player row in the Player column, otherwise the first row of
// each pair or team; never a locked row.
bool isStopRow(const Grid& grid, const PlayersContext& ctx, int row)
{
    if (grid.textMatrix(row, PlayerCol::Status) == kRowLocked) {
        return false;
    }
    if (grid.col() == PlayerCol::Player) {
        return true;
    }
    if (ctx.pairs && IsOdd(row)) {
        return true;
    }
    // Team blocks start on rows 1, 5 and 9: row 5 gives (3 + 5) % 4 = 0, row 6 gives 1. An event
    // of another kind has no stop row outside the Player column.
    return !ctx.pairs && isTeamsKind(ctx.kind) && (3 + row) % 4 == 0;
}

}  // namespace

bool IsCellValueKept(const PlayersContext& ctx, int col, const QString& typed)
{
    const QString text = typed.trimmed();
    auto wholeInRange = [&](int low, int high) {
        if (!IsSignedDigits(text)) {
            return false;
        }
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        return ok && value >= low && value <= high;
    };
    if (col == PlayerCol::Number) {
        return wholeInRange(1, 200);
    }
    if (col == PlayerCol::Mpt) {
        if (!ctx.abfClub) {
            return wholeInRange(1, 200);
        }
        // Clubs that hold hundredths type the points with up to two decimals.
        static const QRegularExpression points(QStringLiteral(R"(^\+?(\d+(\.\d{0,2})?|\.\d{1,2})$)"));
        // The pattern has no minus sign, so the upper limit is the one range test left: "12.5" and
        // "200" stay, "12.345" and "200.01" go.
        return points.match(text).hasMatch() && text.toDouble() <= 200;
    }
    if (col != PlayerCol::Score) {
        return true;
    }
    if (ctx.pairs) {
        if (ctx.scoring == 0) {
            return isPlainNumber(text) && text.toDouble() >= 0 && text.toDouble() <= 100;
        }
        if (ctx.scoring == 1) {
            return IsSignedDigits(text);
        }
        return isPlainNumber(text);
    }
    if (ctx.kind == QLatin1String("Teams")) {
        if (!IsSignedDigits(text)) {
            return false;
        }
        return !(ctx.ovimps == QLatin1String("VPs") && text.toLongLong() < 0);
    }
    return isPlainNumber(text);
}

NameFields SplitNameFields(const QString& text, QChar delimiter, bool fill)
{
    const QStringList parts = (text + delimiter).split(delimiter);
    NameFields f;
    f.first = parts.value(0);
    f.second = parts.value(1);
    f.third = parts.value(2);
    if (fill) {
        // The order matters, since each step sees what the one before filled in: cut at a comma,
        // ",,Lee" gives first "Lee", and second then takes it from first.
        if (f.first.isEmpty()) {
            f.first = !f.second.isEmpty() ? f.second : f.third;
        }
        if (f.second.isEmpty()) {
            f.second = !f.first.isEmpty() ? f.first : f.third;
        }
        if (f.third.isEmpty()) {
            f.third = !f.first.isEmpty() ? f.first : f.second;
        }
    }
    return f;
}

void SetFullNameCells(Grid& grid, int row, const QString& firstname, const QString& surname)
{
    grid.setTextMatrix(row, PlayerCol::FullName, firstname + QLatin1Char(' ') + surname);
    grid.setTextMatrix(row, PlayerCol::First, firstname);
    grid.setTextMatrix(row, PlayerCol::Sur, surname);
}

void MarkRowChanged(Grid& grid, int row)
{
    // A new row must stay new: the save updates changed rows and inserts new ones, and an update
    // would find no stored record for it.
    if (grid.textMatrix(row, PlayerCol::Status) == kRowLoaded) {
        grid.setTextMatrix(row, PlayerCol::Status, kRowChanged);
    }
}

bool IsGridRowEmpty(const Grid& grid, int row)
{
    return grid.textMatrix(row, PlayerCol::Number).trimmed().isEmpty();
}

QStringList TypedNamesNotInRegister(const Grid& grid) {
    QStringList names;
    // The number stands on the first row of a pair or team, so the last one seen is carried down.
    QString number;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        const QString rowNumber = grid.textMatrix(r, PlayerCol::Number).trimmed();
        if (!rowNumber.isEmpty()) {
            number = rowNumber;
        }
        const QString typed = grid.textMatrix(r, PlayerCol::Player).trimmed();
        if (!typed.isEmpty() && grid.textMatrix(r, PlayerCol::FullName).trimmed().isEmpty()) {
            names << typed + QStringLiteral(" (") + number + QLatin1Char(' ') +
                         grid.textMatrix(r, PlayerCol::Seat).trimmed() + QLatin1Char(')');
        }
    }
    return names;
}

bool IsColumnSkipped(const Grid& grid, int col)
{
    return col == PlayerCol::Seat || col == PlayerCol::FullName || grid.colWidth(col) == 0;
}

int FirstEditColumn(const PlayersContext& ctx, bool moveDef)
{
    return ctx.pairs && !moveDef && !ctx.multiSection() ? PlayerCol::Number : PlayerCol::Player;
}

int GetEditColumnLimit(const PlayersContext& ctx)
{
    return ctx.resultsOnly ? PlayerCol::Mpt : PlayerCol::Player;
}

void MoveToNextColumn(Grid& grid, int lastEditCol)
{
    int col = grid.col();
    if (col > lastEditCol) {
        grid.setCol(col - 1);
        return;
    }
    do {
        // At the limit the loop ends one column past it: with limit 3, leaving column 3 lands on
        // 4, although that column is otherwise skipped. From column 1 the move passes over Seat
        // and ends on 3.
        ++col;
    } while (col <= lastEditCol && IsColumnSkipped(grid, col));
    grid.setCol(std::min(col, grid.cols() - 1));
}

void MoveToPreviousColumn(Grid& grid, const PlayersContext& ctx, bool moveDef)
{
    int col = grid.col();
    // Teams, and pairs with moveDef, cannot go left of Player. Other pairs can, so from column 3
    // the move passes over Seat and ends on a visible Number column.
    if (col <= 0 || !(col > PlayerCol::Player || (ctx.pairs && !moveDef))) {
        return;
    }
    do {
        --col;
    } while (col > 0 && IsColumnSkipped(grid, col));
    grid.setCol(col);
}

void MoveToNextRow(Grid& grid, const PlayersContext& ctx)
{
    const int last = grid.rows() - 1;
    int row = grid.row();
    if (row >= last) {
        return;
    }
    while (row < last) {
        ++row;
        if (isStopRow(grid, ctx, row)) {
            grid.setRow(row);
            // The grid's items are counted without the heading rows, hence the subtraction; a
            // negative current column is raised to 0.
            grid.scrollToItem(grid.item(row - grid.fixedRows(), std::max(grid.col(), 0)));
            return;
        }
    }
    // No stop found below: the row before the last, as the old grid left it.
    grid.setRow(last - 1 >= grid.fixedRows() ? last - 1 : last);
}

void MoveToPreviousRow(Grid& grid, const PlayersContext& ctx)
{
    int row = grid.row();
    while (row > 1) {
        --row;
        if (isStopRow(grid, ctx, row) || row == 1) {
            grid.setRow(row);
            grid.scrollToItem(grid.item(row - grid.fixedRows(), std::max(grid.col(), 0)));
            return;
        }
    }
}
