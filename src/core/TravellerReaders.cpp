/*
 * Reads traveller lines from the score database and answers questions about them. GetTravellerRows
 * loads one board and hands the rows to ScoreBoardRows, which picks a registered scorer by the
 * event's Scoring value and, for two of the methods, sizes the board with GetMaxScoresPerBoard.
 * FindPairClash works on rows already in memory, while the two counting functions query the table
 * directly. A score of -1 stands for no result throughout.
 */
#include "core/TravellerReaders.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"

namespace {
const QString kByPair = QStringLiteral("Pair_NS");
const QString kByRound = QStringLiteral("Round_no,Pair_NS");
}  // namespace

bool IsTravellerOrder(const QString& order) { return order == kByPair || order == kByRound; }

TravellerRows GetTravellerRows(qint64 eventKey, int boardNo, const QString& order, bool* ok)
{
    // Cleared first, so that each early return reports failure. A board without lines is still a
    // success: no rows, and ok true.
    if (ok) {
        *ok = false;
    }
    TravellerRows rows;
    // The order is spliced into the statement, so only the known lists are let through.
    if (!IsTravellerOrder(order)) {
        WriteLog(QStringLiteral(" GetTravellerRows refused the order '") + order +
                 QStringLiteral("'"));
        return rows;
    }
    QString sql = QStringLiteral(
        "select Pair_NS,Pair_EW,Contract,Declarer,Result_tricks,Lead_card,NS_score,EW_score,"
        "Average,Fine_NS,Fine_EW,FMP_NS,FMP_EW from tblTravellers where Event_key = ? and "
        "Board_no = ? order by ");
    // The argument only chooses between two fixed lists. By round, pair 5 of round 1 comes before
    // pair 1 of round 2; by pair, pair 1 comes first.
    sql += order == kByRound ? QStringLiteral("Round_no asc,Pair_NS asc")
                             : QStringLiteral("Pair_NS asc");
    auto query = DbSelect(sql, ScoreDb, {eventKey, boardNo});
    if (!query) {
        return rows;
    }
    while (query->next()) {
        TravellerRecord r;
        r.Event_key = eventKey;
        r.Pair_NS = query->value(0).toInt();
        r.Pair_EW = query->value(1).toInt();
        r.Contract = query->value(2).toString();
        r.Declarer = query->value(3).toString();
        r.Result_tricks = query->value(4).toInt();
        r.Lead_card = query->value(5).toString();
        r.NS_score = query->value(6).toInt();
        r.EW_score = query->value(7).toInt();
        r.Average = query->value(8).isNull() ? QString() : query->value(8).toString();
        r.Fine_NS = query->value(9).toFloat();
        r.Fine_EW = query->value(10).toFloat();
        r.FMP_NS = query->value(11).toFloat();
        r.FMP_EW = query->value(12).toFloat();
        rows.push_back(std::move(r));
    }
    ScoreBoardRows(eventKey, rows);
    if (ok) {
        *ok = true;
    }
    return rows;
}

// A Scoring value that is not a number converts to 0 and is scored as case 0; a number outside 0
// to 3 leaves the rows as they were.
void ScoreBoardRows(qint64 eventKey, TravellerRows& rows)
{
    const BoardScorers& scorers = GetBoardScorers();
    switch (GetEventValue(eventKey, QStringLiteral("Scoring")).toInt()) {
    case 0:
        if (scorers.matchpointBoard) {
            // A named variable is needed because the scorer takes the size by reference and may
            // raise it; the raised value is dropped here.
            int boardSize = GetMaxScoresPerBoard(eventKey, GetNoOfBoards(eventKey, 0));
            scorers.matchpointBoard(boardSize, rows);
        }
        break;
    case 1:
        if (scorers.butlerImpBoard) {
            scorers.butlerImpBoard(
                rows, GetEventValue(eventKey, QStringLiteral("Scores_omitted")).toInt());
        }
        break;
    case 2:
        if (scorers.crossImpBoard) {
            scorers.crossImpBoard(GetMaxScoresPerBoard(eventKey, GetNoOfBoards(eventKey, 0)), rows,
                                  false);
        }
        break;
    case 3:
        if (scorers.teamImpBoard) {
            scorers.teamImpBoard(rows);
        }
        break;
    default:
        break;
    }
}

// Boards with 7, 8 and 6 complete lines give 8. Artificial scores are stored as 0 and 0, so they
// count as complete. A board without a complete line forms no group.
int GetMaxScoresPerBoard(qint64 eventKey, int boards)
{
    // One grouped count instead of one query per board: the traveller window runs this on
    // every board it shows.
    const auto value = DbScalar(
        QStringLiteral("select max(c) from (select count(*) as c from tblTravellers "
                       "where Event_key = ? and NS_score <> -1 and EW_score <> -1 "
                       "and Board_no between 1 and ? group by Board_no)"),
        ScoreDb, {eventKey, boards});
    return value ? value->toInt() : 0;
}

// A line without a result but with a fine counts as scored, and Average plays no part.
bool IsTravellerRowUnscored(const TravellerRecord& line)
{
    return IsScoreMissing(line.NS_score, line.EW_score) && HasNoFines(line.Fine_NS, line.Fine_EW);
}

// Gives false with an empty text and a count of 0 when each match is scored at both tables, or
// when there are no lines.
bool FindPairClash(const TravellerRows& lines, QString& text, int& count)
{
    text.clear();
    count = 0;
    const auto pairing = [](const TravellerRecord& r) {
        return QString::number(r.Pair_NS) + QStringLiteral(" vs ") + QString::number(r.Pair_EW);
    };
    for (const TravellerRecord& i : lines) {
        bool partnered = false;
        for (const TravellerRecord& j : lines) {
            // The other table's line has the same two pairs with the directions swapped: 1 vs 2
            // here is 2 vs 1 there.
            if (j.Pair_NS != i.Pair_EW || j.Pair_EW != i.Pair_NS) {
                continue;
            }
            partnered = true;
            const bool iOpen = IsTravellerRowUnscored(i);
            const bool jOpen = IsTravellerRowUnscored(j);
            if (iOpen && jOpen) {
                // Each line takes its turn as i, so one match open at both tables adds 2 to the
                // count.
                ++count;
            } else if (iOpen) {
                // A later half-scored match overwrites the text, so the last one found is named.
                text = pairing(i);
            } else if (jOpen) {
                text = pairing(j);
            }
        }
        if (!partnered) {
            // The absent line itself is named: 3 vs 4 without its partner gives "4 vs 3". The
            // search stops there, so count covers only the lines before it.
            text = QString::number(i.Pair_EW) + QStringLiteral(" vs ") + QString::number(i.Pair_NS);
            break;
        }
    }
    return !text.isEmpty() || count > 0;
}

// Unlike IsTravellerRowUnscored, this ignores fines and leaves out a line that carries an Average
// code.
int CountMissingScores(qint64 eventKey)
{
    const auto value = DbScalar(
        QStringLiteral("select count(*) from tblTravellers where Event_key = ? and NS_score = -1 "
                       "and EW_score = -1 and Average = ''"),
        ScoreDb, {eventKey});
    return value ? value->toInt() : 0;
}
