#include "wireless/ReceivedResults.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/ResultCorrections.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "results/ResultsContext.h"
#include "game/ContractScoring.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/WlRefusals.h"

#include <QFileInfo>
#include <QStringList>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {
constexpr int kHighestOvertricks = 12;
constexpr int kLowestUndertricks = -13;
// Row IDs are the scorer file's own 64-bit keys: once one row has an ID beyond 32 bits, every
// row written after it has one too.
constexpr qint64 kHighestRowId = std::numeric_limits<qint64>::max();
// Tables, rounds, boards and pairs are 16-bit numbers.
constexpr qint64 kHighestNumber = 32767;

// One ReceivedData row as the table scorer wrote it.
struct ReceivedResult {
    qint64 id = 0;  // 0 when the row's ID is no ID of a scorer program
    QString idText;
    // Table, round, board and the two pairs as the row holds them, and as numbers when all five
    // are numbers a table can send.
    QString numberTexts[5];
    bool numbersValid = false;
    int table = 0;
    int round = 0;
    int board = 0;
    int pairNS = 0;
    int pairEW = 0;
    QString declarer;  // the seat letter
    QString sentContract;
    QString contract;  // as the parser takes it
    QString sentResult;
    QString result;
    QString lead;  // as sent
    QString remarks;
    bool erased = false;
};

// Where each of the event's traveller lines is played: its table and round, by board and pairs,
// and the rows that hold it, so that a result is written without searching the board's lines.
struct LinePlace {
    int table = 0;
    int round = 0;
    std::vector<qint64> rowids;
};
using LinePlaces = std::unordered_map<qint64, LinePlace>;

qint64 lineKey(qint64 board, qint64 pairNS, qint64 pairEW) {
    return (board << 32) | (pairNS << 16) | pairEW;
}

// The section's last round and, for each table, the high board it plays in that round.
struct LastRound {
    int round = 1;
    std::unordered_map<int, int> highBoards;
};

QString describe(const ReceivedResult& row) {
    return QStringLiteral("Table= %1 Board= %2 PairNS= %3 PairEW= %4")
        .arg(ShortWlText(row.numberTexts[0]), ShortWlText(row.numberTexts[2]),
             ShortWlText(row.numberTexts[3]), ShortWlText(row.numberTexts[4]));
}

// What the row says beyond its place, each value cut short.
QString sentValues(const ReceivedResult& row) {
    QStringList parts{QStringLiteral("N/S ") + ShortWlText(row.numberTexts[3]),
                      QStringLiteral("E/W ") + ShortWlText(row.numberTexts[4])};
    if (row.erased) {
        parts << QStringLiteral("erased");
    }
    const std::pair<const char*, const QString&> values[] = {{"contract", row.sentContract},
                                                             {"result", row.sentResult},
                                                             {"by", row.declarer},
                                                             {"lead", row.lead},
                                                             {"remarks", row.remarks}};
    for (const auto& [name, value] : values) {
        if (!value.isEmpty()) {
            parts << QLatin1String(name) + QLatin1Char(' ') + ShortWlText(value);
        }
    }
    return parts.join(QStringLiteral(", "));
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

// A whole number from 0 to highest, as the row holds it; nullopt for anything else.
std::optional<qint64> wholeNumber(const DbRow& row, int col, qint64 highest) {
    bool isNumber = false;
    const qint64 value = row.text(col).toLongLong(&isNumber);
    if (row.isNull(col) || !isNumber || value < 0 || value > highest) {
        return std::nullopt;
    }
    return value;
}

ReceivedResult readRow(const DbRow& q) {
    ReceivedResult row;
    row.idText = q.text(0);
    row.id = wholeNumber(q, 0, kHighestRowId).value_or(0);
    std::optional<qint64> numbers[5];
    row.numbersValid = true;
    for (int i = 0; i < 5; ++i) {
        row.numberTexts[i] = q.text(i + 1);
        numbers[i] = wholeNumber(q, i + 1, kHighestNumber);
        row.numbersValid = row.numbersValid && numbers[i].has_value();
    }
    if (row.numbersValid) {
        row.table = int(*numbers[0]);
        row.round = int(*numbers[1]);
        row.board = int(*numbers[2]);
        row.pairNS = int(*numbers[3]);
        row.pairEW = int(*numbers[4]);
    }
    row.declarer = q.text(6).trimmed().left(1);
    row.remarks = q.text(10);
    row.sentContract = q.text(7);
    row.contract = ConvertWlContract(row.sentContract, row.remarks);
    row.sentResult = q.text(8);
    row.result = q.isNull(8) ? QStringLiteral("0") : FilterWlResult(row.sentResult);
    row.lead = q.text(9);
    row.erased = q.integer(11) != 0;
    return row;
}

// The tables a reading of the family's file reads or writes.
const QStringList kTablesRead{QStringLiteral("ReceivedData"), QStringLiteral("RoundData"),
                              QStringLiteral("Section"), QStringLiteral("PlayerNumbers")};

// "the table RoundData is missing", "the tables RoundData and Section are missing".
QString missingTablesText(const QStringList& tables) {
    if (tables.size() == 1) {
        return QStringLiteral("the table %1 is missing").arg(tables.first());
    }
    return QStringLiteral("the tables %1 and %2 are missing")
        .arg(tables.mid(0, tables.size() - 1).join(QStringLiteral(", ")), tables.last());
}

QString scorerFileName(int family) {
    return QFileInfo(Db::filePath(family)).fileName();
}

// The section's rows after one ID and up to another, in the order written; nullopt (with the
// reason) when the file cannot be read.
std::optional<std::vector<ReceivedResult>> selectRows(int family, int sectionId, qint64 after,
                                                      qint64 upTo, QStringList& problems) {
    const QString sql = QStringLiteral(
        "select ID,[Table],Round,Board,PairNS,PairEW,[NS/EW],Contract,Result,LeadCard,Remarks,"
        "Erased from ReceivedData where [Section]=? and [ID]>? and [ID]<=? "
        "order by [ID] asc, [Table] asc, [Round] desc, [Board] desc");
    std::vector<ReceivedResult> rows;
    AppError error;
    if (!Db::forEachRow(
            family, sql, {sectionId, after, upTo},
            [&](const DbRow& q) { rows.push_back(readRow(q)); }, &error)) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb failed, strSelect= ") + sql, error);
        problems << scorerFileName(family) + QStringLiteral(": the results cannot be read (") +
                        error.description + QLatin1Char(')');
        return std::nullopt;
    }
    return rows;
}

