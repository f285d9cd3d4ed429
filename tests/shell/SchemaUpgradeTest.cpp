/*
 * Checks the conversion of score databases of versions 20 to 57 into version 58, on real files and
 * through the same calls the program makes. A typical test turns the open database into an old
 * one, puts in rows, runs the whole conversion or a single step, and then reads values back by SQL
 * while the layout is compared with a new database. The tests share the open connection ScoreDb,
 * the clock and the folder globals, so whatever one of them closes or redirects has to be set
 * right before the next read. Later tests spoil the upgrade on purpose, hold it up while the
 * window thread looks on, or kill it in a child process, and then check that the old file is still
 * whole.
 */
#include "OldScoreDatabase.h"
#include "shell/ShellTestEnvironment.h"
#include "support/WaitFor.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ResultCorrections.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/SchemaPlan.h"
#include "shell/SchemaSteps.h"
#include "shell/SchemaUpgrade.h"
#include "shell/SchemaCheck.h"
#include "shell/SchemaVersion.h"
#include "shell/ScoreSchema.h"
#include "shell/StartUp.h"
#include "shell/UpgradeStatements.h"
#include "shell/frmUpgradeProgress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

namespace {
QString scalar(const QString& sql, const SqlParams& params = {}) {
    const auto value = DbScalar(sql, ScoreDb, params);
    return value ? value->toString() : QStringLiteral("<none>");
}

// Used to compare a database file before and after an upgrade. A file that cannot be opened gives
// an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the folders on the way first, because opening a file for writing does not create them. A
// failed ASSERT leaves this function and not the test that called it.
void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The open score database against a new one: tables, columns with their kinds of type, Null
// rules and defaults, and indexes.
void expectCurrentLayout() {
    // The differences are joined into one text and compared with the empty text, so a failure
    // prints each difference on a line of its own instead of just a count.
    EXPECT_EQ(SchemaDifferences(ReadSchema(ScoreDb), FreshScoreSchema())
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

// Runs a step on its own, as the upgrade runs it.
bool runStep(int version) {
    // The version is the one the step starts from: runStep(30) is the step from 30 to 31 and
    // leaves Db_version at 31. The step does not depend on the stored version, so it can be run on
    // a database of another version.
    UpgradeStatements sql;
    DeferredFileWork files;
    return ConvertDbStep(version, sql, files);
}
}  // namespace

// Fixture for the upgrade tests: reads columns of a single event or club by key and swaps the open
// database for one of an old version. The test environment it derives from provides the data
// folders, the message answers in ui and the count programEnds.
class SchemaUpgradeTest : public ShellTestEnvironment {
protected:
    void TearDown() override {
        // Goes before the base clean-up so that a time fixed by one test does not reach the next
        // one in the same process.
        SetClockForTesting(std::nullopt);
        ShellTestEnvironment::TearDown();
    }
    // The column name is put into the text because SQL cannot bind a name as a parameter; the key
    // is bound.
    QString eventValue(qint64 key, const QString& column) {
        return scalar(QStringLiteral("select %1 from tblEvent where Event_Key = ?").arg(column),
                      {key});
    }
    QString clubColumn(qint64 key, const QString& column) {
        return scalar(QStringLiteral("select %1 from tblClub where Club_key = ?").arg(column),
                      {key});
    }
    // A new score database in place of the one open, turned into one of the version.
    void oldDatabase(int version) {
        // The order matters: the connection is closed before its file is removed, and the file has
        // to be gone before EnsureDatabaseFiles, which then makes a new one to open. A loop can
        // call this for each of its cases and start from an empty database every time.
        CloseScoreDatabase();
        QFile::remove(ScoreDatabasePath());
        AppError error;
        ASSERT_TRUE(EnsureDatabaseFiles(&error));
        ASSERT_TRUE(OpenScoreDatabase());
        ASSERT_TRUE(MakeOldScoreDatabase(version));
    }
};

// The broadest case: one database with a row for many of the conversions on the way from 20 to 58,
// checked after the full run including the files in the club folders.
TEST_F(SchemaUpgradeTest, Version20EndsAsExactlyTheCurrentDatabase) {
    // Several results depend on today. From 10 March 2026, 60 days back is 9 January, so the teams
    // event of 20 February counts as recent, and the 2026-03-03 expected for WBU_download is seven
    // days earlier.
    SetClockForTesting(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    ASSERT_TRUE(MakeOldScoreDatabase(20));
    // Ashford and Bray hold opposite values in the wireless, hand record and union number columns,
    // so a conversion that wrote one fixed value to every club would fail for one of the two.
    const qint64 ashford = InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Ashford"},
                                                                    {"Club_folder", "ashford"},
                                                                    {"Club_country", "England"},
                                                                    {"Club_Union_no", 0},
                                                                    {"Show_bridgepads", 1},
                                                                    {"Hand_records", 1},
                                                                    {"Unit_cost", 30}});
    const qint64 bray = InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Bray"},
                                                                 {"Club_folder", "bray"},
                                                                 {"Club_country", "Ireland"},
                                                                 {"Club_Union_no", 123456},
                                                                 {"Show_bridgepads", 0},
                                                                 {"Hand_records", 0},
                                                                 {"Unit_cost", 30}});
    gCurrentClubKey = ashford;
    // The date carries a time, which the upgrade has to cut off: 2011-06-30 19:30:00 becomes
    // 2011-06-30.
    const qint64 pairs =
        InsertOldRow(QStringLiteral("tblEvent"), {{"Club_key", ashford},
                                                  {"Description", "Monday pairs"},
                                                  {"Event_Date", "2011-06-30 19:30:00"},
                                                  {"Event_qual", "Pairs"},
                                                  {"P2P_charge_rate", 2},
                                                  {"Use_bridgePads", 1},
                                                  {"MP_count", 3}});
    const qint64 teams = InsertOldRow(QStringLiteral("tblEvent"), {{"Club_key", ashford},
                                                                   {"Description", "Teams"},
                                                                   {"Event_Date", "2026-02-20"},
                                                                   {"Event_qual", "TeamsT"}});
    // The section's date, 5 May 2010, differs from the dates of both its events, so an event that
    // wrongly took over the section's date would be noticed.
    const qint64 section =
        InsertOldRow(QStringLiteral("tblMSections"),
                     {{"Club_key", bray}, {"Section_Name", "Cup"}, {"Section_Date", "2010-05-05"}});
    std::vector<qint64> members;
    // Two spellings of date and time, one with a blank and one with a T between them; both must
    // end as the date alone.
    for (const char* date : {"2010-05-06 00:00:00", "2010-05-07T18:00:00"}) {
        members.push_back(InsertOldRow(QStringLiteral("tblEvent"), {{"Club_key", bray},
                                                                    {"Description", "Cup section"},
                                                                    {"Event_Date", date},
                                                                    {"Event_qual", "Pairs"},
                                                                    {"P_Section_Key", section}}));
    }
    // An EBU_no of 0 stands for no number and must come out empty, while the 4711 of the next name
    // must stay.
    const qint64 noNumber = InsertOldRow(
        QStringLiteral("tblNames"),
        {{"Club_key", ashford}, {"Surname", "Ames"}, {"EBU_no", 0}, {"NGS_name_exempt", 1}});
    const qint64 numbered = InsertOldRow(
        QStringLiteral("tblNames"), {{"Club_key", ashford}, {"Surname", "Bell"}, {"EBU_no", 4711}});
    // One team without a number of boards and one with 24: the Null has to become 0, and the 24
    // has to be copied to the North-South and East-West columns as well.
    InsertOldRow(QStringLiteral("tblTeams"),
                 {{"Event_key", teams}, {"Team_no", 1}, {"Boards_played", QVariant()}});
    InsertOldRow(QStringLiteral("tblTeams"),
                 {{"Event_key", teams}, {"Team_no", 2}, {"Boards_played", 24}});
    InsertOldRow(QStringLiteral("tblTravellers"),
                 {{"Event_Key", pairs}, {"Board_no", 1}, {"Fine_NS", 3},
                  {"Fine_EW", Q_INT64_C(9007199254740992)}});
    InsertOldRow(QStringLiteral("tblTeamScores"),
                 {{"Event_key", teams}, {"Team1_no", 1}, {"Team2_no", 2}});
    const QString p2pFile = QDir(gDataPath).filePath(QStringLiteral("ashford/P2P/old.xml"));
    const QString besideFile = QDir(gDataPath).filePath(QStringLiteral("ashford2010.xml"));
    const QString pageFile = QDir(gDataPath).filePath(QStringLiteral("ashford/Webpages/res12.htm"));
    const QString memberList = QDir(gDataPath).filePath(QStringLiteral("bray/EBUmemberlist.csv"));
    // Lies in the same folder as res12.htm, which is to be deleted, so the clean-up has to choose
    // by file and may not empty the folder.
    const QString keptFile = QDir(gDataPath).filePath(QStringLiteral("ashford/Webpages/index.htm"));
    const QString nationalList = QDir(gDataFolder).filePath(QStringLiteral("ebuclubs.csv"));
    for (const QString& file :
         {p2pFile, besideFile, pageFile, memberList, keptFile, nationalList}) {
        writeFile(file);
    }

    EXPECT_TRUE(ConvertDatabase());
    // A conversion that fails ends the program, as the sabotage test shows, so a count of 0 means
    // this one was allowed to carry on.
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    expectCurrentLayout();

    // Clubs: the club codes, the wireless choice and the hand diagrams carried over.
    EXPECT_EQ(clubColumn(ashford, "Club_union_id"), "");
    // The old number 123456 arrives as text, while Ashford's 0 gives an empty code.
    EXPECT_EQ(clubColumn(bray, "Club_union_id"), "123456");
    EXPECT_EQ(clubColumn(ashford, "Ecats_country"), "England");
    // Two flags are read as one text, Club_scoring first and Enable_bridgepads second, so "11"
    // means both are set.
    EXPECT_EQ(clubColumn(ashford, "Club_scoring") + clubColumn(ashford, "Enable_bridgepads"), "11");
    EXPECT_EQ(clubColumn(bray, "Club_scoring") + clubColumn(bray, "Enable_bridgepads"), "00");
    // Here the two digits belong to different clubs, Ashford first and Bray second, so "10" means
    // each club kept its own choice.
    EXPECT_EQ(clubColumn(ashford, "Hand_diagrams") + clubColumn(bray, "Hand_diagrams"), "10");
    EXPECT_EQ(clubColumn(ashford, "Show_travellers") + clubColumn(bray, "Show_travellers"), "11");
    EXPECT_EQ(clubColumn(ashford, "Unit_cost").toDouble(),
              43.0);  // the later rate, not the earlier one
    // Events: their own dates in the store's form, never the multi-section's.
    EXPECT_EQ(eventValue(pairs, "Event_Date"), "2011-06-30");
    EXPECT_EQ(eventValue(members[0], "Event_Date"), "2010-05-06");
    EXPECT_EQ(eventValue(members[1], "Event_Date"), "2010-05-07");
    EXPECT_EQ(eventValue(pairs, "Use_wireless"), "1");
    EXPECT_EQ(eventValue(pairs, "NGS_event_exempt") + eventValue(teams, "NGS_event_exempt"), "01");
    EXPECT_EQ(eventValue(teams, "Data_changed"), "1");  // a teams event of the last 60 days
    EXPECT_EQ(eventValue(pairs, "P2P_charge_rate"), "1");
    EXPECT_EQ(eventValue(pairs, "View_hand_records"), "0");
    // Names, teams and travellers.
    EXPECT_EQ(scalar("select EBU_no from tblNames where Names_key = ?", {noNumber}), "");
    EXPECT_EQ(scalar("select EBU_no from tblNames where Names_key = ?", {numbered}), "4711");
    EXPECT_EQ(scalar("select Handicap from tblNames where Names_key = ?", {numbered}).toDouble(),
              -100.0);
    // The inner select sorts by team number because group_concat takes the rows in the order it
    // meets them. Each group reads played/NS/EW, so team 1 gives 0/0/0 and team 2 gives 24/24/24.
    EXPECT_EQ(scalar("select group_concat(Boards_played || '/' || Boards_played_NS || '/' || "
                     "Boards_played_EW) "
                     "from (select * from tblTeams order by Team_no)"),
              "0/0/0,24/24/24");
    // The largest whole number (2^53) up to which a real holds every whole number exactly.
    EXPECT_EQ(scalar("select typeof(Fine_NS) || Fine_NS || '/' || typeof(Fine_EW) || "
                     "cast(Fine_EW as integer) from tblTravellers"),
              "real3.0/real9007199254740992");
    EXPECT_EQ(systemValue(QStringLiteral("WBU_download")), "2026-03-03");
    // The two expected failures of adding the travellers' choice again leave no log line.
    for (const QString& line : logLines()) {
        EXPECT_FALSE(line.contains(QLatin1String("Show_travellers"), Qt::CaseInsensitive))
            << line.toStdString();
    }
    // Old files go from the club folders, the national list moves to the reference folder.
    for (const QString& gone : {p2pFile, besideFile, pageFile, memberList, nationalList}) {
        EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    }
    // Checked after the deletions, so it shows that the page survived the same clean-up that
    // removed its neighbour.
    EXPECT_TRUE(QFile::exists(keptFile));
    EXPECT_TRUE(QFile::exists(QDir(gReferenceFolder).filePath(QStringLiteral("ebuclubs.csv"))));
    // The pair it started from is kept as a pair that the restore takes.
    EXPECT_EQ(CheckPairStamp(UpgradeSafetyCopyFolder(20)), PairStamp::Matches);
}

