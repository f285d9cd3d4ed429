// What a session's set-up writes into the scorer files: sections, settings, tables, rounds,
// seats, names and events, checked against the figures the scorers rely on and against what a
// Mitchell movement must be.
#include "WirelessFixture.h"
#include "support/BoundedChild.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/Settings.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/SectionRows.h"
#include "wireless/WlSession.h"

#include <sqlite3.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

namespace {
// Each test enables some scorer families, seeds an event in the scoring database, calls either the
// whole set-up (WriteWlSessionData) or one of its writers, and reads the rows back from the
// family's file with SQL. The class adds nothing to the fixture beyond the suite's name. Families
// must be enabled before the files are opened or made, since the same table is then written to and
// checked in each enabled family's file.
class ScorerFilesTest : public WirelessFixture {};

// Two events go into one open session, and the ID that each set-up returns is compared with what
// reached the event's own row and the three files.
TEST_F(ScorerFilesTest, ParallelSectionsTakeTheNextIdAndOnlyLaterOnesGetADefaultSettingsRow) {
    enableFamilies({BridgepadDb, BridgemateDb, SmartphoneDb});
    openNewFiles();
    // The apostrophe checks that free text reaches every file unchanged; pasted unescaped into a
    // statement it would end the SQL string early.
    const qint64 first =
        seedMitchell(3, 3, 2, {{QStringLiteral("Description"), QStringLiteral("O'Neill Cup")}});
    const qint64 second = seedMitchell(3, 3, 2);
    // The last argument is false for the event that starts the session and true for one that joins
    // it, which must get the next section ID instead of reusing 1.
    EXPECT_EQ(WriteWlSessionData(first, 0, false), 1);
    EXPECT_EQ(WriteWlSessionData(second, 0, true), 2);
    // The section ID is also stored on the event itself, so the event can later be matched to its
    // rows in the scorer files.
    EXPECT_EQ(eventValue(second, QStringLiteral("Bridgepad_section_id")).toInt(), 2);
    for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(
            scalar(family, QStringLiteral("select Letter from [Section] where ID=1")).toString(),
            QStringLiteral("A"));
        EXPECT_EQ(
            scalar(family, QStringLiteral("select Letter from [Section] where ID=2")).toString(),
            QStringLiteral("B"));
        EXPECT_EQ(scalar(family, QStringLiteral("select Description from [Section] where ID=1"))
                      .toString(),
                  QStringLiteral("O'Neill Cup"));
    }
    // Each section must have exactly one Settings row. The scalar reads below take a single value
    // per section, so a second row would make it unclear which one they saw.
    for (int family : {int(BridgemateDb), int(SmartphoneDb)}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(count(family, QStringLiteral("Settings"), QStringLiteral("[Section]=1")), 1);
        EXPECT_EQ(count(family, QStringLiteral("Settings"), QStringLiteral("[Section]=2")), 1);
    }
    EXPECT_EQ(
        scalar(BridgemateDb, QStringLiteral("select BM2PINCode from Settings where [Section]=1"))
            .toString(),
        QStringLiteral("8163"));
    // The same column is expected to differ by file for the joining section: 2 here and -1 in the
    // smartphone file. Code that fills both files has to keep these values apart.
    EXPECT_EQ(
        scalar(BridgemateDb, QStringLiteral("select BM2Ranking from Settings where [Section]=2"))
            .toInt(),
        2);
    EXPECT_EQ(
        scalar(SmartphoneDb, QStringLiteral("select BM2Ranking from Settings where [Section]=2"))
            .toInt(),
        -1);
    EXPECT_EQ(
        scalar(SmartphoneDb, QStringLiteral("select BM2NameSource from Settings where [Section]=2"))
            .toInt(),
        3);
}