LinePlaces readLinePlaces(qint64 eventKey) {
    LinePlaces places;
    DbReadRows(QStringLiteral("select Board_no, Pair_NS, Pair_EW, Table_no, Round_no, rowid from "
                              "tblTravellers where Event_key = ?"),
               ScoreDb, {eventKey}, [&](const DbRow& q) {
                   const auto [place, added] =
                       places.try_emplace(lineKey(q.integer(0), q.integer(1), q.integer(2)),
                                          LinePlace{int(q.integer(3)), int(q.integer(4)), {}});
                   place->second.rowids.push_back(q.integer(5));
               });
    return places;
}

LastRound readLastRound(int sectionId, QStringList& problems) {
    LastRound last;
    const int family = FirstEnabledWlFamily();
    const QString sql = QStringLiteral(
        "select [Table], [Round], HighBoard from RoundData where [Section]=? and [Round]="
        "(select max([Round]) from RoundData where [Section]=?)");
    AppError error;
    const bool read = family != 0 && Db::forEachRow(
                                         family, sql, {sectionId, sectionId},
                                         [&](const DbRow& q) {
                                             last.round = int(q.integer(1));
                                             last.highBoards[int(q.integer(0))] = int(q.integer(2));
                                         },
                                         &error);
    if (family != 0 && !read) {
        WriteLog(QStringLiteral(" GetBpMaxRounddata failed, strSelect= ") + sql, error);
        problems << scorerFileName(family) + QStringLiteral(": the round data cannot be read (") +
                        error.description + QLatin1Char(')');
    }
    return last;
}

// What the reading found wrong with the family's file, shown on the panel and logged once.
void noteFileProblems(qint64 eventKey, int family, const QStringList& problems) {
    const QString problem = problems.join(QStringLiteral("; "));
    if (NoteWlFileProblem(eventKey, family, problem)) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb - ") + problem);
    }
}

bool ClearWlTravellerResult(qint64 eventKey, const ReceivedResult& row) {
    return ExecuteCommand(
               QStringLiteral("update tblTravellers set Contract='', Result_tricks=0, "
                              "Lead_card='', Declarer='', Average='', NS_score=-1, EW_score=-1 "
                              "where Event_key = ? and Board_no = ? and Pair_NS = ? and "
                              "Pair_EW = ?"),
               ScoreDb, true, {eventKey, row.board, row.pairNS, row.pairEW}) &&
           UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey);
}