// A score database as the previous version of the program made it, from that version's own
// declarations, with an evening in it: it takes the correction log and keeps every row.
TEST_F(SchemaUpgradeTest, TheVersionBeforeTheCorrectionLogTakesItAndKeepsItsEvenings) {
    QFile script(QStringLiteral(VS_SCORE_V56_SQL));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    CloseScoreDatabase();
    // createFromScript builds a new database at this path, so the environment's own file has to be
    // out of the way first.
    ASSERT_TRUE(QFile::remove(ScoreDatabasePath()));
    DbError error;
    ASSERT_TRUE(
        Db::createFromScript(ScoreDatabasePath(), QString::fromUtf8(script.readAll()), &error))
        << error.description.toStdString();
    ASSERT_TRUE(OpenScoreDatabase());
    // Makes sure that the script itself stamped the database as 56; otherwise the conversion would
    // start somewhere else and the test would prove nothing about this version.
    ASSERT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("56"));
    const qint64 event = InsertOldRow(QStringLiteral("tblEvent"), {{"Description", "Monday pairs"},
                                                                   {"Event_Date", "2026-12-14"},
                                                                   {"Event_qual", "Pairs"},
                                                                   {"Data_changed", 0}});
    InsertOldRow(QStringLiteral("tblTravellers"), {{"Event_Key", event},
                                                   {"Board_no", 3},
                                                   {"Pair_NS", 1},
                                                   {"Pair_EW", 2},
                                                   {"Contract", "4S"},
                                                   {"Declarer", "N"},
                                                   {"Result_tricks", 10},
                                                   {"NS_score", 420},
                                                   {"EW_score", 0}});

    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    expectCurrentLayout();
    EXPECT_EQ(eventValue(event, "Description"), "Monday pairs");
    // The column is new to the event and stays empty, so an old evening does not count as finished
    // merely because it was upgraded.
    EXPECT_EQ(eventValue(event, "Finished_at"), "");
    // Contract 4S, 10 tricks and a score of 420, run together into one text.
    EXPECT_EQ(scalar("select Contract || Result_tricks || NS_score from tblTravellers"), "4S10420");
    EXPECT_EQ(scalar("select count(*) from tblCorrections"), "0");

    // The upgraded evening keeps its log once it is finished.
    SetClockForTesting(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    // The event has to be marked as finished before the change is made, since the upgrade left
    // Finished_at empty.
    ASSERT_TRUE(MarkSessionFinished(event));
    // The call names the line by board 3 and pairs 1 and 2, as inserted above, and is given the
    // change as a function. It can therefore record the line on both sides of the change: 10
    // tricks before, an East-West score of 50 after.
    ASSERT_TRUE(LogResultChange(CorrectionOrigin::Typed, event, 3, 1, 2, [&] {
        // There is no where clause because the table holds this single traveller line.
        return ExecuteCommand(QStringLiteral("update tblTravellers set Result_tricks = 9, "
                                             "NS_score = 0, EW_score = 50"),
                              ScoreDb);
    }));
    const std::vector<CorrectionEntry> log = ReadCorrections(event);
    ASSERT_EQ(log.size(), 1u);
    // The time comes from the fixed clock and not from the system, so it can be compared exactly.
    EXPECT_EQ(log[0].changedAt, "2026-12-15T09:30:00");
    EXPECT_EQ(log[0].before.tricks, 10);
    EXPECT_EQ(log[0].after.ewScore, 50);
}