// All the cases are written as successive sections of one session, so each also shows that its
// settings do not depend on those of the sections before it.
TEST_F(ScorerFilesTest, SettingsFollowTheScoringAndTheKindOfEvent) {
    enableFamilies({BridgemateDb, SmartphoneDb});
    // Stored before any section is written, because every case below expects this PIN in its own
    // Settings row.
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("DevicePin"),
                          QStringLiteral("2468"));
    openNewFiles();
    // The columns override the seeded event; the other members are the figures expected in the
    // files. The event type is kept as text because it is compared as text, "-1" included.
    struct Case {
        const char* name;
        ColumnValues columns;
        int showPercentage, ranking, showResults, nextSeatings, scoringType;
        const char* eventType;
    };
    // The scoring type is not simply the event's Scoring plus one: 0 (the matchpoint case sets
    // none) gives 1, 1 gives 2 and 2 gives 3, but 3 gives 2 again, so IMPs are treated like
    // Butler. The league case keeps the percentage but turns ranking, results and next seatings
    // off.
    const Case cases[] = {
        {"matchpoints", {}, 1, 2, 1, 1, 1, "1"},
        {"Butler", {{QStringLiteral("Scoring"), 1}}, 0, 2, 1, 1, 2, "1"},
        {"cross-IMPs", {{QStringLiteral("Scoring"), 2}}, 1, 2, 1, 1, 3, "1"},
        {"IMPs", {{QStringLiteral("Scoring"), 3}}, 0, 2, 1, 1, 2, "1"},
        {"league",
         {{QStringLiteral("League"), 1}, {QStringLiteral("Event_qual"), QStringLiteral("Teams")}},
         1,
         0,
         0,
         0,
         1,
         "-1"},
    };
    int section = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With section starting at 0, the last argument is false for the first case and true for
        // the rest. The returned ID then selects the rows this case wrote.
        section = WriteWlSessionData(seedMitchell(3, 3, 2, c.columns), 0, section > 0);
        // A column name cannot be a bound parameter, so it is put into the text, while the section
        // is bound.
        auto setting = [&](const char* column) {
            return scalar(BridgemateDb,
                          QStringLiteral("select %1 from Settings where [Section]=?")
                              .arg(QLatin1String(column)),
                          {section})
                .toInt();
        };
        EXPECT_EQ(setting("ShowPercentage"), c.showPercentage);
        EXPECT_EQ(setting("BM2Ranking"), c.ranking);
        EXPECT_EQ(setting("ShowResults"), c.showResults);
        EXPECT_EQ(setting("BM2NextSeatings"), c.nextSeatings);
        EXPECT_EQ(
            scalar(BridgemateDb,
                   QStringLiteral("select BM2PINCode from Settings where [Section]=?"), {section})
                .toString(),
            QStringLiteral("2468"));
        EXPECT_EQ(scalar(BridgemateDb,
                         QStringLiteral("select ScoringType from [Section] where ID=?"), {section})
                      .toInt(),
                  c.scoringType);
        EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select EventType from [Section] where ID=?"),
                         {section})
                      .toString(),
                  QLatin1String(c.eventType));
        // Next seatings are checked in the smartphone file as well, since both files must agree on
        // whether players are shown where to go.
        EXPECT_EQ(scalar(SmartphoneDb,
                         QStringLiteral("select BM2NextSeatings from Settings where [Section]=?"),
                         {section})
                      .toInt(),
                  c.nextSeatings);
    }
}

// The two events differ only in Miss_or_rover: 0 makes the pair a rover and 1 makes it a missing
// pair. Any difference in the number of rows therefore comes from that flag.
TEST_F(ScorerFilesTest, TablesCountARoverButNotAMissingPair) {
    enableFamilies({BridgepadDb});
    openNewFiles();
    const qint64 rover = seedMitchell(7, 7, 3,
                                      {{QStringLiteral("Miss_rover_no"), 4},
                                       {QStringLiteral("Miss_or_rover"), 0},
                                       {QStringLiteral("Miss_rover_dir"), QStringLiteral("N/S")}});
    const qint64 missing =
        seedMitchell(7, 7, 3,
                     {{QStringLiteral("Miss_rover_no"), 4},
                      {QStringLiteral("Miss_or_rover"), 1},
                      {QStringLiteral("Miss_rover_dir"), QStringLiteral("N/S")}});
    // The second argument is the computer's ID, which the last check finds in ComputerID, and the
    // third is the section.
    WriteWlTables(rover, 5, 1, 0);
    WriteWlTables(missing, 5, 2, 0);
    // Seven tables and one more for the rover make 8 rows; a missing pair leaves the count at 7.
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Tables"), QStringLiteral("[Section]=1")), 8);
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Tables"), QStringLiteral("[Section]=2")), 7);
    // Covers both sections at once, 8 + 7 = 15, so a single row with another computer, group or
    // starting state would lower the count.
    EXPECT_EQ(
        count(BridgepadDb, QStringLiteral("Tables"),
              QStringLiteral("ComputerID=5 and LogOnOff=2 and [Group]=[Section] and Swapped=0")),
        15);
}

