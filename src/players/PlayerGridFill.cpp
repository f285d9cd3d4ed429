// Every pair or team lands on the rows of its own table, direction or team number, never on the
// row of its place in the list, so that the save writes each row back to the record it came from.
#include "players/PlayerGridFill.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "platform/Grid.h"
#include "players/PlayersHooks.h"

#include <algorithm>

namespace {

const QColor kRed(255, 0, 0);

int eventInt(qint64 eventKey, const char* column)
{
    return GetEventValue(eventKey, QLatin1String(column)).toInt();
}

void setCell(Grid& grid, int row, int col, const QString& text) { grid.setTextMatrix(row, col, text); }

void paint(Grid& grid, int row, int col, const QColor& colour)
{
    // Colouring works on the current cell, so each call moves it; the loaders put it back on row 1
    // when they finish.
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellBackColor(colour);
}

void setPlayer(Grid& grid, int row, const QString& seat, const QString& nick, const QString& first,
               const QString& sur, int exempt, const QString& status)
{
    setCell(grid, row, PlayerCol::Seat, seat);
    setCell(grid, row, PlayerCol::Player, nick);
    setCell(grid, row, PlayerCol::FullName, first + QLatin1Char(' ') + sur);
    setCell(grid, row, PlayerCol::First, first);
    setCell(grid, row, PlayerCol::Sur, sur);
    setCell(grid, row, PlayerCol::Exempt, QString::number(exempt));
    setCell(grid, row, PlayerCol::Status, status);
}

QString scoreHeading(const PlayersContext& ctx)
{
    if (!ctx.pairs) {
        return ctx.ovimps;
    }
    if (ctx.scoring == 0) {
        return QStringLiteral("%");
    }
    return ctx.scoring == 1 ? QStringLiteral("IMPs") : QString();
}

// The blocks of four rows for P pairs at T tables: one more than the tables when a rover makes
// more than two pairs a table, fewer when only a few pairs have scores.
int pairBlocks(int pairs, int tables)
{
    // Half is the number of blocks the pairs need, with one to spare when their count is even. 5
    // pairs at 10 tables give 3 blocks, 13 pairs at 6 tables give 7 because 2 * 6 < 13, and 12
    // pairs at 6 tables give 6.
    const int half = (pairs + 2) / 2;
    if (tables > half) {
        return half;
    }
    return 2 * tables < pairs ? tables + 1 : tables;
}

int firstRowOf(const PairRecord& pair, int index, bool ranking)
{
    // In a ranking the pairs follow list order two rows apart, index 0 on row 1 and index 1 on row
    // 3. Otherwise table 3 puts its N pair on row 9 and the other on row 11.
    if (ranking) {
        return 2 * index + 1;
    }
    return pair.Direction == QLatin1String("N") ? 4 * pair.Table_no - 3 : 4 * pair.Table_no - 1;
}

void copyPlayerRow(Grid& grid, int from, int to)
{
    // This is a move: the source cells are emptied as they are copied. Table, Score, Mpt and
    // Status are not touched, so the caller sets the status of both rows.
    for (int col : {PlayerCol::Number, PlayerCol::Seat, PlayerCol::Player, PlayerCol::FullName,
                    PlayerCol::First, PlayerCol::Sur, PlayerCol::Exempt}) {
        setCell(grid, to, col, grid.textMatrix(from, col));
        setCell(grid, from, col, QString());
    }
}

// The missing pair's placeholder, or the rover moved into its block's first rows. Returns true
// when the rover's emptied rows at the end are to be dropped.
bool placeMissingOrRover(Grid& grid, qint64 eventKey, int base, int lastRow)
{
    bool missing = true;
    int firstEmpty = 0;
    int sitOut = 0;
    QString direction;
    // The flag missing picks between the two uses of a half-filled block below: a placeholder for
    // a missing pair, or a rover without opponents.
    const int number = GetMissingPairInfo(eventKey, missing, firstEmpty, direction, sitOut);
    bool dropLast = false;
    for (int p = base + 1; p + 3 <= lastRow; p += 4) {
        // An empty seat cell marks a half block that no pair was written to, since setPlayer fills
        // the seat of every row it writes.
        const bool nsEmpty = grid.textMatrix(p, PlayerCol::Seat).isEmpty();
        const bool ewEmpty = grid.textMatrix(p + 2, PlayerCol::Seat).isEmpty();
        if (!nsEmpty && !ewEmpty) {
            continue;
        }
        if (missing) {
            // The placeholder takes the N-S half if that is empty, otherwise the E-W half. Its
            // number is written too, so the row no longer counts as empty; the locked status is
            // what keeps the save from writing it.
            const int r = nsEmpty ? p : p + 2;
            setCell(grid, r, PlayerCol::Number, QString::number(number));
            setCell(grid, r, PlayerCol::Seat, nsEmpty ? QStringLiteral("N") : QStringLiteral("E"));
            setCell(grid, r + 1, PlayerCol::Seat, nsEmpty ? QStringLiteral("S") : QStringLiteral("W"));
            setCell(grid, r, PlayerCol::Player, QStringLiteral("Missing"));
            setCell(grid, r + 1, PlayerCol::Player, QStringLiteral("Pair"));
            for (int row : {r, r + 1}) {
                grid.setRow(row);
                grid.setCol(PlayerCol::Player);
                grid.setCellForeColor(kRed);
                setCell(grid, row, PlayerCol::Status, kRowLocked);
            }
            continue;
        }
        setCell(grid, p, PlayerCol::Table, QStringLiteral("Rover"));
        grid.setRow(p);
        grid.setCol(PlayerCol::Table);
        grid.setCellForeColor(kRed);
        if (nsEmpty) {
            // The seat letters move along with the names, so a rover stored as E-W keeps E and W
            // in the block's first rows, and the save still derives its direction from them.
            copyPlayerRow(grid, p + 2, p);
            copyPlayerRow(grid, p + 3, p + 1);
            setCell(grid, p, PlayerCol::Status, kRowLoaded);
            setCell(grid, p + 1, PlayerCol::Status, kRowLoaded);
            setCell(grid, p + 2, PlayerCol::Status, QString());
            setCell(grid, p + 3, PlayerCol::Status, QString());
        } else {
            setCell(grid, p + 2, PlayerCol::Status, kRowLocked);
            setCell(grid, p + 3, PlayerCol::Status, kRowLocked);
        }
        dropLast = true;
    }
    return dropLast;
}

void colourPairRows(Grid& grid, const PlayersContext& ctx)
{
    for (int r = 1; r < grid.rows(); ++r) {
        const QString seat = grid.textMatrix(r, PlayerCol::Seat);
        paint(grid, r, PlayerCol::Table, SetPaleBlue(ctx, seat));
        // The half of the block is told by position, rows 1, 2, 5, 6 and so on being the first
        // half; the seat only picks the shade for two-winner events. A rover moved up therefore
        // gets the first-half colour even with seats E and W.
        const bool first = r % 4 == 1 || r % 4 == 2;
        const QColor colour = first ? SetBeige(ctx, seat) : SetPaleBlue(ctx, seat);
        for (int col : {PlayerCol::Number, PlayerCol::Seat, PlayerCol::FullName}) {
            paint(grid, r, col, colour);
        }
        const QString player = grid.textMatrix(r, PlayerCol::Player);
        // The placeholder's Player cells are coloured like the columns beside them; other Player
        // cells keep the grid's own background.
        if (player == QLatin1String("Pair") || player == QLatin1String("Missing")) {
            paint(grid, r, PlayerCol::Player, colour);
        }
    }
}

// A blank grid for typing the pairs of T tables.
void prepareBlankPairs(Grid& grid, const PlayersContext& ctx, int tables)
{
    grid.setRows(4 * tables + 1);
    static const QStringList kSeats{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("E"),
                                    QStringLiteral("W")};
    for (int t = 1; t <= tables; ++t) {
        const int p = 4 * t - 3;
        setCell(grid, p, PlayerCol::Table, QString::number(t));
        for (int k = 0; k < 4; ++k) {
            setCell(grid, p + k, PlayerCol::Seat, kSeats[k]);
            setCell(grid, p + k, PlayerCol::Exempt, QStringLiteral("0"));
            const QColor colour = k < 2 ? SetBeige(ctx, kSeats[k]) : SetPaleBlue(ctx, kSeats[k]);
            paint(grid, p + k, PlayerCol::Table, SetPaleBlue(ctx, kSeats[k]));
            paint(grid, p + k, PlayerCol::Seat, colour);
            paint(grid, p + k, PlayerCol::FullName, colour);
        }
        // The status goes on the first row of each pair, which is enough because the save tests
        // both rows of a pair. The number stays blank for typing, and the checks count a pair
        // without one as missing.
        setCell(grid, p, PlayerCol::Status, kRowNew);
        setCell(grid, p + 2, PlayerCol::Status, kRowNew);
    }
}

// One event's pairs from row base + 1 on; returns the last row used.
int fillPairBlock(Grid& grid, const PlayersContext& ctx, qint64 eventKey, const PairList& pairs,
                  bool ranking, int base, bool& exempt)
{
    const int tables = eventInt(eventKey, "No_of_tables");
    int blocks = pairBlocks(int(pairs.size()), tables);
    if (!ranking) {
        // A pair whose table lies beyond the computed blocks still gets its rows.
        for (const PairRecord& pair : pairs) {
            blocks = std::max(blocks, pair.Table_no);
        }
    }
    int last = base + 4 * blocks;
    // The grid only grows here, so that rows filled by earlier member events survive; the caller
    // cuts it to the returned row.
    grid.setRows(std::max(grid.rows(), last + 1));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const PairRecord& pair = pairs[i];
        const PairNames& n = pair.Names;
        if (n.NGS_exempt1 == 1 || n.NGS_exempt2 == 1) {
            exempt = true;
        }
        const bool ns = pair.Direction == QLatin1String("N");
        const int r = base + firstRowOf(pair, int(i), ranking);
        // Table 0 would give row base - 3 or base - 1, which with a base above 0 belongs to the
        // event before.
        if (r < base + 1) {
            continue;  // a table number below 1 has no row
        }
        // The table number belongs on the block's first row: with base 0 the E pair of table 2
        // starts on row 7, so its table goes on row 5. A ranking has no table blocks, and each
        // pair carries its own.
        const int tableRow = ranking ? r : (ns ? r : r - 2);
        setCell(grid, tableRow, PlayerCol::Table, QString::number(pair.Table_no));
        setCell(grid, r, PlayerCol::Number, QString::number(pair.Pair_Number));
        setPlayer(grid, r, ns ? QStringLiteral("N") : QStringLiteral("E"), n.Nick1, n.First1, n.Sur1,
                  n.NGS_exempt1, kRowLoaded);
        setPlayer(grid, r + 1, ns ? QStringLiteral("S") : QStringLiteral("W"), n.Nick2, n.First2,
                  n.Sur2, n.NGS_exempt2, kRowLoaded);
        if (ctx.resultsOnly) {
            setCell(grid, r, PlayerCol::Score, FormatPairScore(ctx.scoring, pair));
            // An award of 0 stays blank, and ParseScore reads the blank back as 0 when the row is
            // saved.
            if (pair.Master_points > 0) {
                setCell(grid, r, PlayerCol::Mpt, FormatMasterPoints(ctx.abfClub, pair.Master_points));
            }
        }
    }
    if (ctx.resultsOnly) {
        bool missing = true;
        int firstEmpty = 0;
        int sitOut = 0;
        QString direction;
        if (GetMissingPairInfo(eventKey, missing, firstEmpty, direction, sitOut) > 0) {
            // A ranking holds no placeholder, so the two rows counted for the missing pair are
            // cut: 13 pairs at 7 tables fill 26 of 28 rows.
            last -= 2;
        }
    } else if (placeMissingOrRover(grid, eventKey, base, last) && !ctx.multiSection()) {
        // A multi-section keeps the spare rows, because colourPairRows tells the halves by the row
        // number modulo 4 and the next event's base has to stay a multiple of 4.
        last -= 2;
    }
    return last;
}

