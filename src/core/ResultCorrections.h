// The correction log: once a session has been finished (its results published), every change to
// one of its stored results (a traveller line, a team match score, the typed total of an event
// scored without travellers) is kept with when it was made, the result before and after, and
// where it came from, so that the scorer can see and print what changed since publishing. Every
// write of a stored result goes through LogResultChange, whichever window or table made it.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Where a change to a stored result came from.
enum class CorrectionOrigin { Typed, Table, Movement };

// A traveller line's result as stored; stored is false when there was no line.
struct LineResult {
    bool stored = false;
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    int nsScore = -1;
    int ewScore = -1;
    QString average;  // an artificial score, "060040"
    double fineNS = 0;
    double fineEW = 0;

    bool operator==(const LineResult&) const = default;
};

struct CorrectionEntry {
    QString changedAt;  // ISO date and time
    CorrectionOrigin origin = CorrectionOrigin::Typed;
    int board = 0;
    int table = 0;
    int round = 0;
    int pairNS = 0;
    int pairEW = 0;
    LineResult before;
    LineResult after;
    // A result that is not a traveller line: which one ("Team 2 v Team 5", "N-S 3") and its
    // result before and after in the log's words; empty for a traveller line.
    QString entry;
    QString beforeText;
    QString afterText;
};

// A stored result that is not a traveller line (a team match score, a results-only total): named
// as the log shows it, and read as stored in the log's words (nullopt when it cannot be read).
struct NamedResult {
    QString entry;
    std::function<std::optional<QString>()> read;
};

// The session of the event has been finished: the time it was, first, is kept with the event.
bool MarkSessionFinished(qint64 eventKey);
bool IsSessionFinished(qint64 eventKey);

// Runs the write of one stored line (by event, board and pairs) and, when the event's session is
// finished and the line's result changed, logs the change. Run it inside the write's own
// transaction: false when the write or the log failed, and the caller then undoes both.
bool LogResultChange(CorrectionOrigin origin, qint64 eventKey, int board, int pairNS, int pairEW,
                     const std::function<bool()>& write);
// The same for a named result.
bool LogResultChange(CorrectionOrigin origin, qint64 eventKey, const NamedResult& result,
                     const std::function<bool()>& write);
// Takes away, line by line through LogResultChange, every traveller line of the event that holds
// a result, so that a finished session's log keeps each one; blank lines are left to the caller.
// Run it inside the caller's transaction: false when a delete or its log line failed.
bool RemoveLinesWithResults(CorrectionOrigin origin, qint64 eventKey);

// The event's log, oldest first.
std::vector<CorrectionEntry> ReadCorrections(qint64 eventKey);

// The words the log shows and prints.
QString CorrectionOriginText(CorrectionOrigin origin);
QString DescribeStoredResult(const LineResult& result);
// Which result changed ("Table 3: N-S 2 v E-W 5", "Team 2 v Team 5") and what it was or became.
QString CorrectedLineText(const CorrectionEntry& entry);
QString CorrectedResultText(const CorrectionEntry& entry, bool after);
// The time of a change as the log shows it ("16 Dec 2026 21:04").
QString CorrectionTimeText(const QString& isoTime);
// What the log's heading says about the event's corrections.
QString CorrectionLogSummary(qint64 eventKey, std::size_t entries);