// The movement is built by hand instead of seeded, so the expected board sets can be worked out
// with the same formula when the rows are read back.
TEST_F(ScorerFilesTest, RoundDataComesRoundByRoundWithEachSetsBoardRange) {
    enableFamilies({BridgepadDb});
    openNewFiles();
    // Three rounds by four tables, one table more than is filled.
    MovementArray movement(3, 4);
    for (int round = 1; round <= 3; ++round) {
        for (int table = 1; table <= 3; ++table) {  // table 4 stays empty
            // The sets move round the three tables: table 2 has set 2 in round 1 and set 3 in
            // round 2, and table 3 goes back to set 1 in round 2.
            movement.at(round, table) =
                MovementCell{table, 10 + table, (table + round - 2) % 3 + 1};
        }
    }
    WriteRoundDataFromMovement(1, 3, movement, BridgepadDb);
    // Ordering by rowid shows the order in which the rows were written, which is what is being
    // tested; sorting by round and table would hide a wrong order.
    auto query = DbSelect(
        QStringLiteral(
            "select [Round],[Table],NSPair,LowBoard,HighBoard from RoundData order by rowid"),
        BridgepadDb);
    ASSERT_TRUE(query);
    int rows = 0;
    while (query->next()) {
        // Four rows make a round, empty table included, so row index 5 is round 2, table 2.
        const int round = rows / 4 + 1;
        const int table = rows % 4 + 1;
        EXPECT_EQ(query->value(0).toInt(), round);
        EXPECT_EQ(query->value(1).toInt(), table);
        const int set = table == 4 ? 0 : (table + round - 2) % 3 + 1;
        // Set 2 of three boards runs from (2 - 1) * 3 + 1 = 4 to 2 * 3 = 6. The empty table has
        // set 0 and must get 0 for both ends; the formula alone would give -2 as its low board.
        EXPECT_EQ(query->value(3).toInt(), set == 0 ? 0 : (set - 1) * 3 + 1) << "set " << set;
        EXPECT_EQ(query->value(4).toInt(), set * 3);
        ++rows;
    }
    // Without this count the loop would also pass on too few rows, or on none at all.
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(
        scalar(BridgepadDb,
               QStringLiteral(
                   "select LowBoard||'-'||HighBoard from RoundData where [Round]=1 and [Table]=2"))
            .toString(),
        QStringLiteral("4-6"));
}

// A Mitchell's plan, read back from the file: every pair meets every opponent at most once, every
// board set is played once a round, and every E/W pair plays every set once.
TEST_F(ScorerFilesTest, AStartedMitchellHoldsAPlanTheTablesCanPlay) {
    enableFamilies({BridgemateDb});
    openNewFiles();
    // An odd number of tables lets the E/W pairs and the boards move one table in opposite
    // directions each round without a repeat. With an even number, pairs would come back to boards
    // they had played halfway through, unless the movement has a skip or shared boards.
    const int tables = 7;
    const qint64 event = seedMitchell(tables, tables, 3);
    const int section = WriteWlSessionData(event, 0, false);
    auto query = DbSelect(
        QStringLiteral("select [Round],[Table],NSPair,EWPair,LowBoard,HighBoard from RoundData "
                       "where [Section]=? order by [Round],[Table]"),
        BridgemateDb, {section});
    ASSERT_TRUE(query);
    // These sets find repeats through the result of insert, whose second part is false when the
    // value is already there. A board set is known by its lowest board.
    std::set<std::pair<int, int>> meetings;
    std::set<std::pair<int, int>> setsByEwPair;
    std::map<int, std::set<int>> setsByRound;
    int rows = 0;
    while (query->next()) {
        const int round = query->value(0).toInt();
        const int ns = query->value(2).toInt();
        const int ew = query->value(3).toInt();
        const int low = query->value(4).toInt();
        // The set must be exactly three boards wide, for example 4 to 6.
        EXPECT_EQ(query->value(5).toInt() - low, 2);
        // Low boards must be 1, 4, 7 and so on; a range starting elsewhere would overlap two sets
        // and make the lowest board useless as the set's key.
        EXPECT_EQ((low - 1) % 3, 0);
        EXPECT_TRUE(meetings.insert({ns, ew}).second)
            << "NS " << ns << " meets EW " << ew << " twice";
        EXPECT_TRUE(setsByEwPair.insert({ew, low}).second)
            << "EW " << ew << " plays board " << low << " twice";
        EXPECT_TRUE(setsByRound[round].insert(low).second)
            << "board " << low << " twice in round " << round;
        ++rows;
    }
    // Seven tables in seven rounds give 49 rows.
    EXPECT_EQ(rows, tables * tables);
    // Seven E/W pairs and seven sets have 49 combinations, so 49 different ones mean that no pair
    // misses a set.
    EXPECT_EQ(setsByEwPair.size(), size_t(tables * tables));
    // Tables holds one row for each table of the section, not one for each round.
    EXPECT_EQ(
        count(BridgemateDb, QStringLiteral("Tables"), QStringLiteral("[Section]=?"), {section}),
        tables);
}