PairList rankedOrStoredPairs(const PlayersContext& ctx)
{
    // The ranking hook is optional. Without it the stored pairs come back in their loaded order,
    // and LoadPairGrid still lays out a results-only event by place in the list.
    if (ctx.resultsOnly && GetPlayersHooks().rankedPairs) {
        return GetPlayersHooks().rankedPairs(ctx.eventKey, ctx.sectionKey);
    }
    return LoadEventPlayers(ctx.eventKey, ctx.sectionKey, ctx.winners);
}

}  // namespace

void SetNameColumnWidths(Grid& grid, int gridTwips, int varWidth, double fullNameShare)
{
    // A grid narrower than its fixed columns gives 0, not a negative width. With 9000 twips and
    // varWidth 1400, 7600 are free: Player gets 2356 and, at a share of 0.63, Full Name gets 4788.
    const int free = std::max(gridTwips - varWidth, 0);
    grid.setColWidth(PlayerCol::Player, int(RoundHalfEven(free * 0.31)));
    grid.setColWidth(PlayerCol::FullName, int(RoundHalfEven(free * fullNameShare)));
}

int InitPlayers(Grid& grid, const PlayersContext& ctx, int gridTwips)
{
    grid.clear();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRows(2);
    grid.setCols(PlayerCol::Count);
    auto column = [&](int col, int width, int align, const QString& heading) {
        grid.setColWidth(col, width);
        grid.setColAlignment(col, align);
        grid.setTextMatrix(0, col, heading);
    };
    int varWidth = 0;
    if (ctx.resultsOnly) {
        varWidth = 1400;
        column(PlayerCol::Score, 700, Grid::CenterCenter, scoreHeading(ctx));
        column(PlayerCol::Mpt, 700, Grid::CenterCenter, QStringLiteral("MPt"));
        // These columns are hidden, not dropped: the save still takes the pair number and seat
        // from them to find the record.
        for (int col : {PlayerCol::Table, PlayerCol::Number, PlayerCol::Seat}) {
            grid.setColWidth(col, 0);
        }
    } else {
        if (ctx.pairs) {
            column(PlayerCol::Table, 600, Grid::CenterCenter, QStringLiteral("Table"));
            column(PlayerCol::Number, 500, Grid::CenterCenter, QStringLiteral("Pair"));
            varWidth = 1100 + 300;
        } else {
            grid.setColWidth(PlayerCol::Table, 0);
            column(PlayerCol::Number, 600, Grid::CenterCenter, QStringLiteral("Team"));
            varWidth = 600 + 300;
        }
        column(PlayerCol::Seat, 300, Grid::CenterCenter, QString());
        grid.setColWidth(PlayerCol::Score, 0);
        grid.setColWidth(PlayerCol::Mpt, 0);
    }
    column(PlayerCol::Player, 0, Grid::LeftCenter, QStringLiteral("Player"));
    column(PlayerCol::FullName, 0, Grid::LeftCenter, QStringLiteral("Full Name"));
    SetNameColumnWidths(grid, gridTwips, varWidth, 0.63);
    // Zero width hides the columns and also makes IsColumnSkipped pass them, while their cells go
    // on carrying the names, exemption and row status for the save.
    for (int col : {PlayerCol::First, PlayerCol::Sur, PlayerCol::Exempt, PlayerCol::Status}) {
        grid.setColWidth(col, 0);
    }
    return varWidth;
}

