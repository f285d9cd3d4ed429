/*
 * Runs tidy as a separate process over a page, and counts the fields of CSV records that
 * CsvRecords returns joined by bars.
 */
#include "OutsideReaders.h"

#include <gtest/gtest.h>
#include <QProcess>

QList<int> CsvFieldCounts(const QString& path) {
    QList<int> counts;
    for (const QString& record : CsvRecords(path)) {
        // Three fields have two bars between them, hence the added one.
        counts << int(record.count(QLatin1Char('|'))) + 1;
    }
    return counts;
}

int TidyExit(const QString& path, QString& report) {
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), path});
    EXPECT_TRUE(tidy.waitForFinished(60000));
    report = QString::fromUtf8(tidy.readAllStandardError());
    return tidy.exitCode();
}
