// The ranking data file: its name, its quoted fields, its code page and line ends, and the
// purge of the folder's old ranking files.
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "results/RankingDataFile.h"
#include "results/ResultsContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Tests of the ranking file feed it through the result globals: SetUp puts the event's heading
// values there, pair() adds the ranked records, and the code under test reads both.
class RankingDataFileTest : public ResultsFixture {
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        gEventDescription = "Club Pairs (Monday)";
        gEventDate = "2025-03-07";
        gEventWinners = "Two";
        gScoringMethod = 0;
        gCurEventIsPairs = true;
        gCurEventIsTeams = gCurEventIsTeamsT = gCurEventIsSwiss = false;
        // The globals outlive a test object, so records are cleared here before a test adds its
        // own.
        gPairResults.clear();
        gTeamResults.clear();
        event = pairsEvent();
    }
    // Appends one ranked pair to gPairResults with a fixed partner, Mary Jones, and 24 boards.
    // Callers use the returned reference within the same statement to set a further field, before
    // another append could move the records.
    PairRecord& pair(int number, const char* direction, const QString& first1, const QString& sur1,
                     float total, float percent, int position, bool tie = false)
    {
        PairRecord& p = gPairResults.emplace_back();
        p.Event_key = event;
        p.Pair_Number = number;
        p.Pair_direction = direction;
        p.Names.First1 = first1;
        p.Names.Sur1 = sur1;
        p.Names.First2 = "Mary";
        p.Names.Sur2 = "Jones";
        p.Total_MPs = total;
        p.Total_percent = percent;
        p.Boards_played = 24;
        p.Position = position;
        p.Tie = tie;
        // A handicap of -100 stands for no handicap: the file then repeats the plain percentage in
        // its last field, as 60.10 for pair 1 below.
        p.Handicap = -100;
        return p;
    }
    QString folder() const { return gClubFolder + "/results/"; }

    // Set by SetUp and copied by pair() into each record's Event_key.
    qint64 event = 0;
};

TEST_F(RankingDataFileTest, FileNameFromDateAndDescription)
{
    // The date 2025-03-07 becomes 250307, and the description is put in lower case without its
    // spaces and brackets.
    EXPECT_EQ(RankingDataFileName(), "rank250307clubpairsmonday.txt");
    // With no letter or digit in the description, the name is made of the date alone.
    gEventDescription = "(!) -- ";
    EXPECT_EQ(RankingDataFileName(), "rank250307.txt");
}

TEST_F(RankingDataFileTest, PairLinesOfAMatchpointEvent)
{
    pair(1, "N/S", "John", "Smith", 156.25f, 60.1f, 1).Master_points = 6;
    // Blank first name and surname make the nickname stand in, and the tie puts "=" before the
    // place.
    pair(2, "N/S", "", " ", 120, 55.5f, 3, true).Names.Nick1 = "Bob";
    pair(3, "E/W", "Zoë", "O\"Neil, Jr", 110, 50, 1).Handicap = 2.5f;
    gPairResults.back().Boards_played = 0;  // sat out: no line
    pair(4, "E/W", "Ann", "Lee", 110, 50, 1).Handicap = 2.5f;
    const QStringList lines = RankingDataText().split("\r\n");
    // The heading, three pairs that played, and the empty piece after the last line end make five.
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "\"Type\",\"Event Name\",\"Event Date\",\"Position\",\"Number\",\"Pair Direction\","
                        "\"Name1\",\"Name2\",\"Name3\",\"Name4\",\"Total MPs\",\"Total Percent\","
                        "\"Master Points\",\"Handicap %\"");
    // Totals have one decimal and percentages two: 156.25 is written as 156.3 and 60.1 as 60.10.
    EXPECT_EQ(lines[1], "\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\",\"1\",\"N/S\",\"John Smith\","
                        "\"Mary Jones\",\" \",\" \",\"156.3\",\"60.10\",\"6\",\"60.10\"");
    EXPECT_EQ(lines[2], "\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"=3\",\"2\",\"N/S\",\"Bob\","
                        "\"Mary Jones\",\" \",\" \",\"120.0\",\"55.50\",\"0\",\"55.50\"");
    // The last field is the percentage plus the handicap: 50 + 2.5 gives 52.50.
    EXPECT_EQ(lines[3], "\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\",\"4\",\"E/W\",\"Ann Lee\","
                        "\"Mary Jones\",\" \",\" \",\"110.0\",\"50.00\",\"0\",\"52.50\"");
    EXPECT_EQ(lines[4], "");

    // With one winner the direction field becomes a single space, and with this scoring method
    // both percentage fields do too, even though pair 3 has a handicap.
    gEventWinners = "One";
    gScoringMethod = 1;
    // Index 2 is pair 3, left out above; with boards played it takes the third line after the
    // heading.
    gPairResults[2].Boards_played = 24;
    const QStringList butler = RankingDataText().split("\r\n");
    // A name holding a quote and a comma stays one field: the quote is doubled.
    EXPECT_EQ(butler[3], "\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\",\"3\",\" \",\"Zoë O\"\"Neil, Jr\","
                         "\"Mary Jones\",\" \",\" \",\"110.0\",\" \",\"0\",\" \"");
}