// A log of the version that kept only traveller lines keeps its lines, which name no match or
// total, and takes a match's correction beside them.
TEST_F(SchemaUpgradeTest, Version57KeepsItsCorrectionLogAndTakesMatchesAndTotals) {
    ASSERT_TRUE(MakeOldScoreDatabase(57));
    // Finished_at is filled in here, so this test needs no call to MarkSessionFinished before it
    // logs a correction.
    const qint64 event =
        InsertOldRow(QStringLiteral("tblEvent"), {{"Description", "Club Teams"},
                                                  {"Event_qual", "Teams"},
                                                  {"Event_ivimps", "IMPs"},
                                                  {"Finished_at", "2026-12-14T22:10:00"}});
    // A log line as version 57 stored it: 420 to North-South corrected to 50 for East-West at
    // table 2. It has to read the same through the new code, which expects more columns.
    InsertOldRow(QStringLiteral("tblCorrections"), {{"Event_Key", event},
                                                    {"Changed_at", "2026-12-15T09:00:00"},
                                                    {"Origin", "table"},
                                                    {"Board_no", 4},
                                                    {"Table_no", 2},
                                                    {"Pair_NS", 2},
                                                    {"Pair_EW", 5},
                                                    {"Before_stored", 1},
                                                    {"Before_NS_score", 420},
                                                    {"Before_EW_score", 0},
                                                    {"After_stored", 1},
                                                    {"After_NS_score", 0},
                                                    {"After_EW_score", 50}});
    InsertOldRow(QStringLiteral("tblTeamScores"),
                 {{"Event_key", event}, {"Team1_no", 1}, {"Team2_no", 2}, {"Team12_score", 7}});

    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    expectCurrentLayout();
    // This form takes a label and a function that reads the present value instead of a board and
    // two pairs. The value is read on both sides of the update, which gives the 7 and the 9
    // expected below.
    ASSERT_TRUE(LogResultChange(
        CorrectionOrigin::Typed, event,
        {QStringLiteral("Team 1 v Team 2"),
         [] { return std::optional(scalar("select Team12_score from tblTeamScores")); }},
        [] {
            return ExecuteCommand(QStringLiteral("update tblTeamScores set Team12_score = 9"),
                                  ScoreDb);
        }));
    const std::vector<CorrectionEntry> log = ReadCorrections(event);
    // One line from before the upgrade and one from after it. The order counts for the checks that
    // follow: the old line is log[0].
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(CorrectedLineText(log[0]), "Table 2: N-S 2 v E-W 5");
    // The corrected scores are 0 for North-South and 50 for East-West, which the text gives as the
    // side that scored. The second argument chooses the corrected result; with false, as for
    // log[1] below, it gives the earlier one.
    EXPECT_EQ(CorrectedResultText(log[0], true), "E-W +50");
    EXPECT_EQ(log[0].origin, CorrectionOrigin::Table);
    EXPECT_EQ(CorrectedLineText(log[1]), "Team 1 v Team 2");
    EXPECT_EQ(CorrectedResultText(log[1], false), "7");
    EXPECT_EQ(CorrectedResultText(log[1], true), "9");
}

