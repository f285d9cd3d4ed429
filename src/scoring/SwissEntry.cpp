/*
 * Runs the entry grid for one match of a Swiss event: it loads the stored rows, applies each typed
 * cell and carries its effect to other rows. Each row belongs to the team in its Team A column, so
 * a pairing normally stands in two rows. The hidden status column carries the state between calls:
 * "0" for a row as loaded, "1" for changed scores, "I" for changed teams, and the match number in
 * the heading row. LoadSwissGrid sets this up, and the commit functions and change checks rely on
 * it.
 */
#include "scoring/SwissEntry.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"
#include "platform/Grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <algorithm>

namespace {
QString cell(const Grid& grid, int row, int col) {
    return grid.textMatrix(row, col).trimmed();
}

// The first non-empty row whose Team A is the text; 0 when none.
int rowOfTeam(const Grid& grid, const QString& team) {
    // Row 0 holds the headings, which is why 0 can stand for no row.
    for (int r = 1; r < grid.rows(); ++r) {
        if (!IsSwissRowEmpty(grid, r) && cell(grid, r, kSwTeamA) == team) {
            return r;
        }
    }
    return 0;
}

// The default format drops trailing zeros, so a stored 1.0 shows as 1 and a half as 0.5, the same
// texts winsDraws writes.
QString numberText(double value) {
    return QString::number(value);
}

// The event is flagged as soon as a cell changes, while the changed rows wait in the grid until
// the match is saved.
void markDataChanged(qint64 eventKey) {
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey);
}

// The headings wrap onto two lines at their spaces; a column is widened where its longest word
// would not fit in the designed width on this screen's font.
void wrapHeading(Grid& grid, int col) {
    // Grid columns count the fixed ones but the header and the column widths do not, so the fixed
    // columns are taken off here and below.
    QTableWidgetItem* heading = grid.horizontalHeaderItem(col - grid.fixedCols());
    if (!heading) {
        return;
    }
    heading->setTextAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QFont font = grid.horizontalHeader()->font();
    font.setBold(true);  // the heading of the current column
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : heading->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    const int needed = widest + 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    if (grid.columnWidth(col - grid.fixedCols()) < needed) {
        grid.setColumnWidth(col - grid.fixedCols(), needed);
    }
}

void clearRowScores(Grid& grid, int row, bool winsDrawsToo) {
    grid.setTextMatrix(row, kSwVpA, QString());
    grid.setTextMatrix(row, kSwVpB, QString());
    if (winsDrawsToo) {
        grid.setTextMatrix(row, kSwWdA, QString());
        grid.setTextMatrix(row, kSwWdB, QString());
    }
}

QString winsDraws(int vps, double half) {
    if (vps > half) {
        return QStringLiteral("1");
    }
    return vps == half ? QStringLiteral("0.5") : QStringLiteral("0");
}
}  // namespace

// The total limits a typed VP and gives the opponent's share; whether the number of teams is even
// decides how strictly rows are paired. Both are read once, so a context must be fetched again
// after the event's scale or teams change.
SwissContext GetSwissContext(qint64 eventKey) {
    SwissContext ctx;
    ctx.eventKey = eventKey;
    ctx.total = GetVPScaleTotal(GetEventValue(eventKey, QStringLiteral("Event_vpscale")).toInt());
    ctx.teams = GetTablesInPlay(eventKey, 0);
    return ctx;
}