bool LoadPairGrid(Grid& grid, const PlayersContext& ctx)
{
    bool exempt = false;
    int entryCol = PlayerCol::Player;
    if (ctx.multiSection()) {
        // Each member event lays out its own pairs by its own tables, missing pair and rover.
        int base = 0;
        for (qint64 member : GetEventKeys(0, ctx.sectionKey)) {
            const PairList pairs = LoadEventPlayers(member, 0, ctx.winners);
            if (!pairs.empty()) {
                // The returned last row is the next event's base: a first event with 3 blocks ends
                // on row 12 and the second starts on row 13.
                base = fillPairBlock(grid, ctx, member, pairs, false, base, exempt);
            }
        }
        // At least one data row is kept, since the current cell is set to row 1 below.
        grid.setRows(std::max(base + 1, 2));
    } else {
        const PairList pairs = rankedOrStoredPairs(ctx);
        if (pairs.empty()) {
            prepareBlankPairs(grid, ctx, eventInt(ctx.eventKey, "No_of_tables"));
            entryCol = PlayerCol::Number;
        } else {
            const int last = fillPairBlock(grid, ctx, ctx.eventKey, pairs, ctx.resultsOnly, 0, exempt);
            grid.setRows(last + 1);
        }
    }
    // prepareBlankPairs has painted its own rows, and the entry column tells here whether it ran.
    if (entryCol == PlayerCol::Player) {
        colourPairRows(grid, ctx);
    }
    grid.setRow(1);
    grid.setCol(entryCol);
    return exempt;
}

