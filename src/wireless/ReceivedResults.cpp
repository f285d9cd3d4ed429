#include "wireless/ReceivedResults.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "results/ResultsContext.h"
#include "scoring/ContractScoring.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SeatsAndNames.h"

#include <optional>
#include <vector>

namespace {
constexpr int kHighestOvertricks = 12;
constexpr int kLowestUndertricks = -13;

// One ReceivedData row as the table scorer wrote it.
struct ReceivedResult {
    qint64 id = 0;
    int table = 0;
    int round = 0;
    int board = 0;
    int pairNS = 0;
    int pairEW = 0;
    QString declarer;  // the seat letter
    QString contract;
    QString result;
    QString lead;
    QString remarks;
    bool erased = false;
};

// Where a row goes: the traveller line of its board and pairs, as the scorer reports them.
struct LineKey {
    qint64 eventKey;
    int board;
    int pairNS;
    int pairEW;
};

QString describe(const ReceivedResult& row) {
    return QStringLiteral("Table= %1 Board= %2 PairNS= %3 PairEW= %4")
        .arg(row.table)
        .arg(row.board)
        .arg(row.pairNS)
        .arg(row.pairEW);
}

// A result beyond what thirteen tricks allow is emptied, which the parser then refuses.
QString FilterWlResult(const QString& result) {
    const QString trimmed = result.trimmed();
    if (IsSignedDigits(trimmed)) {
        bool fits = false;
        const qint64 value = trimmed.toLongLong(&fits);
        if (!fits || value > kHighestOvertricks || value < kLowestUndertricks) {
            return QString();
        }
    }
    return result;
}

bool isSeatLetter(const QString& declarer) {
    return declarer == QLatin1String("N") || declarer == QLatin1String("S") ||
           declarer == QLatin1String("E") || declarer == QLatin1String("W");
}

std::optional<std::vector<ReceivedResult>> selectNewRows(int family, int sectionId, qint64 last) {
    const QString sql = QStringLiteral(
        "select ID,[Table],Round,Board,PairNS,PairEW,[NS/EW],Contract,Result,LeadCard,Remarks,"
        "Erased from ReceivedData where [Section]=? and [ID]>? "
        "order by [ID] asc, [Table] asc, [Round] desc, [Board] desc");
    auto query = DbSelect(sql, family, {sectionId, last});
    if (!query) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb failed, strSelect= ") + sql);
        return std::nullopt;
    }
    std::vector<ReceivedResult> rows;
    while (query->next()) {
        ReceivedResult row;
        row.id = query->value(0).toLongLong();
        row.table = query->value(1).toInt();
        row.round = query->value(2).toInt();
        row.board = query->value(3).toInt();
        row.pairNS = query->value(4).toInt();
        row.pairEW = query->value(5).toInt();
        row.declarer = query->value(6).toString().trimmed().left(1);
        row.remarks = query->value(10).toString();
        row.contract = ConvertWlContract(query->value(7).toString(), row.remarks);
        row.result = query->value(8).isNull() ? QStringLiteral("0")
                                              : FilterWlResult(query->value(8).toString());
        row.lead = NormaliseLeadCard(query->value(9).toString().toUpper());
        row.erased = query->value(11).toInt() != 0;
        rows.push_back(row);
    }
    return rows;
}

bool ClearWlTravellerResult(const LineKey& line) {
    return ExecuteCommand(
               QStringLiteral("update tblTravellers set Contract='', Result_tricks=0, "
                              "Lead_card='', Declarer='', Average='', NS_score=-1, EW_score=-1 "
                              "where Event_key = ? and Board_no = ? and Pair_NS = ? and "
                              "Pair_EW = ?"),
               ScoreDb, true, {line.eventKey, line.board, line.pairNS, line.pairEW}) &&
           UpdateEvent({{QStringLiteral("Data_changed"), 1}}, line.eventKey);
}

// The result is stored only when it is a score the game allows: a bid contract needs its
// declarer's seat and at most thirteen tricks.
bool isStorable(const QString& contract, const QString& declarer, int tricks,
                const QString& average) {
    if (!average.isEmpty() || contract == QLatin1String("passed")) {
        return true;
    }
    return isSeatLetter(declarer) && tricks >= 0 && tricks <= 13;
}

enum class Applied { Stored, Refused, Failed };

Applied storeResult(const LineKey& line, const ReceivedResult& row) {
    QString contract = row.contract;
    QString result = row.result;
    QString declarer = row.declarer;
    int tricks = 0;
    int nsScore = -1;
    int ewScore = -1;
    QString average;
    bool notPlayed = false;
    if (!ParseContractResult(contract, result, declarer, tricks, line.board, nsScore, ewScore,
                             average, notPlayed) ||
        (!notPlayed && !isStorable(contract, declarer, tricks, average))) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb - refused, %1 Contract=%2 Result=%3 "
                                "Declarer=%4")
                     .arg(describe(row), row.contract, row.result, row.declarer));
        return Applied::Refused;
    }
    if (notPlayed) {
        return ClearWlTravellerResult(line) ? Applied::Stored : Applied::Failed;
    }
    return ExecuteCommand(QStringLiteral("update tblTravellers set Contract=?, Result_tricks=?, "
                                         "Lead_card=?, Declarer=?, Average=?, NS_score=?, "
                                         "EW_score=? where Event_key = ? and Board_no = ? and "
                                         "Pair_NS = ? and Pair_EW = ?"),
                          ScoreDb, true,
                          {contract, tricks, row.lead, declarer, average, nsScore, ewScore,
                           line.eventKey, line.board, line.pairNS, line.pairEW})
               ? Applied::Stored
               : Applied::Failed;
}