// For teams the rounds are read from the travellers already stored, not from a movement, so the
// test has to write those travellers first.
TEST_F(ScorerFilesTest, TeamsRoundDataComesFromTheFirstBoardOfEachRound) {
    // 24 boards in rounds of 8 start at 1, 9 and 17. A zero board count or a zero round length
    // gives an empty list instead of a division by zero or an endless list.
    EXPECT_EQ(GetFirstBoardsList(24, 8), QStringLiteral("1,9,17"));
    EXPECT_EQ(GetFirstBoardsList(0, 8), QString());
    EXPECT_EQ(GetFirstBoardsList(24, 0), QString());
    enableFamilies({SmartphoneDb});
    openNewFiles();
    const qint64 event =
        seedMitchell(2, 3, 8, {{QStringLiteral("Event_qual"), QStringLiteral("TeamsT")}});
    // Both tables play every board, which makes 48 travellers. The round follows from the board: 8
    // gives 7 / 8 + 1 = 1 and 9 gives 8 / 8 + 1 = 2.
    for (int board = 1; board <= 24; ++board) {
        for (int table = 1; table <= 2; ++table) {
            ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                                 {{QStringLiteral("Event_key"), event},
                                  {QStringLiteral("Board_no"), board},
                                  {QStringLiteral("Table_no"), table},
                                  {QStringLiteral("Round_no"), (board - 1) / 8 + 1},
                                  {QStringLiteral("Pair_NS"), table},
                                  {QStringLiteral("Pair_EW"), 3 - table}},
                                 ScoreDb));
        }
    }
    WriteRoundDataFromTravellers(event, 1, SmartphoneDb);
    auto query =
        DbSelect(QStringLiteral("select LowBoard,HighBoard,[Round] from RoundData order by rowid"),
                 SmartphoneDb);
    ASSERT_TRUE(query);
    QStringList ranges;
    while (query->next()) {
        ranges << QStringLiteral("%1-%2/%3")
                      .arg(query->value(0).toInt())
                      .arg(query->value(1).toInt())
                      .arg(query->value(2).toInt());
    }
    // The 48 travellers come down to six rows, one per table and round, written round by round;
    // each range therefore appears twice.
    EXPECT_EQ(ranges, (QStringList{"1-8/1", "1-8/1", "9-16/2", "9-16/2", "17-24/3", "17-24/3"}));
}

