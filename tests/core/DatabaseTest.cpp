/*
 * Exercises the database layer: commands, selects, inserts and updates on numbered slots, the
 * scorer databases chosen by club settings, and the opening of the two main databases. Failed
 * statements come back as false or an empty optional and normally leave a line in the log, whereas
 * failures at opening reach the user as a message box. Tests of the opening close both databases
 * first, since OpenDatabase opens them itself and the files are moved or locked in between.
 */
#include "core/AppContext.h"
#include "core/Database.h"
#include "support/ReadOnlyAccess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <functional>

class DatabaseTest : public TestEnvironment {};

TEST_F(DatabaseTest, FailedStatementIsLoggedOnceAndTheCallerGoesOn)
{
    EXPECT_FALSE(ExecuteCommand(QStringLiteral("update tblNope set x=1"), ScoreDb));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().contains(
        QStringLiteral(":  ExecuteCommand failed, strCommand string='update tblNope set x=1' - the "
                       "following Error occurred:,,")));
    // The same call succeeds straight after a failure, so a failed statement leaves the connection
    // usable. The 3 is bound to the question mark.
    EXPECT_TRUE(ExecuteCommand(QStringLiteral("update tblSystem set Bridgepad_db_no=?"), ScoreDb, true, {3}));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Bridgepad_db_no")), QStringLiteral("3"));

    // Two failures that add no line: the false argument turns logging off for the first, and a
    // command for slot 9 is turned down without a log entry. The count therefore stays at 1.
    EXPECT_FALSE(ExecuteCommand(QStringLiteral("alter table tblNope add column x"), ScoreDb, false));
    EXPECT_FALSE(ExecuteCommand(QStringLiteral("select 1"), 9));
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(DatabaseTest, FailedQueriesAreLoggedAndGiveNoRows)
{
    // Unlike ExecuteCommand with slot 9, a select on slot 7 does leave a line, with the
    // statement's text in it.
    EXPECT_FALSE(DbSelect(QStringLiteral("select * from tblSystem"), 7).has_value());
    EXPECT_FALSE(DbMovSelect(QStringLiteral("select nothing from tblMovement")).has_value());
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" DbSelect failed, strSelect string='select * from tblSystem'")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("select nothing from tblMovement")));
}

TEST_F(DatabaseTest, GetSystemValueGivesZeroForAnythingUnreadable)
{
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_move_version"), MoveDb), QStringLiteral("18"));
    EXPECT_EQ(GetSystemValue(QStringLiteral("No_such_column")), QStringLiteral("0"));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Date_backed_up")), QStringLiteral("0"));  // Null
    // The column name cannot be bound as a value, so text that is no column name must end as "0"
    // like any other unreadable column.
    EXPECT_EQ(GetSystemValue(QStringLiteral("1; drop table tblEvent")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, EscapeSqlQuotesDoublesEveryApostrophe)
{
    // Each apostrophe is doubled on its own, so two in a row become four. Text without one, the
    // empty string included, comes back unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"'", "''"}, {"''", "''''"}, {"O'Neil's", "O''Neil''s"}, {"end'", "end''"}, {"plain", "plain"}, {"", ""}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(EscapeSqlQuotes(in), out) << in.toStdString();
    }
}

TEST_F(DatabaseTest, ValuesRoundTripUnchangedAndNewRowsGetTheirOwnKeys)
{
    // Quotes, semicolons, comment marks and letters beyond ASCII: as bound values they must be
    // stored as plain text and never run as SQL.
    const QStringList nasty = {QStringLiteral("O'Brien; drop table tblNames; --"),
                               QStringLiteral("Robert'); DELETE FROM tblNames WHERE ('1'='1"),
                               QStringLiteral("select * from tblClub"), QStringLiteral("Zoë \"Q\" ½")};
    std::vector<qint64> keys;
    for (const QString& name : nasty) {
        const auto key = DbInsert(QStringLiteral("tblNames"),
                                  {{QStringLiteral("Surname"), name}, {QStringLiteral("Firstname"), name}},
                                  ScoreDb);
        ASSERT_TRUE(key.has_value());
        keys.push_back(*key);
    }
    // A set drops duplicates, so equal sizes mean that no key was given twice.
    EXPECT_EQ(std::set<qint64>(keys.begin(), keys.end()).size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto back = DbScalar(QStringLiteral("select Surname from tblNames where Names_key = ?"),
                                   ScoreDb, {keys[i]});
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->toString(), nasty[int(i)]);
    }
    // The update binds its text as the insert does; the quote in the new surname must neither end
    // the statement nor widen the match to further rows.
    ASSERT_TRUE(UpdateName({{QStringLiteral("Surname"), QStringLiteral("It's' OR 1=1")}}, keys[0]));
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames where Surname = ?"), ScoreDb,
                       {QStringLiteral("It's' OR 1=1")})->toInt(), 1);
    // case-insensitive text, as names are looked up
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames where Surname = ?"), ScoreDb,
                       {QStringLiteral("SELECT * FROM TBLCLUB")})->toInt(), 1);
}

