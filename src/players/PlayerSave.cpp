// Only rows marked changed ("1") or new ("I") are written; loaded ("0") and locked ("U") rows
// never are. Seats in the wireless scorer databases are refreshed only after the save itself has
// been committed, so that a failed save tells the tables nothing.
#include "players/PlayerSave.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventDeletion.h"
#include "core/EventStore.h"
#include "core/HelpPages.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "players/PlayerEntry.h"
#include "players/PlayersHooks.h"
#include "players/ResultsOnlyTotals.h"

#include <vector>

namespace {

// The help section that explains the pair number checks.
constexpr int kPairCheckHelp = 1160;

QString cell(const Grid& grid, int row, int col) { return grid.textMatrix(row, col).trimmed(); }
// Names are cut to 25 characters on the way to the database and to the scorers, so both receive
// the same text.
QString name(const Grid& grid, int row, int col) { return cell(grid, row, col).left(25); }
bool status(const Grid& grid, int row, const QString& code)
{
    return grid.textMatrix(row, PlayerCol::Status) == code;
}

// A blank or non-numeric cell reads as 0, so callers test IsGridRowEmpty before they compare
// numbers.
int pairNumber(const Grid& grid, int row) { return cell(grid, row, PlayerCol::Number).toInt(); }

QString directionOf(const Grid& grid, int row, const QString& winners)
{
    // Insert, update and the duplicate search all take the direction from here, so that they agree
    // on the key of number and direction.
    return GetDirectionLabel(cell(grid, row, PlayerCol::Seat), winners);
}

// A seat whose player changed, refreshed in the scorer databases once the save is committed.
struct SeatRefresh {
    int table = 0;
    QString seat;
    QString firstname;
    QString surname;
    int number = 0;
    bool mapSeat = false;  // pairs: the table and seat are mapped to the scorer's own
};

void refreshSeats(const PlayersContext& ctx, const std::vector<SeatRefresh>& seats)
{
    const PlayersHooks& hooks = GetPlayersHooks();
    if (!hooks.updateWlPlayerNumber || seats.empty()) {
        return;
    }
    const bool dealtAtTable =
        ctx.pairs && GetEventValue(ctx.eventKey, QStringLiteral("Boards_dealt_at_table")).toInt() == 1;
    // The loop takes copies, so the mapping hook can work on the table and seat while the list
    // stays unchanged. It has to run first, because the number update is given the same table and
    // seat afterwards.
    for (SeatRefresh s : seats) {
        if (s.mapSeat && hooks.updateWlPairNames) {
            hooks.updateWlPairNames(ctx.eventKey, dealtAtTable, s.table, s.seat);
        }
        hooks.updateWlPlayerNumber(ctx.eventKey, s.table, s.firstname, s.surname, s.seat, s.number);
    }
}

int storedPoints(const PlayersContext& ctx, const QString& text)
{
    const double value = ParseScore(text);
    // For a club with hundredths "1.25" becomes 125, which FormatMasterPoints divides by 100
    // again; elsewhere "12" stays 12. A blank cell is stored as 0.
    return int(RoundHalfEven(ctx.abfClub ? value * 100 : value));
}

void reportFailedSave()
{
    MsgBox(QStringLiteral("The changes could not be saved, and nothing was written. The reason "
                          "is in the log; correct it and press Exit again."),
           MsgStyle::OkOnly | MsgStyle::Exclamation);
}

// Saved rows now match the database, so a second save (Add Master Points saves before the
// window is left) updates them instead of inserting them again.
void markSaved(Grid& grid, const std::vector<int>& rows)
{
    for (int row : rows) {
        const QString code = grid.textMatrix(row, PlayerCol::Status);
        if (code == kRowNew || code == kRowChanged) {
            grid.setTextMatrix(row, PlayerCol::Status, kRowLoaded);
        }
    }
}

// The end of a save of pairs or teams: committed whole or rolled back and reported; once
// committed, the saved rows are marked and the scorer databases hear of changed seats.
bool finishSave(DbTransaction& transaction, bool ok, bool changed, Grid& grid, const std::vector<int>& savedRows,
                const PlayersContext& ctx, const std::vector<SeatRefresh>& seats)
{
    // Commit is tried only when all steps succeeded, and a commit that fails is rolled back like a
    // failed step. The row codes are then left as they were, so the user can correct the entries
    // and save again.
    if (!ok || !transaction.commit()) {
        transaction.rollback();
        reportFailedSave();
        return false;
    }
    if (changed) {
        gWlRankingDirty = true;
    }
    markSaved(grid, savedRows);
    refreshSeats(ctx, seats);
    return true;
}

bool askMissingPair(const Grid& grid, const PlayersContext& ctx, int tables, const QString& direction,
                    int& missingPair)
{
    // With one winner the numbers run through both directions, so 7 tables allow 1 to 14; with two
    // winners each direction has its own 1 to 7.
    const int limit = ctx.winners == QLatin1String("One") ? 2 * tables : tables;
    for (;;) {
        const QString answer =
            InputBox(QStringLiteral("Please enter missing pair number here"), QStringLiteral("Missing Pair"))
                .value_or(QString())
                .trimmed();
        bool free = IsPositiveInteger(answer) && answer.toInt() <= limit;
        for (int r = 1; free && r + 1 < grid.rows(); r += 2) {
            if (IsGridRowEmpty(grid, r) || pairNumber(grid, r) != answer.toInt()) {
                continue;
            }
            // With one winner a number in use is taken. With two winners it is taken only if the
            // pair using it sits in the missing pair's direction, told by the seat letter, so 3
            // may be missing E-W while 3 N-S plays.
            free = ctx.winners != QLatin1String("One") &&
                   cell(grid, r, PlayerCol::Seat) != direction.left(1);
        }
        if (free) {
            missingPair = answer.toInt();
            return true;
        }
        const MsgResult again =
            MsgBoxWithHelp(QStringLiteral("Invalid/Duplicate missing pair number. Click Yes to correct."),
                           MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Missing Pair Number Invalid"),
                           kPairCheckHelp);
        if (again != MsgResult::Yes) {
            return false;
        }
    }
}

ColumnValues pairNames(const Grid& grid, int r)
{
    // A pair is one record from two rows: row r gives player 1 and row r + 1 player 2. Update and
    // insert share this list, so a new name column needs adding once.
    return {{QStringLiteral("Nick1"), name(grid, r, PlayerCol::Player)},
            {QStringLiteral("Nick2"), name(grid, r + 1, PlayerCol::Player)},
            {QStringLiteral("First1"), name(grid, r, PlayerCol::First)},
            {QStringLiteral("Sur1"), name(grid, r, PlayerCol::Sur)},
            {QStringLiteral("First2"), name(grid, r + 1, PlayerCol::First)},
            {QStringLiteral("Sur2"), name(grid, r + 1, PlayerCol::Sur)},
            {QStringLiteral("NGS_exempt1"), cell(grid, r, PlayerCol::Exempt).toInt()},
            {QStringLiteral("NGS_exempt2"), cell(grid, r + 1, PlayerCol::Exempt).toInt()}};
}

bool updatePair(const Grid& grid, const PlayersContext& ctx, int r)
{
    ColumnValues values = pairNames(grid, r);
    // The typed figure goes into both total columns, and the scoring decides which one
    // FormatPairScore shows. For other scorings the totals are left out, since that function shows
    // no score for them and the blank cell would overwrite them with 0.
    if (ctx.resultsOnly && (ctx.scoring == 0 || ctx.scoring == 1)) {
        const float score = ParseScore(grid.textMatrix(r, PlayerCol::Score));
        values.emplace_back(QStringLiteral("Total_percent"), score);
        values.emplace_back(QStringLiteral("Total_MPs"), score);
    }
    if (ctx.resultsOnly) {
        values.emplace_back(QStringLiteral("Master_points"),
                            storedPoints(ctx, grid.textMatrix(r, PlayerCol::Mpt)));
    }
    const int number = pairNumber(grid, r);
    const QString direction = directionOf(grid, r, ctx.winners);
    const auto write = [&] {
        return DbUpdate(QStringLiteral("tblPlayers"), values,
                        QStringLiteral(" where Event_Key=? and Pair_Number=? and Pair_Direction=?"),
                        {ctx.eventKey, number, direction});
    };
    // The typed total of an event without travellers is its stored result.
    return ctx.resultsOnly ? LogResultChange(CorrectionOrigin::Typed, ctx.eventKey,
                                             PairTotalResult(ctx, number, direction), write)
                           : write();
}

bool insertPair(const Grid& grid, const PlayersContext& ctx, int r, int table, int nameMerge)
{
    // The number and direction written here are what later updates search by. The table comes from
    // SavePairs, which keeps track of it along the blocks.
    ColumnValues values{{QStringLiteral("Event_Key"), ctx.eventKey},
                        {QStringLiteral("Pair_Number"), pairNumber(grid, r)},
                        {QStringLiteral("Pair_Direction"), directionOf(grid, r, ctx.winners)},
                        {QStringLiteral("Direction"), cell(grid, r, PlayerCol::Seat)},
                        {QStringLiteral("Table_no"), table}};
    const ColumnValues names = pairNames(grid, r);
    values.insert(values.end(), names.begin(), names.end());
    values.emplace_back(QStringLiteral("Nam_Merge"), nameMerge);
    return DbInsert(QStringLiteral("tblPlayers"), values, ScoreDb).has_value();
}

// After the rows of a pairs event typed from scratch: its tables and missing pair.
bool finishPairs(const PlayersContext& ctx, bool changed, bool moveDef, int missingPair,
                 const QString& missingDirection)
{
    const bool dataChanged = GetEventValue(ctx.eventKey, QStringLiteral("Data_changed")).toInt() == 1;
    // With moveDef the tables and missing pair are left as they are. Otherwise a Data_changed mark
    // set earlier is enough to go on, even if no row changed now.
    if ((!dataChanged && !changed) || moveDef) {
        return true;
    }
    // The pairs are counted after the rows are written, so new ones are included: 13 pairs give
    // (13 + 1) / 2 = 7 tables.
    const int count = int(LoadEventPlayers(ctx.eventKey, 0, ctx.winners).size());
    if (!SetEventTables(ctx.eventKey, (count + 1) / 2, ctx.winners) ||
        !UpdateEvent({{QStringLiteral("Miss_rover_no"), missingPair},
                      {QStringLiteral("Miss_rover_dir"), missingDirection},
                      {QStringLiteral("Miss_or_rover"), 1}},
                     ctx.eventKey)) {
        return false;
    }
    // An event left without pairs has its pairs data deleted; if that fails, false makes
    // finishSave roll back the whole save.
    return count > 0 || DeleteEventData(ctx.eventKey, QStringLiteral("Pairs"), true);
}

}  // namespace

