// Player numbers between the tables and the event: the scorer's seats traced to the event's
// seats by the movement, numbers entered at the tables naming the event's players, seats left
// empty filled from the event, and the pairs window's names sent back to the tables.
#include "WirelessFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProcessHelpers.h"
#include "players/PlayersHooks.h"
#include "support/WaitFor.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/WirelessRegistration.h"

#include <QFile>
#include <QProcess>

namespace {
constexpr int kSection = 1;
constexpr int kTables = 5;  // odd, so that the Mitchell has no skip

struct Names {
    QString first;
    QString sur;
    QString nick;
};

class PlayerNumbersTest : public WirelessFixture {
protected:
    void TearDown() override {
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            KillProcessByName(GetScorerFamily(family).program);
        }
        GetPlayersHooks() = PlayersHooks{};
        CloseWlDatabase();
        WirelessFixture::TearDown();
    }

    // A 5-table Mitchell in section 1 of fresh files, its seats' rows made as a session does.
    qint64 startSection(const ColumnValues& extra = {}) {
        enableFamilies({BridgepadDb, BridgemateDb, SmartphoneDb});
        const qint64 eventKey = seedMitchell(kTables, kTables, 2, extra);
        EXPECT_TRUE(UpdateEvent({{QStringLiteral("Bridgepad_section_id"), kSection}}, eventKey));
        openNewFiles();
        LoadWlPlayerNumbers(eventKey, kSection);
        return eventKey;
    }

    void addName(const QString& first, const QString& sur, const QString& nick,
                 const QString& memberNo, int playerNumber) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                             {{QStringLiteral("Club_key"), gCurrentClubKey},
                              {QStringLiteral("Firstname"), first},
                              {QStringLiteral("Surname"), sur},
                              {QStringLiteral("Nickname"), nick},
                              {QStringLiteral("EBU_no"), memberNo},
                              {QStringLiteral("Player_number"), playerNumber}},
                             ScoreDb));
    }

    static void addPairs(qint64 eventKey, const ColumnValues& names = {}, int table = 0,
                         const QString& line = QString()) {
        for (int t = 1; t <= kTables; ++t) {
            for (const char* direction : {"N", "E"}) {
                ColumnValues row{{QStringLiteral("Event_Key"), eventKey},
                                 {QStringLiteral("Pair_Number"), t},
                                 {QStringLiteral("Direction"), QString::fromLatin1(direction)},
                                 {QStringLiteral("Table_no"), t}};
                if (t == table && line == QLatin1String(direction)) {
                    row.insert(row.end(), names.begin(), names.end());
                }
                ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"), row, ScoreDb));
            }
        }
    }

    static void enter(int family, int table, const QString& direction, const QString& number) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update PlayerNumbers set [Number]=? where "
                                                  "[Section]=? and [Table]=? and [Direction]=?"),
                                   family, true, {number, kSection, table, direction}));
    }

    static Names pairPlayer(qint64 eventKey, int table, const QString& line, int player) {
        auto query = DbSelect(QStringLiteral("select First%1,Sur%1,Nick%1 from tblPlayers where "
                                             "Event_Key=? and Table_no=? and Direction=?")
                                  .arg(player),
                              ScoreDb, {eventKey, table, line});
        Names n;
        if (query && query->next()) {
            n = {query->value(0).toString(), query->value(1).toString(),
                 query->value(2).toString()};
        }
        return n;
    }

    QVariant seatValue(int family, int table, const QString& direction,
                       const QString& column) const {
        return scalar(family,
                      QStringLiteral("select %1 from PlayerNumbers where [Section]=? and "
                                     "[Table]=? and [Direction]=?")
                          .arg(column),
                      {kSection, table, direction});
    }
};

