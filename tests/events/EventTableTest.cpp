/*
 * Runs the functions that write events, travellers and players against the test's score database
 * and reads the columns back, so that a test sees what reached the row and not only what the
 * function returned. Tests of new events start from newEvent and change just the fields their rule
 * depends on; where the club has a say, its columns are set before AddEvent is called. The tests
 * of defaults and of score texts call plain functions and need no database.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "events/EventTable.h"
#include "events/PlayTables.h"

namespace {
// Fields not set here keep the defaults of NewEventSettings, so each test shows in its own lines
// what it depends on.
NewEventSettings newEvent(EventKind kind)
{
    NewEventSettings s;
    s.name = QStringLiteral("Monday Pairs");
    s.date = QDate(2026, 3, 2);
    s.kind = kind;
    s.chargeRate = 1;
    s.mpScale = 1;
    return s;
}
}  // namespace

class EventTableTest : public EventFixture {};

TEST_F(EventTableTest, NewEventStoresFortyOneColumnsWithDataChangedAndGivesItsOwnKey)
{
    // An event is already in the table, so a key taken from the wrong row would read back "older"
    // as its description.
    seedEvent({{QStringLiteral("Description"), QStringLiteral("older")}});
    NewEventSettings s = newEvent(EventKind::Pairs);
    s.pairsScoring = kScoringButler;
    s.scoresOmitted = 2;
    const auto key = AddEvent(s);
    ASSERT_TRUE(key);
    // A column added or dropped fails here even when none of the checks below reads it.
    EXPECT_EQ(NewEventColumns(s).size(), 41u);
    EXPECT_EQ(eventValue(*key, "Description").toString(), "Monday Pairs");
    EXPECT_EQ(eventValue(*key, "Event_Date").toString(), "2026-03-02");
    EXPECT_EQ(eventValue(*key, "Data_changed").toInt(), 1);
    EXPECT_EQ(eventValue(*key, "Club_key").toLongLong(), gCurrentClubKey);
    EXPECT_EQ(eventValue(*key, "Aw_down").toInt(), 1);
    EXPECT_EQ(eventValue(*key, "BwebCsvXml").toInt(), 1);
    EXPECT_EQ(eventValue(*key, "Scoring").toInt(), kScoringButler);
    EXPECT_EQ(eventValue(*key, "Scores_omitted").toInt(), 2);
    EXPECT_EQ(eventValue(*key, "Winners").toString(), "Two");
    EXPECT_EQ(eventValue(*key, "Movement_type").toString(), "Mitchell");
    EXPECT_EQ(eventValue(*key, "No_of_tables").toInt(), 0);
    EXPECT_TRUE(logLines().last().contains("AddEvent strNames=Club_key,Description"));
}

TEST_F(EventTableTest, KindValuesFollowTheEventKind)
{
    struct Case {
        EventKind kind;
        bool rankByVPs;
        bool league;
        const char* qual;
        const char* movement;
        const char* ivimps;
        const char* ovimps;
        int scoring;
        const char* winners;
    };
    // Compare the two TeamsT rows: the league flag turns the movement from AwOdd to PreDef, and
    // ranking by VPs turns Event_ovimps from IMPs to VPs. SwissT has VPs in both columns with
    // neither flag set.
    const Case cases[] = {
        {EventKind::Pairs, true, false, "Pairs", "Mitchell", "IMPs", "VPs", 0, "Two"},
        {EventKind::Teams, false, false, "Teams", "AwOdd", "IMPs", "IMPs", 3, "One"},
        {EventKind::TeamsT, false, true, "TeamsT", "PreDef", "IMPs", "IMPs", 3, "One"},
        {EventKind::TeamsT, true, false, "TeamsT", "AwOdd", "IMPs", "VPs", 3, "One"},
        {EventKind::SwissT, false, false, "SwissT", "AwOdd", "VPs", "VPs", 4, "One"},
    };
    for (const Case& c : cases) {
        NewEventSettings s = newEvent(c.kind);
        s.rankByVPs = c.rankByVPs;
        s.league = c.league;
        s.scoresOmitted = 2;  // only a pairs event keeps it
        const auto key = AddEvent(s);
        ASSERT_TRUE(key);
        SCOPED_TRACE(c.qual);
        EXPECT_EQ(eventValue(*key, "Event_qual").toString(), c.qual);
        EXPECT_EQ(eventValue(*key, "Movement_type").toString(), c.movement);
        EXPECT_EQ(eventValue(*key, "Event_ivimps").toString(), c.ivimps);
        EXPECT_EQ(eventValue(*key, "Event_ovimps").toString(), c.ovimps);
        EXPECT_EQ(eventValue(*key, "Scoring").toInt(), c.scoring);
        EXPECT_EQ(eventValue(*key, "Winners").toString(), c.winners);
        EXPECT_EQ(eventValue(*key, "Scores_omitted").toInt(), c.kind == EventKind::Pairs ? 2 : 0);
        // The stored text must lead back to the kind it was made from.
        EXPECT_EQ(EventKindOf(c.qual), c.kind);
    }
}

TEST_F(EventTableTest, WirelessNeedsAClubThatScoresWirelessly)
{
    NewEventSettings s = newEvent(EventKind::Pairs);
    s.useWireless = true;
    // The same settings are stored twice with only the club's Club_scoring changed between, so the
    // 0 and the 1 below come from the club and not from useWireless.
    const auto manual = AddEvent(s);
    setClub({{QStringLiteral("Club_scoring"), 1}});
    const auto wireless = AddEvent(s);
    ASSERT_TRUE(manual && wireless);
    EXPECT_EQ(eventValue(*manual, "Use_wireless").toInt(), 0);
    EXPECT_EQ(eventValue(*manual, "Show_contract").toInt(), 0);
    EXPECT_EQ(eventValue(*wireless, "Use_wireless").toInt(), 1);
    EXPECT_EQ(eventValue(*wireless, "Show_contract").toInt(), 1);
}

TEST_F(EventTableTest, MasterFactorIsStoredAsANumber)
{
    // Nothing typed is stored as 0, and a decimal comma counts as a point. Only the first pair
    // names its type, which fixes a text and a double for the braces after it.
    for (const auto& [typed, stored] : {std::pair{"", 0.0}, {"1.5", 1.5}, {"1,5", 1.5}}) {
        NewEventSettings s = newEvent(EventKind::Pairs);
        s.masterFactor = QString::fromLatin1(typed);
        const auto key = AddEvent(s);
        ASSERT_TRUE(key);
        EXPECT_DOUBLE_EQ(eventValue(*key, "Master_factor").toDouble(), stored) << typed;
    }
}

TEST_F(EventTableTest, HandsPathOnlyWhenTheClubEntersHandRecords)
{
    NewEventSettings s = newEvent(EventKind::Pairs);
    // The name holds a capital, an apostrophe and a blank: with 7 March 2011 it becomes "hands" +
    // "110307" + "abc" + ".pbn".
    s.name = QStringLiteral("A'B c");
    s.date = QDate(2011, 3, 7);
    const auto without = AddEvent(s);
    setClub({{QStringLiteral("Enter_hand_records"), 1}, {QStringLiteral("Play_hands"), 1}});
    const auto with = AddEvent(s);
    ASSERT_TRUE(without && with);
    EXPECT_EQ(eventValue(*without, "Hand_records_file").toString(), "");
    EXPECT_TRUE(eventValue(*with, "Hand_records_file").toString().endsWith(
        "/testclub/hands_entered/hands110307abc.pbn"));
    EXPECT_EQ(eventValue(*with, "Enter_hand_records").toInt(), 1);
    EXPECT_EQ(eventValue(*with, "Play_hands").toInt(), 1);
    EXPECT_EQ(eventValue(*with, "View_hand_records").toInt(), 0);
    // Called directly, to show that blanks at the ends and the exclamation mark are dropped as
    // well.
    EXPECT_TRUE(EnteredHandsPath("c", QDate(2011, 3, 7), " Monday Pairs! ")
                    .endsWith("hands110307mondaypairs.pbn"));
}

TEST_F(EventTableTest, FailedInsertReportsAndGivesNoKey)
{
    // Seeded before the trigger is made, since the trigger would refuse this row too. It is the
    // one row counted at the end.
    const qint64 existing = seedEvent({});
    // The refusal comes from SQLite itself, so AddEvent meets a real failed insert.
    ExecuteCommand(QStringLiteral("create trigger refuse before insert on tblEvent "
                                  "begin select raise(abort, 'refused'); end"),
                   ScoreDb);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("AddEvent - the following Error occurred:"));
    EXPECT_FALSE(AddEvent(newEvent(EventKind::Pairs)));
    EXPECT_EQ(rowCount("tblEvent"), 1);
    EXPECT_GT(existing, 0);
}

TEST_F(EventTableTest, SettingUpdatesMarkTheEventChangedOnlyWhenAsked)
{
    // Starts at 0, so a 1 read later can only come from the update that asked for it.
    const qint64 key = seedEvent({{QStringLiteral("Data_changed"), 0}});
    UpdateEventSetting(key, {{QStringLiteral("Description"), QStringLiteral("New")}}, false);
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 0);
    UpdateEventSetting(key, {{QStringLiteral("MP_scale"), 3}}, true);
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 1);
    EXPECT_EQ(eventValue(key, "MP_scale").toInt(), 3);
}

TEST_F(EventTableTest, OnlyNoneAndClubScalesAreRememberedForTheClub)
{
    // Starts at 0, so the call with scale 3 shows as ignored when 0 is still there, and the call
    // with scale 1 shows as stored.
    setClub({{QStringLiteral("Last_mp_scale"), 0}});
    UpdateLastMpScale(gCurrentClubKey, 3);
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 0);
    UpdateLastMpScale(gCurrentClubKey, 1);
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 1);
}

TEST(ButlerDefaults, MoreThanTenTablesOmitTwoScores)
{
    // The step lies between 10 and 11 tables; an event with no tables yet gets 1 like a small one.
    EXPECT_EQ(DefaultScoresOmitted(11), 2);
    EXPECT_EQ(DefaultScoresOmitted(10), 1);
    EXPECT_EQ(DefaultScoresOmitted(0), 1);
}

class PlayTablesTest : public EventFixture {};

TEST_F(PlayTablesTest, BlankTravellerRowReadsAsMissingAndClearingPutsItBack)
{
    const qint64 key = seedEvent({{QStringLiteral("Data_changed"), 0}});
    // The result columns are left out, so the row holds the table's own defaults, and these must
    // read as missing.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                         {{QStringLiteral("Event_Key"), key}, {QStringLiteral("Board_no"), 1},
                          {QStringLiteral("Pair_NS"), 1}, {QStringLiteral("Pair_EW"), 2}},
                         ScoreDb));
    // The condition goes straight after "where" and the count runs over the whole table, which
    // holds this one traveller: 1, then 0 with a result, then 1 again once cleared.
    const QString missing = QStringLiteral("select count(*) from tblTravellers where ") +
                            kMissingScoreCondition;
    EXPECT_EQ(DbScalar(missing).value_or(0).toInt(), 1);
    ExecuteCommand(QStringLiteral("update tblTravellers set Contract='4S', Declarer='N', "
                                  "Result_tricks=10, NS_score=420, EW_score=0"),
                   ScoreDb);
    EXPECT_EQ(DbScalar(missing).value_or(0).toInt(), 0);
    ASSERT_TRUE(ClearTravellerResult(key, 1, 1, 2));
    EXPECT_EQ(DbScalar(missing).value_or(0).toInt(), 1);
    // The joined text is "0" only if contract and declarer are empty and the tricks are 0. A null
    // in any of the three would make the whole text null and fail the check.
    EXPECT_EQ(DbScalar("select Contract || Declarer || Result_tricks from tblTravellers")
                  .value_or(QVariant()).toString(), "0");
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 1);
}

TEST(PlayTableRules, ResultsAndArtificialScores)
{
    // Scores of -1 mark a missing result, while 0 and 0 can be a passed board; a text in the last
    // argument makes the result artificial.
    EXPECT_EQ(ClassifyTravellerResult("", -1, -1, ""), TravellerResult::Missing);
    EXPECT_EQ(ClassifyTravellerResult("passed", 0, 0, ""), TravellerResult::PassedOut);
    EXPECT_EQ(ClassifyTravellerResult("", 0, 0, "060040"), TravellerResult::Artificial);
    EXPECT_EQ(ClassifyTravellerResult("3NT", 400, 0, ""), TravellerResult::Played);
    // Each side takes three digits, so 60 and 40 give "060040". 101 gives no text, and a text not
    // of this form gives no pair of numbers.
    EXPECT_EQ(FormatArtificialScore(60, 40), QStringLiteral("060040"));
    EXPECT_EQ(FormatArtificialScore(100, 0), QStringLiteral("100000"));
    EXPECT_FALSE(FormatArtificialScore(101, 0));
    EXPECT_EQ(ParseArtificialScore("060040"), std::make_pair(60, 40));
    EXPECT_FALSE(ParseArtificialScore("60%"));
}

TEST_F(PlayTablesTest, TwoWinnerPairsAreAddressedWithTheirDirection)
{
    // Both directions get pair number 1, so the number alone finds two rows.
    const qint64 key = seedEvent({});
    for (const char* direction : {"N/S", "E/W"}) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                             {{QStringLiteral("Event_Key"), key},
                              {QStringLiteral("Pair_Number"), 1},
                              {QStringLiteral("Pair_Direction"), QString::fromLatin1(direction)}},
                             ScoreDb));
    }
    // The condition is joined directly to the table's name, so it has to bring its own "where";
    // its values travel apart, in params.
    auto countAddressed = [](const RowAddress& a) {
        return DbScalar(QStringLiteral("select count(*) from tblPlayers") + a.condition, ScoreDb,
                        a.params).value_or(0).toInt();
    };
    // With two winners the direction is part of the address and one row is left; with one winner
    // it is ignored and both rows match.
    EXPECT_EQ(countAddressed(PairRowAddress(key, 1, "E/W", "Two")), 1);
    EXPECT_EQ(countAddressed(PairRowAddress(key, 1, "E/W", "One")), 2);
}