TEST_F(RankingDataFileTest, TeamLinesHaveThirteenFields)
{
    gCurEventIsPairs = false;
    gCurEventIsTeams = true;
    for (int t = 1; t <= 8; ++t) {
        TeamRecord& team = gTeamResults.emplace_back();
        team.Team_no = t;
        team.Position = t;
        // Team 1 gets 100 - 1, written as 99.0.
        team.Total_vimps = 100.0f - t;
        team.NS_pair = PairNames{"A", "B", "", "C", "D", ""};
        team.EW_pair = PairNames{"E", "F", "", "G", "H", ""};
    }
    // Skipping empty parts drops the piece after the final line end, which leaves the heading and
    // eight teams.
    const QStringList lines = RankingDataText().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], "\"Tms\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\",\"1\",\"\",\"A B\",\"C D\","
                        "\"E F\",\"G H\",\"99.0\",\" \",\"0\"");

    // Ranked by VPs of the continuous scale, held in hundredths: the VPs themselves are written.
    gCurrentEventKey = teamsEvent("Teams", 0, {{"Event_vpscale", 1}});
    // The scale is read from the current event, so an event had to be stored first; it needs no
    // team rows, since the lines come from gTeamResults.
    gTeamResults[0].Total_vimps = 3150;
    EXPECT_TRUE(RankingDataText().split("\r\n")[1].endsWith("\"G H\",\"31.50\",\" \",\"0\""));
}

TEST_F(RankingDataFileTest, WrittenInTheClubsCodePageReplacingTheLastAndPurgingOnlyOldRankings)
{
    QDir().mkpath(folder());
    // Both files get the same age of 31 days, so only the name can decide which of them is purged.
    const QDateTime old = QDateTime::currentDateTime().addDays(-31);
    for (const char* name : {"rank250101oldpairs.txt", "notes.txt"}) {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept?");
        // The text must reach the disk before the time is set, or the write at closing would make
        // the file new again.
        f.flush();
        f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    pair(1, "N/S", "Zoë", "Smith", 156, 60, 1);
    ui.answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
    MakeRankingDataFile();
    // The changed name tells the second file from the first, which has the same date and
    // description and so the same path.
    gPairResults[0].Names.First1 = "Zoe";
    MakeRankingDataFile();
    const QString path = folder() + "rank250307clubpairsmonday.txt";
    EXPECT_EQ(ui.messages().value(1), "The data is in the file " + QDir::toNativeSeparators(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\"Zoe Smith\""));
    // One line end for the heading and one for the pair; appending to the earlier file would give
    // four.
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_FALSE(QFile::exists(folder() + "rank250101oldpairs.txt"));
    EXPECT_TRUE(QFile::exists(folder() + "notes.txt"));

    gPairResults[0].Names.First1 = "Zoë";
    ui.answerMessage(MsgResult::Ok);
    MakeRankingDataFile();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In this code page ë is the single byte EB, where UTF-8 would use two. The space after it
    // also ends the hex escape.
    EXPECT_TRUE(file.readAll().contains("\"Zo\xEB Smith\""));
}

TEST_F(RankingDataFileTest, AFileThatCannotBeWrittenIsReported)
{
    QDir().mkpath(gClubFolder);
    QFile blocker(gClubFolder + "/results");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    pair(1, "N/S", "John", "Smith", 156, 60, 1);
    // The expected text ties the queued answer to the error message, so using it up proves that
    // the error was reported.
    ui.answerMessage(MsgResult::Ok, "MakeRankingDataFile - the following Error occurred:");
    MakeRankingDataFile();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.messages().filter("The data is in the file").isEmpty());
}

}  // namespace