// What a row comes to: a result to store, a line to empty, or a refusal with its reason.
struct Verdict {
    QString why;  // empty: the row is taken
    bool clears = false;
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    int nsScore = -1;
    int ewScore = -1;
    QString average;
    std::vector<qint64> rowids;  // the line's rows
};

Verdict refused(const QString& why) {
    Verdict verdict;
    verdict.why = why;
    return verdict;
}

// A percentage score is taken only as a code the results can score; a contract that only
// looks like one is none. A remark is such a score when it holds two percentages, or holds a
// "%" with no contract sent; beside a contract, "100% sure" is a remark and no more.
bool claimsPercentages(const ReceivedResult& row) {
    const bool contractSent = !row.sentContract.trimmed().isEmpty();
    return HoldsTwoPercentages(row.remarks) ||
           (!contractSent && row.remarks.contains(QLatin1Char('%'))) ||
           (row.contract.size() == 6 && row.contract.startsWith(QLatin1Char('0')));
}

Verdict judgeResult(const ReceivedResult& row) {
    if (claimsPercentages(row) && !IsArtificialScoreCode(row.contract)) {
        return refused(QStringLiteral("not a percentage score the results can use"));
    }
    Verdict verdict;
    verdict.contract = row.contract;
    QString result = row.result;
    verdict.declarer = row.declarer;
    bool notPlayed = false;
    if (!ParseContractResult(verdict.contract, result, verdict.declarer, verdict.tricks, row.board,
                             verdict.nsScore, verdict.ewScore, verdict.average, notPlayed)) {
        return refused(QStringLiteral("the contract or the result cannot be read"));
    }
    if (notPlayed) {
        verdict.clears = true;
        return verdict;
    }
    if (verdict.average.isEmpty() && verdict.contract != QLatin1String("passed")) {
        if (!isSeatLetter(verdict.declarer)) {
            return refused(QStringLiteral("no declarer N, S, E or W"));
        }
        if (verdict.tricks < 0 || verdict.tricks > 13) {
            return refused(QStringLiteral("more tricks than a hand holds"));
        }
    }
    if (verdict.average.isEmpty() && verdict.contract != QLatin1String("passed")) {
        verdict.lead = ReceivedLeadCard(row.lead);
        if (verdict.lead.isEmpty() && !row.lead.trimmed().isEmpty()) {
            return refused(QStringLiteral("the lead cannot be read"));
        }
    }
    return verdict;
}

Verdict judge(const ReceivedResult& row, const LinePlaces& lines) {
    if (row.id == 0) {
        return refused(
            QStringLiteral("its ID %1 is not a whole number above 0").arg(ShortWlText(row.idText)));
    }
    if (!row.numbersValid) {
        return refused(QStringLiteral("a table, round, board or pair number out of range"));
    }
    const auto line = lines.find(lineKey(row.board, row.pairNS, row.pairEW));
    if (line == lines.end()) {
        return refused(QStringLiteral("no traveller line of these pairs on this board"));
    }
    if (line->second.table != row.table || line->second.round != row.round) {
        return refused(QStringLiteral("these pairs play this board at table %1 in round %2")
                           .arg(line->second.table)
                           .arg(line->second.round));
    }
    Verdict verdict;
    if (row.erased) {
        verdict.clears = true;
    } else {
        verdict = judgeResult(row);
    }
    verdict.rowids = line->second.rowids;
    return verdict;
}

WlRefusal refusalOf(int family, const ReceivedResult& row, const QString& why) {
    return {family,
            row.idText,
            ShortWlText(row.numberTexts[0]),
            ShortWlText(row.numberTexts[1]),
            ShortWlText(row.numberTexts[2]),
            sentValues(row),
            why};
}

void noteRefusal(qint64 eventKey, int family, const ReceivedResult& row, const QString& why) {
    const WlRefusal refusal = refusalOf(family, row, why);
    if (NoteWlRefusal(eventKey, refusal)) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb - refused, ") + describe(row) +
                 QStringLiteral(" Sent= ") + refusal.sent + QStringLiteral(" Why= ") + why);
    }
}