// Version 43 is the last one from which the country name is still copied to Ecats_country, and it
// is also old enough for the hand record flags to be set by the upgrade.
TEST_F(SchemaUpgradeTest, Version43GetsTheHandRecordFlagsOnceAgainForEveryEvent) {
    ASSERT_TRUE(MakeOldScoreDatabase(43));
    const qint64 club = InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Ashford"},
                                                                 {"Club_folder", "ashford"},
                                                                 {"Club_country", "Wales"},
                                                                 {"Club_Union_no", 0}});
    // Neither the club nor the event is given any of the four flags, so the zeros checked below
    // are what the upgrade and the new defaults make of them.
    const qint64 event = InsertOldRow(QStringLiteral("tblEvent"),
                                      {{"Club_key", club}, {"Event_Date", "2012-01-05"}});
    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    expectCurrentLayout();
    for (const char* column :
         {"View_hand_records", "Enter_hand_records", "Play_hands", "Allow_validation"}) {
        EXPECT_EQ(eventValue(event, column), "0") << column;
        EXPECT_EQ(clubColumn(club, column), "0") << column;
    }
    EXPECT_EQ(clubColumn(club, "Ecats_country"), "Wales");
}

TEST_F(SchemaUpgradeTest, Version55OnlyWidensThePasswordsAndKeepsThem) {
    ASSERT_TRUE(MakeOldScoreDatabase(55));
    // The values are ones the earlier batches would not leave: a run from version 20 ends with a
    // Unit_cost of 43 and a Handicap of -100. If those batches ran again from version 55, the 50
    // and the 12.5 would be gone.
    const qint64 club = InsertOldRow(
        QStringLiteral("tblClub"),
        {{"Club_name", "Ashford"}, {"EBU_password", "Pa55word-kept"}, {"Unit_cost", 50}});
    const qint64 name =
        InsertOldRow(QStringLiteral("tblNames"), {{"Club_key", club}, {"Handicap", 12.5}});
    EXPECT_TRUE(ConvertDatabase());
    expectCurrentLayout();
    EXPECT_EQ(clubColumn(club, "EBU_password"), "Pa55word-kept");
    // The batches of earlier versions did not run again.
    EXPECT_EQ(clubColumn(club, "Unit_cost").toDouble(), 50.0);
    EXPECT_EQ(scalar("select Handicap from tblNames where Names_key = ?", {name}).toDouble(), 12.5);
}

// Runs the steps from 30 and 31 singly, each with one event on the last day before the limit and
// one on the first day after it.
TEST_F(SchemaUpgradeTest, ChargeRateStepsLeaveEventsBeforeJuly2011Alone) {
    struct Case {
        int step;
        int rate;
        // The rate expected for the event of 1 July 2011; the event of 30 June must keep the rate
        // it was given.
        int rateAfterFromJuly2011;
    };
    // Step 30 turns 1 and 2 into 4, and step 31 turns 4 into 1 and the others into 2. An event
    // from July 2011 with rate 2 that goes through both therefore ends at 1, by way of 4.
    const Case cases[] = {{30, 1, 4}, {30, 2, 4}, {30, 4, 4}, {31, 1, 2}, {31, 2, 2}, {31, 4, 1}};
    for (const Case& c : cases) {
        const qint64 before =
            InsertOldRow(QStringLiteral("tblEvent"),
                         {{"Event_Date", "2011-06-30"}, {"P2P_charge_rate", c.rate}});
        const qint64 from = InsertOldRow(QStringLiteral("tblEvent"), {{"Event_Date", "2011-07-01"},
                                                                      {"P2P_charge_rate", c.rate}});
        ASSERT_TRUE(runStep(c.step));
        EXPECT_EQ(eventValue(before, "P2P_charge_rate").toInt(), c.rate) << c.step << " " << c.rate;
        EXPECT_EQ(eventValue(from, "P2P_charge_rate").toInt(), c.rateAfterFromJuly2011)
            << c.step << " " << c.rate;
        // The step writes its own target version. The first three cases all run step 30, although
        // the first of them has already left the version at 31.
        EXPECT_EQ(systemValue(QStringLiteral("Db_version")).toInt(), c.step + 1);
        // Empties the table so that the next case meets no events already converted by this one.
        ExecuteCommand(QStringLiteral("delete from tblEvent"), ScoreDb);
    }
}

