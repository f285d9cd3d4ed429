#include "OldScoreDatabase.h"
#include "shell/ShellTestEnvironment.h"
#include "support/WaitFor.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/SchemaSteps.h"
#include "shell/SchemaUpgrade.h"
#include "shell/SchemaVersion.h"
#include "shell/ScoreSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <thread>

namespace {
QString scalar(const QString& sql, const SqlParams& params = {}) {
    const auto value = DbScalar(sql, ScoreDb, params);
    return value ? value->toString() : QStringLiteral("<none>");
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Every column of the open score database against a new one: names and kinds of type (what the
// upgrade itself checks) and the defaults a new row gets.
void expectCurrentLayout() {
    const SchemaTables fresh = FreshScoreSchema();
    const SchemaTables upgraded = ReadSchema(ScoreDb);
    EXPECT_EQ(SchemaDifferences(upgraded, fresh).join(QLatin1Char('\n')).toStdString(), "");
    for (const auto& [table, columns] : fresh) {
        for (const SchemaColumn& column : columns) {
            const SchemaColumn* found = FindColumn(upgraded, table, column.name);
            if (found) {
                EXPECT_EQ(found->defaultValue.toString(), column.defaultValue.toString())
                    << table.toStdString() << "." << column.name.toStdString();
            }
        }
    }
}
}  // namespace

class SchemaUpgradeTest : public ShellTestEnvironment {
protected:
    void TearDown() override {
        SetClockForTesting(std::nullopt);
        ShellTestEnvironment::TearDown();
    }
    QString eventValue(qint64 key, const QString& column) {
        return scalar(QStringLiteral("select %1 from tblEvent where Event_Key = ?").arg(column),
                      {key});
    }
    QString clubColumn(qint64 key, const QString& column) {
        return scalar(QStringLiteral("select %1 from tblClub where Club_key = ?").arg(column),
                      {key});
    }
};

TEST_F(SchemaUpgradeTest, Version20EndsAsExactlyTheCurrentDatabase) {
    SetClockForTesting(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    ASSERT_TRUE(MakeOldScoreDatabase(20));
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
    const qint64 section =
        InsertOldRow(QStringLiteral("tblMSections"),
                     {{"Club_key", bray}, {"Section_Name", "Cup"}, {"Section_Date", "2010-05-05"}});
    std::vector<qint64> members;
    for (const char* date : {"2010-05-06 00:00:00", "2010-05-07T18:00:00"}) {
        members.push_back(InsertOldRow(QStringLiteral("tblEvent"), {{"Club_key", bray},
                                                                    {"Description", "Cup section"},
                                                                    {"Event_Date", date},
                                                                    {"Event_qual", "Pairs"},
                                                                    {"P_Section_Key", section}}));
    }
    const qint64 noNumber = InsertOldRow(
        QStringLiteral("tblNames"),
        {{"Club_key", ashford}, {"Surname", "Ames"}, {"EBU_no", 0}, {"NGS_name_exempt", 1}});
    const qint64 numbered = InsertOldRow(
        QStringLiteral("tblNames"), {{"Club_key", ashford}, {"Surname", "Bell"}, {"EBU_no", 4711}});
    InsertOldRow(QStringLiteral("tblTeams"),
                 {{"Event_key", teams}, {"Team_no", 1}, {"Boards_played", QVariant()}});
    InsertOldRow(QStringLiteral("tblTeams"),
                 {{"Event_key", teams}, {"Team_no", 2}, {"Boards_played", 24}});
    InsertOldRow(QStringLiteral("tblTravellers"),
                 {{"Event_Key", pairs}, {"Board_no", 1}, {"Fine_NS", 3}, {"Fine_EW", 0}});
    InsertOldRow(QStringLiteral("tblTeamScores"),
                 {{"Event_key", teams}, {"Team1_no", 1}, {"Team2_no", 2}});
    const QString p2pFile = QDir(gDataPath).filePath(QStringLiteral("ashford/P2P/old.xml"));
    const QString besideFile = QDir(gDataPath).filePath(QStringLiteral("ashford2010.xml"));
    const QString pageFile = QDir(gDataPath).filePath(QStringLiteral("ashford/Webpages/res12.htm"));
    const QString memberList = QDir(gDataPath).filePath(QStringLiteral("bray/EBUmemberlist.csv"));
    const QString keptFile = QDir(gDataPath).filePath(QStringLiteral("ashford/Webpages/index.htm"));
    const QString nationalList = QDir(gDataFolder).filePath(QStringLiteral("ebuclubs.csv"));
    for (const QString& file :
         {p2pFile, besideFile, pageFile, memberList, keptFile, nationalList}) {
        writeFile(file);
    }

    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("56"));
    expectCurrentLayout();

    // Clubs: the club codes, the wireless choice and the hand diagrams carried over.
    EXPECT_EQ(clubColumn(ashford, "Club_union_id"), "");
    EXPECT_EQ(clubColumn(bray, "Club_union_id"), "123456");
    EXPECT_EQ(clubColumn(ashford, "Ecats_country"), "England");
    EXPECT_EQ(clubColumn(ashford, "Club_scoring") + clubColumn(ashford, "Enable_bridgepads"), "11");
    EXPECT_EQ(clubColumn(bray, "Club_scoring") + clubColumn(bray, "Enable_bridgepads"), "00");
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
    EXPECT_EQ(scalar("select group_concat(Boards_played || '/' || Boards_played_NS || '/' || "
                     "Boards_played_EW) "
                     "from (select * from tblTeams order by Team_no)"),
              "0/0/0,24/24/24");
    EXPECT_EQ(scalar("select typeof(Fine_NS) || Fine_NS from tblTravellers"), "real3.0");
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
    EXPECT_TRUE(QFile::exists(keptFile));
    EXPECT_TRUE(QFile::exists(QDir(gReferenceFolder).filePath(QStringLiteral("ebuclubs.csv"))));
    EXPECT_TRUE(QFile::exists(UpgradeSafetyCopyPath(20)));
}

TEST_F(SchemaUpgradeTest, Version43GetsTheHandRecordFlagsOnceAgainForEveryEvent) {
    ASSERT_TRUE(MakeOldScoreDatabase(43));
    const qint64 club = InsertOldRow(QStringLiteral("tblClub"), {{"Club_name", "Ashford"},
                                                                 {"Club_folder", "ashford"},
                                                                 {"Club_country", "Wales"},
                                                                 {"Club_Union_no", 0}});
    const qint64 event = InsertOldRow(QStringLiteral("tblEvent"),
                                      {{"Club_key", club}, {"Event_Date", "2012-01-05"}});
    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("56"));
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

TEST_F(SchemaUpgradeTest, ChargeRateStepsLeaveEventsBeforeJuly2011Alone) {
    struct Case {
        int step;
        int rate;
        int rateAfterFromJuly2011;
    };
    const Case cases[] = {{30, 1, 4}, {30, 2, 4}, {30, 4, 4}, {31, 1, 2}, {31, 2, 2}, {31, 4, 1}};
    for (const Case& c : cases) {
        const qint64 before =
            InsertOldRow(QStringLiteral("tblEvent"),
                         {{"Event_Date", "2011-06-30"}, {"P2P_charge_rate", c.rate}});
        const qint64 from = InsertOldRow(QStringLiteral("tblEvent"), {{"Event_Date", "2011-07-01"},
                                                                      {"P2P_charge_rate", c.rate}});
        DeferredFileWork files;
        ASSERT_TRUE(ConvertDbStep(c.step, files));
        EXPECT_EQ(eventValue(before, "P2P_charge_rate").toInt(), c.rate) << c.step << " " << c.rate;
        EXPECT_EQ(eventValue(from, "P2P_charge_rate").toInt(), c.rateAfterFromJuly2011)
            << c.step << " " << c.rate;
        EXPECT_EQ(systemValue(QStringLiteral("Db_version")).toInt(), c.step + 1);
        ExecuteCommand(QStringLiteral("delete from tblEvent"), ScoreDb);
    }
}

TEST_F(SchemaUpgradeTest, CountryRenumberingMovesEachClubOnce) {
    // Old codes: 0 England, 1 Ireland, 2 Northern Ireland, 3 Scotland, 4 Wales, 5 Other; the
    // country table's: 0 England, 2 Ireland, 4 Northern Ireland, 5 Scotland, 6 Wales, 7 Other.
    const std::pair<int, int> moves[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}};
    std::vector<qint64> clubs;
    for (const auto& [old, current] : moves) {
        clubs.push_back(addClub(QStringLiteral("Club %1").arg(old), old));
    }
    DeferredFileWork files;
    ASSERT_TRUE(ConvertDbStep(47, files));
    for (size_t i = 0; i < clubs.size(); ++i) {
        EXPECT_EQ(clubColumn(clubs[i], "Club_country").toInt(), moves[i].second)
            << "old code " << moves[i].first;
    }
}

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheOldFileByteForByte) {
    struct Case {
        const char* sabotage;
        const char* message;
    };
    const Case cases[] = {
        {"create trigger refuse40 before update on tblSystem when new.Db_version = '40' "
         "begin select raise(abort, 'refused'); end",
         "the upgrade stopped at version 39"},
        {"alter table tblEvent add column Mystery INTEGER",
         "tblEvent.Mystery is not in this version"}};
    for (const Case& c : cases) {
        CloseScoreDatabase();
        QFile::remove(ScoreDatabasePath());
        AppError error;
        ASSERT_TRUE(EnsureDatabaseFiles(&error));
        ASSERT_TRUE(OpenScoreDatabase());
        ASSERT_TRUE(MakeOldScoreDatabase(20));
        const qint64 club = InsertOldRow(QStringLiteral("tblClub"),
                                         {{"Club_name", "Ashford"}, {"Club_folder", "ashford"}});
        InsertOldRow(QStringLiteral("tblEvent"),
                     {{"Club_key", club}, {"Event_Date", "2012-01-05"}});
        ASSERT_TRUE(ExecuteCommand(QString::fromLatin1(c.sabotage), ScoreDb));
        const QByteArray before = fileBytes(ScoreDatabasePath());
        ui.answerMessage(MsgResult::Ok, QString::fromLatin1(c.message));
        const int endsBefore = programEnds;
        EXPECT_FALSE(ConvertDatabase());
        EXPECT_EQ(programEnds, endsBefore + 1);
        EXPECT_EQ(fileBytes(ScoreDatabasePath()), before) << c.message;
        EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("20"));
    }
}

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(SchemaUpgradeTest, ChildRunsTheUpgradeOfTheFileItIsGiven) {
    const QString file = qEnvironmentVariable("VS_UPGRADE_CHILD_FILE");
    if (file.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the interrupted-upgrade test";
    }
    CloseScoreDatabase();
    ASSERT_TRUE(Db::open(ScoreDb, file));
    std::fputs("upgrading\n", stdout);
    std::fflush(stdout);
    EXPECT_TRUE(UpgradeScoreDatabase(20));
}

