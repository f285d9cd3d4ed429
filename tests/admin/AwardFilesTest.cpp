// The masterpoint files of each body: the award records they start from, the Scottish, Welsh,
// Northern Irish and Irish spreadsheets and reports, the Australian award files per range and
// the English body's spreadsheet, each read back by a reader nobody here wrote.
#include "AdminFixture.h"
#include "OutsideReaders.h"

#include "admin/AbfRangeFiles.h"
#include "admin/AdminEvents.h"
#include "admin/AdminGrid.h"
#include "admin/AwardRecords.h"
#include "admin/EbuMasterpointSpread.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "platform/Settings.h"
#include "support/ForeignNames.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {
// Leaves total and greenTotal unset, since AccumulatePlayerTotals works them out from award and
// greenAward.
PlayerAwardRecord Award(const QString& number, const QString& first, const QString& sur,
                        const QString& date, qint64 award, qint64 green = 0, qint64 eventKey = 1) {
    PlayerAwardRecord r;
    r.fullName = first + " " + sur;
    r.firstname = first;
    r.surname = sur;
    r.number = number;
    r.eventDate = date;
    r.award = award;
    r.greenAward = green;
    r.eventKey = eventKey;
    return r;
}

// Puts number, name, date and both totals into one string per record, so a single comparison
// checks the order and the sums together.
QStringList Names(const AwardRecords& records) {
    QStringList out;
    for (const auto& r : records) {
        out << r.number + "/" + r.fullName + "/" + r.eventDate + "/" + QString::number(r.total) +
                   "/" + QString::number(r.greenTotal);
    }
    return out;
}

TEST(AwardRecords, SortedByNumberNamesAndDateWithTotalsOnEachPlayersFirstRecord) {
    // Ann Lee's three records add up to 3 + 2 + 5 = 10 and 0 + 2 + 0 = 2 green, shown on her
    // earliest date with zeros on the other two. The lower-case "ann lee" sorts beside her but
    // starts a total of her own, 7.
    const AwardRecords records = AccumulatePlayerTotals(SortPlayerAwards({
        Award("45", "Ann", "Lee", "2011-01-28", 5),
        Award("123", "Bob", "Cole", "2011-01-07", 1),
        Award("45", "Ann", "Lee", "2011-01-07", 3),
        Award("45", "Ann", "Lee", "2011-01-14", 2, 2),
        Award("", "Guest", "Visitor", "2011-01-14", 4),
        Award("45", "ann", "lee", "2011-01-30", 7),
    }));
    // No number first; numbers as text (123 before 45); letter case ignored in the order but
    // counted for the totals; dates earliest first.
    EXPECT_EQ(Names(records),
              (QStringList{"/Guest Visitor/2011-01-14/4/0", "123/Bob Cole/2011-01-07/1/0",
                           "45/Ann Lee/2011-01-07/10/2", "45/Ann Lee/2011-01-14/0/0",
                           "45/Ann Lee/2011-01-28/0/0", "45/ann lee/2011-01-30/7/0"}));
}

TEST(AwardRecords, SortKeepsTheDeliveredOrderOfEqualKeysAndComparesTwentyFiveCharacters) {
    const QString longName = QString(25, 'x');
    const AwardRecords records = SortPlayerAwards({
        Award("9", "Teams", longName + "b", "2011-01-07", 1),
        Award("9", "Pairs", longName + "a", "2011-01-07", 2),
    });
    EXPECT_EQ(records[0].award, 2) << "first names decide once the surnames agree on 25 characters";
    // Number, names and date all agree here, so only the delivered order can decide, which means
    // the sort has to be stable.
    const AwardRecords same = SortPlayerAwards(
        {Award("9", "A", "B", "2011-01-07", 1), Award("9", "A", "B", "2011-01-07", 2)});
    EXPECT_EQ(same[0].award, 1);
}