bool PlayersValid(const Grid& grid, const PlayersContext& ctx, int tables, int& errorRow,
                  int& missingCount, QString& missingDirection)
{
    bool valid = true;
    missingCount = 0;
    for (int r = 1; r + 1 < grid.rows(); r += 2) {
        if (IsGridRowEmpty(grid, r)) {
            ++missingCount;
            // Each blank pair overwrites the direction. IsPlayersValid asks for a number with it
            // when exactly one pair is blank, and then it is that pair's.
            missingDirection = directionOf(grid, r, ctx.winners);
            continue;
        }
        // All three tests are made, so that each bad name shows its own warning.
        const bool second = IsValidText(cell(grid, r + 1, PlayerCol::Player));
        const bool first = IsValidText(cell(grid, r, PlayerCol::Player));
        const bool number = IsPositiveInteger(cell(grid, r, PlayerCol::Number));
        if (!second || !first || !number) {
            errorRow = r;
            valid = false;
        }
    }
    if (!valid) {
        return false;
    }
    const bool oneWinner = ctx.winners == QLatin1String("One");
    for (int r = 1; r + 1 < grid.rows(); r += 2) {
        if (IsGridRowEmpty(grid, r)) {
            continue;
        }
        const int number = pairNumber(grid, r);
        bool wrong = number > (oneWinner ? 2 * tables : tables);
        for (int q = 1; !wrong && q + 1 < grid.rows(); q += 2) {
            if (q == r || IsGridRowEmpty(grid, q) || pairNumber(grid, q) != number) {
                continue;
            }
            // With one winner a number may occur once in the grid. With two winners it may occur
            // once per direction, so 3 N and 3 E can stand together but 3 N twice cannot.
            wrong = oneWinner || cell(grid, q, PlayerCol::Seat) == cell(grid, r, PlayerCol::Seat);
        }
        if (wrong) {
            errorRow = r;
            valid = false;
        }
    }
    return valid;
}