// Four tables of four seats give 16 rows, in both files.
TEST_F(ScorerFilesTest, EverySeatOfEveryTableGetsAnEmptyRow) {
    enableFamilies({BridgepadDb, SmartphoneDb});
    openNewFiles();
    LoadWlPlayerNumbers(seedMitchell(4, 4, 2), 1);
    for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
        auto query = DbSelect(
            QStringLiteral(
                "select [Table]||[Direction],[Number],Processed from PlayerNumbers order by rowid"),
            family);
        ASSERT_TRUE(query);
        QStringList seats;
        while (query->next()) {
            seats << query->value(0).toString();
            // Holds for an empty text and for a null alike, as both convert to an empty string.
            EXPECT_EQ(query->value(1).toString(), QString());
            EXPECT_EQ(query->value(2).toInt(), 0);
        }
        EXPECT_EQ(seats.size(), 16);
        // Reading by rowid fixes the order too: N, S, E, W within a table before the next table
        // starts.
        EXPECT_EQ(seats.mid(0, 5), (QStringList{"1N", "1S", "1E", "1W", "2N"}));
    }
}

// The names try one rule each: an apostrophe, a number with a letter in it, no number, and a name
// that is too long. Only the first and the last may reach the file.
TEST_F(ScorerFilesTest, ThePlayerNameDatabaseHoldsTheMembersWithNumbers) {
    enableFamilies({SmartphoneDb});
    // With "Cy" and a space in front the full name has 53 characters, and the file is expected to
    // hold 45 of them.
    const QString longSurname = QString(50, QLatin1Char('x'));
    const struct {
        const char* first;
        QString surname;
        const char* number;
    } names[] = {{"Seamus", QStringLiteral("O'Brien"), "123456"},
                 {"Anne", QStringLiteral("Lettered"), "12A45"},
                 {"Bob", QStringLiteral("Blank"), ""},
                 {"Cy", longSurname, "777"}};
    int playerNumber = 1;
    for (const auto& name : names) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                             {{QStringLiteral("Club_key"), gCurrentClubKey},
                              {QStringLiteral("Firstname"), QString::fromLatin1(name.first)},
                              {QStringLiteral("Surname"), name.surname},
                              {QStringLiteral("EBU_no"), QString::fromLatin1(name.number)},
                              {QStringLiteral("Player_number"), playerNumber++}},
                             ScoreDb));
    }
    LoadBMPlayerDB();
    ASSERT_TRUE(QFile::exists(ScorerPlayerDatabasePath()));
    // No file with the .new suffix may be left beside the finished database.
    EXPECT_FALSE(QFile::exists(ScorerPlayerDatabasePath() + QStringLiteral(".new")));
    ASSERT_TRUE(Db::open(WorkDb, ScorerPlayerDatabasePath()));
    // Of the four members, those numbered "12A45" and "" are left out, as ID is a number.
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from PlayerNameDatabase"), WorkDb)
                  .value_or(0)
                  .toInt(),
              2);
    // The number is kept twice, as the numeric ID searched for here and as text in strID.
    auto query = DbSelect(
        QStringLiteral("select [Name],strID from PlayerNameDatabase where ID=123456"), WorkDb);
    ASSERT_TRUE(query && query->next());
    EXPECT_EQ(query->value(0).toString(), QStringLiteral("Seamus O'Brien"));
    EXPECT_EQ(query->value(1).toString(), QStringLiteral("123456"));
    EXPECT_EQ(DbScalar(QStringLiteral("select length([Name]) from PlayerNameDatabase where ID=777"),
                       WorkDb)
                  .value_or(0)
                  .toInt(),
              45);
    EXPECT_EQ(
        DbScalar(QStringLiteral("select count(*) from sqlite_master where type='index'"), WorkDb)
            .value_or(0)
            .toInt(),
        2);
}