bool hasTravellerLine(const LineKey& line) {
    return DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_key = ? and "
                                   "Board_no = ? and Pair_NS = ? and Pair_EW = ?"),
                    ScoreDb, {line.eventKey, line.board, line.pairNS, line.pairEW})
               .value_or(0)
               .toInt() > 0;
}

// False when the score database refused a write: the family's reading is then undone whole.
bool applyRow(qint64 eventKey, const ReceivedResult& row) {
    const LineKey line{eventKey, row.board, row.pairNS, row.pairEW};
    if (!hasTravellerLine(line)) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb - no traveller line, ") + describe(row));
        return true;
    }
    if (row.erased) {
        return ClearWlTravellerResult(line);
    }
    return storeResult(line, row) != Applied::Failed;
}

void exchangeLeagueSeats(int sectionId, int table) {
    const int first = IsOdd(table) ? table : table - 1;
    if (IsWlSeatSwapDue(sectionId, first)) {
        SwapWlLeagueSeats(sectionId, first);
    }
}
}  // namespace

bool ReadWlReceivedData(qint64 eventKey, int sectionId, bool allRows, int& count) {
    count = 0;
    bool lastBoardSeen = false;
    for (int family : EnabledWlFamilies()) {
        int familyCount = 0;
        lastBoardSeen =
            ReadWlReceivedDataEachDb(family, eventKey, sectionId, allRows, familyCount) ||
            lastBoardSeen;
        count += familyCount;
    }
    return lastBoardSeen;
}

bool ReadWlReceivedDataEachDb(int family, qint64 eventKey, int sectionId, bool allRows,
                              int& count) {
    count = 0;
    const QString column = GetWlRecDataColumn(family);
    if (column.isEmpty()) {
        return false;
    }
    qint64 last = 0;
    if (!allRows) {
        last = GetWlLastReadId(family, eventKey);
        // Player numbers first, so that a table's names are in before its first result.
        if (GetWlPlNotProcessedCount(family, sectionId) > 0) {
            ReadWlPlayersEachDb(family, eventKey, false);
        }
    }
    const auto rows = selectNewRows(family, sectionId, last);
    if (!rows || rows->empty()) {
        return false;
    }
    const int maxRound = GetBpMaxRounddata(sectionId);
    const bool league = IsLeagueEvent(eventKey);
    bool lastBoardSeen = false;
    qint64 newLast = last;
    DbTransaction transaction(ScoreDb);
    for (const ReceivedResult& row : *rows) {
        gWlRankingDirty = true;
        newLast = row.id;
        if (row.round == maxRound &&
            row.board == GetRoundHighBoard(sectionId, row.table, maxRound)) {
            lastBoardSeen = true;
        }
        if (league) {
            exchangeLeagueSeats(sectionId, row.table);
        }
        if (!applyRow(eventKey, row)) {
            WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb failed, ") + describe(row));
            return false;
        }
    }
    if (newLast > last && !UpdateEvent({{column, newLast}}, eventKey)) {
        return false;
    }
    if (!transaction.commit()) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb failed, the results were not stored"));
        return false;
    }
    count = int(newLast - last);
    return lastBoardSeen;
}

void UpdateWlTraveller(const WlTravellerLine& line) {
    if (!IsSmartphonesEnabled() || !IsEventInWlSession(gCurrentEventKey)) {
        return;
    }
    WlTravellerLine sent = line;
    const bool noScore = line.nsScore == QLatin1String("-1") && line.ewScore == QLatin1String("-1");
    if (line.contract.isEmpty() && line.average.isEmpty() && noScore) {
        sent.contract = QStringLiteral("NP");
        sent.declarer = QStringLiteral("N");
        sent.tricks = QStringLiteral("0");
        sent.lead.clear();
    } else if (line.nsScore == QLatin1String("0") && line.ewScore == QLatin1String("0") &&
               line.average.isEmpty()) {
        sent.contract = QStringLiteral("passed");
        sent.declarer.clear();
        sent.tricks = QStringLiteral("0");
        sent.lead.clear();
    } else if (!line.average.isEmpty()) {
        // The smartphone server shows an artificial score as its percentages.
        sent.nsScore = QStringLiteral("0");
        sent.ewScore = QStringLiteral("0");
        sent.contract.clear();
        sent.declarer.clear();
        sent.lead.clear();
        sent.tricks = QStringLiteral("0");
        sent.average = GetAverageNS(line.average) + QStringLiteral("%-") +
                       GetAverageEW(line.average) + QStringLiteral("%");
    }
    ExecuteWlSqlLocked(
        QStringLiteral("update Travellers set Contract=?, Declarer=?, Result_tricks=?, "
                       "Lead_card=?, NS_score=?, EW_score=?, Average=? where [Section] = ? and "
                       "Board_no = ? and Pair_NS = ? and Pair_EW = ?"),
        {sent.contract, sent.declarer, sent.tricks, sent.lead, sent.nsScore, sent.ewScore,
         sent.average, GetWlSectionId(line.eventKey), line.boardNo, line.pairNS, line.pairEW},
        SmartphoneDb);
}
