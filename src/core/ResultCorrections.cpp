/*
 * Keeps a log of changes made to results after a session has been finished. MarkSessionFinished
 * sets the time that switches logging on. From then on both LogResultChange forms, and
 * RemoveLinesWithResults through them, pass the caller's write to logAround, which reads the
 * result before and after it and stores a row in tblCorrections if the two differ. ReadCorrections
 * brings the rows back, and the text functions turn them into words. A write made without these
 * functions leaves no trace in the log.
 */
#include "core/ResultCorrections.h"
#include "core/CountOf.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/TextHelpers.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <optional>

namespace {

// How each origin is stored; the log's words come from the same table.
struct OriginName {
    // The stored text is what tblCorrections holds, so changing it would make old rows unreadable
    // as that origin; words is for display and can change freely.
    CorrectionOrigin origin;
    const char* stored;
    const char* words;
};
// Typed must stay first: originName falls back to the front entry for a value missing from the
// table.
constexpr std::array kOrigins{
    OriginName{CorrectionOrigin::Typed, "typed", "typed"},
    OriginName{CorrectionOrigin::Table, "table", "a table"},
    OriginName{CorrectionOrigin::Movement, "movement", "the movement redefined"}};

const OriginName& originName(CorrectionOrigin origin) {
    for (const OriginName& name : kOrigins) {
        if (name.origin == origin) {
            return name;
        }
    }
    return kOrigins.front();
}

CorrectionOrigin storedOrigin(const QString& text) {
    for (const OriginName& name : kOrigins) {
        if (text == QLatin1String(name.stored)) {
            return name.origin;
        }
    }
    // Unknown text counts as Typed, so the row is still listed.
    return CorrectionOrigin::Typed;
}

// The order is fixed by resultAt, which reads by position, and by resultParams, which writes the
// same nine values after the stored flag. A change here has to be made in all three, and in the
// column lists of insertEntry and ReadCorrections.
const QString kResultColumns = QStringLiteral(
    "Contract, Declarer, Result_tricks, Lead_card, NS_score, EW_score, Average, Fine_NS, Fine_EW");

// The result read from nine columns starting at first.
LineResult resultAt(const DbRow& row, int first) {
    LineResult r;
    // Reading a row from tblTravellers proves that the line exists. For log rows that is not so,
    // and ReadCorrections overwrites this flag afterwards.
    r.stored = true;
    r.contract = row.text(first);
    r.declarer = row.text(first + 1);
    r.tricks = int(row.integer(first + 2));
    r.lead = row.text(first + 3);
    r.nsScore = int(row.integer(first + 4));
    r.ewScore = int(row.integer(first + 5));
    r.average = row.text(first + 6);
    r.fineNS = row.real(first + 7);
    r.fineEW = row.real(first + 8);
    return r;
}

struct LineAsStored {
    int table = 0;
    int round = 0;
    LineResult result;

