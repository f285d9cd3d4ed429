/*
 * Checks how a handicap file is recognised by its first lines and read into data lines, with the
 * han and csv flags telling the two foreign kinds from the program's own. Each test writes exact
 * bytes to a temporary file, and the queued answers show which message, if any, the user sees.
 * Reading also changes the file on disk, since its line ends are made uniform, so the cases write
 * their file afresh.
 */
#include "core/ErrorLog.h"
#include "core/HandicapFileReader.h"
#include "support/TestEnvironment.h"

#include <QFile>

namespace {
class HandicapFileReaderTest : public TestEnvironment {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // For files that must be readable: a missing result fails the test here and gives an empty
    // list. The test of a missing file therefore calls ReadHandicapFile itself.
    QStringList read(const QString& path, bool& han, bool& csv)
    {
        const std::optional<QStringList> lines = ReadHandicapFile(path, han, csv);
        EXPECT_TRUE(lines.has_value());
        return lines.value_or(QStringList());
    }
};
}  // namespace

TEST_F(HandicapFileReaderTest, OwnFormatSkipsTitleHeaderAndBlankLinesWhateverTheLineEnds)
{
    // LF, CR and CR LF ends mixed; a line of blanks and an empty line are left out, data lines
    // keep their blanks.
    const QString path = write("Handicaps2026-01-02.txt",
                               "Date= 2026-01-02\nVelloscribe - FirstName,Surname,Handicap\r"
                               "Ann,Lee,2.50\r\n   \n\n Bob ,Kerr,-3.25\n");
    // Both flags start as true to show that the reader resets them and does not only set them.
    bool han = true;
    bool csv = true;
    EXPECT_EQ(read(path, han, csv), QStringList({"Ann,Lee,2.50", " Bob ,Kerr,-3.25"}));
    EXPECT_FALSE(han);
    EXPECT_FALSE(csv);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The file itself now ends every line with CR LF.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("Date= 2026-01-02\r\nVelloscribe - FirstName,Surname,Handicap\r\n"
                         "Ann,Lee,2.50\r\n   \r\n\r\n Bob ,Kerr,-3.25\r\n"));
}

TEST_F(HandicapFileReaderTest, ForeignKindsAreRecognisedAndAnnounced)
{
    struct Case {
        const char* bytes;
        bool han;
        bool csv;
        QString message;
        QStringList lines;
    };
    const Case cases[] = {
        // The CSV title is found with its quotes removed; the data keep theirs.
        {"\"Pos\",\"First "
         "Name\",\"Surname\",\"Position\",\"Average\"\r\n\"1\",\"Ann\",\"Lee\",\"3\",45.5,x\r\n",
         false,
         true,
         "Trying to import Bridgewebs handicaps",
         {"\"1\",\"Ann\",\"Lee\",\"3\",45.5,x"}},
        // "Version" anywhere in line 2 makes a .HAN file; line 3 is its column header.
        {"Club\nProgram Version 4\nNo,Value,x,Name\n1,4500,x,Mary Ann Smith\n",
         true,
         false,
         "Trying to import Vidovidezud handicaps",
         {"1,4500,x,Mary Ann Smith"}},
        // The own header wins over nothing: a line 1 with "Version" is only a title.
        {"Version 9\nVelloscribe - FirstName,Surname,Handicap\nA,B,1.00\n",
         false,
         false,
         QString(),
         {"A,B,1.00"}},
    };
    for (const Case& c : cases) {
        // Each case has a script of its own, so the messages of one case cannot count for another.
        // An answer is queued only where a message is expected, and allAnswersUsed then shows that
        // it really came.
        UiScript script;
        if (!c.message.isEmpty()) {
            script.answerMessage(MsgResult::Ok, c.message);
        }
        bool han = false;
        bool csv = false;
        EXPECT_EQ(read(write("h.txt", c.bytes), han, csv), c.lines) << c.bytes;
        EXPECT_EQ(han, c.han) << c.bytes;
        EXPECT_EQ(csv, c.csv) << c.bytes;
        EXPECT_EQ(script.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(script.allAnswersUsed());
    }
}

TEST_F(HandicapFileReaderTest, ShortAndWindows1252FilesReadWithoutFailing)
{
    bool han = true;
    bool csv = true;
    // A file with a title alone, or with nothing, is still a successful read: the list is empty
    // but present, as read checks.
    EXPECT_TRUE(read(write("one.txt", "Date= 2026-01-02\r\n"), han, csv).isEmpty());
    EXPECT_TRUE(read(write("empty.txt", ""), han, csv).isEmpty());
    EXPECT_FALSE(han || csv);
    // Accented names come back as the Windows-1252 letters they are.
    EXPECT_EQ(
        read(write("e.txt",
                   "t\r\nVelloscribe - FirstName,Surname,Handicap\r\nSe\xe1n,O'Brien,1.00\r\n"),
             han, csv),
        QStringList{QStringLiteral("Se\u00e1n,O'Brien,1.00")});
}

TEST_F(HandicapFileReaderTest, MissingFileIsReportedAndGivesNoLines)
{
    // The message carries the name of CountLinesInFile although ReadHandicapFile is called, so a
    // change to how the lines are counted can change what the user sees here.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("CountLinesInFile - the following Error occurred:"));
    bool han = false;
    bool csv = false;
    // The failure reaches the caller as well as the user: the description is filled in, and the
    // result has no value, unlike the empty list of an empty file.
    AppError error;
    EXPECT_FALSE(ReadHandicapFile(tempPath("gone.txt"), han, csv, &error).has_value());
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_FALSE(QFile::exists(tempPath("gone.txt")));
}

TEST_F(HandicapFileReaderTest, CountLinesInFileCountsBlankLinesButNotEmptyOnes)
{
    // The file has five lines. The empty one is not counted, while the line of two blanks is, and
    // so is the last line without an end, which makes four.
    const QString path = write("c.txt", "head\r\na\r\n\r\n  \r\nb");
    EXPECT_EQ(CountLinesInFile(path, false), 4);
    EXPECT_EQ(CountLinesInFile(path, true), 3);
}

TEST_F(HandicapFileReaderTest, IsHandicapFileByKindAndForeignFlag)
{
    // foreignAllowed is the answer expected when the second argument is true, ownOnly when it is
    // false. A file of the own kind passes both ways, a foreign one only the first.
    struct Case {
        const char* bytes;
        bool foreignAllowed;
        bool ownOnly;
    };
    const Case cases[] = {
        {"anything at all\r\nVelloscribe - FirstName,Surname,Handicap\r\n", true, true},
        {"\"First Name\",\"Surname\",\"Position\",\"Average\"\r\nx\r\n", true, false},
        {"t\r\nsome Version here\r\n", true, false},
        {"t\r\nFirstName,Surname,Handicap\r\n", false, false},
        {"First Name,Surname,Position,Average\r\n", false, false},  // one line only
    };
    for (const Case& c : cases) {
        const QString path = write("k.txt", c.bytes);
        EXPECT_EQ(IsHandicapFile(path, true), c.foreignAllowed) << c.bytes;
        EXPECT_EQ(IsHandicapFile(path, false), c.ownOnly) << c.bytes;
    }
    EXPECT_FALSE(IsHandicapFile(tempPath("missing.txt"), true));
    // A file that cannot be read is simply not a handicap file to the caller. The reason goes to
    // the log, and nothing is shown to the user.
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(
        log.last().contains(QStringLiteral("IsHandicapFile - the following Error occurred:")));
    EXPECT_TRUE(ui.shown().empty());
}