// The result means go on or stay: false keeps the user in the grid to correct, true lets SavePairs
// continue, also after PlayersCancel has locked the rows so that none is written.
bool IsPlayersValid(Grid& grid, const PlayersContext& ctx, int& missingPair, QString& missingDirection)
{
    const int tables = GetEventValue(ctx.eventKey, QStringLiteral("No_of_tables")).toInt();
    int errorRow = 0;
    int missingCount = 0;
    missingPair = 0;
    missingDirection.clear();
    if (!PlayersValid(grid, ctx, tables, errorRow, missingCount, missingDirection)) {
        const MsgResult answer =
            MsgBoxWithHelp(QStringLiteral("Invalid/Duplicate pair numbers or player names, pair ") +
                               grid.textMatrix(errorRow, PlayerCol::Number) +
                               QStringLiteral("... Click Yes to correct."),
                           MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Pair Numbers Invalid"),
                           kPairCheckHelp);
        return answer != MsgResult::Yes;
    }
    if (missingCount == 1) {
        // One blank pair is taken as the missing pair, and its number is asked for so that
        // finishPairs can store it. Giving up on the question cancels the entries.
        if (!askMissingPair(grid, ctx, tables, missingDirection, missingPair)) {
            PlayersCancel(grid);
        }
        return true;
    }
    if (missingCount >= 2) {
        if (MsgBox(QStringLiteral("Some pair numbers are missing. Please complete."), MsgStyle::OkCancel) ==
            MsgResult::Ok) {
            return false;
        }
        PlayersCancel(grid);
        return true;
    }
    missingDirection.clear();
    return true;
}