// False when the score database refused a write: the family's reading is then undone whole.
bool storeRow(qint64 eventKey, const ReceivedResult& row, const Verdict& verdict) {
    if (verdict.clears) {
        return ClearWlTravellerResult(eventKey, row);
    }
    bool stored = true;
    for (const qint64 rowid : verdict.rowids) {
        // The row found by its ID, and still the line's: a row of the board is not searched.
        stored = stored &&
                 ExecuteCommand(
                     QStringLiteral("update tblTravellers set Contract=?, Result_tricks=?, "
                                    "Lead_card=?, Declarer=?, Average=?, NS_score=?, EW_score=? "
                                    "where rowid = ? and Event_key = ? and Board_no = ? and "
                                    "Pair_NS = ? and Pair_EW = ?"),
                     ScoreDb, true,
                     {verdict.contract, verdict.tricks, verdict.lead, verdict.declarer,
                      verdict.average, verdict.nsScore, verdict.ewScore, rowid, eventKey,
                      row.board, row.pairNS, row.pairEW});
    }
    if (stored && gLoggingEnabled) {
        WriteLog(QStringLiteral(" ReadWlReceivedDataEachDb - updatetrav, Ev Key=") +
                 QString::number(eventKey) + QLatin1Char(' ') + describe(row) +
                 QStringLiteral(" Items=") + sentValues(row));
    }
    return stored;
}

bool applyRow(qint64 eventKey, const ReceivedResult& row, const Verdict& verdict) {
    return LogResultChange(CorrectionOrigin::Table, eventKey, row.board, row.pairNS, row.pairEW,
                           [&] { return storeRow(eventKey, row, verdict); });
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
    QStringList problems;
    const QStringList missing = MissingWlTables(family, kTablesRead);
    if (!missing.isEmpty()) {
        problems << scorerFileName(family) + QStringLiteral(": ") + missingTablesText(missing);
    }
    qint64 last = 0;
    if (!allRows) {
        last = GetWlLastReadId(family, eventKey);
        // Player numbers first, so that a table's names are in before its first result.
        if (!missing.contains(QLatin1String("PlayerNumbers")) &&
            GetWlPlNotProcessedCount(family, sectionId) > 0) {
            ReadWlPlayersEachDb(family, eventKey, false);
        }
    }
    const auto rows =
        missing.contains(QLatin1String("ReceivedData"))
            ? std::nullopt
            : selectRows(family, sectionId, last, std::numeric_limits<qint64>::max(), problems);
    if (!rows || rows->empty()) {
        noteFileProblems(eventKey, family, problems);
        return false;
    }
    // The round data come from the first family's file; its lack is said once.
    const bool roundDataSaid =
        family == FirstEnabledWlFamily() && missing.contains(QLatin1String("RoundData"));
    QStringList roundProblems;
    const LastRound lastRound = readLastRound(sectionId, roundDataSaid ? roundProblems : problems);
    const LinePlaces lines = readLinePlaces(eventKey);
    const bool league = IsLeagueEvent(eventKey);
    bool lastBoardSeen = false;
    qint64 newLast = last;
    int applied = 0;
    DbTransaction transaction(ScoreDb);
    for (const ReceivedResult& row : *rows) {
        if (row.id == 0) {
            problems << scorerFileName(family) +
                            QStringLiteral(
                                ": a row's ID is not a whole number above 0; the rows "
                                "after it are read");
            problems.removeDuplicates();
        } else {
            // A row read again at every tick (its ID beyond the last read) changes nothing.
            gWlRankingDirty = true;
            newLast = row.id;
        }
        if (row.numbersValid) {
            const auto high = lastRound.highBoards.find(row.table);
            if (row.round == lastRound.round && high != lastRound.highBoards.end() &&
                row.board == high->second) {
                lastBoardSeen = true;
            }
            if (league) {
                exchangeLeagueSeats(sectionId, row.table);
            }
        }
        const Verdict verdict = judge(row, lines);
        if (!verdict.why.isEmpty()) {
            noteRefusal(eventKey, family, row, verdict.why);
        } else if (applyRow(eventKey, row, verdict)) {
            ++applied;
        } else {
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
    noteFileProblems(eventKey, family, problems);
    count = applied;
    return lastBoardSeen;
}

void RecheckWlRefusals(qint64 eventKey, int sectionId) {
    const LinePlaces lines = readLinePlaces(eventKey);
    for (int family : EnabledWlFamilies()) {
        QStringList problems;
        const auto rows =
            selectRows(family, sectionId, 0, GetWlLastReadId(family, eventKey), problems);
        for (const ReceivedResult& row : rows.value_or(std::vector<ReceivedResult>())) {
            const Verdict verdict = judge(row, lines);
            if (!verdict.why.isEmpty()) {
                NoteWlRefusal(eventKey, refusalOf(family, row, verdict.why));
            }
        }
        noteFileProblems(eventKey, family, problems);
    }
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
