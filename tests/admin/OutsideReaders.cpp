#include "OutsideReaders.h"

#include <gtest/gtest.h>
#include <QProcess>

QStringList CsvRecords(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                 "    for r in csv.reader(f, strict=True): print('|'.join(r))\n"),
                  path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<int> CsvFieldCounts(const QString& path) {
    QList<int> counts;
    for (const QString& record : CsvRecords(path)) {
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