// The old and new codes overlap, so the renumbering must look at each club's old code once. Done
// as one update after another in rising order, Ireland would go from 1 to 2, then from 2 to 4 and
// then from 4 to 6, and end as Wales.
TEST_F(SchemaUpgradeTest, CountryRenumberingMovesEachClubOnce) {
    // Old codes: 0 England, 1 Ireland, 2 Northern Ireland, 3 Scotland, 4 Wales, 5 Other; the
    // country table's: 0 England, 2 Ireland, 4 Northern Ireland, 5 Scotland, 6 Wales, 7 Other.
    const std::pair<int, int> moves[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}};
    std::vector<qint64> clubs;
    for (const auto& [old, current] : moves) {
        // All six old codes are in the table together, which is what lets a club that is moved
        // twice show up.
        clubs.push_back(addClub(QStringLiteral("Club %1").arg(old), old));
    }
    ASSERT_TRUE(runStep(47));
    for (size_t i = 0; i < clubs.size(); ++i) {
        EXPECT_EQ(clubColumn(clubs[i], "Club_country").toInt(), moves[i].second)
            << "old code " << moves[i].first;
    }
}

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheOldFileByteForByteAndNamesTheStage) {
    struct Case {
        int version;
        const char* sabotage;  // statements, one a line
        // Part of the text of the message box, naming the place where the upgrade stopped. It is a
        // fragment, so the brackets in it need not close.
        const char* stage;
        // Part of the same message, giving the cause; it also labels the case in the test output.
        const char* reason;
    };
    // The cases stop at four different depths: in the first batch, in the final check when the
    // conversion itself is done, in the rewriting of one table, and in a single late step. The old
    // file has to survive each of them unchanged.
    const Case cases[] = {
        // A column the batches drop is not there.
        {20, "alter table tblClub drop column Affiliated_to_EBU",
         "stopped at version 20 (the batch for versions below 25",
         "tblClub has no column Affiliated_to_EBU"},
        // A column the new layout lacks.
        {20, "alter table tblEvent add column Mystery INTEGER", "the check of the result",
         "tblEvent.Mystery is not in this version"},
        // A whole-number fine that a real would round (2^53 + 1), beside an ordinary one.
        {20,
         "insert into tblTravellers (Event_Key, Fine_NS) values (1, 9007199254740993)\ninsert "
         "into tblTravellers (Event_Key, Fine_NS) values (1, 3)",
         "stopped at version 20 (the rewriting of tblTravellers",
         "1 values of tblTravellers.Fine_NS would be lost"},
        // A statement of a step fails: the version table is already in its new form, so it is
        // not rewritten and its trigger stays.
        {55,
         "drop table tblSystem\ncreate table tblSystem (Db_version TEXT COLLATE NOCASE NOT NULL "
         "DEFAULT '0', Db_move_version INTEGER NOT NULL DEFAULT 0, Last_Club_key INTEGER NOT NULL "
         "DEFAULT 0, Date_compacted TEXT COLLATE NOCASE, Date_backed_up TEXT COLLATE NOCASE, "
         "Backup_reminder INTEGER NOT NULL DEFAULT 1, Bridgepad_db_no INTEGER NOT NULL DEFAULT 0, "
         "Active_wireless_db_no INTEGER NOT NULL DEFAULT 0, EBU_download TEXT COLLATE NOCASE, "
         "WBU_download TEXT COLLATE NOCASE, SBU_download TEXT COLLATE NOCASE, NZB_download TEXT "
         "COLLATE NOCASE, ABF_download TEXT COLLATE NOCASE)\ninsert into tblSystem (Db_version) "
         "values ('55')\ncreate trigger refuse56 before update on tblSystem when new.Db_version "
         "= '56' begin select raise(abort, 'refused'); end",
         "stopped at version 55 (the step from version 55 to 56", "refused"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new database for each case, because the sabotage of the one before is still in the
        // file.
        oldDatabase(c.version);
        const qint64 club = InsertOldRow(QStringLiteral("tblClub"),
                                         {{"Club_name", "Ashford"}, {"Club_folder", "ashford"}});
        InsertOldRow(QStringLiteral("tblEvent"),
                     {{"Club_key", club}, {"Event_Date", "2012-01-05"}});
        // The statements are separated by line ends and not by semicolons, because the body of the
        // trigger contains a semicolon and would be cut in two.
        for (const QString& statement : QString::fromLatin1(c.sabotage).split(QLatin1Char('\n'))) {
            ASSERT_TRUE(ExecuteCommand(statement, ScoreDb)) << statement.toStdString();
        }
        // Taken after the last insert and the sabotage, so a difference found later can only come
        // from the upgrade.
        const QByteArray before = fileBytes(ScoreDatabasePath());
        ui.answerMessage(MsgResult::Ok, QString::fromLatin1(c.stage));
        // programEnds goes on counting across the cases, so each one compares with its own
        // starting value.
        const int endsBefore = programEnds;
        EXPECT_FALSE(ConvertDatabase());
        EXPECT_EQ(programEnds, endsBefore + 1);
        // An ASSERT, because the next line takes the last message and there has to be one.
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_TRUE(ui.messages().last().contains(QLatin1String(c.reason)))
            << ui.messages().last().toStdString();
        EXPECT_TRUE(ui.unexpected().isEmpty());
        EXPECT_EQ(fileBytes(ScoreDatabasePath()), before);
        // Read through ScoreDb, so the connection must be open again on the old database after the
        // failure, and the version must still be the old one.
        EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QString::number(c.version));
    }
}

// Drives TablePlan directly on a small table to reach a case in which SQLite reports no error and
// yet a row is lost.
TEST_F(SchemaUpgradeTest, ATableRewrittenWithFewerRowsIsRefusedBeforeTheOldOneGoes) {
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("create table tblOld (Kind INTEGER, Name TEXT)"), ScoreDb));
    // Both rows have Kind 1, so under the new layout the second one collides with the first.
    for (const char* name : {"a", "b"}) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into tblOld values (1, ?)"), ScoreDb,
                                   true, {QString::fromLatin1(name)}));
    }
    // A layout under which the second row of a kind does not get in.
    SchemaTable fresh;
    // With ON CONFLICT IGNORE the insert of the second row succeeds without writing anything. No
    // statement fails, so the loss shows only when the rows are counted: 2 before, 1 after.
    fresh.sql = QStringLiteral(
        "CREATE TABLE tblOld (Kind INTEGER UNIQUE ON CONFLICT IGNORE, "
        "Name TEXT)");
    fresh.columns = {{QStringLiteral("Kind"), QStringLiteral("INTEGER"), false, {}, false},
                     {QStringLiteral("Name"), QStringLiteral("TEXT"), false, {}, false}};
    TablePlan plan(QStringLiteral("tblOld"), fresh.columns);
    // An empty text from set means that the plan accepted the column; otherwise the text would
    // hold the reason.
    ASSERT_EQ(plan.set(QStringLiteral("Name"), QStringLiteral("x")), QString());
    UpgradeStatements sql;
    // The stage goes in front of the failure text, which is how a message can name the place where
    // an upgrade stopped.
    sql.setStage(QStringLiteral("the rewriting of tblOld"));
    EXPECT_FALSE(plan.rewrite(fresh, sql));
    EXPECT_EQ(sql.failure(),
              QStringLiteral("the rewriting of tblOld: 2 rows of tblOld were written as 1"));
    // Both names are still there, so the old table was not replaced; the new one holds a single
    // row.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(Name) from tblOld")),
              QStringLiteral("a,b"));
}

