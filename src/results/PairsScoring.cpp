/*
 * Scores a pairs event board by board, sums the lines into pair totals, and stores them in
 * tblPlayers so that the ranking can be read back sorted. ScorePairsEvent fixes the order:
 * ScoreBoards fills the totals, CalcPairPercentages converts them, WritePairTotals saves them, and
 * only then can GetResultsPairsInfo rank what is stored. A second write then saves just the rows
 * that the ranking changed. The same PairList runs through the scoring steps and is altered in
 * place.
 */
#include "results/PairsScoring.h"

#include "core/Database.h"
#include "core/EventStore.h"
#include "results/BoardScoring.h"
#include "results/PairRanking.h"
#include "results/ResultsContext.h"

#include <algorithm>
#include <map>
#include <tuple>

// Only the keys and seating are read, and the other fields keep their initial values. No event
// keys or a failed select give an empty list, which ScorePairsEvent takes as nothing to score.
PairList GetPairDirections(qint64 eventKey, qint64 sectionKey)
{
    PairList pairs;
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return pairs;
    }
    QString marks;
    SqlParams params;
    for (qint64 key : keys) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << key;
    }
    auto q = DbSelect(QStringLiteral("select Event_key,Pair_Number,Pair_direction,[Direction],"
                                     "[Table_no] from tblPlayers where Event_key in(%1) "
                                     "order by Event_key,Pair_Number,Pair_direction desc")
                          .arg(marks),
                      ScoreDb, params);
    if (!q) {
        return pairs;
    }
    while (q->next()) {
        PairRecord& p = pairs.emplace_back();
        p.Event_key = q->value(0).toLongLong();
        p.Pair_Number = q->value(1).toInt();
        p.Pair_direction = q->value(2).toString();
        p.Direction = q->value(3).toString();
        p.Table_no = q->value(4).toInt();
    }
    return pairs;
}

int ScoreBoards(int boardSize, int boards, int omit, const QString& winners, PairList& pairs,
                int& firstMissingBoard)
{
    int total = 0;
    for (int rank = 1; rank <= boards; ++rank) {
        // The board is scored in this local list, so the values reach the store only through
        // PutBoardRows below.
        TravellerRows rows = GetBoardRows(rank);
        int missing = 0;
        switch (gScoringMethod) {
        case 0: {
            // A fresh copy for each board: whatever the call does to it, the next board starts
            // from boardSize again.
            int size = boardSize;
            missing = MatchpointBoard(size, rows);
            break;
        }
        case 1:
            missing = ButlerImpBoard(rows, omit);
            break;
        case 2:
            missing = CrossImpBoard(boardSize, rows, false);
            break;
        // With another method the board's lines are not scored here, yet they are still put back
        // and added with the values they hold.
        default:
            break;
        }
        total += missing;
        // The rank is a position in the store, not a board number, so the number is taken from the
        // board's first line. Zero means none found yet, which keeps the first such board while
        // the count goes on.
        if (firstMissingBoard == 0 && missing > 0) {
            firstMissingBoard = rows.front().Board_no;  // the board the scorer looks for
        }
        PutBoardRows(rank, rows);
        for (const TravellerRecord& row : rows) {
            // A line without a score must not raise Boards_played, as the percentage is divided by
            // that number.
            if (!IsScoreMissing(row.NS_score, row.EW_score)) {
                AddToPairTotals(row, winners, pairs);
            }
        }
    }
    return total;
}

// With one winner the pair number alone finds the pair, whichever way it sat. With two winners the
// direction must match as well, since N/S 3 and E/W 3 are different pairs. The event key keeps
// equal numbers of different sections apart.
void AddToPairTotals(const TravellerRecord& row, const QString& winners, PairList& pairs)
{
    const bool oneWinner = winners == QLatin1String("One");
    for (PairRecord& p : pairs) {
        if (p.Event_key != row.Event_key) {
            continue;
        }
        float value = 0;
        bool takes = false;
        if (oneWinner) {
            if (p.Pair_Number == row.Pair_NS) {
                value = row.FMP_NS;
                takes = true;
            } else if (p.Pair_Number == row.Pair_EW) {
                value = row.FMP_EW;
                takes = true;
            }
        } else if (p.Pair_direction == QLatin1String("N/S") && p.Pair_Number == row.Pair_NS) {
            value = row.FMP_NS;
            takes = true;
        } else if (p.Pair_direction == QLatin1String("E/W") && p.Pair_Number == row.Pair_EW) {
            value = row.FMP_EW;
            takes = true;
        }
        if (takes) {
            p.Total_MPs += value;
            ++p.Boards_played;
        }
    }
}

int GetMaxBoardsPlayed(const PairList& pairs)
{
    int most = 0;
    for (const PairRecord& p : pairs) {
        most = std::max(most, p.Boards_played);
    }
    return most;
}