TEST_F(SchemaUpgradeTest, AnUpgradeKilledAtAnyMomentLeavesTheOldFileOrTheWholeUpgrade) {
    ASSERT_TRUE(MakeOldScoreDatabase(20));
    const qint64 club = InsertOldRow(QStringLiteral("tblClub"),
                                     {{"Club_name", "Ashford"}, {"Club_folder", "ashford"}});
    {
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
    CloseScoreDatabase();
    const QString original = tempPath(QStringLiteral("original.mdb"));
    ASSERT_TRUE(QFile::copy(ScoreDatabasePath(), original));
    const QByteArray originalBytes = fileBytes(original);
    const QString file = tempPath(QStringLiteral("interrupted.mdb"));
    // Runs the upgrade in a child process on a fresh copy and kills it after the delay (none:
    // lets it finish); the milliseconds it ran.
    auto runChild = [&](std::optional<int> killAfterMs) -> qint64 {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        EXPECT_TRUE(QFile::copy(original, file));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VS_UPGRADE_CHILD_FILE"), file);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral(
                        "--gtest_filter=SchemaUpgradeTest.ChildRunsTheUpgradeOfTheFileItIsGiven")});
        EXPECT_TRUE(child.waitForStarted(kGenerousWaitMs));
        while (!child.canReadLine() && child.state() == QProcess::Running) {
            child.waitForReadyRead(kGenerousWaitMs);
        }
        QElapsedTimer running;
        running.start();
        if (killAfterMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(*killAfterMs));
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(kGenerousWaitMs * 4));
        return running.elapsed();
    };
    // Opening the file is what puts back what an interrupted transaction had changed.
    auto upgradedWhole = [&]() {
        EXPECT_TRUE(Db::open(ScoreDb, file));
        const QString version = systemValue(QStringLiteral("Db_version"));
        if (version == QLatin1String("56")) {
            expectCurrentLayout();
        }
        Db::close(ScoreDb);
        if (version != QLatin1String("56")) {
            EXPECT_EQ(version, QStringLiteral("20"));
            EXPECT_TRUE(fileBytes(file) == originalBytes);
        }
        return version == QLatin1String("56");
    };
    const qint64 whole = runChild(std::nullopt);
    ASSERT_TRUE(upgradedWhole());
    int upgraded = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        runChild(QRandomGenerator::global()->bounded(int(whole * 6 / 5) + 1));
        upgraded += upgradedWhole() ? 1 : 0;
    }
    std::printf("%d of 20 interrupted upgrades had finished\n", upgraded);
}
