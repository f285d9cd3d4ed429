/*
 * Runs the import of grades as handicaps from the first question to the finished files. The set-up
 * creates five players and the service's replies: two players are in the member list, two have a
 * number and are asked for one by one, and one has no number. The tests queue the answers to the
 * dialogue, run the import, and then read the names database, the handicap file and the report.
 * The clock is fixed because the date goes into the handicap file.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "names/HandicapFiles.h"
#include "national/NgsHandicaps.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// Records the files handed to the desktop's viewer.
class FileRecorder : public QObject {
    Q_OBJECT
public:
    // Taking over the "file" scheme keeps the report from opening in a real viewer during the
    // test. Qt calls the slot by its name, so the class needs Q_OBJECT and the moc include at the
    // end of the file.
    FileRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Qt keeps a pointer to the handler object, so the entry has to go before the object does.
    ~FileRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class NgsHandicapsTest : public MemberDataFixture {
protected:
    void SetUp() override {
        MemberDataFixture::SetUp();
        storePassword(QStringLiteral("pw"));
        SetClockForTesting(QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        ann = addName(QStringLiteral("Ann"), QStringLiteral("Smith"), {}, 0, 7, 1);
        bob = addName(QStringLiteral("Bob"), QStringLiteral("Jones"), {}, 0, 7, 1);
        cy = addName(QStringLiteral("Cy"), QStringLiteral("Day"), {}, 0, 7, 1);
        dee = addName(QStringLiteral("Dee"), QStringLiteral("Ely"), {}, 0, 7, 1);
        eve = addName(QStringLiteral("Eve"), QStringLiteral("Fox"), {}, 0, 7, 1);
        // dee is left out on purpose and stands for a player without a number in the report.
        const std::pair<qint64, const char*> numbers[] = {
            {ann, "101"}, {bob, "102"}, {cy, "103"}, {eve, "105"}};
        for (const auto& [key, number] : numbers) {
            EXPECT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QLatin1String(number)}}, key));
        }
        // The list holds 101 with a grade, 102 with a missing grade, and 7, which belongs to no
        // player in the names database. cy, dee and eve are absent from it, which makes the three
        // players named in the import's first question.
        answerService(
            "GET", "members",
            "<response><Members><EBU>101</EBU><Surname>Smith</Surname><Forenames>Ann</Forenames>"
            "<Grade>44.2</Grade></Members><Members><EBU>102</EBU><Surname>Jones</Surname>"
            "<Forenames>Bob</Forenames><Grade>{{-NULL-}}</Grade></Members>"
            "<Members><EBU>7</EBU><Surname>Gone</Surname><Forenames>Al</Forenames></Members></"
            "response>");
        // Requests for a single player use the number padded to eight digits, so 103 is asked for
        // as 00000103.
        answerService("GET", "ngs/00000103",
                      "<response><Grade>32</Grade><GradeBand>B</GradeBand><process_time>0.5s</"
                      "process_time></response>");
        answerService("GET", "ngs/00000105",
                      "<response><failure>No NGS</failure><Grade>{{-NULL-}}</Grade></response>");
    }
    void TearDown() override {
        // The fixed clock is global, so it is released here or it would carry over into later
        // tests.
        SetClockForTesting(std::nullopt);
        MemberDataFixture::TearDown();
    }
    QStringList handicaps() const {
        QStringList list;
        for (qint64 key : {ann, bob, cy, dee, eve}) {
            const NameRecord n = GetName(gCurrentClubKey, key);
            // One "handicap/guest" entry per player, in the order ann, bob, cy, dee, eve, where
            // -100 is a player without a handicap.
            list << QString::number(n.Handicap) + QLatin1Char('/') + QString::number(n.Guest);
        }
        return list;
    }
    qint64 ann = 0, bob = 0, cy = 0, dee = 0, eve = 0;
};

TEST_F(NgsHandicapsTest, GradesBecomeScaledHandicapsStoredAndWritten) {
    FileRecorder viewer;
    ui.answerMessage(MsgResult::Yes, QStringLiteral("3 players are not recorded by the EBU"));
    // The factor is asked for again until it is acceptable: "abc" is no number and "5.01" is too
    // large, while the blanks around "0.75" do no harm. The answers are queued in the order in
    // which the import asks.
    ui.answerInput(QStringLiteral("abc"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid. Try again."));
    ui.answerInput(QStringLiteral("5.01"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid. Try again."));
    ui.answerInput(QStringLiteral(" 0.75 "));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Names database has been updated."));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("There are some players"));
    ImportHandicapsFromNgs(nullptr);

    // 50 - 44.2 = 5.8, times 0.75 = 4.35; a guest graded 32 gets 18, times 0.75 = 13.5.
    EXPECT_EQ(handicaps(), QStringList({"4.35/0", "-100/0", "13.5/1", "-100/1", "-100/1"}));
    EXPECT_TRUE(ui.messages().first().endsWith(QStringLiteral("approximately 1 minutes.")));
    // Lines end in "\r\n", so splitting at "\n" leaves the "\r" on the first one.
    EXPECT_EQ(readFile(TodaysHandicapFilePath()).split('\n').first(),
              QByteArray("NGS Handicaps  Date= 2026-04-02  Scaling Factor= 0.75\r"));
    // The file gives two decimals, so 13.5 is written as 13.50. cy follows directly after ann at
    // its end, because bob has no handicap to write.
    EXPECT_TRUE(readFile(TodaysHandicapFilePath()).endsWith("Ann,Smith,4.35\r\nCy,Day,13.50\r\n"));
    const QByteArray report = readFile(NgsReportPath());
    // The report tells the reasons apart: bob is listed without a grade, eve's own request came
    // back with a failure, dee has no number, and number 7 has no player here.
    EXPECT_TRUE(report.contains("\r\nEBU No:102, Bob Jones, NGS not available"));
    EXPECT_TRUE(report.contains("\r\nEBU No: 105 Eve Fox Error: No NGS Grade:  GradeBand: "));
    EXPECT_TRUE(report.contains("No EBU number:\r\n\r\nDee Ely\r\n"));
    EXPECT_TRUE(report.contains("not in Names database:\r\n\r\nEBU No:7, Al Gone"));
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened[0].toLocalFile(), NgsReportPath());
}

TEST_F(NgsHandicapsTest, NoToTheTimeQuestionStoresNothing) {
    // Taken before the import, so the comparison shows that answering No leaves the register as it
    // was.
    const QStringList before = registerSnapshot();
    ui.answerMessage(MsgResult::No, QStringLiteral("Do you wish to continue?"));
    ImportHandicapsFromNgs(nullptr);
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_FALSE(QFile::exists(TodaysHandicapFilePath()));
}

TEST_F(NgsHandicapsTest, ScalingKeepsNoHandicapAndRoundsToCents) {
    // The value -100 means no handicap and passes through unscaled, where multiplying by 0.5 would
    // turn it into a real handicap of -50. Other negative handicaps are scaled as usual: -5 times
    // 0.75 is -3.75.
    for (const auto& [handicap, factor, expected] : {std::tuple{-5.0, 0.75, -3.75},
                                                     {5.8, 0.75, 4.35},
                                                     {18.0, 0.0, 0.0},
                                                     {-100.0, 0.5, -100.0},
                                                     {7.0, 5.0, 35.0}}) {
        EXPECT_DOUBLE_EQ(ScaledHandicap(handicap, factor), expected) << handicap << " " << factor;
    }
}

// The file the import writes is the club's handicap file of the day: the names in it, with a
// comma, quotes and letters that Windows-1252 lacks, read back to the same players.
TEST_F(NgsHandicapsTest, TheFileItWritesReadsBackToTheSamePlayers) {
    // Not read in this test, but it has to exist while the import runs so that the report is not
    // handed to the desktop.
    FileRecorder viewer;
    ASSERT_TRUE(UpdateName({{QStringLiteral("Firstname"), QStringLiteral("Mary, Ann")},
                            {QStringLiteral("Surname"), QString::fromUtf8("Łukasz")}},
                           ann));
    ASSERT_TRUE(UpdateName({{QStringLiteral("Firstname"), QStringLiteral("\"Bud\"")},
                            {QStringLiteral("Surname"), QString::fromUtf8("Żółć, Jr")}},
                           cy));
    // Drops the replies from the set-up, so the member list below, with the changed name for 101,
    // is the one that answers.
    service().clearRoutes();
    answerService("GET", "members",
                  "<response><Members><EBU>101</EBU><Surname>Łukasz</Surname>"
                  "<Forenames>Mary, Ann</Forenames><Grade>44.2</Grade></Members><Members><EBU>102"
                  "</EBU><Surname>Jones</Surname><Forenames>Bob</Forenames><Grade>{{-NULL-}}"
                  "</Grade></Members></response>");
    answerService("GET", "ngs/00000103",
                  "<response><Grade>32</Grade><GradeBand>B</GradeBand><process_time>0.5s</"
                  "process_time></response>");
    answerService("GET", "ngs/00000105",
                  "<response><failure>No NGS</failure><Grade>{{-NULL-}}</Grade></response>");
    ui.answerMessage(MsgResult::Yes);
    ui.answerInput(QStringLiteral("0.75"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Names database has been updated."));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("There are some players"));
    ImportHandicapsFromNgs(nullptr);
    const QStringList imported = handicaps();
    EXPECT_EQ(imported, QStringList({"4.35/0", "-100/0", "13.5/1", "-100/1", "-100/1"}));

    // Every handicap is wiped first, so the values compared at the end can only have come from the
    // file.
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblNames set Handicap = -100"), ScoreDb, true));
    // Two is the number of players with a handicap, ann and cy. The other three are not in the
    // file and keep -100, which is also what the first import gave them, so the full lists agree.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("2 handicaps have been updated."));
    ASSERT_TRUE(ImportHandicaps(TodaysHandicapFilePath(), true));
    EXPECT_EQ(handicaps(), imported);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}
}  // namespace

#include "NgsHandicapsTest.moc"
