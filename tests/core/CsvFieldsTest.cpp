/*
 * Writes awkward names as separated text in two ways, reads them back through the test reader and
 * compares the fields. Quoted fields must return unchanged, while unquoted ones have their
 * troublesome characters replaced so that the line keeps its shape.
 */
#include "core/CsvFields.h"
#include "platform/BorderText.h"
#include "support/CsvReader.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Names that break a careless writer: the separators, quotes at either end and inside, an
// apostrophe and a line break.
const QStringList kAwkward{QStringLiteral("\"Bud\" Smith"), QStringLiteral("O'Brien"),
                           QStringLiteral("Lee, Ann"),      QStringLiteral("Kay; May"),
                           QStringLiteral("Jo\"\""),        QStringLiteral("Two\r\nLines"),
                           QStringLiteral("tab\there"),     QString()};

// Each call overwrites the same file in the folder, and the file is closed on return, before the
// reader opens it.
QString writeFile(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("fields.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeWindows1252(text).bytes);
    return path;
}
}  // namespace

TEST(CsvFields, QuotedFieldsReadBackAsWrittenByPythonsCsv) {
    QTemporaryDir dir;
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
        const QString text = CsvLine(kAwkward, separator) + QStringLiteral("\r\n") +
                             CsvLine({QStringLiteral("after"), QStringLiteral("row")}, separator) +
                             QStringLiteral("\r\n");
        // The second record shows that the line break inside a quoted name did not end the first
        // one early.
        const QList<QStringList> records = CsvFileRecords(writeFile(dir, text), separator);
        ASSERT_EQ(records.size(), 2) << text.toStdString();
        EXPECT_EQ(records[0], kAwkward) << text.toStdString();
        EXPECT_EQ(records[1], QStringList({QStringLiteral("after"), QStringLiteral("row")}));
    }
    // Plain fields stay unquoted.
    EXPECT_EQ(CsvLine({QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("2.50")}),
              QStringLiteral("Ann,Lee,2.50"));
}

TEST(CsvFields, UnquotedFieldsCannotSplitOrShiftALine) {
    QTemporaryDir dir;
    QStringList fields;
    for (const QString& text : kAwkward) {
        // The third argument replaces the separator, so "Kay; May" becomes "Kay, May" while the
        // comma in "Lee, Ann" stays.
        fields << UnquotedField(text, QLatin1Char(';'), QLatin1Char(','));
    }
    const QList<QStringList> records = CsvFileRecords(
        writeFile(dir, fields.join(QLatin1Char(';')) + QStringLiteral("\r\n")), QLatin1Char(';'));
    ASSERT_EQ(records.size(), 1);
    // Double quotes turn into apostrophes and a tab into a space; carriage return and line feed
    // become a space each, hence two in "Two  Lines".
    EXPECT_EQ(records[0], QStringList({QStringLiteral("'Bud' Smith"), QStringLiteral("O'Brien"),
                                       QStringLiteral("Lee, Ann"), QStringLiteral("Kay, May"),
                                       QStringLiteral("Jo''"), QStringLiteral("Two  Lines"),
                                       QStringLiteral("tab here"), QString()}));
}