// The event keeps its pairs by their round-1 seats. Not dealt at the table, the scorer's seats
// are those too, but for the arrow switch of round 1. Dealt at the table, the tables start in
// round 2 of a Mitchell: N/S pairs sit still and E/W pairs move one table up each round, so
// the E/W pair at table t in round 2 started at table t - 1.
TEST_F(PlayerNumbersTest, ScorerSeatsAreTracedToTheEventsRoundOneSeats) {
    const auto before = [](int table) { return table == 1 ? kTables : table - 1; };
    struct Case {
        const char* arrowSwitch;
        bool dealt;
        int table;
        const char* direction;
        int eventTable;
        const char* eventDirection;
    };
    const Case cases[] = {
        {"", false, 3, "W", 3, "W"},        {"1", false, 3, "N", 3, "E"},
        {"1", false, 3, "W", 3, "S"},       {"", true, 3, "N", 3, "N"},
        {"", true, 3, "E", before(3), "E"}, {"", true, 1, "W", before(1), "W"},
    };
    for (const Case& c : cases) {
        const qint64 eventKey =
            seedMitchell(kTables, kTables, 2,
                         {{QStringLiteral("Arrow_switch"), QString::fromLatin1(c.arrowSwitch)},
                          {QStringLiteral("Boards_dealt_at_table"), c.dealt ? 1 : 0}});
        const WlSeat seat{kSection, c.table, QLatin1String(c.direction)};
        const WlSeat eventSeat = GetEventSeatFromWlSeat(eventKey, c.dealt, seat);
        EXPECT_EQ(eventSeat.table, c.eventTable) << c.table << c.direction << " dealt " << c.dealt;
        EXPECT_EQ(eventSeat.direction, QLatin1String(c.eventDirection))
            << c.table << c.direction << " dealt " << c.dealt;
        EXPECT_EQ(eventSeat.sectionId, kSection);
    }
}

// The pairs window's mapping is the inverse: every seat of every table comes back to itself,
// in a two-winner Mitchell and in a one-winner one whose second round is arrow-switched.
TEST_F(PlayerNumbersTest, EventSeatsMapBackToTheScorersSeats) {
    for (const bool oneWinner : {false, true}) {
        for (const bool dealt : {false, true}) {
            const qint64 eventKey = seedMitchell(
                kTables, kTables, 2,
                {{QStringLiteral("Winners"),
                  oneWinner ? QStringLiteral("One") : QStringLiteral("Two")},
                 {QStringLiteral("First_EW"), oneWinner ? kTables + 1 : 1},
                 {QStringLiteral("Arrow_switch"), oneWinner ? QStringLiteral("2") : QString()},
                 {QStringLiteral("Boards_dealt_at_table"), dealt ? 1 : 0}});
            for (int table = 1; table <= kTables; ++table) {
                for (const char* direction : {"N", "S", "E", "W"}) {
                    const WlSeat eventSeat = GetEventSeatFromWlSeat(
                        eventKey, dealt, {kSection, table, QLatin1String(direction)});
                    ASSERT_NE(eventSeat.table, 0) << table << direction;
                    int back = eventSeat.table;
                    QString backDirection = eventSeat.direction;
                    UpdateWlPairNames(eventKey, dealt, back, backDirection);
                    EXPECT_EQ(back, table)
                        << direction << " one winner " << oneWinner << " dealt " << dealt;
                    EXPECT_EQ(backDirection, QLatin1String(direction))
                        << table << " one winner " << oneWinner << " dealt " << dealt;
                }
            }
        }
    }
    // One winner, round 2 arrow-switched: the pairs numbered from 5 sit N/S in round 2, so the
    // scorer's N at table 3 holds the pair that sat E/W at table 2 in round 1.
    const qint64 eventKey = seedMitchell(kTables, kTables, 2,
                                         {{QStringLiteral("Winners"), QStringLiteral("One")},
                                          {QStringLiteral("First_EW"), kTables + 1},
                                          {QStringLiteral("Arrow_switch"), QStringLiteral("2")},
                                          {QStringLiteral("Boards_dealt_at_table"), 1}});
    const WlSeat switched = GetEventSeatFromWlSeat(eventKey, true, {kSection, 3, "N"});
    EXPECT_EQ(switched.table, 2);
    EXPECT_EQ(switched.direction, QStringLiteral("E"));
}