int GetMaxTeamBoardsPlayed(const TeamList& teams)
{
    int most = 0;
    for (const TeamRecord& t : teams) {
        most = std::max(most, t.Boards_played);
    }
    return most;
}

// The top of one board is 2 * boardSize - 2, so a size of 10 gives 18. A pair with 198 over 20
// boards gets 198 * 100 / 360 = 55%. If the most played is 22, its total is then factored to 198 *
// 22 / 20 = 217.8.
void CalcPairPercentages(int boardSize, PairList& pairs)
{
    const int most = GetMaxBoardsPlayed(pairs);
    for (PairRecord& p : pairs) {
        // Avoids a division by zero; a pair that did not play keeps its total and percentage as
        // they are.
        if (p.Boards_played <= 0) {
            continue;
        }
        const double divisor = double(2 * boardSize - 2) * p.Boards_played;
        // The percentage needs the total as scored, so it must be taken before the next line
        // factors that total.
        p.Total_percent = float(double(p.Total_MPs) * 100.0 / divisor);
        p.Total_MPs = float(double(p.Total_MPs) * (double(most) / p.Boards_played));
    }
}

// With one winner the update leaves the direction out, so it reaches every row with that event and
// number.
bool WritePairTotals(const QString& winners, const PairList& pairs)
{
    const bool oneWinner = winners == QLatin1String("One");
    const QString sql =
        QStringLiteral("update tblPlayers set Boards_played=?,Total_MPs=?,Master_points=?,"
                       "Green_points=?,Total_Percent=? where Event_key = ? and Pair_number = ?") +
        (oneWinner ? QString() : QStringLiteral(" and Pair_direction = ?"));
    bool ok = true;
    for (const PairRecord& p : pairs) {
        SqlParams params{p.Boards_played, double(p.Total_MPs), p.Master_points, p.Green_points,
                         double(p.Total_percent), p.Event_key, p.Pair_Number};
        if (!oneWinner) {
            params << p.Pair_direction;
        }
        // The command stands before ok, so one failure does not stop the remaining pairs from
        // being written.
        ok = ExecuteCommand(sql, ScoreDb, true, params) && ok;
    }
    return ok;
}

namespace {

// The ranked pairs whose written columns differ from the totals just written, found as
// WritePairTotals finds a pair's rows (the last total of a pair is the one that stands): their
// awards, since the rest is read back as written.
PairList rankingChanges(const QString& winners, const PairList& totals, const PairList& ranking)
{
    const bool oneWinner = winners == QLatin1String("One");
    using Key = std::tuple<qint64, int, QString>;
    const auto keyOf = [oneWinner](const PairRecord& p) {
        // The direction is dropped with one winner, just as the update drops it, so both find the
        // same pair.
        return Key{p.Event_key, p.Pair_Number, oneWinner ? QString() : p.Pair_direction};
    };
    std::map<Key, const PairRecord*> written;
    for (const PairRecord& p : totals) {
        written.insert_or_assign(keyOf(p), &p);
    }
    PairList changes;
    for (const PairRecord& p : ranking) {
        const auto found = written.find(keyOf(p));
        const PairRecord* total = found == written.end() ? nullptr : found->second;
        // The comparison is exact: a float that comes back from the database slightly changed
        // costs one more update and nothing else. A ranked pair without a total counts as changed.
        if (!total || total->Boards_played != p.Boards_played || total->Total_MPs != p.Total_MPs ||
            total->Master_points != p.Master_points || total->Green_points != p.Green_points ||
            total->Total_percent != p.Total_percent) {
            changes.push_back(p);
        }
    }
    return changes;
}

}  // namespace

PairsOutcome ScorePairsEvent(qint64 eventKey, qint64 sectionKey, const QString& winners,
                             int boardSize, int boards, int omit)
{
    PairsOutcome outcome;
    outcome.totals = GetPairDirections(eventKey, sectionKey);
    // Leaves scored false with nothing written. A size of 1 would also make the board top, the
    // divisor of the percentages, zero.
    if (boardSize <= 1 || outcome.totals.empty()) {
        return outcome;
    }
    outcome.missing = ScoreBoards(boardSize, boards, omit, winners, outcome.totals,
                                  outcome.firstMissingBoard);
    CalcPairPercentages(boardSize, outcome.totals);
    outcome.totalsWritten = WritePairTotals(winners, outcome.totals);
    outcome.ranking = GetResultsPairsInfo(eventKey, sectionKey, outcome.namesMissing);
    outcome.rankingChanges = rankingChanges(winners, outcome.totals, outcome.ranking);
    // The award write comes first in the expression, so it runs even if the totals failed; the
    // flag ends true only when both writes succeeded.
    outcome.totalsWritten =
        WritePairTotals(winners, outcome.rankingChanges) && outcome.totalsWritten;
    // Set even when a write failed, so the caller has to look at totalsWritten as well.
    outcome.scored = true;
    return outcome;
}
