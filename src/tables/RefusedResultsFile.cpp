/*
 * Stores the refused results as a compact JSON list and reads them back with bounds on the file,
 * the list and each text. Both directions stop at the same number of entries. The writer compares
 * its text with the file first and replaces the file only when they differ; the reader answers any
 * failure with an empty list.
 */
#include "tables/RefusedResultsFile.h"

#include "tables/OneLineText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// Far beyond what an evening refuses; the page lists no more.
constexpr int kMostRefusals = 500;
constexpr qint64 kMostFileBytes = 512 * 1024;
constexpr int kLongestText = 80;
constexpr int kMostSections = 26;

QString oneLine(const QJsonValue& value) {
    return OneLineText(value, kLongestText);
}

QByteArray fileText(const std::vector<RefusedResult>& refused) {
    QJsonArray list;
    for (const RefusedResult& r : refused) {
        // Keeps the first 500 of the list given and leaves out the rest.
        if (list.size() == kMostRefusals) {
            break;
        }
        list.append(QJsonObject{{QStringLiteral("section"), r.section},
                                {QStringLiteral("table"), r.table},
                                {QStringLiteral("round"), r.round},
                                {QStringLiteral("board"), r.board},
                                {QStringLiteral("sent"), r.sent},
                                {QStringLiteral("why"), r.why}});
    }
    // A QJsonObject keeps its keys sorted, so the same list gives the same bytes, which the
    // comparison in WriteRefusedResults relies on.
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}
}  // namespace

QString RefusedResultsFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("velloscribe-tables.refused"));
}

bool WriteRefusedResults(const QString& dataFolder, const std::vector<RefusedResult>& refused) {
    const QByteArray text = fileText(refused);
    QFile kept(RefusedResultsFile(dataFolder));
    // The sizes are compared first, so a file of another length is not read at all.
    if (kept.open(QIODevice::ReadOnly) && kept.size() == text.size() && kept.readAll() == text) {
        return true;
    }
    QSaveFile file(RefusedResultsFile(dataFolder));
    // Only commit puts the new text in place; a failure before it leaves the old file standing.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

std::vector<RefusedResult> ReadRefusedResults(const QString& dataFolder) {
    std::vector<RefusedResult> refused;
    QFile file(RefusedResultsFile(dataFolder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostFileBytes) {
        return refused;
    }
    // Text that does not parse, or whose top level is no list, yields an empty array, so the loop
    // simply does not run.
    const QJsonArray list = QJsonDocument::fromJson(file.read(kMostFileBytes)).array();
    for (const QJsonValue& entry : list) {
        const QJsonObject r = entry.toObject();
        const int section = r.value(QStringLiteral("section")).toInt();
        // A missing or non-numeric section reads as 0 and is dropped here.
        if (section < 1 || section > kMostSections || int(refused.size()) == kMostRefusals) {
            continue;
        }
        // Filled by position in the order RefusedResult declares its members; five of them are
        // texts, so a swap would compile unnoticed.
        refused.push_back(
            {section, oneLine(r.value(QStringLiteral("table"))),
             oneLine(r.value(QStringLiteral("round"))), oneLine(r.value(QStringLiteral("board"))),
             oneLine(r.value(QStringLiteral("sent"))), oneLine(r.value(QStringLiteral("why")))});
    }
    return refused;
}