bool LoadTeamGrid(Grid& grid, const PlayersContext& ctx)
{
    const TeamList teams = ctx.resultsOnly && GetPlayersHooks().rankedTeams
                               ? GetPlayersHooks().rankedTeams(ctx.eventKey, ctx.sectionKey)
                               : GetTeams(ctx.eventKey, ctx.sectionKey);
    bool exempt = false;
    static const QStringList kSeats{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("E"),
                                    QStringLiteral("W")};
    if (teams.empty()) {
        const int count = eventInt(ctx.eventKey, "No_of_tables");
        grid.setRows(4 * count + 1);
        for (int n = 1; n <= count; ++n) {
            const int r = 4 * n - 3;
            setCell(grid, r, PlayerCol::Number, QString::number(n));
            for (int k = 0; k < 4; ++k) {
                setCell(grid, r + k, PlayerCol::Seat, kSeats[k]);
                setCell(grid, r + k, PlayerCol::Exempt, QStringLiteral("0"));
            }
            // SaveTeams looks for the new status on the first row of a block alone, so the other
            // three need none.
            setCell(grid, r, PlayerCol::Status, kRowNew);
        }
    } else {
        // Team numbers with gaps still find their own rows.
        int highest = int(teams.size());
        for (const TeamRecord& team : teams) {
            highest = std::max(highest, team.Team_no);
        }
        // Teams 1, 2 and 5 give 21 rows, with team 5 on rows 17 to 20. The rows of 3 and 4 stay
        // blank and without status, so the save skips them.
        grid.setRows(4 * highest + 1);
        for (const TeamRecord& team : teams) {
            if (team.Team_no < 1) {
                continue;
            }
            const PairNames& ns = team.NS_pair;
            const PairNames& ew = team.EW_pair;
            if (ns.NGS_exempt1 == 1 || ns.NGS_exempt2 == 1 || ew.NGS_exempt1 == 1 ||
                ew.NGS_exempt2 == 1) {
                exempt = true;
            }
            const int r = 4 * team.Team_no - 3;
            setCell(grid, r, PlayerCol::Number, QString::number(team.Team_no));
            setPlayer(grid, r, kSeats[0], ns.Nick1, ns.First1, ns.Sur1, ns.NGS_exempt1, kRowLoaded);
            setPlayer(grid, r + 1, kSeats[1], ns.Nick2, ns.First2, ns.Sur2, ns.NGS_exempt2, kRowLoaded);
            setPlayer(grid, r + 2, kSeats[2], ew.Nick1, ew.First1, ew.Sur1, ew.NGS_exempt1, kRowLoaded);
            setPlayer(grid, r + 3, kSeats[3], ew.Nick2, ew.First2, ew.Sur2, ew.NGS_exempt2, kRowLoaded);
            if (ctx.resultsOnly) {
                setCell(grid, r, PlayerCol::Score, FormatTeamScore(ctx.ovimps, team));
                if (team.Master_points > 0) {
                    setCell(grid, r, PlayerCol::Mpt, FormatMasterPoints(ctx.abfClub, team.Master_points));
                }
            }
        }
    }
    for (int r = 1; r < grid.rows(); ++r) {
        paint(grid, r, PlayerCol::Number, kHeadingBlue);
        const QString seat = grid.textMatrix(r, PlayerCol::Seat);
        if (seat.isEmpty()) {
            continue;
        }
        const bool ns = seat == QLatin1String("N") || seat == QLatin1String("S");
        const QColor colour = ns ? QColor(254, 254, 191) : kHeadingBlue;
        paint(grid, r, PlayerCol::Seat, colour);
        paint(grid, r, PlayerCol::FullName, colour);
    }
    grid.setRow(1);
    grid.setCol(PlayerCol::Player);
    return exempt;
}