void InitSwiss(Grid& grid) {
    // An open edit is finished while its row still exists, before the grid is cut down.
    grid.commitEditor();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // Shrinking to a single row and column before growing again drops the cells of the match shown
    // before.
    grid.setRows(1);
    grid.setCols(1);
    grid.setRows(2);
    grid.setCols(8);
    grid.setWordWrap(true);
    grid.setRowHeight(0, 500);
    grid.setColWidth(0, 300);
    SetGridColumn(grid, kSwTeamA, 700, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team     A"));
    SetGridColumn(grid, kSwTeamB, 700, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team     B"));
    SetGridColumn(grid, kSwVpA, 1000, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team A   VPs"));
    SetGridColumn(grid, kSwVpB, 1000, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team B   VPs"));
    SetGridColumn(grid, kSwWdA, 1100, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team A Wins/Draws"));
    SetGridColumn(grid, kSwWdB, 1100, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Team B Wins/Draws"));
    // This comes after the columns are set up because wrapHeading measures the heading's text
    // against the designed width.
    for (int c = kSwTeamA; c <= kSwWdB; ++c) {
        wrapHeading(grid, c);
    }
    // A width of 0 hides the status from the scorer while its cells stay readable and writable.
    grid.setColWidth(kSwStatus, 0);
    grid.setEditableColumns(kSwTeamB, kSwVpB);
    grid.editor()->clear();
}

void LoadSwissGrid(Grid& grid, qint64 eventKey, int match) {
    const std::vector<SwissMatchRow> rows = GetSwissRound(eventKey, match);
    InitSwiss(grid);
    grid.setRows(int(rows.size()) + 1);
    for (int i = 1; i <= int(rows.size()); ++i) {
        const SwissMatchRow& r = rows[size_t(i - 1)];
        grid.setTextMatrix(i, kSwTeamA, QString::number(r.Team1_no));
        // A stored opponent of 0 means none and a negative score means not entered; both show as
        // blank cells. These are the values InsertSwissRounds writes.
        grid.setTextMatrix(i, kSwTeamB, r.Team2_no > 0 ? QString::number(r.Team2_no) : QString());
        grid.setTextMatrix(i, kSwVpA,
                           r.Team1_score >= 0 ? QString::number(r.Team1_score) : QString());
        grid.setTextMatrix(i, kSwVpB,
                           r.Team2_score >= 0 ? QString::number(r.Team2_score) : QString());
        grid.setTextMatrix(i, kSwWdA, r.Wins_draws1 >= 0 ? numberText(r.Wins_draws1) : QString());
        grid.setTextMatrix(i, kSwWdB, r.Wins_draws2 >= 0 ? numberText(r.Wins_draws2) : QString());
        grid.setTextMatrix(i, kSwStatus, QStringLiteral("0"));
        // The opponent as stored is kept apart from the visible cell, which the scorer may change
        // before the match is saved.
        SetStoredSwissOpponent(grid, i, r.Team2_no);
    }
    grid.setRow(1);
    // The cursor starts at the VPs once every team has an opponent, and at Team B while pairings
    // are still to be typed.
    grid.setCol(IsSwissGridComplete(grid) ? kSwVpA : kSwTeamB);
    // SwissMatchShown reads the match number back from this heading cell. It is written after
    // InitSwiss, which rebuilds the grid.
    grid.setTextMatrix(0, kSwStatus, QString::number(match));
}

int SwissMatchShown(const Grid& grid) {
    return grid.textMatrix(0, kSwStatus).toInt();
}

bool IsSwissRowEmpty(const Grid& grid, int row) {
    return cell(grid, row, kSwTeamA).isEmpty();
}

// The row data holds the stored opponent plus one, so that a row the grid adds (data 0) has none.
int StoredSwissOpponent(const Grid& grid, int row) {
    return int(grid.rowData(row)) - 1;
}

// No opponent (0) is held as 1, so it reads back as 0, while a row never set reads back as -1.
void SetStoredSwissOpponent(Grid& grid, int row, int teamB) {
    grid.setRowData(row, qint64(teamB) + 1);
}

// The text is both input and output: on return it holds what the cell is to show, which may be the
// plain form of the number, the former text or nothing.
void CommitSwissCell(Grid& grid, const SwissContext& ctx, int row, int col, QString& text) {
    const QString typed = text.trimmed().toUpper();
    if (col == kSwVpA || col == kSwVpB) {
        if (!typed.isEmpty() && !IsNonNegativeInteger(typed)) {
            clearRowScores(grid, row, false);
            text.clear();
            return;
        }
        // The change is marked before the value is judged, because emptying the cell or typing
        // more than the total also alters the row.
        markDataChanged(ctx.eventKey);
        MarkSwissRowChanged(grid, row, col);
        const int value = typed.isEmpty() ? 0 : *ToInteger16(typed);
        if (typed.isEmpty() || value > ctx.total) {
            // Wins and draws judged from VPs that are gone would be stored with no VPs at all.
            clearRowScores(grid, row, true);
            text.clear();
            return;
        }
        text = QString::number(value);
        grid.setTextMatrix(row, col, text);
        const int other = col == kSwVpA ? kSwVpB : kSwVpA;
        // With a total of 20, typing 13 gives the other team 7. An even number of teams always
        // forces this split; with an odd number a figure already there is kept, so the two need
        // not add up to the total.
        if (cell(grid, row, other).isEmpty() || IsEven(ctx.teams)) {
            grid.setTextMatrix(row, other, QString::number(ctx.total - value));
        }
        // The VPs are read back from the grid, so both cells must be written before this call.
        CopySwissRowVPs(grid, cell(grid, row, kSwTeamA), cell(grid, row, kSwTeamB),
                        cell(grid, row, kSwVpA), cell(grid, row, kSwVpB));
        return;
    }
    if (col == kSwTeamB) {
        // The former opponent is taken before SetSwissOpponent overwrites the cell, as it is
        // needed to pair the teams left over.
        const QString oldB = cell(grid, row, kSwTeamB);
        if (!IsNonNegativeInteger(typed)) {
            text = grid.textMatrix(row, col);
            return;
        }
        // Team numbers are matched as texts between rows, so the typed number takes its plain form.
        SetSwissOpponent(grid, ctx, row, QString::number(*ToInteger16(typed)),
                         cell(grid, row, kSwTeamA), oldB);
        text = grid.textMatrix(row, col);
        return;
    }
    // Text for any other column is dropped and the cell keeps what it had.
    text = grid.textMatrix(row, col);
}

// With an even number of teams the two broken pairings are joined up again. Given 1 v 2 and 3 v 4,
// typing 3 against team 1 displaces 4: row 4 gets 2, row 2 gets 4, row 1 gets 3 and row 3 gets 1,
// leaving 1 v 3 and 2 v 4.
void SetSwissOpponent(Grid& grid, const SwissContext& ctx, int row, const QString& newB,
                      const QString& teamA, const QString& oldB) {
    const bool even = IsEven(ctx.teams);
    const int newRow = rowOfTeam(grid, newB);
    // This has to be read before the writes below, which replace the new opponent's Team B.
    const QString displaced = newRow > 0 ? cell(grid, newRow, kSwTeamB) : QString();
    if (!displaced.isEmpty() && even) {
        if (const int r = rowOfTeam(grid, displaced)) {
            MarkSwissRowChanged(grid, r, kSwTeamB);
            grid.setTextMatrix(r, kSwTeamB, oldB);
        }
        // When the row had no opponent before, no row is found here and the displaced team is left
        // with a blank one.
        if (const int r = rowOfTeam(grid, oldB)) {
            MarkSwissRowChanged(grid, r, kSwTeamB);
            grid.setTextMatrix(r, kSwTeamB, displaced);
        }
    }
    markDataChanged(ctx.eventKey);
    MarkSwissRowChanged(grid, row, kSwTeamB);
    grid.setTextMatrix(row, kSwTeamB, newB);
    // With an odd number of teams, an opponent already entered in the other row stays, so 1 can be
    // set against 2 while row 2 still names 3. A number that is no team's row has no mirror to
    // fill.
    if (const int mirror = rowOfTeam(grid, newB);
        mirror > 0 && (even || cell(grid, mirror, kSwTeamB).isEmpty())) {
        MarkSwissRowChanged(grid, mirror, kSwTeamB);
        grid.setTextMatrix(mirror, kSwTeamB, teamA);
    }
}

void CopySwissRowVPs(Grid& grid, const QString& teamA, const QString& teamB, const QString& vpA,
                     const QString& vpB) {
    for (int r = 1; r < grid.rows(); ++r) {
        if (IsSwissRowEmpty(grid, r)) {
            continue;
        }
        // A row without an opponent shares no opponent with another such row.
        const bool sameA = cell(grid, r, kSwTeamA) == teamA;
        const bool sameB = !teamB.isEmpty() && cell(grid, r, kSwTeamB) == teamB;
        if (!sameA && !sameB) {
            continue;
        }
        if (sameA) {
            grid.setTextMatrix(r, kSwVpA, vpA);
        }
        if (sameB) {
            grid.setTextMatrix(r, kSwVpB, vpB);
        }
        // Naming a VP column raises "0" to "1" but leaves an "I" as it is.
        MarkSwissRowChanged(grid, r, kSwVpA);
    }
}

void MarkSwissRowChanged(Grid& grid, int row, int col) {
    // A row whose teams change keeps its stored row until the match is saved, which replaces it
    // in the same transaction as the rest of the match.
    if (col == kSwTeamA || col == kSwTeamB) {
        // "I" outranks "1": a later change of scores does not lower it, so the row is still known
        // to have new teams.
        grid.setTextMatrix(row, kSwStatus, QStringLiteral("I"));
    } else if (cell(grid, row, kSwStatus) == QLatin1String("0")) {
        grid.setTextMatrix(row, kSwStatus, QStringLiteral("1"));
    }
}

void SetSwissWinsDraws(Grid& grid, int total) {
    // With a total of 20, half is 10: 12 against 8 gives 1 and 0, and 10 each gives 0.5 each. An
    // odd total such as 25 has half at 12.5, which no whole score equals, so nobody draws. Halves
    // are exact in a double, so comparing for equality works.
    const double half = total / 2.0;
    for (int r = 1; r < grid.rows(); ++r) {
        const QString a = cell(grid, r, kSwVpA);
        const QString b = cell(grid, r, kSwVpB);
        // A row lacking either VP figure keeps the wins and draws it has.
        if (a.isEmpty() || b.isEmpty()) {
            continue;
        }
        grid.setTextMatrix(r, kSwWdA, winsDraws(a.toInt(), half));
        grid.setTextMatrix(r, kSwWdB, winsDraws(b.toInt(), half));
    }
}

bool IsSwissMatchChanged(const Grid& grid) {
    for (int r = 1; r < grid.rows(); ++r) {
        const QString status = cell(grid, r, kSwStatus);
        if (!IsSwissRowEmpty(grid, r) &&
            (status == QLatin1String("1") || status == QLatin1String("I"))) {
            return true;
        }
    }
    return false;
}

// Only rows with a Team A are judged, so a grid without teams counts as complete.
bool IsSwissGridComplete(const Grid& grid) {
    for (int r = 1; r < grid.rows(); ++r) {
        if (!IsSwissRowEmpty(grid, r) && cell(grid, r, kSwTeamB).isEmpty()) {
            return false;
        }
    }
    return true;
}

void GetSwissRowScores(const Grid& grid, int row, QString& vpA, QString& vpB, QString& wdA,
                       QString& wdB) {
    // A blank becomes -1, the stored mark for not entered, which LoadSwissGrid turns back into a
    // blank.
    const auto orNone = [&](int col) {
        const QString text = cell(grid, row, col);
        return text.isEmpty() ? QStringLiteral("-1") : text;
    };
    vpA = orNone(kSwVpA);
    vpB = orNone(kSwVpB);
    wdA = orNone(kSwWdA);
    wdB = orNone(kSwWdB);
}

// Stores one blank row per team and round, so 3 matches of 8 teams make 24 rows. It does not look
// for rows the event already has.
bool InsertSwissRounds(qint64 eventKey, int numberOfMatches, int numberOfTeams) {
    DbTransaction transaction(ScoreDb);
    for (int i = 1; i <= numberOfMatches; ++i) {
        for (int j = 1; j <= numberOfTeams; ++j) {
            if (!DbInsert(QStringLiteral("tblSwissTeams"),
                          {{QStringLiteral("Event_key"), eventKey},
                           {QStringLiteral("Team1_no"), j},
                           {QStringLiteral("Team2_no"), 0},
                           {QStringLiteral("Team1_score"), -1},
                           {QStringLiteral("Team2_score"), -1},
                           {QStringLiteral("Wins_draws1"), -1},
                           {QStringLiteral("Wins_draws2"), -1},
                           {QStringLiteral("Round_no"), i}},
                          ScoreDb)) {
                // Leaving here skips the commit, which is reached only when every insert has
                // succeeded.
                return false;
            }
        }
    }
    return transaction.commit();
}