TEST_F(DatabaseTest, FailedInsertGivesNoKeyAndBadColumnNamesAreRefused)
{
    EXPECT_FALSE(DbInsert(QStringLiteral("tblNames"), {{QStringLiteral("NoSuchColumn"), 1}}, ScoreDb));
    // Column names become part of the statement's text, so one that carries SQL of its own has to
    // be refused, in an insert as in an update.
    EXPECT_FALSE(DbInsert(QStringLiteral("tblNames"), {{QStringLiteral("Surname) values ('x'); --"), 1}}, ScoreDb));
    EXPECT_FALSE(UpdateEvent({{QStringLiteral("Data_changed=1, Event_name"), 1}}, 1));
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames"))->toInt(), 0);
    // One line for each of the three refusals above; the count query between them succeeds and
    // adds none.
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(DatabaseTest, UpdatesTouchOnlyTheirOwnRow)
{
    const auto a = DbInsert(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("A")}}, ScoreDb);
    // The second club is there to show the damage if an update lost its key condition: its name
    // would then turn into A2 as well.
    const auto b = DbInsert(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("B")}}, ScoreDb);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_name"), QStringLiteral("A2")}, {QStringLiteral("Club_county"), 4}}, *a));
    EXPECT_EQ(DbScalar(QStringLiteral("select Club_name from tblClub where Club_key=?"), ScoreDb, {*a})->toString(), QStringLiteral("A2"));
    EXPECT_EQ(DbScalar(QStringLiteral("select Club_name from tblClub where Club_key=?"), ScoreDb, {*b})->toString(), QStringLiteral("B"));
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), *b}}));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Last_Club_key")), QString::number(*b));
}

