// The correction log: once a session has been finished (its results published), every change to
// one of its stored traveller lines is kept with when it was made, the line before and after,
// and where it came from, so that the scorer can see and print what changed since publishing.
// Every write of a line's result goes through LogResultChange, whichever window or table made it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

// Where a change to a stored result came from.
enum class CorrectionOrigin { Typed, Table };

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
};

// The session of the event has been finished: the time it was, first, is kept with the event.
bool MarkSessionFinished(qint64 eventKey);
bool IsSessionFinished(qint64 eventKey);

// Runs the write of one stored line (by event, board and pairs) and, when the event's session is
// finished and the line's result changed, logs the change. Run it inside the write's own
// transaction: false when the write or the log failed, and the caller then undoes both.
bool LogResultChange(CorrectionOrigin origin, qint64 eventKey, int board, int pairNS, int pairEW,
                     const std::function<bool()>& write);

// The event's log, oldest first.
std::vector<CorrectionEntry> ReadCorrections(qint64 eventKey);

// The words the log shows and prints.
QString CorrectionOriginText(CorrectionOrigin origin);
QString DescribeStoredResult(const LineResult& result);
// The time of a change as the log shows it ("16 Dec 2026 21:04").
QString CorrectionTimeText(const QString& isoTime);
// What the log's heading says about the event's corrections.
QString CorrectionLogSummary(qint64 eventKey, std::size_t entries);