// Numbers as the tables typed them: a member number, a club number behind a letter, text that
// is no number at all, and a number the register does not know.
TEST_F(PlayerNumbersTest, NumbersEnteredAtTheTablesNameTheEventsPlayers) {
    const qint64 eventKey = startSection();
    addPairs(eventKey);
    // her member number typed with leading zeros, which the table's number need not have
    addName(QStringLiteral("Ann"), QStringLiteral("O'Hara"), QStringLiteral("Annie"),
            QStringLiteral("001234"), 12);
    addName(QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Bobby"), QString(), 77);
    addName(QStringLiteral("Cat"), QStringLiteral("Cole"), QString(), QString(), 5);
    enter(BridgepadDb, 3, QStringLiteral("W"), QStringLiteral(" 1234 "));
    enter(BridgepadDb, 2, QStringLiteral("N"), QStringLiteral("A77"));
    enter(BridgepadDb, 1, QStringLiteral("E"), QStringLiteral("5 or 1=1"));
    enter(BridgepadDb, 1, QStringLiteral("S"), QStringLiteral("5.0"));
    enter(BridgepadDb, 1, QStringLiteral("N"), QString::fromUtf8("\xef\xbc\x95"));  // a wide 5
    enter(BridgepadDb, 4, QStringLiteral("S"), QStringLiteral("999"));

    ReadWlPlayersEachDb(BridgepadDb, eventKey, false);

    const Names ann = pairPlayer(eventKey, 3, QStringLiteral("E"), 2);
    EXPECT_EQ(ann.first, QStringLiteral("Ann"));
    EXPECT_EQ(ann.sur, QStringLiteral("O'Hara"));
    EXPECT_EQ(ann.nick, QStringLiteral("Annie"));
    EXPECT_EQ(pairPlayer(eventKey, 2, QStringLiteral("N"), 1).first, QStringLiteral("Bob"));
    EXPECT_EQ(seatValue(BridgepadDb, 3, QStringLiteral("W"), QStringLiteral("Processed")).toInt(),
              1);
    EXPECT_EQ(seatValue(BridgepadDb, 2, QStringLiteral("N"), QStringLiteral("Processed")).toInt(),
              1);
    // The other families' tables see the number; the Bridgemate file the name as well.
    EXPECT_EQ(
        seatValue(SmartphoneDb, 3, QStringLiteral("W"), QStringLiteral("[Number]")).toString(),
        QStringLiteral("1234"));
    EXPECT_EQ(seatValue(BridgemateDb, 3, QStringLiteral("W"), QStringLiteral("[Name]")).toString(),
              QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(seatValue(BridgemateDb, 3, QStringLiteral("W"), QStringLiteral("Updated")).toInt(),
              1);

    // Only ASCII digits are a number: the rest count as nothing entered, and with no names in
    // the event nothing is filled. The unknown number waits for the register.
    const std::pair<int, const char*> waiting[] = {{1, "E"}, {1, "S"}, {1, "N"}, {4, "S"}};
    for (const auto& [table, direction] : waiting) {
        EXPECT_EQ(
            seatValue(BridgepadDb, table, QLatin1String(direction), QStringLiteral("Processed"))
                .toInt(),
            0)
            << table << direction;
    }
    EXPECT_EQ(pairPlayer(eventKey, 1, QStringLiteral("E"), 1).first, QString());
    EXPECT_EQ(pairPlayer(eventKey, 1, QStringLiteral("N"), 2).first, QString());
    EXPECT_EQ(pairPlayer(eventKey, 4, QStringLiteral("N"), 2).first, QString());
    EXPECT_EQ(rowCount(QStringLiteral("tblNames")), 3);
    EXPECT_EQ(GetWlPlNotProcessedCount(BridgepadDb, kSection), 4 * kTables - 2);
}

// A teams event's E/W seats belong to the team RoundData seats E/W at that table in round 1.
TEST_F(PlayerNumbersTest, ATeamsSeatNamesTheTeamSittingThereInRoundOne) {
    const qint64 eventKey =
        startSection({{QStringLiteral("Event_qual"), QStringLiteral("TeamsT")}});
    for (int team = 1; team <= kTables; ++team) {
        ASSERT_TRUE(DbInsert(
            QStringLiteral("tblTeams"),
            {{QStringLiteral("Event_key"), eventKey}, {QStringLiteral("Team_no"), team}}, ScoreDb));
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into RoundData ([Section],[Table],Round,"
                                                  "NSPair,EWPair) values (?,?,1,?,?)"),
                                   BridgepadDb, true,
                                   {kSection, team, team, team == kTables ? 1 : team + 1}));
    }
    addName(QStringLiteral("Dee"), QStringLiteral("Dale"), QString(), QStringLiteral("42"), 3);
    addName(QStringLiteral("Eve"), QStringLiteral("East"), QString(), QStringLiteral("43"), 4);
    enter(BridgepadDb, 2, QStringLiteral("E"), QStringLiteral("42"));
    enter(BridgepadDb, 2, QStringLiteral("S"), QStringLiteral("43"));

    ReadWlPlayers(eventKey, false);

    EXPECT_EQ(
        scalar(ScoreDb, QStringLiteral("select FirstEW1 from tblTeams where Team_no=3")).toString(),
        QStringLiteral("Dee"));
    EXPECT_EQ(
        scalar(ScoreDb, QStringLiteral("select SurNS2 from tblTeams where Team_no=2")).toString(),
        QStringLiteral("East"));
    EXPECT_EQ(
        scalar(ScoreDb, QStringLiteral("select count(*) from tblTeams where FirstEW1<>''")).toInt(),
        1);
}