// Fills each table with distinct values and follows them through the upgrade from eleven starting
// versions, so a column that is dropped, swapped or reset by mistake is found without a test of
// its own.
TEST_F(SchemaUpgradeTest, EveryValueAnOldVersionHeldIsCarriedAndNullsTakeTheNewDefaults) {
    // Columns whose values the upgrade from below the version changes itself (tested on their
    // own); every other value must come through as it was.
    const std::map<QString, int> changedBelow = {{"tblSystem.Db_version", 1000},
                                                 {"tblEvent.NGS_event_exempt", 40},
                                                 {"tblEvent.P2P_charge_rate", 32},
                                                 {"tblEvent.MP_scale", 35},
                                                 {"tblEvent.League", 36},
                                                 {"tblEvent.BwebEventID", 47},
                                                 {"tblEvent.Data_changed", 47},
                                                 {"tblEvent.Event_vpscale", 49},
                                                 {"tblEvent.View_hand_records", 55},
                                                 {"tblEvent.Enter_hand_records", 55},
                                                 {"tblEvent.Play_hands", 55},
                                                 {"tblEvent.Allow_validation", 55},
                                                 {"tblClub.Hand_diagrams", 54},
                                                 {"tblClub.Show_travellers", 54},
                                                 {"tblClub.Club_scoring", 30},
                                                 {"tblClub.Enable_bridgepads", 30},
                                                 {"tblClub.Display_events", 33},
                                                 {"tblClub.Unit_cost", 45},
                                                 {"tblClub.Club_country", 48},
                                                 {"tblClub.Usebio_12", 44},
                                                 {"tblClub.Colour_scheme", 44},
                                                 {"tblNames.Handicap", 51},
                                                 {"tblEvent.BwebCsvXml", 41}};
    // Values carried under another name, or read as Yes/No, by the version they left.
    struct Moved {
        const char* from;
        const char* to;
        // The move applies when the upgrade starts below this version; from there on the value
        // already has its new name.
        int below;
        const char* expected;  // empty: the old value
    };
    // Use_bridgePads is filled with a number above 100, which reads as Yes and becomes 1, hence
    // the fixed expectation. The other moves have to carry the value itself.
    const Moved moves[] = {{"tblEvent.Use_bridgePads", "tblEvent.Use_wireless", 30, "1"},
                           {"tblClub.Club_country", "tblClub.Ecats_country", 44, ""},
                           {"tblClub.Club_Union_no", "tblClub.Club_union_id", 44, ""},
                           {"tblTeams.Boards_played", "tblTeams.Boards_played_NS", 42, ""},
                           {"tblTeams.Boards_played", "tblTeams.Boards_played_EW", 42, ""}};
    // The list falls on both sides of several limits above: 43 and 44 around the limit 44, 44 and
    // 45 around 45, and 50 and 55 around 51.
    for (int version : {20, 21, 26, 29, 35, 43, 44, 45, 46, 50, 55}) {
        SCOPED_TRACE(version);
        oldDatabase(version);
        // Per table a row of Nulls and a row with a value of its own in every column; the one
        // version row holds the values.
        std::map<QString, QVariant> values;
        // For each table the key of the row of Nulls first and of the filled row second. tblSystem
        // gets no entry.
        std::map<QString, std::pair<qint64, qint64>> rows;
        const SchemaTables old = ReadSchema(ScoreDb);
        int n = 0;
        for (const auto& [table, declaration] : old) {
            ColumnValues row;
            for (const SchemaColumn& column : declaration.columns) {
                // Counted before the columns that are skipped and never reset between tables, so
                // no two columns of one kind share a value. Column 7 holds 107, 7.25 or v7
                // according to its type, and a value that lands in the wrong column is noticed.
                ++n;
                // The database gives out the primary keys itself, and Db_version has to keep the
                // version that was just made.
                if (column.primaryKey || column.name == QLatin1String("Db_version")) {
                    continue;
                }
                const QString affinity = ColumnAffinity(column.type);
                const QVariant value = affinity == QLatin1String("INTEGER") ? QVariant(100 + n)
                                       : affinity == QLatin1String("REAL")
                                           ? QVariant(n + 0.25)
                                           : QVariant(QStringLiteral("v%1").arg(n));
                row.push_back({column.name, value});
                values[table + QLatin1Char('.') + column.name] = value;
            }
            if (table == QLatin1String("tblSystem")) {
                // The version row exists already, so it is updated; a second row in this table
                // would be wrong.
                ASSERT_TRUE(UpdateSystem(row));
                continue;
            }
            // The keys returned here are used as rowids after the upgrade, so the rewriting also
            // has to keep the key of each row.
            const auto nulls = DbInsert(table, {}, ScoreDb);
            const auto full = DbInsert(table, row, ScoreDb);
            ASSERT_TRUE(nulls && full) << table.toStdString();
            rows[table] = {*nulls, *full};
        }
        const QByteArray before = fileBytes(ScoreDatabasePath());
        ASSERT_TRUE(UpgradeScoreDatabase(version))
            << ui.messages().join(QLatin1Char(' ')).toStdString();
        expectCurrentLayout();
        const SchemaTables fresh = FreshScoreSchema();
        // Reads one column of either the row of Nulls or the filled row. The names are quoted in
        // case one is also an SQL keyword, and a row that has gone missing gives a text of its own
        // instead of an empty value.
        const auto read = [&rows](const QString& table, const QString& column, bool nullRow) {
            const qint64 row = nullRow ? rows[table].first : rows[table].second;
            return DbScalar(QStringLiteral("select \"%1\" from \"%2\" where rowid = ?")
                                .arg(column, table),
                            ScoreDb, {row})
                .value_or(QStringLiteral("<no row>"));
        };
        for (const auto& [key, value] : values) {
            const QString table = key.section(QLatin1Char('.'), 0, 0);
            const QString column = key.section(QLatin1Char('.'), 1);
            const auto changed = changedBelow.find(key);
            // Leaves out columns that the new layout no longer has and those that the upgrade from
            // this version changes itself.
            if (!FindColumn(fresh, table, column) ||
                (changed != changedBelow.end() && version < changed->second)) {
                continue;
            }
            // The version table has no entry in rows, so its values are read by column name
            // instead of by key.
            const QVariant now = table == QLatin1String("tblSystem") ? QVariant(systemValue(column))
                                                                     : read(table, column, false);
            // Compared as text, because the type of a column may have changed on the way: 107
            // reads the same from a whole-number, real or text column.
            EXPECT_EQ(now.toString(), value.toString()) << key.toStdString();
        }
        for (const Moved& move : moves) {
            const QString from = QString::fromLatin1(move.from);
            const QString to = QString::fromLatin1(move.to);
            // The second condition passes over a starting version whose layout does not have the
            // old column. It uses count because looking the key up with brackets would add an
            // empty value.
            if (version < move.below && values.count(from)) {
                EXPECT_EQ(
                    read(to.section('.', 0, 0), to.section('.', 1), false).toString(),
                    *move.expected ? QString::fromLatin1(move.expected) : values[from].toString())
                    << move.to;
            }
        }
        // The row of Nulls is there with the new defaults where the Part set nothing.
        for (const auto& [table, keys] : rows) {
            for (const SchemaColumn& column : fresh.at(table).columns) {
                const auto changed = changedBelow.find(table + QLatin1Char('.') + column.name);
                // Only columns that may not be Null and have a default say what a Null must
                // become. A column that may be Null can simply keep it.
                if (column.primaryKey || column.defaultValue.isNull() || !column.notNull ||
                    (changed != changedBelow.end() && version < changed->second)) {
                    continue;
                }
                // The default is stored as SQL text, so the database works it out: a default
                // written as '0' with its quotes gives the plain 0 that the row holds.
                const QString expected =
                    scalar(QStringLiteral("select ") + column.defaultValue.toString());
                EXPECT_EQ(read(table, column.name, true).toString(), expected)
                    << table.toStdString() << "." << column.name.toStdString();
            }
        }
        // Shows that the upgrade really changed the file on disk, so the checks above did not just
        // read the old database again.
        EXPECT_NE(fileBytes(ScoreDatabasePath()), before);
    }
}