TEST_F(DatabaseTest, ScorerRoutinesServeOnlyTheEnabledFamilies)
{
    // Of the three scorer families only smartphones is switched on, so a single slot should open
    // for the one file.
    const auto club = DbInsert(QStringLiteral("tblClub"),
                               {{QStringLiteral("Club_name"), QStringLiteral("C")},
                                {QStringLiteral("Enable_bridgepads"), 0},
                                {QStringLiteral("Enable_bridgemates"), 0},
                                {QStringLiteral("Enable_smartphones"), 1}},
                               ScoreDb);
    ASSERT_TRUE(club);
    // The scorer routines take no club argument; they look up the enabled families through this
    // global, so it must be set before OpenWlDatabase.
    gCurrentClubKey = *club;
    // The closing slash is needed because file names are appended to this folder directly.
    gWlDatabaseFolder = tempPath(QString()) + QLatin1Char('/');
    AppError error;
    // The file is made beforehand. OpenWlDatabase is given just the ending "1.bws", which with the
    // stem nimbalinkdb makes nimbalinkdb1.bws.
    ASSERT_TRUE(Db::createFromScript(gWlDatabaseFolder + QStringLiteral("nimbalinkdb1.bws"),
                                     QStringLiteral("CREATE TABLE Section (ID INTEGER, Letter TEXT);"), &error));
    ASSERT_TRUE(OpenWlDatabase(QStringLiteral("1.bws")));
    EXPECT_TRUE(gWlDatabaseOpen);
    EXPECT_EQ(gWlDatabaseSuffix, QStringLiteral("1.bws"));
    EXPECT_FALSE(Db::isOpen(BridgepadDb));
    EXPECT_TRUE(Db::isOpen(SmartphoneDb));

    // Neither WlInsert nor ExecuteWlCommand names a slot. Reading the letter back through
    // SmartphoneDb shows that both reached the enabled family.
    WlInsert(QStringLiteral("Section"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Letter"), QStringLiteral("A")}});
    EXPECT_TRUE(ExecuteWlCommand(QStringLiteral("update Section set Letter=? where ID=?"), {QStringLiteral("B"), 1}));
    EXPECT_EQ(DbScalar(QStringLiteral("select Letter from Section"), SmartphoneDb)->toString(), QStringLiteral("B"));

    // a family switched off while its file is open keeps its slot open at close
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Enable_smartphones"), 0}}, *club));
    // The open flag and the suffix are reset even though the slot stays open, so gWlDatabaseOpen
    // being false does not prove that each scorer slot is closed.
    CloseWlDatabase();
    EXPECT_TRUE(Db::isOpen(SmartphoneDb));
    EXPECT_FALSE(gWlDatabaseOpen);
    EXPECT_TRUE(gWlDatabaseSuffix.isEmpty());
}

TEST_F(DatabaseTest, OpenDatabaseReportsTheFailedStepAndDisablesTheMenus)
{
    CloseScoreDatabase();
    CloseMoveDatabase();
    int initCalls = 0;
    int disableCalls = 0;
    // The first hook is the one for a successful opening, the second disables the menus. Counting
    // the calls shows that a failed opening runs the second once and the first not at all.
    GetDatabaseHooks() = {[&] { ++initCalls; }, [&] { ++disableCalls; }};
    // The score database is left in place, so the opening gets past it and fails at the movement
    // step, which the expected box names.
    QFile::remove(MovementDatabasePath());
    ui.answerMessage(MsgResult::Ok, QStringLiteral("OpenDatabase - OpenMoveDatabase"));
    EXPECT_FALSE(OpenDatabase());
    EXPECT_EQ(disableCalls, 1);
    EXPECT_EQ(initCalls, 0);
    // The one box names the reason; no second, empty report follows.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("does not exist")));
    // The hooks hold references to this test's local counters, so they must be emptied before the
    // counters go out of scope.
    GetDatabaseHooks() = {};
}

TEST_F(DatabaseTest, EachScoreDatabaseThatCannotBeUsedGivesOneClearMessage)
{
    CloseScoreDatabase();
    CloseMoveDatabase();
    // One way of making the score database unusable. The mend must undo the spoil exactly, because
    // the next case and the final OpenDatabase start from the file it leaves.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        QString reason;
    };
    const QString file = ScoreDatabasePath();
    // The real file is renamed, not deleted, so that mend can bring it back with its contents.
    const QString aside = file + QStringLiteral(".aside");
    const std::vector<Case> cases = {
        {"folder in place of the file", [&] { QFile::rename(file, aside); QDir().mkdir(file); },
         [&] { QDir().rmdir(file); QFile::rename(aside, file); }, QStringLiteral("is a folder")},
        {"missing file", [&] { QFile::rename(file, aside); }, [&] { QFile::rename(aside, file); },
         QStringLiteral("does not exist")},
    };
    for (const Case& c : cases) {
        c.spoil();
        // Each case has a message script of its own, so the expected count of one box starts
        // afresh.
        UiScript script;
        script.answerMessage(MsgResult::Ok, QStringLiteral("OpenScoreDatabase"));
        EXPECT_FALSE(OpenDatabase()) << c.name;
        ASSERT_EQ(script.messages().size(), 1) << c.name;
        EXPECT_TRUE(script.messages().first().contains(c.reason)) << c.name;
        EXPECT_TRUE(script.unexpected().isEmpty()) << c.name;
        c.mend();
    }
    // Succeeds only if each mend restored the file and no failed opening left something behind
    // that blocks the next.
    EXPECT_TRUE(OpenDatabase());
}

TEST_F(DatabaseTest, AReadOnlyScoreDatabaseIsRefusedAtOpening)
{
    CloseScoreDatabase();
    CloseMoveDatabase();
    // Write access is taken from the file first and then from its folder. Either is enough for the
    // opening to be refused.
    for (const QString& readOnly : {ScoreDatabasePath(), gDataFolder}) {
        {
            // Lives just inside the inner braces: write access has to be back before OpenDatabase
            // is tried again below them.
            ReadOnlyAccess access(m_dir.path(), {readOnly});
            // If the access were not really withheld, the opening would succeed and the checks
            // below would fail for the wrong reason.
            ASSERT_TRUE(access.isActive());
            UiScript script;
            script.answerMessage(MsgResult::Ok, QStringLiteral("is read-only"));
            EXPECT_FALSE(OpenDatabase()) << readOnly.toStdString();
            EXPECT_EQ(script.messages().size(), 1);
            EXPECT_TRUE(script.unexpected().isEmpty());
            // A refused database must not keep its connection, or later code would take the slot
            // for usable.
            EXPECT_FALSE(Db::isOpen(ScoreDb));
        }
        EXPECT_TRUE(OpenDatabase()) << "writable again: " << readOnly.toStdString();
        // Leaves both databases closed again, as the next turn of the loop expects to find them.
        CloseDatabases();
    }
}
