// The USEBIO 1.2 file of a scored event written to the club's folders: refusals, purges, the
// missing player and the folder that cannot be written.
#include "NationalFileFixture.h"
#include "XmlCheck.h"

#include "../support/ReadOnlyAccess.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "nationalfiles/Usebio12.h"
#include "results/CalculateResults.h"

#include <QDir>
#include <QFile>

namespace {

// Runs P2PGenerateUsebioFile on an event scored in the test database and checks the files on disk,
// the returned names and lists, and the messages shown. A test scores an evening first, then
// alters rows or seeds the folder, queues the answer to an expected message, and calls generate()
// last. That call takes the club and event from the global keys and leaves its results in lists,
// folder and fileName, which the checks then read.
class Usebio12DriverTest : public NationalFileFixture {
protected:
    // Purging is on by default, so a seeded old XML file shows whether a run got as far as
    // clearing the folder.
    bool generate(bool purge = true, bool webSite = false) {
        return P2PGenerateUsebioFile(gCurrentClubKey, gCurrentEventKey, lists, folder, fileName,
                                     purge, webSite);
    }
    // The folder is made first because QFile does not create missing folders. A failed ASSERT_TRUE
    // leaves only this helper, not the test that called it.
    void seedFolder(const QStringList& names) {
        QDir().mkpath(p2pFolder());
        for (const QString& name : names) {
            QFile f(p2pFolder() + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    PlayerLists lists;
    QString folder;
    QString fileName;
};

TEST_F(Usebio12DriverTest, WritesTheFileOfTheScoredEventAndPurgesOnlyOtherXmlFiles) {
    const qint64 event = scoredEvening(QStringLiteral("EBU"));
    // One file the purge should take and one it should leave.
    seedFolder({QStringLiteral("old_240101_pairs.xml"), QStringLiteral("notes.txt")});
    ASSERT_TRUE(generate());
    EXPECT_EQ(folder, p2pFolder());
    EXPECT_EQ(fileName, "testclub_250307_tuesdaypairs.xml");
    EXPECT_EQ(p2pFiles(), QStringList({QStringLiteral("notes.txt"), fileName}));
    EXPECT_EQ(XmlValidationErrors(folder + fileName, QStringLiteral("usebio_v1_2.dtd")), QString());
    EXPECT_EQ(XmlXPathText(folder + fileName, "/USEBIO/EVENT/P2P_CHARGE_RATE"), "02");
    EXPECT_EQ(XmlXPathText(folder + fileName, "count(//PAIR)"), "6");
    // Six boards with three results each make 18 lines; at 4 points a line that gives the 72
    // checked below.
    EXPECT_EQ(XmlXPathText(folder + fileName, "count(//TRAVELLER_LINE)"), "18");
    // Matchpoints by their definition: with three results a board, each line's two sides share
    // a top of 4, and the North-South sides of a board share 3 x 2.
    EXPECT_EQ(XmlXPathText(folder + fileName, "sum(//NS_MATCH_POINTS) + sum(//EW_MATCH_POINTS)"),
              "72");
    // The total of 72 would survive points moved between boards or between the two sides, so the
    // North-South sum is checked for each board as well.
    for (int board = 1; board <= 6; ++board) {
        EXPECT_EQ(
            XmlXPathText(folder + fileName,
                         QString("sum(//BOARD[BOARD_NUMBER=%1]//NS_MATCH_POINTS)").arg(board)),
            "6")
            << board;
    }
    EXPECT_TRUE(lists.missing.isEmpty());
    Q_UNUSED(event);
}

TEST_F(Usebio12DriverTest, AnEventNotClosedIsRefusedAndTheFolderIsLeftAlone) {
    const qint64 event = scoredEvening(QStringLiteral("EBU"));
    seedFolder({QStringLiteral("old.xml")});
    // The flag alone makes the event count as not closed, although its results are already
    // calculated.
    ASSERT_TRUE(ExecuteCommand("update tblEvent set Data_changed=1 where Event_Key=?", ScoreDb,
                               true, {event}));
    ui.answerMessage(
        MsgResult::Ok,
        "This event is not closed. Some data are still missing. P2P file will not be made.");
    EXPECT_FALSE(generate());
    EXPECT_TRUE(ui.allAnswersUsed());
    // The old file is still there, so the refusal has to come before the purge.
    EXPECT_EQ(p2pFiles(), QStringList{QStringLiteral("old.xml")});
    EXPECT_TRUE(fileName.isEmpty());
}

TEST_F(Usebio12DriverTest, AMissingPlayerLeavesNoFile) {
    scoredEvening(QStringLiteral("EBU"));
    // The name plays in two pairs but has one register row, so deleting that row lists it twice:
    // the list keeps repeats.
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='South2'", ScoreDb));
    EXPECT_FALSE(generate());
    EXPECT_EQ(lists.missing, "South2 Player\r\nSouth2 Player\r\n") << "the N/S and E/W pair 2";
    EXPECT_TRUE(p2pFiles().isEmpty());
    EXPECT_TRUE(fileName.isEmpty());
}

TEST_F(Usebio12DriverTest, PlayersAreMatchedAsTheDatabaseComparesNames) {
    scoredEvening(QStringLiteral("EBU"));
    // Two rows of one name in other letter cases: the first of them counts.
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='North1'", ScoreDb));
    // The order of these two calls matters: 5001 is registered first and is the number expected in
    // the file.
    registerPlayer(QStringLiteral("NORTH1"), QStringLiteral("PLAYER"), 5001);
    registerPlayer(QStringLiteral("north1"), QStringLiteral("player"), 5002);
    ASSERT_TRUE(generate());
    const QString file = folder + fileName;
    // The file carries the name as the event spells it, not in the register's capitals.
    EXPECT_EQ(XmlXPathText(file, "count(//PLAYER[PLAYER_NAME='North1 Player'])"), "2");
    EXPECT_EQ(XmlXPathText(file, "count(//PLAYER[NATIONAL_ID_NUMBER='5001'])"), "2");
    EXPECT_EQ(XmlXPathText(file, "count(//PLAYER[NATIONAL_ID_NUMBER='5002'])"), "0");
    EXPECT_EQ(XmlXPathText(file, "count(//PLAYER[NATIONAL_ID_NUMBER='1002'])"), "2");

    // Another club's row of the name is not this club's player.
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='South3'", ScoreDb));
    // The row is complete with name and number but has the next club's key, so a lookup by name
    // alone would find it and the test would fail.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                         {{QStringLiteral("Club_key"), gCurrentClubKey + 1},
                          {QStringLiteral("Firstname"), QStringLiteral("South3")},
                          {QStringLiteral("Surname"), QStringLiteral("Player")},
                          {QStringLiteral("EBU_no"), 2003}},
                         ScoreDb));
    EXPECT_FALSE(generate());
    EXPECT_EQ(lists.missing, "South3 Player\r\nSouth3 Player\r\n");
}

TEST_F(Usebio12DriverTest, AChargeRateWithoutCodeMakesNoFile) {
    const qint64 event = scoredEvening(QStringLiteral("EBU"));
    // Rate 9 has no code, so the run must report an error and stop before a file appears.
    ASSERT_TRUE(ExecuteCommand("update tblEvent set P2P_charge_rate=9 where Event_Key=?", ScoreDb,
                               true, {event}));
    ui.answerMessage(MsgResult::Ok, "GetP2PChargeRate - the following Error occurred:");
    EXPECT_FALSE(generate());
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(p2pFiles().isEmpty());
}

TEST_F(Usebio12DriverTest, AFolderThatCannotBeWrittenIsReportedAndNothingIsMade) {
    scoredEvening(QStringLiteral("EBU"));
    seedFolder({QStringLiteral("old.xml")});
    {
        // The block ends the life of readOnly before the folder is listed again below.
        ReadOnlyAccess readOnly(gClubFolder, {p2pFolder()});
        // Without an active write block the file would be written and the checks below would say
        // nothing about the failure.
        ASSERT_TRUE(readOnly.isActive());
        ui.answerMessage(MsgResult::Ok, "could not be written");
        EXPECT_FALSE(generate());
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(fileName.isEmpty());
    EXPECT_FALSE(ui.messages().filter("could not be written").isEmpty());
    // Purging before the new file is known to be writable would lose the old one and break this
    // check.
    EXPECT_EQ(p2pFiles(), QStringList{QStringLiteral("old.xml")}) << "the old file is kept, no new one";
}

TEST_F(Usebio12DriverTest, TheWebSiteCopyGoesToItsOwnFolder) {
    const qint64 event = scoredEvening(QStringLiteral("EBU"));
    // The web name is built from these two values: 2024-02-03 becomes 240203, and the description
    // loses its spaces, capitals and ampersand.
    ASSERT_TRUE(ExecuteCommand(
        "update tblEvent set Description='League Night & Cup', Event_Date='2024-02-03' "
        "where Event_Key=?",
        ScoreDb, true, {event}));
    calculate(event);
    ASSERT_TRUE(generate(true, true));
    EXPECT_EQ(folder, gClubFolder + "/BridgeWebs/");
    EXPECT_EQ(fileName, "bweb240203leaguenightcup.xml");
    EXPECT_TRUE(QFile::exists(folder + fileName));
    // The web-site service names the file itself.
    ASSERT_TRUE(MakeUsebioWebsiteCopy(folder, "bwebown.xml"));
    EXPECT_EQ(XmlValidationErrors(folder + "bwebown.xml", "usebio_v1_2.dtd"), QString());
}

}  // namespace