// A flag in an old database may be a number, a word or Null. The conversions must agree on which
// of them mean Yes, whichever column and version they deal with.
TEST_F(SchemaUpgradeTest, OldYesNoValuesReadTheSameEverywhere) {
    struct Flag {
        QVariant value;
        bool yes;
    };
    // A number other than 0 is Yes, also when negative or a fraction. Words count whatever their
    // case, a number given as text counts with blanks around it, and Null is No.
    const Flag flags[] = {{1, true},
                          {-1, true},
                          {QStringLiteral("True"), true},
                          {QStringLiteral("yes"), true},
                          {QStringLiteral(" -1 "), true},
                          {2.5, true},
                          {0, false},
                          {QStringLiteral("False"), false},
                          {QStringLiteral("No"), false},
                          {QVariant(), false}};
    // Version 20: the wireless choice and the hand diagrams of the club, the wireless flag of
    // the event. Version 50: the club's hand-record choices handed to its events.
    for (int version : {20, 50}) {
        SCOPED_TRACE(version);
        oldDatabase(version);
        std::vector<std::pair<qint64, qint64>> made;
        for (const Flag& flag : flags) {
            // Hand_records is set for both versions, since both turn it into Hand_diagrams; the
            // other flags depend on the version.
            ColumnValues club{{"Club_name", "Club"}, {"Hand_records", flag.value}};
            ColumnValues event{};
            if (version == 20) {
                club.push_back({"Show_bridgepads", flag.value});
                event.push_back({"Use_bridgePads", flag.value});
            } else {
                for (const char* column : {"View_hand_records", "Enter_hand_records", "Play_hands",
                                           "Allow_validation"}) {
                    club.push_back({QString::fromLatin1(column), flag.value});
                }
            }
            // The club goes in first because the event needs its key.
            const qint64 clubKey = InsertOldRow(QStringLiteral("tblClub"), club);
            event.push_back({"Club_key", clubKey});
            // Filled in the order of flags, so made[i] below belongs to flags[i].
            made.push_back({clubKey, InsertOldRow(QStringLiteral("tblEvent"), event)});
        }
        ASSERT_TRUE(UpgradeScoreDatabase(version));
        for (size_t i = 0; i < made.size(); ++i) {
            const QString yes = flags[i].yes ? QStringLiteral("1") : QStringLiteral("0");
            const auto [clubKey, eventKey] = made[i];
            SCOPED_TRACE(flags[i].value.toString().toStdString());
            EXPECT_EQ(clubColumn(clubKey, "Hand_diagrams"), yes);
            if (version == 20) {
                EXPECT_EQ(clubColumn(clubKey, "Club_scoring"), yes);
                EXPECT_EQ(clubColumn(clubKey, "Enable_bridgepads"), yes);
                EXPECT_EQ(eventValue(eventKey, "Use_wireless"), yes);
            } else {
                // The event was given no flags of its own from version 50, so what it shows here
                // came from its club. The two digits must agree: 11 for Yes, 00 for No.
                EXPECT_EQ(eventValue(eventKey, "View_hand_records") +
                              eventValue(eventKey, "Allow_validation"),
                          yes + yes);
            }
        }
    }
}

// Covers the work on a second thread: the progress window has to be drawn and to answer while the
// tables are rewritten, and the stages have to arrive in order.
TEST_F(SchemaUpgradeTest, TheWindowAnswersWhileTheUpgradeRunsAndShowsHowFarItHasGot) {
    ASSERT_TRUE(MakeOldScoreDatabase(20));
    InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Ashford"}});
    // The upgrade waits at its first table until the window thread has shown the progress
    // window, which it can only do while its event loop turns.
    std::atomic<bool> windowSeen{false};
    std::atomic<bool> waited{false};
    QStringList stages;
    // The watcher keeps references to the local variables here, so it has to be taken off again
    // before the test ends.
    SetUpgradeWatcherForTesting([&](const UpgradeProgress& progress) {
        stages << progress.stage;
        // The exchange lets only the first table wait. Without it, a window that never appeared
        // would cost the full waiting time again at each further table.
        if (progress.stage.startsWith(QLatin1String("Rewriting")) && !waited.exchange(true)) {
            QElapsedTimer clock;
            clock.start();
            // The time limit lets the upgrade go on when no window comes, so the test then fails
            // at its checks instead of hanging.
            while (!windowSeen && clock.elapsed() < kGenerousWaitMs) {
                QThread::msleep(5);
            }
        }
    });
    // Starts as true, the failing value, so the check below also fails if the timer never found
    // the window.
    bool secondUpgrade = true;
    QString shownStage;
    QTimer observer;
    // Runs on the window thread, from the event loop that turns while UpgradeScoreDatabase has not
    // yet returned. If that loop stood still, the timer would never fire.
    QObject::connect(&observer, &QTimer::timeout, [&] {
        auto* window = qobject_cast<frmUpgradeProgress*>(QApplication::activeModalWidget());
        if (window && window->isVisible() && !windowSeen) {
            shownStage = window->lblStage->text();
            // No second upgrade starts while this one runs.
            secondUpgrade = UpgradeScoreDatabase(20);
            // Set last, because it releases the waiting upgrade. Until then the first upgrade is
            // held at its table, so the second call above is sure to fall while it is still
            // running.
            windowSeen = true;
        }
    });
    observer.start(10);
    const bool upgraded = UpgradeScoreDatabase(20);
    SetUpgradeWatcherForTesting({});
    EXPECT_TRUE(upgraded);
    EXPECT_TRUE(windowSeen);
    EXPECT_FALSE(secondUpgrade);
    EXPECT_FALSE(shownStage.isEmpty());
    EXPECT_EQ(stages.first(), QStringLiteral("Keeping a copy of the database"));
    EXPECT_EQ(stages.last(), QStringLiteral("Checking the upgraded database"));
    EXPECT_TRUE(stages.contains(QStringLiteral("Rewriting tblTravellers")));
    EXPECT_EQ(stages.count(QStringLiteral("Rewriting tblTravellers")), 1);
    // The progress window must be gone once the upgrade has returned; as a modal window it would
    // otherwise go on blocking the program.
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
}

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(SchemaUpgradeTest, ChildRunsTheUpgradeOfTheFileItIsGiven) {
    // The parent test passes the paths in the environment, because the command line already
    // carries the test filter.
    const QString file = qEnvironmentVariable("VS_UPGRADE_CHILD_FILE");
    // In an ordinary run of all tests the variable is not set, and this test has nothing to do.
    if (file.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the interrupted-upgrade test";
    }
    CloseScoreDatabase();
    // the safety copy and the work of the upgrade go where the test looks for them
    SetFolderGlobals(qEnvironmentVariable("VS_UPGRADE_CHILD_DATA"));
    ASSERT_TRUE(Db::open(ScoreDb, file));
    std::fputs("upgrading\n", stdout);
    // Output to a pipe is held back in a buffer, so without the flush the parent might not see the
    // line until the child ends.
    std::fflush(stdout);
    EXPECT_TRUE(UpgradeScoreDatabase(20));
}

