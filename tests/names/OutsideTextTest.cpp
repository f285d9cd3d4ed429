// The register's files across the club's border: a names or handicap file reads the same in
// UTF-8 (with or without a byte-order mark), UTF-16 and Windows-1252; numbers that are no
// handicap are read errors of their lines; and every file the register sends keeps its rows whole
// for Python's csv, holds no control byte and tells the scorer which names it had to change.
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/CsvFields.h"
#include "core/Files.h"
#include "core/HandicapFileReader.h"
#include "names/ClubSiteNames.h"
#include "names/HandicapFiles.h"
#include "names/NameRegister.h"
#include "names/NamesTextFile.h"
#include "names/StatsSpreadsheet.h"
#include "platform/BorderText.h"
#include "support/CsvReader.h"
#include "support/ForeignNames.h"

#include <QFile>

namespace {

// The same text in each encoding a club's files come in.
struct Encoding {
    const char* name;
    QByteArray (*bytes)(const QString& text);
};
const Encoding kEncodings[] = {
    {"UTF-8", [](const QString& text) { return text.toUtf8(); }},
    {"UTF-8 with a byte-order mark",
     [](const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }},
    {"Windows-1252", [](const QString& text) { return EncodeWindows1252(text).bytes; }},
    // A spreadsheet's "Unicode text", in either byte order.
    {"UTF-16 LE",
     [](const QString& text) {
         return QByteArray("\xFF\xFE", 2) +
                QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
     }},
    {"UTF-16 BE",
     [](const QString& text) {
         QByteArray bytes("\xFE\xFF", 2);
         for (const QChar c : text) {
             bytes += char(c.unicode() >> 8);
             bytes += char(c.unicode() & 0xFF);
         }
         return bytes;
     }},
    // An old editor's end-of-file mark after the last line.
    {"Windows-1252 ending in Ctrl-Z",
     [](const QString& text) { return EncodeWindows1252(text).bytes + '\x1A'; }},
};

class OutsideTextTest : public NamesFixture {
protected:
    void addForeignNames() {
        int number = 0;
        for (const ForeignName& n : ForeignNames()) {
            addName(n.first, n.surname, QString(), ++number, 2.5f);
        }
    }
    // Answers the message that lists the changed names of the file, and checks it names each.
    void expectChangedNamesTold(const QString& fileName) {
        ui.answerMessage(MsgResult::Ok, QStringLiteral("The file ") + fileName +
                                            QStringLiteral(" cannot hold every letter"));
    }
    void checkChangedNamesWereTold() {
        const QString told = ui.messages().join(QLatin1Char('\n'));
        for (const ForeignName& n : ForeignNames()) {
            if (n.first != n.firstWritten) {
                EXPECT_TRUE(told.contains(n.first + QString::fromUtf8(" → ") + n.firstWritten))
                    << n.first.toStdString();
            }
        }
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    }
    // Each register name by the file's rows: first name and surname of the given columns.
    static QStringList namesOf(const QList<QStringList>& records, int firstColumn,
                               int surnameColumn) {
        QStringList names;
        for (const QStringList& r : records) {
            names << r.value(firstColumn) + QLatin1Char('|') + r.value(surnameColumn);
        }
        return names;
    }
    // The foreign names as written, through the format's own replacements.
    static QStringList writtenNames(QString (*field)(const QString&)) {
        QStringList names;
        for (const ForeignName& n : ForeignNames()) {
            names << field(n.firstWritten) + QLatin1Char('|') + field(n.surnameWritten);
        }
        return names;
    }
};

const QString kNamesLines = QString::fromUtf8(
    "Renée,Dupré,,,,,1\r\n"
    "Zoë,Brontë,Zo,,,,2\r\n"
    "Seán,O'Brien,,,,,3\r\n"
    "Šimon,Žák,,,,,4,,,,,,,,-3.25\r\n");
}  // namespace