// Runs the spreadsheet button of the administration window against a small seeded club and then
// reads the MasterPoints folder. Events and their pairs or teams come from event(), pair() and
// team(); the players' numbers come separately from registerPlayer(), so a test can leave a player
// unregistered on purpose.
class AwardFilesTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The clock is fixed because the date of the run is written into the events as their mark;
        // the Irish test expects 30/01/2011 for it.
        SetClockForTesting(QDateTime(QDate(2011, 1, 30), QTime(12, 0)));
        setClub({{QStringLiteral("Club_name"), QStringLiteral("Hill Top Bridge Club")},
                 {QStringLiteral("Contact_name"), QStringLiteral("Pat Scorer")},
                 {QStringLiteral("Display_events"), 30}});
    }
    void TearDown() override {
        // The clock override is not part of the fixture object, so without this later tests in the
        // process would still run in January 2011.
        SetClockForTesting(std::nullopt);
        AdminFixture::TearDown();
    }
    qint64 event(const QString& description, const QString& date, const QString& qual,
                 int mpScale = 1) {
        return seedEvent({{QStringLiteral("Description"), description},
                          {QStringLiteral("Event_Date"), date},
                          {QStringLiteral("Event_qual"), qual},
                          {QStringLiteral("MP_scale"), mpScale}});
    }
    void pair(qint64 e, int no, const QString& f1, const QString& s1, const QString& f2,
              const QString& s2, int mp) {
        // Both players are credited with mp in full, it is not split between them. Nothing here
        // registers the names.
        ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                             {{"Event_Key", e},
                              {"Pair_Number", no},
                              {"First1", f1},
                              {"Sur1", s1},
                              {"First2", f2},
                              {"Sur2", s2},
                              {"Master_points", mp}},
                             ScoreDb));
    }
    void team(qint64 e, int no, const QString& tag, int mp) {
        // The tag makes four different players: "1" gives N1, S1, E1 and W1, all with the surname
        // Team. Each of them is credited with the team's points in full.
        ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                             {{"Event_key", e},
                              {"Team_no", no},
                              {"FirstNS1", "N" + tag},
                              {"SurNS1", "Team"},
                              {"FirstNS2", "S" + tag},
                              {"SurNS2", "Team"},
                              {"FirstEW1", "E" + tag},
                              {"SurEW1", "Team"},
                              {"FirstEW2", "W" + tag},
                              {"SurEW2", "Team"},
                              {"Master_points", mp}},
                             ScoreDb));
    }
    // Two events of January 2011: pairs that won 6 and 4, a team that won 3.
    std::vector<qint64> januaryEvents() {
        const qint64 pairs = event("Monday Pairs", "2011-01-07", "Pairs");
        // The comma in Bob's surname makes the CSV writers quote the field; unquoted, it would
        // shift the columns after it.
        pair(pairs, 1, "Ann", "Lee", "Bob", "Smith, Jr", 6);
        pair(pairs, 2, "Cal", "Day", "Dee", "Eve", 4);
        // This pair is not registered but won nothing, so it must not be reported as missing and
        // must not appear in the files.
        pair(pairs, 3, "Nil", "Points", "Zero", "Points", 0);
        const qint64 teams = event("Teams of Four", "2011-01-28", "Teams");
        team(teams, 1, "1", 3);
        registerPlayer("Ann", "Lee", "101");
        registerPlayer("Bob", "Smith, Jr", "102");
        registerPlayer("Cal", "Day", "103");
        // Dee is registered without a number. She therefore counts as known, but her number column
        // stays empty and she sorts before the numbered players.
        registerPlayer("Dee", "Eve", QString());
        for (const char* first : {"N1", "S1", "E1", "W1"}) {
            // The character code of the first letter is added to 200, giving E1 269, N1 278, S1
            // 283 and W1 287. These numbers appear in the expected files.
            registerPlayer(first, "Team", QString::number(200 + first[0]));
        }
        return {pairs, teams};
    }
    QString folder() const { return gClubFolder + "/MasterPoints/"; }
    QStringList filesMade() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    // The message boxes that the click brings up are answered from the queue in ui, so a test has
    // to queue its answers before calling this.
    void runSpread(frmP2PAdmin::Mode mode = frmP2PAdmin::Mode::MasterPoints) {
        frmP2PAdmin window(nullptr, mode, 30);
        window.loadEvents();
        window.cmdSpread_Click();
    }
};