// The swap concerns tables 3 and 4 of section 1 as a pair, though the calls name only table 3.
// Seats and Tables rows must both exist first, since the swap changes the one and marks the other.
TEST_F(ScorerFilesTest, LeagueSeatsAreExchangedOnceAllEightAreProcessed) {
    enableFamilies({BridgepadDb, BridgemateDb});
    openNewFiles();
    LoadWlPlayerNumbers(seedMitchell(4, 4, 2), 1);
    WriteWlTables(seedMitchell(4, 4, 2), 0, 1, 0);
    for (int family : {int(BridgepadDb), int(BridgemateDb)}) {
        // Every seat gets a number and a name that tell where it started, such as "3E" and "P3E",
        // so after the swap each value shows which seat it came from.
        for (int table : {3, 4}) {
            for (const char* direction : {"N", "S", "E", "W"}) {
                ASSERT_TRUE(ExecuteCommand(
                    QStringLiteral("update PlayerNumbers set [Number]=?,[Name]=? where [Table]=? "
                                   "and [Direction]=?"),
                    family, true,
                    {QStringLiteral("%1%2").arg(table).arg(QLatin1String(direction)),
                     QStringLiteral("P%1%2").arg(table).arg(QLatin1String(direction)), table,
                     QString::fromLatin1(direction)}));
            }
        }
        // Seven of the eight seats are processed. Leaving out just 4W shows that one unprocessed
        // seat is enough to hold the swap back.
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("update PlayerNumbers set Processed=1 where [Table] in (3,4) and not "
                           "([Table]=4 and [Direction]='W')"),
            family));
    }
    EXPECT_FALSE(IsWlSeatSwapDue(1, 3));
    for (int family : {int(BridgepadDb), int(BridgemateDb)}) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update PlayerNumbers set Processed=1"), family));
    }
    ASSERT_TRUE(IsWlSeatSwapDue(1, 3));
    SwapWlLeagueSeats(1, 3);
    // Once done, the swap must no longer be due; otherwise a repeated check would exchange the
    // same seats back again.
    EXPECT_FALSE(IsWlSeatSwapDue(1, 3));
    auto seat = [&](int family, int table, const char* direction) {
        return scalar(family,
                      QStringLiteral("select [Number]||'/'||[Name] from PlayerNumbers where "
                                     "[Table]=? and [Direction]=?"),
                      {table, QString::fromLatin1(direction)})
            .toString();
    };
    // Table 3's E/W pair changes places with table 4's N/S pair: 3E goes to 4N, 3W to 4S, 4N to 3E
    // and 4S to 3W. Table 3's N/S pair stays where it was.
    EXPECT_EQ(seat(BridgemateDb, 4, "N"), QStringLiteral("3E/P3E"));
    EXPECT_EQ(seat(BridgemateDb, 4, "S"), QStringLiteral("3W/P3W"));
    EXPECT_EQ(seat(BridgemateDb, 3, "E"), QStringLiteral("4N/P4N"));
    EXPECT_EQ(seat(BridgemateDb, 3, "W"), QStringLiteral("4S/P4S"));
    EXPECT_EQ(seat(BridgemateDb, 3, "N"), QStringLiteral("3N/P3N"));
    // The BridgePad file keeps numbers only: its names stay where they were.
    EXPECT_EQ(seat(BridgepadDb, 4, "N"), QStringLiteral("3E/P4N"));
    // Both tables of the match are marked as swapped, not only the one named in the call.
    EXPECT_EQ(count(BridgemateDb, QStringLiteral("Tables"), QStringLiteral("Swapped=1")), 2);
}

TEST_F(ScorerFilesTest, FamilyFilesAndSessionLookups) {
    EXPECT_EQ(GetSectionLetter(3), QStringLiteral("C"));
    enableFamilies({BridgepadDb, SmartphoneDb});
    const qint64 none = seedMitchell(3, 3, 2);
    // An event without a scorer file number has no file name, and so no database to find.
    EXPECT_EQ(GetActiveWlDbName(none), QString());
    EXPECT_FALSE(WlDatabaseExists(none));
    // The number 17 on the event leads to the name "17.bws", which must be the name the files are
    // made under below.
    const qint64 event = seedMitchell(3, 3, 2, {{QStringLiteral("Bridgepad_file_no"), 17}});
    for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
        QString reason;
        ASSERT_TRUE(MakeWlDatabaseFile(family, QStringLiteral("17.bws"), &reason));
    }
    EXPECT_EQ(GetActiveWlDbName(event), QStringLiteral("17.bws"));
    EXPECT_TRUE(WlDatabaseExists(event));
    // A removed file makes the session incomplete, but the results in the other file stay.
    ASSERT_TRUE(QFile::remove(WlFilePath(SmartphoneDb, QStringLiteral("17.bws"))));
    // The session counts as present only with a file for every enabled family, so losing one of
    // two is enough to make this false.
    EXPECT_FALSE(WlDatabaseExists(event));
    EXPECT_TRUE(QFile::exists(WlFilePath(BridgepadDb, QStringLiteral("17.bws"))));
    EXPECT_TRUE(logLines().filter(QStringLiteral("scorer file missing")).size() >= 1);
    // With no family enabled there is no file to look for, so the answer is true even for a name
    // that was never made.
    enableFamilies({});
    EXPECT_TRUE(WlFilesExist(QStringLiteral("99.bws")));
}
}  // namespace