    // Only a change of the result is a correction.
    bool operator==(const LineAsStored& other) const { return result == other.result; }
};

// Separates two cases: nullopt means the read itself failed, while a read that finds no row gives
// a line whose result is left as constructed. That is how a line being added or deleted can be
// compared at all.
std::optional<LineAsStored> readLine(qint64 eventKey, int board, int pairNS, int pairEW) {
    LineAsStored line;
    const bool read = DbReadRows(
        QStringLiteral("select Table_no, Round_no, ") + kResultColumns +
            QStringLiteral(" from tblTravellers where Event_Key = ? and Board_no = ? and "
                           "Pair_NS = ? and Pair_EW = ? limit 1"),
        ScoreDb, {eventKey, board, pairNS, pairEW}, [&](const DbRow& row) {
            line.table = int(row.integer(0));
            line.round = int(row.integer(1));
            // Table and round take columns 0 and 1, so the result starts at 2.
            line.result = resultAt(row, 2);
        });
    return read ? std::optional(line) : std::nullopt;
}

SqlParams resultParams(const LineResult& r) {
    return {r.stored ? 1 : 0, r.contract, r.declarer, r.tricks, r.lead,
            r.nsScore,        r.ewScore,  r.average,  r.fineNS, r.fineEW};
}

bool insertEntry(const CorrectionEntry& e, qint64 eventKey) {
    // The values must follow the column list below: 11 for the entry itself, then 10 for the
    // result before and 10 for the result after, which makes 31 placeholders.
    SqlParams params{eventKey,     e.changedAt, QString::fromLatin1(originName(e.origin).stored),
                     e.board,      e.table,     e.round,
                     e.pairNS,     e.pairEW,    e.entry,
                     e.beforeText, e.afterText};
    params << resultParams(e.before) << resultParams(e.after);
    return ExecuteCommand(
        QStringLiteral(
            "insert into tblCorrections (Event_Key, Changed_at, Origin, Board_no, Table_no, "
            "Round_no, Pair_NS, Pair_EW, Entry, Before_text, After_text, Before_stored, "
            "Before_contract, Before_declarer, Before_tricks, Before_lead, Before_NS_score, "
            "Before_EW_score, Before_average, Before_fine_NS, Before_fine_EW, After_stored, "
            "After_contract, After_declarer, After_tricks, After_lead, After_NS_score, "
            "After_EW_score, After_average, After_fine_NS, After_fine_EW) values (?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        ScoreDb, true, params);
}

// Runs the write between two reads of what it changes and, once the session is finished, logs
// a change the reads see; the one path of every kind of stored result.
template <typename Read, typename Log>
bool logAround(qint64 eventKey, const Read& read, const std::function<bool()>& write,
               const Log& log) {
    // Before the session is finished, the write runs alone, with no reads and no log row.
    if (!IsSessionFinished(eventKey)) {
        return write();
    }
    const auto before = read();
    // If the old result cannot be read, the write is not run, since its change could not be
    // logged.
    if (!before || !write()) {
        return false;
    }
    // From here on the write has been done, so false can also mean that the result changed but the
    // second read or the log insert failed.
    const auto after = read();
    if (!after) {
        return false;
    }
    // Storing the same result again is a success but not a correction. For lines this uses the
    // comparison of LineAsStored, so a different table or round alone is not logged.
    if (*before == *after) {
        return true;
    }
    CorrectionEntry entry;
    entry.changedAt = Now().toString(Qt::ISODate);
    log(entry, *before, *after);
    return insertEntry(entry, eventKey);
}

// A score above 0 decides the side: nsScore 420 gives "N-S +420". When neither is above 0 the text
// is empty, which DescribeStoredResult uses to look for a passed-out board.
QString signedScore(const LineResult& r) {
    if (r.nsScore > 0) {
        return QStringLiteral("N-S +%1").arg(r.nsScore);
    }
    if (r.ewScore > 0) {
        return QStringLiteral("E-W +%1").arg(r.ewScore);
    }
    return QString();
}

QString fine(const char* side, double value) {
    return QStringLiteral("%1 adjusted %2")
        .arg(QLatin1String(side), FormatWithDot(value, QStringLiteral("0.##")));
}

}  // namespace

// The condition on an empty Finished_at lets only the first call set the time; finishing the
// session again keeps it, and with it the start of the log.
bool MarkSessionFinished(qint64 eventKey) {
    return ExecuteCommand(QStringLiteral("update tblEvent set Finished_at = ? where Event_Key = ? "
                                         "and Finished_at = ''"),
                          ScoreDb, true, {Now().toString(Qt::ISODate), eventKey});
}

bool IsSessionFinished(qint64 eventKey) {
    const auto at = DbScalar(QStringLiteral("select Finished_at from tblEvent where Event_Key = ?"),
                             ScoreDb, {eventKey});
    // A failed read or an unknown event counts as not finished, so logAround then writes without
    // logging.
    return at && !at->toString().isEmpty();
}

bool LogResultChange(CorrectionOrigin origin, qint64 eventKey, int board, int pairNS, int pairEW,
                     const std::function<bool()>& write) {
    // The line is found by board and both pair numbers, before and after. The write should change
    // only that line, because changes to other lines are not seen or logged.
    const auto read = [&] { return readLine(eventKey, board, pairNS, pairEW); };
    return logAround(
        eventKey, read, write,
        [&](CorrectionEntry& entry, const LineAsStored& before, const LineAsStored& after) {
            entry.origin = origin;
            entry.board = board;
            // A line taken away keeps the table and round it was played at.
            const LineAsStored& place = after.result.stored ? after : before;
            entry.table = place.table;
            entry.round = place.round;
            entry.pairNS = pairNS;
            entry.pairEW = pairEW;
            entry.before = before.result;
            entry.after = after.result;
        });
}

bool LogResultChange(CorrectionOrigin origin, qint64 eventKey, const NamedResult& result,
                     const std::function<bool()>& write) {
    // For results that are not a traveller line: the caller supplies the reading, and the two
    // texts are compared and stored. Board, table and pairs keep their defaults, and the entry
    // name is what marks such a row for CorrectedLineText and CorrectedResultText.
    return logAround(eventKey, result.read, write,
                     [&](CorrectionEntry& entry, const QString& before, const QString& after) {
                         entry.origin = origin;
                         entry.entry = result.entry;
                         entry.beforeText = before;
                         entry.afterText = after;
                     });
}

bool RemoveLinesWithResults(CorrectionOrigin origin, qint64 eventKey) {
    std::vector<std::array<int, 3>> lines;
    // A score of 0 counts as a result and a negative one does not, so a passed-out board (0 and 0)
    // is taken along while a line with no contract, score, average or fine stays. The keys are
    // collected first, so no line is deleted while the query is still being read.
    if (!DbReadRows(QStringLiteral("select Board_no, Pair_NS, Pair_EW from tblTravellers where "
                                   "Event_Key = ? and (Contract <> '' or NS_score >= 0 or "
                                   "EW_score >= 0 or Average <> '' or Fine_NS <> 0 or "
                                   "Fine_EW <> 0) order by Board_no, Pair_NS, Pair_EW"),
                    ScoreDb, {eventKey}, [&](const DbRow& row) {
                        lines.push_back({int(row.integer(0)), int(row.integer(1)),
                                         int(row.integer(2))});
                    })) {
        return false;
    }
    for (const auto& line : lines) {
        const int board = line[0];
        const int pairNS = line[1];
        const int pairEW = line[2];
        // Each line is deleted by its own logged write, which gives every lost result its own row
        // in the log once the session is finished.
        const bool removed = LogResultChange(origin, eventKey, board, pairNS, pairEW, [&] {
            return ExecuteCommand(QStringLiteral("delete from tblTravellers where Event_Key = ? "
                                                 "and Board_no = ? and Pair_NS = ? and "
                                                 "Pair_EW = ?"),
                                  ScoreDb, true, {eventKey, board, pairNS, pairEW});
        });
        // Stops at the first failure; lines deleted before it are not restored here.
        if (!removed) {
            return false;
        }
    }
    return true;
}

std::vector<CorrectionEntry> ReadCorrections(qint64 eventKey) {
    std::vector<CorrectionEntry> entries;
    const QString before = QStringLiteral(
        "Before_stored, Before_contract, Before_declarer, Before_tricks, Before_lead, "
        "Before_NS_score, Before_EW_score, Before_average, Before_fine_NS, Before_fine_EW");
    QString after = before;
    // Deriving the second list from the first keeps both in the same order, as the fixed positions
    // below require.
    after.replace(QStringLiteral("Before_"), QStringLiteral("After_"));
    DbReadRows(QStringLiteral("select Changed_at, Origin, Board_no, Table_no, Round_no, Pair_NS, "
                              "Pair_EW, Entry, Before_text, After_text, ") +
                   before + QStringLiteral(", ") + after +
                   QStringLiteral(" from tblCorrections where Event_Key = ? order by "
                                  "Correction_key"),
               ScoreDb, {eventKey}, [&](const DbRow& row) {
                   CorrectionEntry e;
                   e.changedAt = row.text(0);
                   e.origin = storedOrigin(row.text(1));
                   e.board = int(row.integer(2));
                   e.table = int(row.integer(3));
                   e.round = int(row.integer(4));
                   e.pairNS = int(row.integer(5));
                   e.pairEW = int(row.integer(6));
                   e.entry = row.text(7);
                   e.beforeText = row.text(8);
                   e.afterText = row.text(9);
                   // Positions: 0 to 9 are the entry, 10 is the stored flag before and 11 to 19
                   // its result, 20 is the flag after and 21 to 29 its result. The flag must be
                   // set after resultAt, which always sets it to true.
                   e.before = resultAt(row, 11);
                   e.before.stored = row.integer(10) == 1;
                   e.after = resultAt(row, 21);
                   e.after.stored = row.integer(20) == 1;
                   entries.push_back(e);
               });
    return entries;
}

QString CorrectionOriginText(CorrectionOrigin origin) {
    return QString::fromLatin1(originName(origin).words);
}

// Builds the text in a fixed order: contract, tricks, lead, score, fines. A line with contract 4S,
// declarer N, 10 tricks and nsScore 420 reads "4S by N, 10 tricks, N-S +420".
QString DescribeStoredResult(const LineResult& r) {
    if (!r.stored) {
        return QStringLiteral("no line");
    }
    QStringList parts;
    if (!r.contract.isEmpty()) {
        parts << (r.declarer.isEmpty() ? r.contract
                                       : r.contract + QStringLiteral(" by ") + r.declarer);
        if (r.tricks > 0) {
            parts << QStringLiteral("%1 tricks").arg(r.tricks);
        }
    }
    if (!r.lead.isEmpty()) {
        parts << QStringLiteral("lead ") + r.lead;
    }
    // An average of exactly six characters holds two percentages of three digits each: "060040"
    // gives "adjusted 60%/40%". It takes the place of the score, which is then not shown.
    if (r.average.size() == 6) {
        parts << QStringLiteral("adjusted %1%/%2%")
                     .arg(r.average.left(3).toInt())
                     .arg(r.average.mid(3).toInt());
    } else if (!signedScore(r).isEmpty()) {
        // Only 0 on both sides means passed. Negative scores match no branch, so a line with
        // nothing else set ends as "no result".
        parts << signedScore(r);
    } else if (r.nsScore == 0 && r.ewScore == 0) {
        parts << QStringLiteral("passed");
    }
    if (r.fineNS != 0) {
        parts << fine("N-S", r.fineNS);
    }
    if (r.fineEW != 0) {
        parts << fine("E-W", r.fineEW);
    }
    return parts.isEmpty() ? QStringLiteral("no result") : parts.join(QStringLiteral(", "));
}

QString CorrectedLineText(const CorrectionEntry& e) {
    if (!e.entry.isEmpty()) {
        return e.entry;
    }
    const QString pairs = QStringLiteral("N-S %1 v E-W %2").arg(e.pairNS).arg(e.pairEW);
    // With no table number, only the pairs are named, for example "N-S 3 v E-W 7".
    return e.table > 0 ? QStringLiteral("Table %1: ").arg(e.table) + pairs : pairs;
}

// Must choose by the same test as CorrectedLineText, so that a named entry shows its own texts and
// a traveller line its described result.
QString CorrectedResultText(const CorrectionEntry& e, bool after) {
    if (!e.entry.isEmpty()) {
        return after ? e.afterText : e.beforeText;
    }
    return DescribeStoredResult(after ? e.after : e.before);
}

QString CorrectionTimeText(const QString& isoTime) {
    const QDateTime when = QDateTime::fromString(isoTime, Qt::ISODate);
    // Text that is not a valid ISO time is shown as it is stored, so an odd value is still
    // visible.
    return when.isValid() ? when.toString(QStringLiteral("d MMM yyyy HH:mm")) : isoTime;
}

// The number of entries comes from the caller and is not counted here, so it should be the size of
// the list ReadCorrections gave for the same event. A failed read of the finish time gives the
// same text as an unfinished session.
QString CorrectionLogSummary(qint64 eventKey, std::size_t entries) {
    const auto finished =
        DbScalar(QStringLiteral("select Finished_at from tblEvent where Event_Key = ?"), ScoreDb,
                 {eventKey});
    if (!finished || finished->toString().isEmpty()) {
        return QStringLiteral(
            "This session has not been finished: changes to its results are "
            "kept here once Finish Session has run.");
    }
    const QString since = CorrectionTimeText(finished->toString());
    if (entries == 0) {
        return QStringLiteral("No result has been changed since the session was finished on %1.")
            .arg(since);
    }
    return CountOf(qsizetype(entries), QStringLiteral("change"), QStringLiteral("changes")) +
           QStringLiteral(" to the results since the session was finished on %1.").arg(since);
}