// Locking is the cancel: the save writes new and changed rows, so with each row locked it finds no
// pair to write, while the texts in the cells stay as typed.
void PlayersCancel(Grid& grid)
{
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setTextMatrix(r, PlayerCol::Status, kRowLocked);
    }
}

int FindDuplicatePairRow(const Grid& grid, const QString& winners)
{
    auto written = [&](int r) {
        // Pairs the save would not write, such as locked ones, are left out. Testing both rows
        // catches a pair where the second player alone was changed.
        return !IsGridRowEmpty(grid, r) && (status(grid, r, kRowNew) || status(grid, r, kRowChanged) ||
                                            status(grid, r + 1, kRowChanged));
    };
    for (int r = 1; r + 1 < grid.rows(); r += 2) {
        if (!written(r)) {
            continue;
        }
        // Each pair is compared with those below it, so the row returned is the upper one of the
        // two. The result 0 can mean none because row 0 is the heading.
        for (int q = r + 2; q + 1 < grid.rows(); q += 2) {
            if (written(q) && pairNumber(grid, q) == pairNumber(grid, r) &&
                directionOf(grid, q, winners) == directionOf(grid, r, winners)) {
                return r;
            }
        }
    }
    return 0;
}

bool SavePairs(Grid& grid, const PlayersContext& ctx, bool moveDef)
{
    if (ctx.multiSection()) {
        return true;
    }
    const int nameMerge = GetClubValue(gCurrentClubKey, QStringLiteral("Name_merge")).toInt();
    // Read before anything is written: the number checks apply to an event that has no stored
    // pairs yet and is not results-only.
    const bool stored = !LoadEventPlayers(ctx.eventKey, 0, ctx.winners).empty();
    int missingPair = 0;
    QString missingDirection;
    if (!ctx.resultsOnly && !stored) {
        if (!IsPlayersValid(grid, ctx, missingPair, missingDirection)) {
            return false;
        }
        if (const int row = FindDuplicatePairRow(grid, ctx.winners)) {
            MsgBox(QStringLiteral("Pair ") + cell(grid, row, PlayerCol::Number) + QLatin1Char(' ') +
                       directionOf(grid, row, ctx.winners) +
                       QStringLiteral(" is entered twice. Two pairs cannot share a number and "
                                      "direction; please correct the pair numbers."),
                   MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Pair Numbers Invalid"));
            return false;
        }
    }
    // The dialogs of the checks come before this line, so no transaction is held open while the
    // user answers.
    DbTransaction transaction(ScoreDb);
    bool changed = false;
    bool ok = true;
    int table = 0;
    std::vector<SeatRefresh> seats;
    std::vector<int> savedRows;
    for (int r = 1; ok && r + 1 < grid.rows(); r += 2) {
        if (r % 4 == 1) {
            const QString tableText = cell(grid, r, PlayerCol::Table);
            // The table number stands on the block's first row. A text such as "Rover" is no
            // number, so after table 6 that block counts as 7, and a blank cell is treated alike.
            table = IsNonNegativeInteger(tableText) ? tableText.toInt() : table + 1;
        }
        if (IsGridRowEmpty(grid, r)) {
            continue;
        }
        // One changed player is enough to write the pair, as both share a record.
        if (status(grid, r, kRowChanged) || status(grid, r + 1, kRowChanged)) {
            changed = true;
            ok = updatePair(grid, ctx, r);
            for (int p : {r, r + 1}) {
                // Only a player whose own row changed is sent to the scorers. The number is read
                // from row r, since the second row carries none.
                if (status(grid, p, kRowChanged)) {
                    seats.push_back({table, cell(grid, p, PlayerCol::Seat), name(grid, p, PlayerCol::First),
                                     name(grid, p, PlayerCol::Sur), pairNumber(grid, r), true});
                }
            }
        } else if (status(grid, r, kRowNew) || status(grid, r + 1, kRowNew)) {
            changed = true;
            ok = insertPair(grid, ctx, r, table, nameMerge);
        } else {
            continue;
        }
        savedRows.insert(savedRows.end(), {r, r + 1});
    }
    ok = ok && finishPairs(ctx, changed, moveDef, missingPair, missingDirection);
    return finishSave(transaction, ok, changed, grid, savedRows, ctx, seats);
}

bool SaveTeams(Grid& grid, const PlayersContext& ctx)
{
    const int nameMerge = GetClubValue(gCurrentClubKey, QStringLiteral("Name_merge")).toInt();
    // The number of blocks, not of typed teams, is stored as tables and sets how many matches a
    // new team gets: 33 rows give 8.
    const int blocks = (grid.rows() - 1) / 4;
    // The suffixes follow the grid's seat order N, S, E, W, so index k serves both the row and the
    // column; NGS_exempt uses k + 1 in the same order.
    static const char* const kSeats[] = {"NS1", "NS2", "EW1", "EW2"};
    DbTransaction transaction(ScoreDb);
    bool ok = true;
    bool changed = false;
    std::vector<SeatRefresh> seats;
    std::vector<int> savedRows;
    for (int r = 1; ok && r + 3 < grid.rows(); r += 4) {
        const int team = cell(grid, r, PlayerCol::Number).toInt();
        ColumnValues names;
        for (int k = 0; k < 4; ++k) {
            const QString seat = QLatin1String(kSeats[k]);
            names.emplace_back(QStringLiteral("First") + seat, name(grid, r + k, PlayerCol::First));
            names.emplace_back(QStringLiteral("Sur") + seat, name(grid, r + k, PlayerCol::Sur));
            names.emplace_back(QStringLiteral("Nick") + seat, name(grid, r + k, PlayerCol::Player));
        }
        for (int k = 0; k < 4; ++k) {
            names.emplace_back(QStringLiteral("NGS_exempt") + QString::number(k + 1),
                               cell(grid, r + k, PlayerCol::Exempt).toInt());
        }
        // A team is one record across four rows, so a change in one of them writes all four
        // players.
        bool anyChanged = false;
        for (int k = 0; k < 4; ++k) {
            anyChanged = anyChanged || status(grid, r + k, kRowChanged);
        }
        if (anyChanged) {
            ColumnValues values = names;
            // Other values of ovimps show no score, so writing the blank cell would replace the
            // stored total with 0.
            if (ctx.resultsOnly && (ctx.ovimps == QLatin1String("IMPs") || ctx.ovimps == QLatin1String("VPs"))) {
                values.emplace_back(QStringLiteral("Total_vimps"),
                                    qint64(RoundHalfEven(ParseScore(grid.textMatrix(r, PlayerCol::Score)))));
            }
            if (ctx.resultsOnly) {
                values.emplace_back(QStringLiteral("Master_points"),
                                    storedPoints(ctx, grid.textMatrix(r, PlayerCol::Mpt)));
            }
            const auto write = [&] {
                return DbUpdate(QStringLiteral("tblTeams"), values,
                                QStringLiteral(" where Event_key=? and Team_no=?"),
                                {ctx.eventKey, team});
            };
            ok = (ctx.resultsOnly ? LogResultChange(CorrectionOrigin::Typed, ctx.eventKey,
                                                    TeamTotalResult(ctx, team), write)
                                  : write()) &&
                 UpdateEvent({{QStringLiteral("Data_changed"), 1}}, ctx.eventKey);
            for (int k = 0; k < 4; ++k) {
                if (status(grid, r + k, kRowChanged)) {
                    // For teams the team number also serves as the table, and the seat is passed
                    // on without mapping.
                    seats.push_back({team, cell(grid, r + k, PlayerCol::Seat), name(grid, r + k, PlayerCol::First),
                                     name(grid, r + k, PlayerCol::Sur), team, false});
                }
            }
        } else if (status(grid, r, kRowNew)) {
            ColumnValues values{{QStringLiteral("Event_key"), ctx.eventKey}, {QStringLiteral("Team_no"), team}};
            values.insert(values.end(), names.begin(), names.end());
            for (const char* column : {"Nam_merge_NS", "Nam_merge_EW"}) {
                values.emplace_back(QLatin1String(column), nameMerge);
            }
            for (const char* column : {"Total_vimps", "Boards_played", "Boards_played_NS", "Boards_played_EW",
                                       "Master_points", "Green_points", "Wins_draws"}) {
                values.emplace_back(QLatin1String(column), 0);
            }
            ok = DbInsert(QStringLiteral("tblTeams"), values, ScoreDb).has_value() &&
                 UpdateEvent({{QStringLiteral("No_of_tables"), blocks}, {QStringLiteral("Data_changed"), 1}},
                             ctx.eventKey);
            // SwissT events get no matches in advance. For the others each new team adds its own
            // set of matches, and a failure undoes the team as well, since the transaction covers
            // both.
            if (ok && ctx.kind != QLatin1String("SwissT")) {
                ok = CreateTeamMatches(ctx.eventKey, blocks, team);
            }
        } else {
            continue;
        }
        changed = true;
        savedRows.insert(savedRows.end(), {r, r + 1, r + 2, r + 3});
    }
    return finishSave(transaction, ok, changed, grid, savedRows, ctx, seats);
}

bool SetEventTables(qint64 eventKey, int tables, const QString& winners)
{
    // With one winner the E-W numbers follow on from the N-S ones: 7 tables start E-W at 8. With
    // two winners both directions start at 1.
    return UpdateEvent({{QStringLiteral("No_of_tables"), tables},
                        {QStringLiteral("First_NS"), 1},
                        {QStringLiteral("First_EW"), winners == QLatin1String("One") ? tables + 1 : 1}},
                       eventKey);
}

bool CreateTeamMatches(qint64 eventKey, int teamCount, int teamNo)
{
    // Team 3 of 8 gets eight records, 3 against 1 to 8 with its own number among them; the reverse
    // pairings come from the calls for the other teams. The first failed insert stops the loop,
    // and SaveTeams then rolls back.
    for (int i = 1; i <= teamCount; ++i) {
        if (!DbInsert(QStringLiteral("tblTeamScores"),
                      {{QStringLiteral("Event_key"), eventKey},
                       {QStringLiteral("Team1_no"), teamNo},
                       {QStringLiteral("Team2_no"), i},
                       {QStringLiteral("Bds_per_match"), 0}},
                      ScoreDb)) {
            return false;
        }
    }
    return true;
}