namespace {
// Both events have no traveller at table 3 and differ in Miss_or_rover, so the warning must depend
// on that flag and not on the gap alone.
TEST_F(ScorerFilesTest, TheSitOutTableOfAMissingPairIsNamedButARoverNeedsNoWarning) {
    enableFamilies({BridgepadDb});
    openNewFiles();
    // Writes board 1 of round 1 for four tables except the given one. A failed ASSERT in here
    // leaves only the lambda; the test itself goes on.
    auto withTravellersBut = [&](qint64 event, int emptyTable) {
        for (int table = 1; table <= 4; ++table) {
            if (table != emptyTable) {
                ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                                     {{QStringLiteral("Event_key"), event},
                                      {QStringLiteral("Board_no"), 1},
                                      {QStringLiteral("Table_no"), table},
                                      {QStringLiteral("Round_no"), 1}},
                                     ScoreDb));
            }
        }
    };
    const ColumnValues missing{{QStringLiteral("Miss_rover_no"), 3},
                               {QStringLiteral("Miss_or_rover"), 1},
                               {QStringLiteral("Miss_rover_dir"), QStringLiteral("N/S")}};
    const qint64 event = seedMitchell(4, 4, 2, missing);
    withTravellersBut(event, 3);
    // The answer has to be registered before the set-up runs, because the message appears during
    // that call.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Be careful NOT to put a BridgePad on table 3."));
    WriteWlSessionData(event, 0, false);

    const qint64 rover = seedMitchell(4, 4, 2,
                                      {{QStringLiteral("Miss_rover_no"), 3},
                                       {QStringLiteral("Miss_or_rover"), 0},
                                       {QStringLiteral("Miss_rover_dir"), QStringLiteral("N/S")}});
    withTravellersBut(rover, 3);
    WriteWlSessionData(rover, 0, true);
    // The one message comes from the first event; a second would mean that the rover had caused a
    // warning too.
    EXPECT_EQ(ui.messages().filter(QStringLiteral("Be careful")).size(), 1);
}
}  // namespace

namespace {
// The event grows from 7 tables and rounds to 9 after play has begun, so the counts tell replaced
// rows from kept ones.
TEST_F(ScorerFilesTest, ANewMovementReplacesTheSectionsTablesAndRoundsButKeepsItsSeats) {
    enableFamilies({BridgepadDb, BridgemateDb});
    openNewFiles();
    const qint64 event = seedMitchell(7, 7, 3);
    const int section = WriteWlSessionData(event, 0, false);
    // A result in round 4 makes that the latest round, which is passed to the rewrite and expected
    // in UpdateFromRound. It is put into the BridgePad file only, yet both files must get the same
    // value.
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("insert into ReceivedData ([Section],[Round]) values (?, 4)"),
                       BridgepadDb, true, {section}));
    // The event must be changed before the rewrite, which is given only its key and takes the new
    // size from there.
    ASSERT_TRUE(UpdateEvent(
        {{QStringLiteral("No_of_tables"), 9}, {QStringLiteral("No_of_rounds"), 9}}, event));
    RewriteWlRoundData(event, 0, section, GetBpMaxRound(section));
    for (int family : {int(BridgepadDb), int(BridgemateDb)}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(count(family, QStringLiteral("Tables"), QStringLiteral("UpdateFromRound=4")), 9);
        // Nine tables in nine rounds give 81 rows; any of the old 49 left behind would raise the
        // count.
        EXPECT_EQ(count(family, QStringLiteral("RoundData")), 81);
        EXPECT_EQ(
            scalar(family, QStringLiteral("select Tables from [Section] where ID=?"), {section})
                .toInt(),
            9);
        // The seats are still those of the first set-up, 7 * 4 = 28. Writing them anew would give
        // 36 and lose what players had already entered.
        EXPECT_EQ(count(family, QStringLiteral("PlayerNumbers")), 28);
    }
}
}  // namespace

