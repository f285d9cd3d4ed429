/*
 * Keeps solved deals as text, one line of request, tab and answer for each. SaveAnalyses writes
 * the sorted lines that LoadAnalyses parses again, both finding the file through
 * AnalysisStorePath, and a file that is absent, unreadable or over the size limit loads as an
 * empty set.
 */
#include "analysis/AnalysisStore.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>

namespace {

constexpr qint64 kLargestStore = 4 * 1024 * 1024;  // some thousands of deals

}  // namespace

QString AnalysisStorePath(const QString& handRecordFile) {
    return handRecordFile + QStringLiteral(".analysis");
}

StoredAnalyses LoadAnalyses(const QString& handRecordFile) {
    StoredAnalyses analyses;
    QFile file(AnalysisStorePath(handRecordFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestStore) {
        return analyses;
    }
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        DealAnalysis analysis;
        QString why;
        if (fields.size() == 2 && !fields[0].isEmpty() &&
            ReadSolverAnswer(fields[1], analysis, why)) {
            // A request repeated in the file keeps the analysis of its last good line.
            analyses.insert(fields[0], analysis);
        }
    }
    return analyses;
}

bool SaveAnalyses(const QString& handRecordFile, const StoredAnalyses& analyses, QString& error) {
    QStringList keys = analyses.keys();
    std::sort(keys.begin(), keys.end());  // the same analyses give the same file
    QByteArray bytes;
    for (const QString& key : keys) {
        bytes +=
            (key + QLatin1Char('\t') + SolverAnswerLine(analyses.value(key)) + QLatin1Char('\n'))
                .toLatin1();
    }
    QSaveFile file(AnalysisStorePath(handRecordFile));
    // QSaveFile puts the new file in place only at commit, so a write that fails leaves the
    // earlier store as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