// Kills the upgrade at random moments and checks the two permitted results: the file is at version
// 58 with the full new layout, or it is the old file byte for byte.
TEST_F(SchemaUpgradeTest, AnUpgradeKilledAtAnyMomentLeavesTheOldFileOrTheWholeUpgrade) {
    ASSERT_TRUE(MakeOldScoreDatabase(20));
    const qint64 club = InsertOldRow(QStringLiteral("tblClub"),
                                     {{"Club_name", "Ashford"}, {"Club_folder", "ashford"}});
    {
        // 40 events with 500 travellers each make 20000 rows, so the rewriting takes long enough
        // to be hit part-way. One transaction around them spares a write to disk for each row.
        DbTransaction transaction(ScoreDb);
        for (int e = 0; e < 40; ++e) {
            const qint64 event = InsertOldRow(QStringLiteral("tblEvent"),
                                              {{"Club_key", club}, {"Event_Date", "2012-01-05"}});
            for (int board = 1; board <= 500; ++board) {
                ExecuteCommand(QStringLiteral("insert into tblTravellers (Event_Key, Board_no, "
                                              "Fine_NS) values (?, ?, 1)"),
                               ScoreDb, true, {event, board});
            }
        }
        ASSERT_TRUE(transaction.commit());
    }
    // Closed before the copy is made, so that the copy is a complete file with no connection still
    // at work on it.
    CloseScoreDatabase();
    const QString original = tempPath(QStringLiteral("original.mdb"));
    ASSERT_TRUE(QFile::copy(ScoreDatabasePath(), original));
    const QByteArray originalBytes = fileBytes(original);
    // the child's own data path, where it keeps its copies and works
    const QString childData = tempPath(QStringLiteral("ChildData"));
    const QString file = QDir(childData).filePath(QStringLiteral("xdb/velloscribe.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    // the library beside it, kept with it in the safety copy
    ASSERT_TRUE(QFile::copy(MovementDatabasePath(),
                            QDir(childData).filePath(QStringLiteral("xdb/rotaplan.mdb"))));
    // Kept because the check after each run points the folder globals at the child's data and has
    // to put them back.
    const QString ownData = gDataPath;
    // Runs the upgrade in a child process on a fresh copy and kills it after the delay (none:
    // lets it finish); the milliseconds it ran.
    auto runChild = [&](std::optional<int> killAfterMs) -> qint64 {
        QFile::remove(file);
        // A killed run can leave a journal beside the database. SQLite would play it back into the
        // fresh copy on opening and so mix two runs, so it goes together with the old file.
        QFile::remove(file + QStringLiteral("-journal"));
        EXPECT_TRUE(QFile::copy(original, file));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VS_UPGRADE_CHILD_FILE"), file);
        environment.insert(QStringLiteral("VS_UPGRADE_CHILD_DATA"), childData);
        child.setProcessEnvironment(environment);
        // Starts this same test program again, limited by the filter to the child test.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral(
                        "--gtest_filter=SchemaUpgradeTest.ChildRunsTheUpgradeOfTheFileItIsGiven")});
        EXPECT_TRUE(child.waitForStarted(kGenerousWaitMs));
        // Waits for a first line of output or for the end of the child, so the time it takes to
        // start the process stays out of the measured time and of the delay before the kill.
        while (!child.canReadLine() && child.state() == QProcess::Running) {
            child.waitForReadyRead(kGenerousWaitMs);
        }
        QElapsedTimer running;
        running.start();
        if (killAfterMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(*killAfterMs));
            // The process is stopped without a chance to tidy up: no destructor runs and no
            // rollback is made, much as in a power cut or a crash. A child that has already
            // finished is not affected.
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(kGenerousWaitMs * 4));
        return running.elapsed();
    };
    // Opening the file is what puts back what an interrupted transaction had changed.
    auto upgradedWhole = [&]() {
        // The version has to be read through a connection, because only SQLite can undo the
        // half-done transaction; the bytes on disk before that may be a mixture.
        EXPECT_TRUE(Db::open(ScoreDb, file));
        const QString version = systemValue(QStringLiteral("Db_version"));
        if (version == QLatin1String("58")) {
            expectCurrentLayout();
        }
        // Closed before the file is read as bytes and before the next run removes it.
        Db::close(ScoreDb);
        if (version != QLatin1String("58")) {
            EXPECT_EQ(version, QStringLiteral("20"));
            // Written as a plain comparison, because EXPECT_EQ would print both database files
            // when it fails.
            EXPECT_TRUE(fileBytes(file) == originalBytes);
        }
        return version == QLatin1String("58");
    };
    // One run without a kill comes first. It shows that the child can do the upgrade at all, and
    // its length sets the range of the delays below.
    const qint64 whole = runChild(std::nullopt);
    ASSERT_TRUE(upgradedWhole());
    // Beside the kept copies, the next start leaves only the copy of the old version.
    const auto nothingLeftAfterTheStart = [&]() {
        // The clean-up and the folder functions go by the globals, so these have to point at the
        // child's data for the length of this check.
        SetFolderGlobals(childData);
        RemoveStaleWorkFiles();
        const QDir previous(PreviousDatabaseFolder());
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        EXPECT_EQ(previous.entryList(all).join(QLatin1Char(' ')).toStdString(), "version20");
        const QStringList kept = QDir(UpgradeSafetyCopyFolder(20)).entryList(all, QDir::Name);
        // The safety copy is either absent or complete, with both databases and the stamp. A part
        // of it would be a pair that cannot be restored.
        EXPECT_TRUE(kept.isEmpty() ||
                    kept == QStringList({QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb"),
                                         kPairStampName}))
            << kept.join(QLatin1Char(' ')).toStdString();
        SetFolderGlobals(ownData);
    };
    int upgraded = 0;
    int leftovers = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        // The delay runs from 0 to a fifth beyond the length of a full run: for 1000 ms it is 0 to
        // 1200 ms. Most kills fall inside the upgrade, and some may come after its end.
        runChild(QRandomGenerator::global()->bounded(int(whole * 6 / 5) + 1));
        upgraded += upgradedWhole() ? 1 : 0;
        leftovers += QDir(QDir(childData).filePath(QStringLiteral("xdb/previous")))
                             .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                             .isEmpty()
                         ? 0
                         : 1;
        // Done after each run and after the database was opened and closed, as at a real start
        // following a crash.
        nothingLeftAfterTheStart();
    }
    // The counts are printed and not checked, because how many runs finish before the kill depends
    // on chance and on the speed of the machine.
    std::printf("%d of 20 interrupted upgrades had finished, %d left a work folder\n", upgraded,
                leftovers);
}