namespace {
// Runs the statements on the file through a connection of their own, as a scorer program may.
bool changeAsAnotherProgram(const QString& path, const QStringList& statements) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a wrong path fails instead of leaving a new, empty file.
    bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                nullptr) == SQLITE_OK;
    for (const QString& sql : statements) {
        // The first failure stops the rest from running, but the statements before it stay in the
        // file, as no transaction surrounds them.
        done = done &&
               sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Called even if opening failed, since SQLite usually hands out a handle then too, which still
    // has to be released; closing a null handle does nothing.
    sqlite3_close(db);
    return done;
}

// Fifty million rounds: reading them takes the poll minutes.
const QStringList kEndlessRounds = {
    QStringLiteral("drop table RoundData"),
    QStringLiteral("create view RoundData as with recursive n(i) as (select 1 union all select "
                   "i + 1 from n where i < 50000000) select 1 as [Section], i as [Table], 1 as "
                   "[Round], i as NSPair, i as EWPair, 1 as LowBoard, 2 as HighBoard from n")};

// The last round the tables reached, as the poll reads it.
QString lastRound() {
    // The result is empty when the read fails. Turning that into a text of its own lets the child
    // report a failed read as an ordinary answer.
    const auto round = DbScalar(
        QStringLiteral("select max([Round]) from RoundData where [Section] = 1"), SmartphoneDb);
    return round ? round->toString() : QStringLiteral("not read");
}

// The scorer files are written by the tables' programs too: a file that would run code of its
// own is refused when it is opened, and what such a program puts into an open file later never
// runs on the program's reads and writes. The reads run in a child that may use a minute of
// processor time, which a read that never runs the view does not come near.
TEST_F(ScorerFilesTest, AScorerFileThatWouldRunCodeOfItsOwnIsRefusedAndNeverRunsIt) {
    enableFamilies({SmartphoneDb});
    QString reason;
    // The file is made but not yet opened, so the view is already inside when OpenScorerFiles
    // first looks at it.
    ASSERT_TRUE(MakeWlDatabaseFile(SmartphoneDb, QStringLiteral("1.bws"), &reason));
    ASSERT_TRUE(
        changeAsAnotherProgram(WlFilePath(SmartphoneDb, QStringLiteral("1.bws")), kEndlessRounds));
    const BoundedChildEnd refused = RunBoundedChild([&] {
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("is refused: it holds the view \"RoundData\""));
        // If the file is opened after all, the view is read at once, so the test fails either with
        // this text or by the child running out of time.
        if (OpenScorerFiles(QStringLiteral("1.bws"))) {
            return "opened, last round " + lastRound().toStdString();
        }
        // Whether the message was shown is asked inside the child, where the answer was registered
        // and used; only the returned text comes back to the test.
        return std::string(ui.allAnswersUsed() ? "refused" : "refused without saying why");
    });
    ASSERT_TRUE(refused.finished) << "ended by signal " << refused.signal;
    EXPECT_EQ(refused.text, "refused");

    // The second half opens the file first and changes it afterwards, so the refusal at opening
    // can no longer help and the reads themselves have to stop the view from running.
    openNewFiles(QStringLiteral("2.bws"));
    const QString open = WlFilePath(SmartphoneDb, QStringLiteral("2.bws"));
    ASSERT_TRUE(changeAsAnotherProgram(
        open, kEndlessRounds + QStringList{QStringLiteral("create trigger Wipe after update on "
                                                          "[Section] begin delete from "
                                                          "ReceivedData; end"),
                                           QStringLiteral("insert into ReceivedData ([Section], "
                                                          "[Table], Round, Board) values (1, 1, "
                                                          "1, 1)")}));
    const BoundedChildEnd read = RunBoundedChild([] { return lastRound().toStdString(); });
    ASSERT_TRUE(read.finished) << "ended by signal " << read.signal;
    EXPECT_EQ(read.text, "not read") << "the read fails at once, as a missing table would";
    EXPECT_TRUE(
        ExecuteCommand(QStringLiteral("update [Section] set FreeText = 'Finished'"), SmartphoneDb));
    EXPECT_EQ(count(SmartphoneDb, QStringLiteral("ReceivedData")), 1);
}
}  // namespace
