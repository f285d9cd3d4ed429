/*
 * Runs python3 in a child process over a delimited file and turns what it prints back into lists
 * of fields. The script prints one JSON array for each record, each array is parsed here into a
 * QStringList, and the joined form is built from that same result. A run that fails or takes too
 * long marks the current test as failed but does not stop it: the records printed so far are still
 * returned.
 */
#include "CsvReader.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

QList<QStringList> CsvFileRecords(const QString& path, QChar delimiter) {
    // Each record comes back as one JSON array a line, so that a field holding a line break or
    // any other character reaches the test as it was read.
    QProcess python;
    python.start(QStringLiteral(VS_CSV_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,io,json,sys\n"
                                 "data = open(sys.argv[1], 'rb').read()\n"
                                 "marked = data.startswith(b'\\xef\\xbb\\xbf')\n"
                                 "text = data.decode('utf-8-sig' if marked else 'cp1252')\n"
                                 "f = io.StringIO(text, newline='')\n"
                                 "for r in csv.reader(f, delimiter=sys.argv[2], strict=True):\n"
                                 "    print(json.dumps(r))\n"),
                  path, QString(delimiter)});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<QStringList> records;
    // JSON escapes line breaks inside a field, so this split cuts only between records. The empty
    // piece after the last line break is skipped, while a blank record arrives as "[]" and is kept
    // as an empty list.
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        QStringList record;
        for (const QJsonValue& field : QJsonDocument::fromJson(line).array()) {
            record << field.toString();
        }
        records << record;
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
