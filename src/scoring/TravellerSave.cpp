/*
 * Checks, scores, saves and deletes the lines of the board shown in the traveller grid. Each row's
 * status and stored key drive the work: edits change only the status, and WriteTravellerBoard
 * later compares the keys with the pairs on show to decide what to delete, update or insert.
 * GetTravellerRowScores turns the score cells into stored values for both scoring and saving.
 * Points are saved as their cells show them, so ScoreTravellerGrid has to run before the save if
 * they are to reflect the latest scores. Nothing in the grid is marked as saved until the
 * transaction has been committed.
 */
#include "scoring/TravellerSave.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/HelpPages.h"
#include "core/MovementReaders.h"
#include "core/PairLoader.h"
#include "core/ResultCorrections.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"
#include "core/TravellerReaders.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"
#include "scoring/MessagePlacement.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/TravellerGrid.h"

#include <algorithm>
#include <set>

namespace {
QString cell(const Grid& grid, int row, int col) { return grid.textMatrix(row, col).trimmed(); }

QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

// Drops the last character, which must be the percent sign, and pads on the left: 60% gives 060,
// 5% gives 005 and 100% gives 100. Two such groups side by side form the stored Average.
QString threeDigits(const QString& percent)
{
    return (QStringLiteral("000") + percent.left(percent.size() - 1)).right(3);
}

// The values a row is stored with, in the column order of the update.
struct RowValues {
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    RowScores scores;
    double fmpNS = 0;
    double fmpEW = 0;
};

RowValues rowValues(const Grid& grid, int row)
{
    RowValues v;
    v.contract = cell(grid, row, kTrContract);
    v.declarer = cell(grid, row, kTrBy);
    v.tricks = ToInteger16(orZero(cell(grid, row, kTrTricks))).value_or(0);
    v.lead = cell(grid, row, kTrLead);
    v.scores = GetTravellerRowScores(grid, row);
    v.fmpNS = orZero(cell(grid, row, kTrNSPoints)).toDouble();
    v.fmpEW = orZero(cell(grid, row, kTrEWPoints)).toDouble();
    return v;
}

// The values are bound by position, so their order must match the set list of kUpdateLine. The
// caller appends the four key values for its where clause.
SqlParams updateParams(const RowValues& v)
{
    return {v.contract,        v.declarer,         v.tricks,
            v.lead,            v.scores.nsScore.toInt(), v.scores.ewScore.toInt(),
            v.scores.fineNS.toDouble(), v.scores.fineEW.toDouble(), v.fmpNS,
            v.fmpEW,           v.scores.average};
}

const QString kUpdateLine = QStringLiteral(
    "update tblTravellers set Contract = ?, Declarer = ?, Result_tricks = ?, Lead_card = ?, "
    "NS_score = ?, EW_score = ?, Fine_NS = ?, Fine_EW = ?, FMP_NS = ?, FMP_EW = ?, Average = ? "
    "where Event_key = ? and Board_no = ? and Pair_NS = ? and Pair_EW = ?");

// Logs a failed statement with its SQL text and, when the caller passed a place for it, hands back
// the database's description for display. A null failure pointer is allowed.
bool run(const QString& sql, const SqlParams& params, QString* failure)
{
    AppError error;
    if (Db::execCommand(ScoreDb, sql, params, &error)) {
        return true;
    }
    WriteLog(QStringLiteral(" ExecuteCommand failed, strCommand string='") + sql +
             QLatin1Char('\''), error);
    if (failure) {
        *failure = error.description;
    }
    return false;
}

bool lineExists(qint64 eventKey, int board, int ns, int ew)
{
    const auto count = DbScalar(
        QStringLiteral("select count(*) from tblTravellers where Event_key = ? and Board_no = ? "
                       "and Pair_NS = ? and Pair_EW = ?"),
        ScoreDb, {eventKey, board, ns, ew});
    return count && count->toInt() > 0;
}

using Pairing = std::pair<int, int>;

// A number that cannot be read becomes 0. That can reach this point, because the scorer may
// decline to correct a line that IsTravelValid asked about.
Pairing rowPairing(const Grid& grid, int row)
{
    return {ToInteger16(cell(grid, row, kTrNS)).value_or(0),
            ToInteger16(cell(grid, row, kTrEW)).value_or(0)};
}

// The stored lines the rows were read as whose pairing no filled row shows now.
std::set<Pairing> linesNoLongerShown(const Grid& grid)
{
    // All pairings on show are gathered before any key is tested. If rows read as 1 v 2 and 3 v 4
    // now show each other's numbers, both pairings are still present and neither is deleted; a
    // test row by row would report both.
    std::set<Pairing> shown;
    for (int row = 1; row < grid.rows(); ++row) {
        if (!IsTravellerRowEmpty(grid, row)) {
            shown.insert(rowPairing(grid, row));
        }
    }
    std::set<Pairing> gone;
    for (int row = 1; row < grid.rows(); ++row) {
        // Empty rows are looked at here too: a row that was read from a stored line and then had a
        // pair number blanked no longer shows that line, so its pairing is reported as gone.
        if (const auto key = RowStoredKey(grid, row)) {
            const Pairing stored{key->pairNS, key->pairEW};
            if (!shown.count(stored)) {
                gone.insert(stored);
            }
        }
    }
    return gone;
}

// The scores are passed as the texts GetTravellerRowScores made, so a row without a score is
// handed on as -1 and -1. Fines and points are not part of this line.
WlTravellerLine mirrorLine(const RowValues& v, qint64 eventKey, int board, int ns, int ew)
{
    WlTravellerLine line;
    line.contract = v.contract;
    line.declarer = v.declarer;
    line.tricks = QString::number(v.tricks);
    line.lead = v.lead;
    line.average = v.scores.average;
    line.nsScore = v.scores.nsScore;
    line.ewScore = v.scores.ewScore;
    line.eventKey = eventKey;
    line.boardNo = board;
    line.pairNS = ns;
    line.pairEW = ew;
    return line;
}

bool insertLine(const RowValues& v, qint64 eventKey, int board, int row, int ns, int ew,
                QString* failure)
{
    int table = 0;
    int round = 0;
    FindPlayedSeat(eventKey, board, ns, ew, table, round);
    if (table == 0 && round == 0) {
        // Nothing knows where the line was played: its place on the traveller stands in.
        table = round = row;
    }
    // The order follows the column list of the insert below, which differs from that of
    // kUpdateLine: the pair numbers come before the scores, and the average before the fines.
    const SqlParams insert = {eventKey, v.contract, v.declarer, v.tricks, v.lead, ns, ew,
                              v.scores.nsScore.toInt(), v.scores.ewScore.toInt(),
                              v.scores.average, v.scores.fineNS.toDouble(),
                              v.scores.fineEW.toDouble(), v.fmpNS, v.fmpEW, board, table, round};
    return run(QStringLiteral("insert into tblTravellers (Event_key, Contract, Declarer, "
                              "Result_tricks, Lead_card, Pair_NS, Pair_EW, NS_score, EW_score, "
                              "Average, Fine_NS, Fine_EW, FMP_NS, FMP_EW, Board_no, Table_no, "
                              "Round_no) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               insert, failure);
}
}  // namespace

// Undoes the display form that ShowTravellerLine writes. A cell with 620 beside a blank gives 620
// and 0, two blanks give -1 and -1, and "passed" gives 0 and 0. An adjusted score also gives 0 and
// 0, and is told from a passed board by its filled average.
RowScores GetTravellerRowScores(const Grid& grid, int row)
{
    RowScores s;
    s.nsScore = cell(grid, row, kTrNSScore);
    s.ewScore = cell(grid, row, kTrEWScore);
    const bool nsPercent = IsPercentText(s.nsScore);
    const bool ewPercent = IsPercentText(s.ewScore);
    if (s.nsScore.isEmpty() && s.ewScore.isEmpty()) {
        // Tested before the single blanks below, since 60% beside a blank must not become a plain
        // 0 for the other side: it gives the average 060040.
        s.nsScore = s.ewScore = QStringLiteral("-1");
    } else if (nsPercent || ewPercent) {
        // A percentage beside anything else stands with its complement, as typing one gives.
        const QString ns = nsPercent ? s.nsScore : ComplementPercent(s.ewScore);
        const QString ew = ewPercent ? s.ewScore : ComplementPercent(s.nsScore);
        s.average = threeDigits(ns) + threeDigits(ew);
        s.nsScore = s.ewScore = QStringLiteral("0");
    } else if (s.nsScore == QLatin1String("passed")) {
        s.nsScore = s.ewScore = QStringLiteral("0");
    } else if (s.nsScore.isEmpty()) {
        s.nsScore = QStringLiteral("0");
    } else if (s.ewScore.isEmpty()) {
        s.ewScore = QStringLiteral("0");
    }
    s.fineNS = orZero(cell(grid, row, kTrNSFine));
    s.fineEW = orZero(cell(grid, row, kTrEWFine));
    return s;
}

std::vector<GridLine> GridToTravellerRows(const Grid& grid)
{
    std::vector<GridLine> lines;
    for (int row = 1; row < grid.rows(); ++row) {
        if (IsTravellerRowEmpty(grid, row)) {
            continue;
        }
        const RowScores s = GetTravellerRowScores(grid, row);
        GridLine line;
        // Empty rows are skipped, so a line's place in the list can differ from its grid row; the
        // row number is kept to let the points find their way back.
        line.row = row;
        line.record.Pair_NS = ToInteger16(cell(grid, row, kTrNS)).value_or(0);
        line.record.Pair_EW = ToInteger16(cell(grid, row, kTrEW)).value_or(0);
        line.record.NS_score = s.nsScore.toInt();
        line.record.EW_score = s.ewScore.toInt();
        line.record.Average = s.average;
        line.record.Fine_NS = s.fineNS.toFloat();
        line.record.Fine_EW = s.fineEW.toFloat();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Scores all filled rows together and writes the points back into them. Records and lines are
// matched by index, so this relies on ScoreBoardRows keeping the order and number of the records.
void ScoreTravellerGrid(Grid& grid, qint64 eventKey)
{
    const int scoring = GetEventValue(eventKey, QStringLiteral("Scoring")).toInt();
    std::vector<GridLine> lines = GridToTravellerRows(grid);
    TravellerRows records;
    records.reserve(lines.size());
    for (const GridLine& l : lines) {
        records.push_back(l.record);
    }
    ScoreBoardRows(eventKey, records);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TravellerRecord& r = records[i];
        const int row = lines[i].row;
        const bool shown = !HasNoFines(r.Fine_NS, r.Fine_EW) || !r.Average.isEmpty() ||
                           !IsScoreMissing(r.NS_score, r.EW_score);
        grid.setTextMatrix(row, kTrNSPoints, shown ? FormatBoardPoints(r.FMP_NS, r.FMP_EW, scoring) : QString());
        grid.setTextMatrix(row, kTrEWPoints, shown ? FormatBoardPoints(r.FMP_EW, r.FMP_NS, scoring) : QString());
        // Each scored row has to be stored again, as one changed score can alter the points of
        // other lines. IsTravellerChanged is therefore true after scoring a board with a filled
        // row, and tells nothing about the scorer's edits from then on. New rows keep their
        // status.
        if (cell(grid, row, kTrStatus) != kRowNew) {
            grid.setTextMatrix(row, kTrStatus, kRowChanged);
        }
    }
}

bool IsTravellerChanged(const Grid& grid)
{
    for (int row = 1; row < grid.rows(); ++row) {
        const QString status = cell(grid, row, kTrStatus);
        if (!IsTravellerRowEmpty(grid, row) && (status == kRowChanged || status == kRowNew)) {
            return true;
        }
    }
    return false;
}

void MarkTravellerRowChanged(Grid& grid, int row, int col)
{
    // A new pair number makes the row a new line. Its stored line (kept with the row) is only
    // replaced when the board is saved, so an abandoned edit loses nothing.
    if (col == kTrNS || col == kTrEW) {
        grid.setTextMatrix(row, kTrStatus, kRowNew);
        return;
    }
    // Only a loaded row moves to changed. A new row must stay new, because the movement check asks
    // about new rows alone.
    if (grid.textMatrix(row, kTrStatus) == kRowLoaded) {
        grid.setTextMatrix(row, kTrStatus, kRowChanged);
    }
}

// Looks up each filled row's numbers among the event's entrants. With two winners a pair is
// accepted only in its own direction; with one winner, and for teams, each number may stand on
// either side. When several rows fail, errorRow names the last of them, and it is 0 when none
// does.
bool ArePairNosValid(const Grid& grid, qint64 eventKey, const QString& winners, int& errorRow,
                     bool pairs)
{
    errorRow = 0;
    std::set<int> ns;
    std::set<int> ew;
    if (pairs) {
        const bool two = winners != QLatin1String("One");
        for (const PairRecord& p : LoadEventPlayers(eventKey, 0, winners)) {
            if (!two || p.Pair_direction == QLatin1String("N/S")) {
                ns.insert(p.Pair_Number);
            }
            if (!two || p.Pair_direction == QLatin1String("E/W")) {
                ew.insert(p.Pair_Number);
            }
        }
    } else {
        for (const TeamRecord& t : GetTeams(eventKey, 0)) {
            ns.insert(t.Team_no);
            ew.insert(t.Team_no);
        }
    }
    for (int row = 1; row < grid.rows(); ++row) {
        if (IsTravellerRowEmpty(grid, row)) {
            continue;
        }
        if (!ns.count(cell(grid, row, kTrNS).toInt()) || !ew.count(cell(grid, row, kTrEW).toInt())) {
            errorRow = row;
        }
    }
    return errorRow == 0;
}

// Runs three checks in turn: numbers that are not whole and non-negative, numbers not in the
// event, and numbers used twice. The first two end the check when they fail, so the comparison of
// rows works on known numbers. Teams are treated as two winners, which lets a team sit N/S on one
// line and E/W on another.
bool TravellerValid(const Grid& grid, qint64 eventKey, int& errorRow, bool pairs)
{
    const QString winners =
        pairs ? GetEventWinners(eventKey, 0) : QStringLiteral("Two");
    bool valid = true;
    std::vector<std::pair<int, std::pair<int, int>>> filled;
    for (int row = 1; row < grid.rows(); ++row) {
        if (IsTravellerRowEmpty(grid, row)) {
            continue;
        }
        const QString ns = cell(grid, row, kTrNS);
        const QString ew = cell(grid, row, kTrEW);
        if (!IsNonNegativeInteger(ns) || !IsNonNegativeInteger(ew)) {
            errorRow = row;
            valid = false;
        } else {
            filled.push_back({row, {*ToInteger16(ns), *ToInteger16(ew)}});
        }
    }
    if (!valid) {
        return false;
    }
    if (!ArePairNosValid(grid, eventKey, winners, errorRow, pairs)) {
        return false;
    }
    const bool one = winners == QLatin1String("One");
    for (const auto& [rowB, b] : filled) {
        if (one && b.first == b.second) {
            errorRow = rowB;
            valid = false;
        }
        for (const auto& [rowE, e] : filled) {
            if (rowB == rowE) {
                continue;
            }
            // The loops visit each two rows in both orders, so three comparisons cover all four
            // for one winner: with 3 v 5 and 5 v 8, the shared 5 is found when 5 v 8 is the outer
            // row. With two winners, 3 v 5 and 5 v 3 do not clash.
            const bool clash = one ? (b.first == e.first || b.first == e.second || b.second == e.second)
                                   : (b.first == e.first || b.second == e.second);
            if (clash) {
                errorRow = rowB;
                valid = false;
            }
        }
    }
    return valid;
}

QRect RowOnScreen(const Grid& grid, int row)
{
    // The model does not count the fixed heading row, so grid row 1 is model row 0. Only the top
    // and height of this cell are used; the width is that of the whole viewport.
    const QRect cell = grid.visualRect(grid.model()->index(row - grid.fixedRows(), 0));
    return {grid.viewport()->mapToGlobal(QPoint(0, cell.top())),
            QSize(grid.viewport()->width(), cell.height())};
}

bool AskToCorrectRow(Grid& grid, int row, const QString& text, const QString& title) {
    // The row in question is shown and current, and the question stays clear of it.
    grid.setRow(row);
    grid.setCol(kTrNS);
    if (!grid.rowIsVisible(row)) {
        grid.setTopRow(row);
    }
    // Measured after the scrolling above, so that the rectangle is where the row now stands. The
    // object is named to keep it alive until the question has been answered.
    const MessagesClearOf clearOfRow(RowOnScreen(grid, row));
    return MsgBoxWithHelp(text + QStringLiteral("... Click Yes to correct."),
                          MsgStyle::YesNo | MsgStyle::Exclamation, title, 1150) == MsgResult::Yes;
}

// With 4 and a blank this gives "N-S 4 and E-W (blank)", so that a missing number stands out in
// the message.
QString LineNumbersText(const QString& firstSide, const QString& first, const QString& secondSide,
                        const QString& second) {
    const auto side = [](const QString& name, const QString& number) {
        const QString typed = number.trimmed();
        return name + QLatin1Char(' ') + (typed.isEmpty() ? QStringLiteral("(blank)") : typed);
    };
    return side(firstSide, first) + QStringLiteral(" and ") + side(secondSide, second);
}

bool IsTravelValid(Grid& grid, qint64 eventKey, bool pairs)
{
    int errorRow = 0;
    if (TravellerValid(grid, eventKey, errorRow, pairs)) {
        return true;
    }
    const QString text = QStringLiteral("Invalid/Duplicate pair numbers on the line of ") +
                         LineNumbersText(QStringLiteral("N-S"), grid.textMatrix(errorRow, kTrNS),
                                         QStringLiteral("E-W"), grid.textMatrix(errorRow, kTrEW));
    // Answering No returns true: the line passes as typed and the caller carries on. Only Yes,
    // with the row now current, stops it.
    return !AskToCorrectRow(grid, errorRow, text, QStringLiteral("Traveller Pairs Invalid"));
}

// Removes one stored line at once, without waiting for the board to be saved. The commit is
// reached only when the logged delete has succeeded, and the result is true only when both have.
bool DeleteTravellerRow(qint64 eventKey, int boardNo, int pairNS, int pairEW)
{
    DbTransaction transaction(ScoreDb);
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey);
    return LogResultChange(CorrectionOrigin::Typed, eventKey, boardNo, pairNS, pairEW,
                           [&] {
                               return ExecuteCommand(
                                   QStringLiteral("delete from tblTravellers where Event_key = ? "
                                                  "and Board_no = ? and Pair_NS = ? and "
                                                  "Pair_EW = ?"),
                                   ScoreDb, true, {eventKey, boardNo, pairNS, pairEW});
                           }) &&
           transaction.commit();
}

void DeleteTravellerRows(Grid& grid, qint64 eventKey, int first, int last)
{
    if (first > last) {
        std::swap(first, last);
    }
    const int n = last - first + 1;
    const QString question = n == 1 ? QStringLiteral("Delete this row?")
                                    : QStringLiteral("Delete %1 rows?").arg(n);
    const int currentCol = grid.col();
    if (MsgBox(question, MsgStyle::YesNo | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        const int board = TravellerBoardShown(grid);
        const int oldRows = grid.rows();
        // Blank rows are added at the end first, so the grid keeps its size. Deleting rows 3 and 4
        // of 10 grows it to 12 and then brings it back to 10.
        grid.setRows(oldRows + n);
        for (int r = oldRows; r < grid.rows(); ++r) {
            SetRowStoredKey(grid, r, std::nullopt);
        }
        for (int i = 0; i < n; ++i) {
            if (!IsTravellerRowEmpty(grid, first)) {
                // The line the row was read as, even when its numbers were retyped since.
                if (const auto key = RowStoredKey(grid, first)) {
                    DeleteTravellerRow(eventKey, board, key->pairNS, key->pairEW);
                }
            }
            // The same index is removed each time, because the rows below move up into it.
            grid.removeGridRow(first);
        }
    }
    grid.setRow(std::min(first, grid.rows() - 1));
    grid.setCol(currentCol);
}

// Gives the table and round where the pairs met, or 0 and 0 when neither source knows. A stored
// line of the same pairing on any board of the event comes first; the movement is searched only
// when there is none.
void FindPlayedSeat(qint64 eventKey, int boardNo, int pairNS, int pairEW, int& table, int& round)
{
    table = 0;
    round = 0;
    if (auto q = DbSelect(QStringLiteral("select Table_no, Round_no from tblTravellers where "
                                         "Event_key = ? and Pair_NS = ? and Pair_EW = ? and "
                                         "Round_no > 0 limit 1"),
                          ScoreDb, {eventKey, pairNS, pairEW});
        q && q->next()) {
        table = q->value(0).toInt();
        round = q->value(1).toInt();
        return;
    }
    if (!IsMovementDefined(eventKey)) {
        return;
    }
    const qint64 movement = GetEventValue(eventKey, QStringLiteral("Movement_Key")).toLongLong();
    const int perRound = std::max(1, GetBoardsPerRound(eventKey));
    // Board 7 with 2 boards a round is in set 6 / 2 + 1 = 4. The lower limit of 1 above keeps the
    // division from failing when the event has no round length.
    const int set = (boardNo - 1) / perRound + 1;
    const MovementArray matrix = GetMoveMatrix(movement);
    for (int r = 1; r <= matrix.rows(); ++r) {
        for (int t = 1; t <= matrix.cols(); ++t) {
            const MovementCell& c = matrix.at(r, t);
            if (c.Pair_NS == pairNS && c.Pair_EW == pairEW && c.Set_no == set) {
                table = t;
                round = r;
                return;
            }
        }
    }
}

// Stores the board in one transaction: lines no longer shown are deleted, then changed and new
// rows are updated or inserted. A failure returns false before any status or key is touched, so
// the rows stay marked and the save can be tried again. The grid, the ranking flag and the mirror
// hook follow only after the commit.
bool WriteTravellerBoard(Grid& grid, qint64 eventKey, QString* failure)
{
    const int board = TravellerBoardShown(grid);
    const std::set<Pairing> gone = linesNoLongerShown(grid);
    std::vector<WlTravellerLine> mirrored;
    std::vector<int> written;
    DbTransaction transaction(ScoreDb);
    // Lines no row shows any more go first, so that a row taking over another row's pairing
    // (two lines typed in each other's rows) is never undone by the other row's delete.
    for (const Pairing& p : gone) {
        if (!LogResultChange(CorrectionOrigin::Typed, eventKey, board, p.first, p.second, [&] {
                return run(QStringLiteral("delete from tblTravellers where Event_key = ? and "
                                          "Board_no = ? and Pair_NS = ? and Pair_EW = ?"),
                           {eventKey, board, p.first, p.second}, failure);
            })) {
            return false;
        }
    }
    for (int row = 1; row < grid.rows(); ++row) {
        const QString status = cell(grid, row, kTrStatus);
        if (IsTravellerRowEmpty(grid, row) || (status != kRowChanged && status != kRowNew)) {
            continue;
        }
        const RowValues v = rowValues(grid, row);
        // Named apart rather than bound as a pair: the change log's write captures them.
        const auto pairing = rowPairing(grid, row);
        const int ns = pairing.first;
        const int ew = pairing.second;
        // A board holds one line per pairing: a row showing a stored pairing updates that line.
        const bool stored = lineExists(eventKey, board, ns, ew);
        const bool saved = LogResultChange(CorrectionOrigin::Typed, eventKey, board, ns, ew, [&] {
            if (!stored) {
                return insertLine(v, eventKey, board, row, ns, ew, failure);
            }
            // The board and pairing go last, in the order of the where clause of kUpdateLine.
            SqlParams params = updateParams(v);
            params << eventKey << board << ns << ew;
            return run(kUpdateLine, params, failure);
        });
        if (!saved) {
            return false;
        }
        // Only an update of a changed row is passed on to the hook; inserted lines and rows with
        // the new status are not, even when such a row updated a stored line.
        if (stored && status == kRowChanged) {
            mirrored.push_back(mirrorLine(v, eventKey, board, ns, ew));
        }
        written.push_back(row);
    }
    // No statement has changed anything at this point, so there is nothing to commit and the event
    // is not marked. A board with deletions alone goes on, since its result has changed too.
    if (written.empty() && gone.empty()) {
        return true;
    }
    if (!run(QStringLiteral("update tblEvent set Data_changed = 1 where Event_key = ?"),
             {eventKey}, failure)) {
        return false;
    }
    if (!transaction.commit()) {
        if (failure) {
            *failure = QStringLiteral("The changes could not be committed.");
        }
        return false;
    }
    gWlRankingDirty = true;
    for (const int row : written) {
        grid.setTextMatrix(row, kTrStatus, kRowLoaded);
    }
    // Keys are renewed for all rows, so that the next save compares against the pairings just
    // stored. An empty row loses its key, or its line, already deleted, would be reported as gone
    // again.
    for (int row = 1; row < grid.rows(); ++row) {
        const auto [ns, ew] = rowPairing(grid, row);
        SetRowStoredKey(grid, row,
                        IsTravellerRowEmpty(grid, row) ? std::nullopt
                                                       : std::optional(StoredLineKey{ns, ew}));
    }
    // The hook may be unset, in which case the lines are dropped. Calling it after the commit
    // means it is not told of a change that failed to be stored.
    if (const auto& mirror = GetScoreEntryHooks().updateWlTraveller) {
        for (const WlTravellerLine& line : mirrored) {
            mirror(line);
        }
    }
    return true;
}