// A seat where no number was typed takes the register number of the player the event already
// names there; dealt at the table, the scorer's round-2 seat is traced to the event's seat
// first. A player missing from the register leaves the seat as it is.
TEST_F(PlayerNumbersTest, EmptySeatsAreFilledFromTheEventsNames) {
    const qint64 eventKey = startSection({{QStringLiteral("Boards_dealt_at_table"), 1}});
    addPairs(eventKey,
             {{QStringLiteral("First1"), QStringLiteral("Bartholomew-James")},
              {QStringLiteral("Sur1"), QStringLiteral("O'Brien")},
              {QStringLiteral("First2"), QStringLiteral("Nobody")},
              {QStringLiteral("Sur2"), QStringLiteral("Known")}},
             1, QStringLiteral("E"));
    addName(QStringLiteral("Bartholomew-James"), QStringLiteral("O'Brien"), QString(), QString(),
            77);

    ReadWlPlayers(eventKey, true);

    // The E/W pair that started at table 1 sits at table 2 in round 2.
    EXPECT_EQ(seatValue(BridgepadDb, 2, QStringLiteral("E"), QStringLiteral("[Number]")).toString(),
              QStringLiteral("77"));
    EXPECT_EQ(seatValue(BridgepadDb, 2, QStringLiteral("E"), QStringLiteral("Processed")).toInt(),
              1);
    EXPECT_EQ(
        seatValue(SmartphoneDb, 2, QStringLiteral("E"), QStringLiteral("[Number]")).toString(),
        QStringLiteral("77"));
    // 26 characters, cut to the Bridgemate file's 18.
    EXPECT_EQ(seatValue(BridgemateDb, 2, QStringLiteral("E"), QStringLiteral("[Name]")).toString(),
              QStringLiteral("Bartholomew-James "));
    EXPECT_EQ(seatValue(BridgepadDb, 2, QStringLiteral("W"), QStringLiteral("[Number]")).toString(),
              QString());
    EXPECT_EQ(seatValue(BridgepadDb, 2, QStringLiteral("W"), QStringLiteral("Processed")).toInt(),
              0);
    EXPECT_EQ(seatValue(BridgepadDb, 1, QStringLiteral("E"), QStringLiteral("[Number]")).toString(),
              QString());
}