TEST_F(AwardFilesTest, PlayerQueriesListUnregisteredPairsWholeAndTeamsAfterPairs) {
    std::vector<qint64> keys = januaryEvents();
    const qint64 other = event("Open Pairs", "2011-01-14", "Pairs");
    pair(other, 1, "Ann", "Lee", "Not", "Registered", 2);
    pair(other, 2, "Un", "Known", "Al", "So", 1);
    keys.push_back(other);
    // "Not Registered" is unregistered too but is left out, because the partner Ann Lee is
    // registered. Only a pair with neither player registered is listed, both names in pair order.
    EXPECT_EQ(GetMissingNamesForAwards(keys), QStringLiteral("Un Known\r\nAl So"));
    std::vector<PlayerPointsRow> rows;
    // With no event keys the query reports failure instead of returning every player.
    EXPECT_FALSE(GetPlayersWithPoints(rows, {}, "EBU_no asc, Surname asc, Firstname asc "));
    ASSERT_TRUE(GetPlayersWithPoints(rows, keys, "EBU_no asc, Surname asc, Firstname asc "));
    QStringList got;
    for (const auto& row : rows) {
        got << row.firstname + " " + row.number + " " + QString::number(row.points);
    }
    // Four rows come from Monday Pairs, one from Open Pairs (Ann's 2 points) and four from the
    // team. Unregistered players and the pair without points give none. Dee leads because her
    // number is empty.
    ASSERT_EQ(got.size(), 9);
    // Pairs first in the caller's order (Ann's two events in either order), then the team.
    EXPECT_EQ(got.first(), "Dee  4");
    EXPECT_EQ((QSet<QString>{got[1], got[2]}), (QSet<QString>{"Ann 101 6", "Ann 101 2"}));
    EXPECT_EQ(got.mid(3), (QStringList{"Bob 102 6", "Cal 103 4", "E1 269 3", "N1 278 3", "S1 283 3",
                                       "W1 287 3"}));
}

