/*
 * Checks how handicap files are written, recognised and imported, in the program's own format and
 * in two foreign ones. An import first backs up the current handicaps, then replaces them by the
 * file's values, matched on first name and surname, and closes with boxes that count what was
 * updated or ignored. A name without a valid value in the file ends up at -100, which stands for
 * no handicap. The tests script the boxes in that order and then read the register back.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/HandicapFileReader.h"
#include "names/HandicapFiles.h"

#include <QFile>

namespace {
class HandicapFilesTest : public NamesFixture {
protected:
    void SetUp() override
    {
        NamesFixture::SetUp();
        // Today's date goes into both the name of the file and its first line, so it has to be
        // fixed.
        SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    }
    QString ownFile(const QStringList& lines)
    {
        // Puts the date line and the header in front, so the test lines are read as the program's
        // own format. The text is stored as Latin-1 with CRLF line ends.
        return writeFile(QStringLiteral("h.txt"),
                         ("Date= 2026-03-01\r\n" + kHandicapFileHeader + "\r\n" +
                          lines.join(QStringLiteral("\r\n")) + "\r\n")
                             .toLatin1());
    }
    // Answers the backup box and the closing boxes of an import.
    void expectImportMessages(const QStringList& closing)
    {
        // The backup box comes before any closing box, and the closing texts must be given in the
        // order they appear.
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("Current handicaps have been backed up to "));
        for (const QString& text : closing) {
            ui.answerMessage(MsgResult::Ok, text);
        }
    }
};
}  // namespace

TEST_F(HandicapFilesTest, MakeHandicapFileWritesTheOwnFormat)
{
    NameList names(4);
    // The values show that two decimals are written whatever the number, that the sign is kept,
    // and that a name without a handicap is still listed, as -100.00.
    const std::pair<const char*, float> values[] = {
        {"A", 7.5f}, {"B", 0.5f}, {"C", -3.25f}, {"D", -100}};
    for (size_t i = 0; i < 4; ++i) {
        names[i].Firstname = QString::fromLatin1(values[i].first);
        // The accented letter must come out as the single byte E9; UTF-8 would take two.
        names[i].Surname = QStringLiteral("S\u00e9");
        names[i].Handicap = values[i].second;
    }
    const QString path = gClubFolder + QStringLiteral("/Handicaps/Handicaps2026-03-09.txt");
    EXPECT_EQ(TodaysHandicapFilePath(), path);
    ASSERT_TRUE(MakeHandicapFile(names, path));
    EXPECT_EQ(readFile(path),
              QByteArray("Date= 2026-03-09\r\nVelloscribe - FirstName,Surname,Handicap\r\n"
                         "A,S\xe9,7.50\r\nB,S\xe9,0.50\r\nC,S\xe9,-3.25\r\nD,S\xe9,-100.00\r\n"));
    EXPECT_TRUE(IsHandicapFile(path, false));
}

TEST_F(HandicapFilesTest, ImportOwnFileClearsThenSetsAndReports)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 5);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, 6);
    addName(QStringLiteral("Cy"), QStringLiteral("Dee"), QString(), 3, 7);
    addName(QStringLiteral("Dee"), QStringLiteral("Twin"), QString(), 4, 1);
    // The same first name and surname as the line above, told apart only by nickname and number.
    addName(QStringLiteral("Dee"), QStringLiteral("Twin"), QStringLiteral("D2"), 5, 1);
    // Updates are counted per line, not per name: Ann's 49, Dee's -49 and Ann's 3.5 make three.
    // The invalid ones are 49.01, x and the line "short". The limits 49 and -49 are still
    // accepted, the blank line is not counted, and No Body is listed by name but counted in
    // neither total.
    expectImportMessages(
        {QStringLiteral("The following names have not been found in the Names database: "
                        "\r\n\r\n\r\nNo Body"),
         QStringLiteral("3 handicaps have been updated."),
         QStringLiteral("3 invalid handicaps have been ignored - see Velloscribe log file.")});
    // Invalid lines and unknown names do not make the import fail; it still returns true.
    ASSERT_TRUE(
        ImportHandicaps(ownFile({QStringLiteral("Ann,Lee,49"), QStringLiteral("Bob,Kerr,49.01"),
                                 QStringLiteral("Cy,Dee,x"), QStringLiteral("Dee,Twin,-49"),
                                 QStringLiteral("No,Body,1"), QStringLiteral("short"),
                                 QStringLiteral("Ann,Lee,3.5"), QStringLiteral("  ")}),
                        false));
    EXPECT_EQ(handicapOf(QStringLiteral("Ann"), QStringLiteral("Lee")),
              3.5f);  // the later line counts
    EXPECT_EQ(handicapOf(QStringLiteral("Bob"), QStringLiteral("Kerr")), -100);  // invalid: cleared
    EXPECT_EQ(handicapOf(QStringLiteral("Cy"), QStringLiteral("Dee")), -100);
    const NameList twins = GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"),
                                    QStringLiteral("and Surname = ?"), {QStringLiteral("Twin")});
    ASSERT_EQ(twins.size(), 2u);
    // A name in the file sets one entry only, here the one with the lower key. The other twin
    // keeps the cleared value, not its old 1.
    EXPECT_EQ(twins[0].Handicap, -49.0f);
    EXPECT_EQ(twins[1].Handicap, -100.0f);
    EXPECT_TRUE(logLines().last().contains(
        QStringLiteral("ImportHandicaps - invalid handicap ignored -short")));
    // The backup holds every name as it was, -100.00 for none.
    const QByteArray backup = readFile(HandicapBackupPath());
    // The old 5 and 7 prove that the backup was written before anything was cleared.
    EXPECT_TRUE(backup.contains("Ann,Lee,5.00\r\n"));
    EXPECT_TRUE(backup.contains("Cy,Dee,7.00\r\n"));
}

TEST_F(HandicapFilesTest, ForeignFilesConvertTheirValues)
{
    // In each file the first two values convert to handicaps in range and the third does not. For
    // .HAN, 100 gives 50 - 1 = 49, 9900 gives 50 - 99 = -49, and 10000 gives -50, beyond the
    // limit, so Bob ends at -100. For CSV, averages of 1, 50 and 100 give 49, 0 and -50.
    const struct {
        QByteArray file;
        QString message;
        float expected[3];  // Ann Lee, Mary Ann, Bob Kerr
    } cases[] = {
        // .HAN: 50 - value / 100; the first two words of the name field.
        {"club\r\nVersion 3\r\ncols\r\n1,100,x,Ann Lee\r\n2,9900,x,\"Mary Ann "
         "Smith\"\r\n3,10000,x,Bob Kerr\r\n",
         QStringLiteral("Vidovidezud"),
         {49, -49, -100}},
        // CSV: 50 - Average.
        {"Pos,\"First Name\",\"Surname\",\"Position\",\"Average\",x\r\n1,\"Ann\",\"Lee\",1,1,x\r\n"
         "2,\"Mary\",\"Ann\",2,50,x\r\n3,\"Bob\",\"Kerr\",3,100,x\r\n",
         QStringLiteral("Bridgewebs"),
         {49, 0, -100}},
    };
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2);
    // The register holds Mary with the surname Ann, which is what "Mary Ann Smith" yields when
    // only its first two words are used.
    addName(QStringLiteral("Mary"), QStringLiteral("Ann"), QString(), 2, 2);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 3, 2);
    for (const auto& c : cases) {
        UiScript script;
        script.answerMessage(MsgResult::Ok, QStringLiteral("Trying to import ") + c.message)
            .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
            .answerMessage(MsgResult::Ok, QStringLiteral("2 handicaps have been updated."))
            .answerMessage(MsgResult::Ok, QStringLiteral("1 invalid handicaps"));
        // Both files get the same .txt name, so the format has to be recognised from the content
        // and not from the extension.
        const QString path = writeFile(QStringLiteral("f.txt"), c.file);
        EXPECT_TRUE(IsHandicapFile(path, true));
        ASSERT_TRUE(ImportHandicaps(path, false));
        EXPECT_EQ(handicapOf(QStringLiteral("Ann"), QStringLiteral("Lee")), c.expected[0])
            << c.message.toStdString();
        EXPECT_EQ(handicapOf(QStringLiteral("Mary"), QStringLiteral("Ann")), c.expected[1])
            << c.message.toStdString();
        EXPECT_EQ(handicapOf(QStringLiteral("Bob"), QStringLiteral("Kerr")), c.expected[2])
            << c.message.toStdString();
        // Makes sure that all four scripted boxes were really shown.
        EXPECT_TRUE(script.allAnswersUsed());
    }
}

TEST_F(HandicapFilesTest, MalformedForeignLineLeavesTheHandicapsAsTheyWere)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, 3);
    const QStringList before = registerSnapshot();
    // Ann's line is good and comes before the broken one, which has two fields instead of four.
    // The import must still change nothing, so her 2 may not become 49.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Vidovidezud"))
        .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("9,9 - Invalid Vidovidezud handicap values, import aborted"));
    EXPECT_FALSE(ImportHandicaps(
        writeFile(QStringLiteral("x.HAN"), "c\r\nVersion\r\nh\r\n1,100,x,Ann Lee\r\n9,9\r\n"),
        false));
    // Compares the whole register, so handicaps left cleared by the aborted import would show up
    // too.
    EXPECT_EQ(registerSnapshot(), before);
}