// A seat's register number is the one a look-up of its player's name alone finds: the register
// folds the case of ASCII letters, and of several entries with one name the first is taken.
TEST_F(PlayerNumbersTest, AnEmptySeatTakesTheNumberTheRegisterGivesItsName) {
    const qint64 eventKey = startSection();
    addPairs(eventKey,
             {{QStringLiteral("First1"), QStringLiteral("ann")},
              {QStringLiteral("Sur1"), QStringLiteral("SMITH")},
              {QStringLiteral("First2"), QStringLiteral("Bob")},
              {QStringLiteral("Sur2"), QStringLiteral("Jones")}},
             1, QStringLiteral("N"));
    addName(QStringLiteral("Bobby"), QStringLiteral("Jones"), QString(), QString(), 30);
    addName(QStringLiteral("Ann"), QStringLiteral("Smith"), QString(), QString(), 21);
    addName(QStringLiteral("ANN"), QStringLiteral("smith"), QString(), QString(), 22);
    addName(QStringLiteral("Bob"), QStringLiteral("Jones"), QString(), QString(), 31);
    addName(QStringLiteral("Ann"), QStringLiteral("Smith"), QString(), QString(), 23);
    auto lookUp = [&](const QString& first, const QString& sur) {
        return scalar(ScoreDb,
                      QStringLiteral("select Player_number from tblNames where Club_key=? and "
                                     "Firstname=? and Surname=?"),
                      {gCurrentClubKey, first, sur})
            .toString();
    };
    ASSERT_EQ(lookUp(QStringLiteral("ann"), QStringLiteral("SMITH")), QStringLiteral("21"));

    ReadWlPlayers(eventKey, false);

    for (const auto& [direction, number] :
         {std::pair{"N", lookUp(QStringLiteral("ann"), QStringLiteral("SMITH"))},
          std::pair{"S", lookUp(QStringLiteral("Bob"), QStringLiteral("Jones"))}}) {
        SCOPED_TRACE(direction);
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            EXPECT_EQ(seatValue(family, 1, QLatin1String(direction), QStringLiteral("[Number]"))
                          .toString(),
                      number)
                << family;
        }
    }
    EXPECT_EQ(seatValue(BridgepadDb, 1, QStringLiteral("E"), QStringLiteral("Processed")).toInt(),
              0)
        << "an unnamed seat is tried again at the next reading";
}

// The pairs window's save reaches the tables through its hooks while the session runs: the
// name cut for the Bridgemate file, and a cleared player leaving an empty seat.
TEST_F(PlayerNumbersTest, NamesSavedInThePairsWindowReachTheTables) {
    const qint64 eventKey = startSection();
    addName(QStringLiteral("Margaret-Rose"), QStringLiteral("D'Arcy"), QString(), QString(), 31);
    ASSERT_TRUE(ExecuteWlCommand(QStringLiteral("insert into [Events] (ID,Event_key) values (1,?)"),
                                 {eventKey}));
    const QString server = installStandIn(BridgepadDb);
    ASSERT_TRUE(QProcess::startDetached(server, {QStringLiteral("/f:none")}));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    RegisterWireless();
    const PlayersHooks& hooks = GetPlayersHooks();
    ASSERT_TRUE(hooks.updateWlPairNames && hooks.updateWlPlayerNumber);

    int table = 3;
    QString seat = QStringLiteral("W");
    hooks.updateWlPairNames(eventKey, false, table, seat);
    hooks.updateWlPlayerNumber(eventKey, table, QStringLiteral("Margaret-Rose"),
                               QStringLiteral("D'Arcy"), seat, 3);
    EXPECT_EQ(seatValue(BridgepadDb, 3, QStringLiteral("W"), QStringLiteral("[Number]")).toString(),
              QStringLiteral("31"));
    EXPECT_EQ(seatValue(SmartphoneDb, 3, QStringLiteral("W"), QStringLiteral("[Name]")).toString(),
              QStringLiteral("Margaret-Rose D'Arcy"));
    EXPECT_EQ(seatValue(BridgemateDb, 3, QStringLiteral("W"), QStringLiteral("[Name]")).toString(),
              QStringLiteral("Margaret-Rose D'Ar"));
    EXPECT_EQ(seatValue(BridgemateDb, 3, QStringLiteral("W"), QStringLiteral("Updated")).toInt(),
              1);

    // A name the register does not know changes nothing; a cleared player empties the seat.
    hooks.updateWlPlayerNumber(eventKey, table, QStringLiteral("Zed"), QStringLiteral("Unknown"),
                               seat, 3);
    EXPECT_EQ(seatValue(BridgepadDb, 3, QStringLiteral("W"), QStringLiteral("[Number]")).toString(),
              QStringLiteral("31"));
    hooks.updateWlPlayerNumber(eventKey, table, QString(), QString(), seat, 3);
    for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
        EXPECT_EQ(seatValue(family, 3, QStringLiteral("W"), QStringLiteral("[Number]")).toString(),
                  QString())
            << family;
    }
    EXPECT_EQ(seatValue(SmartphoneDb, 3, QStringLiteral("W"), QStringLiteral("[Name]")).toString(),
              QStringLiteral(" "));
}

}  // namespace