TEST_F(AwardFilesTest, IrishClubGetsFiveFilesThatOtherProgramsReadAndTheMailOffer) {
    setUnion(QStringLiteral("CBAI"), true);
    // The address is set so that the mail question can be followed through: the mailer's arguments
    // are checked for it at the end.
    AppSettings::setValue("NationalFiles", "CbaiMasterPointsAddress", "mp@cbai.test");
    QString mailArguments;
    useStandInMailer(mailArguments);
    const std::vector<qint64> keys = januaryEvents();
    QDir().mkpath(folder());
    // A file the job did not make has to be there still when the job is done.
    QFile keep(folder() + "keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ui.answerMessage(MsgResult::Ok, "have been created in " + folder())
        .answerMessage(MsgResult::Yes, "Do you wish to email it to CBAI?");
    runSpread();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n").toStdString();

    // The name starts with the club's name without "Bridge Club", in lower case and without its
    // space, followed by the dates of the first and the last event.
    const QString base = "hilltop_07 Jan 2011 - 28 Jan 2011";
    EXPECT_EQ(filesMade(),
              (QStringList{base + ".csv", base + "_detail.csv", base + "_detail_report.htm",
                           base + "_event_report.htm", "hilltop_MasterPoints.csv", "keep.txt"}));
    const QStringList spread = CsvRecords(folder() + base + ".csv");
    // Rows run by member number with the empty one first. The 1234 in front is the club's number,
    // and "Smith, Jr" comes back as one field, which shows that it was quoted.
    EXPECT_EQ(spread, (QStringList{"Club_No|Mem_No|Surname|First_name|MP", "1234||Eve|Dee|4",
                                   "1234|101|Lee|Ann|6", "1234|102|Smith, Jr|Bob|6",
                                   "1234|103|Day|Cal|4", "1234|269|Team|E1|3", "1234|278|Team|N1|3",
                                   "1234|283|Team|S1|3", "1234|287|Team|W1|3"}));
    const QList<int> detail = CsvFieldCounts(folder() + base + "_detail.csv");
    EXPECT_EQ(detail.first(), 6);
    EXPECT_EQ(detail.mid(1), QList<int>(8, 5)) << "five fields under six headings";
    for (const QString& page : {base + "_detail_report.htm", base + "_event_report.htm"}) {
        QString report;
        // Tidy exits with 1 for warnings and 2 for errors, so warnings are let through.
        EXPECT_LT(TidyExit(folder() + page, report), 2) << report.toStdString();
        const QByteArray bytes = readFile(folder() + page);
        EXPECT_TRUE(bytes.contains("<tr><td>Between 07 Jan 2011 and 28 Jan 2011</td></tr>\r\n"));
    }
    const QByteArray events = readFile(folder() + base + "_event_report.htm");
    // The event's figure is the sum over its players: 6 + 6 + 4 + 4 = 20 for the pairs, and four
    // times 3 = 12 for the team below.
    EXPECT_TRUE(events.contains(
        "<tr><td>20</td><td>2011-01-07</td><td STYLE=\"text-align:left\">Monday Pairs</td></tr>"));
    EXPECT_TRUE(events.contains("<tr><td>12</td><td>2011-01-28</td>"));
    EXPECT_EQ(eventValue(keys[0], "BwebEventID").toString(), QStringLiteral("30/01/2011"));
    const QString mail = QString::fromUtf8(readFile(mailArguments));
    EXPECT_TRUE(mail.contains("mp@cbai.test"));
    EXPECT_TRUE(mail.contains(folder() + "hilltop_MasterPoints.csv"));
    EXPECT_TRUE(
        mail.contains("Here are the  Master Points awarded for Hill Top Bridge Club between 07 Jan "
                      "2011 and 28 Jan 2011"));
}

TEST_F(AwardFilesTest, ScottishClubIsNotOfferedTheMailAndMissingPlayersStopTheJob) {
    setUnion(QStringLiteral("SBU"), true);
    januaryEvents();
    const qint64 open = event("Open Pairs", "2011-01-14", "Pairs");
    pair(open, 1, "Un", "Known", "Al", "So", 1);
    ui.answerMessage(MsgResult::Ok,
                     "Un Known\r\nAl So\r\n\r\nThey have to be added to the Names database");
    runSpread();
    // The check for missing players comes before anything is written; not even the folder has been
    // made.
    EXPECT_FALSE(QDir(folder()).exists());
    // Without its only pair the open event has nobody missing any more, so the same job can now
    // run to its end.
    ASSERT_TRUE(
        ExecuteCommand("delete from tblPlayers where Event_Key = ?", ScoreDb, true, {open}));
    ui.answerMessage(MsgResult::Ok, "have been created in");
    runSpread();
    // Only the one message was queued for this run, so all answers are used without a mail
    // question being among them.
    EXPECT_TRUE(ui.allAnswersUsed()) << "no mail question for the SBU";
    EXPECT_EQ(filesMade().size(), 5);
}

TEST_F(AwardFilesTest, ForeignNamesKeepTheirColumnsAndThePagesKeepEveryLetter) {
    setUnion(QStringLiteral("SBU"), true);
    const qint64 pairs = event("Monday Pairs", "2011-01-07", "Pairs");
    int number = 0;
    for (const ForeignName& n : ForeignNames()) {
        const QString partner = QStringLiteral("Partner%1").arg(++number);
        // Each foreign name is paired with a plain one. Numbers 301 onwards go to the foreign
        // names and 401 onwards to the partners, which keeps them apart for up to 99 names.
        pair(pairs, number, n.first, n.surname, partner, "Player", 4);
        registerPlayer(n.first, n.surname, QString::number(300 + number));
        registerPlayer(partner, "Player", QString::number(400 + number));
    }
    // The warning about letters comes before the message that the files were made, so the answers
    // are queued in that order.
    ui.answerMessage(MsgResult::Ok, "cannot hold every letter of these names")
        .answerMessage(MsgResult::Ok, "have been created in");
    runSpread();
    ASSERT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n").toStdString();
    const QString told = ui.messages().first();
    EXPECT_TRUE(told.startsWith("The files hilltop_07 Jan 2011 - 07 Jan 2011.csv, "))
        << told.toStdString();
    EXPECT_FALSE(told.contains(".htm")) << "a page keeps its letters as references";
    EXPECT_TRUE(told.contains(QString::fromUtf8("\r\nŁukasz → Lukasz\r\n")));

    const QString base = "hilltop_07 Jan 2011 - 07 Jan 2011";
    for (const QString& file : filesMade()) {
        // An empty result means that no control byte was found in the file.
        EXPECT_EQ(FirstControlByte(readFile(folder() + file)), QString()) << file.toStdString();
    }
    const QList<QStringList> spread = CsvFileRecords(folder() + base + ".csv");
    QStringList names;
    for (const QStringList& row : spread) {
        EXPECT_EQ(row.size(), 5) << row.join('|').toStdString();
        // The columns are club number, member number, surname, first name and points, so 3 and 2
        // put the first name in front. The row of headings is collected as well, which does no
        // harm to a search for names.
        names << row.value(3) + ' ' + row.value(2);
    }
    for (const ForeignName& n : ForeignNames()) {
        EXPECT_TRUE(names.contains(n.firstWritten + ' ' + n.surnameWritten))
            << n.firstWritten.toStdString();
    }
    const QString page = folder() + base + "_detail_report.htm";
    QString report;
    EXPECT_LT(TidyExit(page, report), 2) << report.toStdString();
    // The page holds one byte per letter: ó fits and is written as F3, while Ż, ł, ć and Ł do not
    // fit and become the references 379, 322, 263 and 321.
    EXPECT_TRUE(readFile(page).contains("&#379;\xF3&#322;&#263; &#321;ukasz"));
}

TEST_F(AwardFilesTest, WhenNobodyWonPointsNothingIsWrittenOrMarkedAndTheScorerIsTold) {
    for (const char* body : {"SBU", "ABF"}) {
        SCOPED_TRACE(body);
        setUnion(QString::fromLatin1(body), true);
        const qint64 quiet =
            event(QStringLiteral("Quiet Pairs %1").arg(body), "2011-01-21", "Pairs");
        // The pair has a registered player, so the job is not stopped by the check for missing
        // names and gets as far as finding no points.
        pair(quiet, 1, "Ann", "Lee", "Bob", "Smith, Jr", 0);
        registerPlayer("Ann", "Lee", "101");
        ui.answerMessage(MsgResult::Ok, "ConvertP2PAll - the following Error occurred:");
        runSpread();
        EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n").toStdString();
        EXPECT_TRUE(ui.messages().last().contains("Nobody in the selected events won any points."));
        EXPECT_FALSE(QDir(folder()).exists());
        // An event marked here would look as if its points had been dealt with although no file
        // exists.
        EXPECT_EQ(eventValue(quiet, "BwebEventID").toString(), QString()) << "not marked";
    }
}

TEST_F(AwardFilesTest, AustralianLinesPerColourAndTheReport) {
    const std::map<qint64, QString> colours{{1, "red"}, {2, "blue"}, {3, ""}};
    // Five awards cover the cases: a red one, a blue one with a number, a blue one without a
    // number, one whose number is too long, and one whose event has no colour.
    const AbfRangeFiles files =
        BuildAbfRangeFiles({Award("12345", "Ann", "Lee", "2011-01-07", 150, 0, 1),
                            Award("777", "Bob", "Ray", "2011-01-14", 75, 0, 2),
                            Award("", "Cal", "Day", "2011-01-14", 75, 0, 2),
                            Award("12345678", "Dee", "Eve", "2011-01-07", 150, 0, 1),
                            Award("9", "Eli", "Fox", "2011-01-21", 50, 0, 3)},
                           "07 Jan 2011 - 21 Jan 2011", "hilltop", "Hill Top",
                           [&](qint64 key) { return colours.at(key); });
    ASSERT_EQ(files.colours.size(), 2u);
    EXPECT_EQ(files.colours[0].name, "hilltop_07 Jan 2011 - 21 Jan 2011.grn");
    // A line is the number padded to seven digits and the points padded to six: 777 with 75 points
    // gives 0000777 and 000075. Bob's event is blue, but his award goes to the green file.
    EXPECT_EQ(files.colours[0].lines, QStringList{"0000777000075"});
    EXPECT_EQ(files.colours[1].lines, QStringList{"0012345000150"});
    // Nobody won gold, so that file is only named here, which lets the caller remove one left from
    // an earlier run.
    EXPECT_EQ(files.emptyColourNames, QStringList{"hilltop_07 Jan 2011 - 21 Jan 2011.gld"});
    // Eight digits do not fit the seven of an award line. Dee is therefore missing from the red
    // file but keeps her line in the report.
    EXPECT_EQ(files.refusedNumbers, QStringList{"12345678 Dee Eve"});
    EXPECT_EQ(files.report.lines.mid(1, 2), (QStringList{"Master Points Awarded for Hill Top",
                                                         "Between 07 Jan 2011 and 21 Jan 2011"}));
    // The report lists every award, also those in no colour file: Cal without a number, the
    // refused number and Eli, whose colour field stays empty. Bob's line says green where Cal's,
    // from the same event, says blue.
    EXPECT_EQ(files.report.lines.mid(3),
              (QStringList{"12345,Lee,Ann,2011-01-07,red,150", "777,Ray,Bob,2011-01-14,green,75",
                           ",Day,Cal,2011-01-14,blue,75", "12345678,Eve,Dee,2011-01-07,red,150",
                           "9,Fox,Eli,2011-01-21,,50"}));
}

TEST_F(AwardFilesTest, AustralianRunRemovesItsEmptyColourFilesAndKeepsOthers) {
    setUnion(QStringLiteral("ABF"), true);
    // A scale of 5 makes this a red event, so the run has awards for the .red file and none for
    // the others.
    const qint64 red = event("Red Pairs", "2011-01-07", "Pairs", 5);
    pair(red, 1, "Ann", "Lee", "Bob", "Ray", 150);
    registerPlayer("Ann", "Lee", "12345");
    registerPlayer("Bob", "Ray", "777");
    QDir().mkpath(folder());
    const QString base = "hilltop_07 Jan 2011 - 07 Jan 2011";
    // The .grn file stands for one left by an earlier run over the same dates. As no green award
    // exists now, it has to go, while the unrelated other.txt has to stay.
    for (const QString& name : {base + ".grn", QString("other.txt")}) {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ui.answerMessage(MsgResult::Ok, "The ABF masterpoint award file(s) \r\n\r\n" + base +
                                        ".red\r\n\r\nand the report")
        .answerMessage(MsgResult::Ok,
                       "The ABF upload host (on the National bodies page) is not "
                       "set. Please set it in Outside Services");
    runSpread();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n").toStdString();
    EXPECT_EQ(filesMade(), (QStringList{base + ".csv", base + ".red", "other.txt"}));
    // Both players get the full 150. The lines follow the order of the numbers as text, so 12345
    // comes before 777.
    EXPECT_EQ(readFile(folder() + base + ".red"), "0012345000150\r\n0000777000150\r\n");
}

TEST_F(AwardFilesTest, EnglishRowsHaveElevenFieldsWithBlackOrBluePointsInTheirColumn) {
    ResultFileInput in;
    in.event.description = "Monday Pairs";
    in.event.date = "2011-03-05";
    in.event.isPairs = true;
    in.event.mpScale = 1;
    PairRecord pair;
    pair.Names.First1 = "Ann";
    pair.Names.Sur1 = "Lee";
    pair.Names.First2 = "Bob";
    pair.Names.Sur2 = "Ray";
    pair.Boards_played = 24;
    pair.Master_points = 6;
    in.pairs = {pair};
    NameRecord ann;
    ann.Firstname = "Ann";
    ann.Surname = "Lee";
    ann.EBU_no = "4455";
    // Only Ann is in the names list, so Bob, who won the same points, gets no row.
    in.names = {ann};
    // The flag moves the points from the fourth field to the fifth; the other fields, with the
    // date in the tenth and the description in the eleventh, stay where they are.
    EXPECT_EQ(EbuMasterPointsRows(in, false),
              QStringList{"4455,Lee,Ann,6,,,,,,05-Mar-11,Monday Pairs"});
    EXPECT_EQ(EbuMasterPointsRows(in, true),
              QStringList{"4455,Lee,Ann,,6,,,,,05-Mar-11,Monday Pairs"});
    // An event with scale 0 yields no rows at all, although its pair still has 6 points.
    in.event.mpScale = 0;
    EXPECT_TRUE(EbuMasterPointsRows(in, false).isEmpty());
    EXPECT_EQ(EbuSpreadFileName("Riverside Bridge Club", "4321"),
              "master_points_riverside_4321.csv");
}

TEST_F(AwardFilesTest, EnglishSheetReplacesOnlyEarlierSheetsAndReadsBack) {
    const qint64 evening = scoredEvening(QStringLiteral("EBU"));
    setClub({{QStringLiteral("Club_name"), QStringLiteral("Riverside Bridge Club")},
             {QStringLiteral("Club_union_id"), QStringLiteral("4321")}});
    ASSERT_TRUE(UpdateEvent({{"MP_scale", 1}, {"Event_Date", "2011-01-29"}}, evening));
    QDir().mkpath(folder());
    // The first file begins like the sheet about to be written and has to be replaced by it. The
    // second is a masterpoint file with another beginning and has to survive.
    for (const char* name : {"master_points_riverside_old.csv", "hilltop_MasterPoints.csv"}) {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ui.answerMessage(MsgResult::Ok,
                     "Spreadsheet file master_points_riverside_4321.csv for selected events");
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::P2P, 0);
    int unsent = 0;
    // The grid is filled directly here instead of through loadEvents(). The count of 1 makes sure
    // the seeded evening is listed before the button is pressed.
    LoadMasterPointAdminEvents(*window.fgP2PEvents, false, 30, unsent);
    ASSERT_EQ(unsent, 1);
    window.cmdSpread_Click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n").toStdString();
    EXPECT_EQ(filesMade(),
              (QStringList{"hilltop_MasterPoints.csv", "master_points_riverside_4321.csv"}));
    const QList<int> fields = CsvFieldCounts(folder() + "master_points_riverside_4321.csv");
    // Without this an empty sheet would pass, because a list of no records equals a list of zero
    // elevens.
    ASSERT_GT(fields.size(), 1);
    EXPECT_EQ(fields, QList<int>(fields.size(), 11));
}
}  // namespace
