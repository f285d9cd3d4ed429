#include "CsvReader.h"

#include <gtest/gtest.h>
#include <QProcess>

QList<QStringList> CsvFileRecords(const QString& path, QChar delimiter) {
    // The unit separator cannot stand in a text field of the files checked, so it splits the
    // fields back without a second round of quoting.
    QProcess python;
    python.start(QStringLiteral(VS_CSV_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                 "    for r in csv.reader(f, delimiter=sys.argv[2], strict=True):\n"
                                 "        print('\\x1f'.join(r))\n"),
                  path, QString(delimiter)});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<QStringList> records;
    for (const QString& line :
         QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        records << line.split(QChar(0x1f));
    }
    return records;
}

QStringList CsvRecords(const QString& path) {
    QStringList joined;
    for (const QStringList& record : CsvFileRecords(path)) {
        joined << record.join(QLatin1Char('|'));
    }
    return joined;
}
