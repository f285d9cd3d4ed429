/*
 * Keeps in memory, by event, the rows that were refused and the present trouble with each family's
 * file. The Note functions create an event's entry on first use, whereas the getters look it up
 * with find, so asking about an unknown event adds nothing. ForgetWlRefusals drops all events at
 * once.
 */
#include "wireless/WlRefusals.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace {
struct EventRecords {
    std::vector<WlRefusal> refusals;
    std::map<int, QString> fileProblems;  // by family
};

std::map<qint64, EventRecords>& records() {
    static std::map<qint64, EventRecords> byEvent;
    return byEvent;
}
}  // namespace

bool NoteWlRefusal(qint64 eventKey, const WlRefusal& refusal) {
    std::vector<WlRefusal>& kept = records()[eventKey].refusals;
    // The ID is unique only within a family's file, so both must match; a row met again at a later
    // reading is not listed twice.
    const bool known = std::any_of(kept.begin(), kept.end(), [&](const WlRefusal& r) {
        return r.family == refusal.family && r.id == refusal.id;
    });
    if (!known) {
        kept.push_back(refusal);
    }
    return !known;
}

std::vector<WlRefusal> GetWlRefusals(qint64 eventKey) {
    const auto it = records().find(eventKey);
    return it == records().end() ? std::vector<WlRefusal>() : it->second.refusals;
}

QString WlRefusalsCaption(qint64 eventKey) {
    const size_t n = GetWlRefusals(eventKey).size();
    if (n == 0) {
        return QString();
    }
    return QString::number(n) +
           (n == 1 ? QStringLiteral(" result refused") : QStringLiteral(" results refused")) +
           QStringLiteral(" \u2014 see the list");
}

bool NoteWlFileProblem(qint64 eventKey, int family, const QString& problem) {
    std::map<int, QString>& problems = records()[eventKey].fileProblems;
    const auto it = problems.find(family);
    // Must be settled before the map changes. The same text noted twice gives true, then false;
    // once an empty text has cleared it, it counts as new again.
    const bool isNew = !problem.isEmpty() && (it == problems.end() || it->second != problem);
    if (problem.isEmpty()) {
        problems.erase(family);
    } else {
        problems[family] = problem;
    }
    return isNew;
}

QString GetWlFileProblems(qint64 eventKey) {
    const auto it = records().find(eventKey);
    if (it == records().end()) {
        return QString();
    }
    QStringList lines;
    for (const auto& [family, problem] : it->second.fileProblems) {
        lines << problem;
    }
    return lines.join(QLatin1Char('\n'));
}

void ForgetWlRefusals() {
    records().clear();
}

QString ShortWlText(const QString& text, int length) {
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    // The marker comes on top of the limit: with length 24 a longer text comes back as 27
    // characters.
    return line.size() <= length ? line : line.left(length) + QStringLiteral("...");
}