TEST_F(OutsideTextTest, ANamesFileInAnyEncodingImportsTheSameRegister) {
    const QStringList expected = QString::fromUtf8(
                                     "Renée Dupré Renée|Zoë Brontë Zo|Seán O'Brien Seán|"
                                     "Šimon Žák Šimon")
                                     .split(QLatin1Char('|'));
    for (const Encoding& e : kEncodings) {
        const QString path =
            writeFile(QStringLiteral("names.txt"),
                      e.bytes(kNamesFileHeader + QStringLiteral("\r\n") + kNamesLines));
        ASSERT_TRUE(ImportNames(path, true)) << e.name;
        EXPECT_EQ(storedNames(), expected) << e.name;
        EXPECT_EQ(handicapOf(QString::fromUtf8("Šimon"), QString::fromUtf8("Žák")), -3.25f);
        ASSERT_TRUE(DeleteClubNames(gCurrentClubKey));
    }
    // A file whose first line is a name still reads its mark as no part of the name.
    const QString marked = writeFile(QStringLiteral("marked.txt"),
                                     kEncodings[1].bytes(QString::fromUtf8("Renée,Dupré\r\n")));
    EXPECT_EQ(SplitCsvLine(ReadFileText(marked).section(QStringLiteral("\r\n"), 0, 0)),
              QStringList({QString::fromUtf8("Renée"), QString::fromUtf8("Dupré")}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OutsideTextTest, AHandicapFileInAnyEncodingSetsTheSameHandicaps) {
    addName(QString::fromUtf8("Renée"), QString::fromUtf8("Dupré"));
    addName(QString::fromUtf8("Šimon"), QString::fromUtf8("Žák"));
    const QString own = QStringLiteral("Date= 2026-03-01\r\n") + kHandicapFileHeader +
                        QString::fromUtf8("\r\nRenée,Dupré,2.50\r\nŠimon,Žák,-3.25\r\n");
    // The club web-site service's CSV is recognised by its first line, mark or none.
    const QString clubSite = QString::fromUtf8(
        "\"Pos\",\"First Name\",\"Surname\",\"Position\",\"Average\"\r\n"
        "1,\"Renée\",\"Dupré\",1,47.5,x\r\n2,\"Šimon\",\"Žák\",2,53.25,x\r\n");
    for (const QString& text : {own, clubSite}) {
        for (const Encoding& e : kEncodings) {
            const QString path = writeFile(QStringLiteral("h.txt"), e.bytes(text));
            if (text == clubSite) {
                ui.answerMessage(MsgResult::Ok, QStringLiteral("Trying to import Bridgewebs"));
            }
            ui.answerMessage(MsgResult::Ok, QStringLiteral("2 handicaps have been updated."));
            ASSERT_TRUE(ImportHandicaps(path, true)) << e.name;
            EXPECT_EQ(handicapOf(QString::fromUtf8("Renée"), QString::fromUtf8("Dupré")), 2.5f)
                << e.name;
            EXPECT_EQ(handicapOf(QString::fromUtf8("Šimon"), QString::fromUtf8("Žák")), -3.25f)
                << e.name;
        }
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

TEST_F(OutsideTextTest, AHandicapThatIsNoFiniteNumberIsAReadErrorOfItsLine) {
    const char* const values[] = {"2.5", "nan", "inf", "-inf", "1e308", "abc", "", "49.5", "-1"};
    QStringList lines;
    int i = 0;
    for (const char* value : values) {
        const QString first = QStringLiteral("P%1").arg(++i);
        addName(first, QStringLiteral("Lee"), QString(), i, 9);
        lines << first + QStringLiteral(",Lee,") + QLatin1String(value);
    }
    const QString path =
        writeFile(QStringLiteral("h.txt"), ("Date= 2026-03-01\r\n" + kHandicapFileHeader + "\r\n" +
                                            lines.join(QStringLiteral("\r\n")) + "\r\n")
                                               .toLatin1());
    ui.answerMessage(MsgResult::Ok, QStringLiteral("2 handicaps have been updated."))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("7 invalid handicaps have been ignored - see Velloscribe "
                                      "log file.\r\n\r\nLines 4, 5, 6, 7, 8, 9, 10."));
    ASSERT_TRUE(ImportHandicaps(path, true));
    EXPECT_TRUE(ui.allAnswersUsed());
    for (int n = 1; n <= i; ++n) {
        const float h = handicapOf(QStringLiteral("P%1").arg(n), QStringLiteral("Lee"));
        EXPECT_TRUE(std::isfinite(h)) << n;
        EXPECT_EQ(h, n == 1 ? 2.5f : n == 9 ? -1.0f : -100.0f) << n;
    }

    // A names file: the line is not imported and the scorer is told its number once.
    ASSERT_TRUE(DeleteClubNames(gCurrentClubKey));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("2 names have not been imported, as their handicap is not a "
                                    "number: line 3, 5."));
    ASSERT_TRUE(
        ImportNames(writeFile(QStringLiteral("n.txt"),
                              (kNamesFileHeader + QStringLiteral("\r\nAnn,Lee,,,,,1,,,,,,,,1.5\r\n"
                                                                 "Bob,Kerr,,,,,2,,,,,,,,1e308\r\n"
                                                                 "Cy,Dee,,,,,3\r\n"
                                                                 "Di,Fox,,,,,4,,,,,,,,nan\r\n"))
                                  .toLatin1()),
                    true));
    EXPECT_EQ(storedNames(),
              QStringList({QStringLiteral("Ann Lee Ann"), QStringLiteral("Cy Dee Cy")}));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(OutsideTextTest, TheNamesExportReadsBackWithItsStatedReplacements) {
    addForeignNames();
    const QString path = gClubFolder + QStringLiteral("/names.txt");
    expectChangedNamesTold(QStringLiteral("names.txt"));
    ExportNamesFile(path);
    checkChangedNamesWereTold();
    const QByteArray bytes = readFile(path);
    EXPECT_EQ(FirstControlByte(bytes), QString());

    QList<QStringList> records = CsvFileRecords(path);
    ASSERT_EQ(records.size(), int(ForeignNames().size()) + 1);
    records.removeFirst();
    for (const QStringList& r : records) {
        EXPECT_EQ(r.size(), 15) << r.join('|').toStdString();
    }
    QStringList expected = writtenNames([](const QString& text) { return text; });
    QStringList read = namesOf(records, 0, 1);
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);

    // The program reads its own file back to the same names.
    ASSERT_TRUE(DeleteClubNames(gCurrentClubKey));
    ASSERT_TRUE(ImportNames(path, true));
    QStringList imported;
    for (const NameRecord& n : GetNames(gCurrentClubKey, QStringLiteral("Surname asc"))) {
        imported << n.Firstname + QLatin1Char('|') + n.Surname;
    }
    std::sort(imported.begin(), imported.end());
    EXPECT_EQ(imported, expected);
}

TEST_F(OutsideTextTest, TheClubSiteNamesFileAndTheSpreadsheetKeepTheirColumns) {
    addForeignNames();
    const QString upload = tempPath(QStringLiteral("namesBweb.csv"));
    expectChangedNamesTold(QStringLiteral("namesBweb.csv"));
    WriteWebsiteNamesCsv(upload);
    const QString sheet = gClubFolder + QStringLiteral("/VLnames.csv");
    expectChangedNamesTold(QStringLiteral("VLnames.csv"));
    ASSERT_TRUE(WriteStatsSpreadsheet(sheet, nullptr, nullptr));
    checkChangedNamesWereTold();

    // The service knows no quotes: a quote becomes an apostrophe and a comma a blank.
    QList<QStringList> records = CsvFileRecords(upload);
    ASSERT_EQ(records.size(), int(ForeignNames().size()) + 1);
    records.removeFirst();
    for (const QStringList& r : records) {
        EXPECT_EQ(r.size(), 11) << r.join('|').toStdString();
    }
    QStringList expected = writtenNames([](const QString& text) {
        return QString(text)
            .replace(QLatin1Char('"'), QLatin1Char('\''))
            .replace(QLatin1Char(','), QLatin1Char(' '));
    });
    QStringList read = namesOf(records, 0, 1);
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(FirstControlByte(readFile(upload)), QString());

    // A spreadsheet reads quotes: its names come back as written.
    records = CsvFileRecords(sheet);
    ASSERT_EQ(records.size(), int(ForeignNames().size()) + 1);
    records.removeFirst();
    expected = writtenNames([](const QString& text) { return text; });
    read = namesOf(records, 0, 1);
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(FirstControlByte(readFile(sheet)), QString());
}
