/*
 * Checks the readers of the event table: whole records, lists for a club, yes/no predicates,
 * single columns, and answers gathered over the member events of a section. Most tests add rows
 * with just the columns that matter and compare what a reader returns for the key. Readers that
 * take both an event and a section key are given 0 for the one not meant. Some readers take no
 * club or event but use the globals gCurrentClubKey, gCurrentEventKey and gCurrentSectionKey. The
 * last tests cover the rule by which stored values count as yes.
 */
#include "ReaderFixtures.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/YesNo.h"
#include "support/TestEnvironment.h"

#include <QLocale>

class EventStoreTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Events need a club to belong to, and readers such as IsSmartphonesEnabled find theirs
        // through the global set here. The base set-up has to run first, as it provides the
        // database.
        club = AddRow(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("Club")}});
        gCurrentClubKey = club;
    }
    qint64 club = 0;
};

TEST_F(EventStoreTest, GetEventReadsOnlyTheColumnsOfTheSchemaVersion)
{
    // The values differ from what a blank record holds, so a column that was skipped for an old
    // version can be told from one that was read.
    const qint64 key = AddEvent(club, QStringLiteral("Tuesday"), QStringLiteral("2024-03-05"),
                                {{QStringLiteral("Winners"), QStringLiteral("Two")},
                                 {QStringLiteral("MP_scale"), 3},
                                 {QStringLiteral("Scoring"), 2},
                                 {QStringLiteral("Show_contract"), 1},
                                 {QStringLiteral("P2P_charge_rate"), 4},
                                 {QStringLiteral("NGS_event_exempt"), 1},
                                 {QStringLiteral("Results_only"), 1},
                                 {QStringLiteral("League"), 1},
                                 {QStringLiteral("MP_colour"), 1},
                                 {QStringLiteral("Master_factor"), 1.5},
                                 {QStringLiteral("Restricted_event"), 1},
                                 {QStringLiteral("Event_handicapped"), 1},
                                 {QStringLiteral("Handicap_file"), QStringLiteral("h.csv")},
                                 {QStringLiteral("BwebEventID"), QStringLiteral("B7")},
                                 {QStringLiteral("BwebCsvXml"), 1}});
    // A schema version and the values expected at it. The fields left out are read at each version
    // and are checked against the same constants in the loop.
    struct Case {
        int version;
        int p2p, ngs, resultsOnly, league, colour;
        float factor;
        bool restricted, handicapped;
        const char* file;
    };
    // The versions step through the additions: 17 lacks the charge rate and the exemption that 18
    // has, 36 lacks the colour that 37 has. At 49 the factor and the restriction are read, at 56
    // the handicap fields too. An unread charge rate is 1, whereas the other unread numbers are 0.
    const Case cases[] = {
        {17, 1, 0, 0, 0, 0, 0, false, false, ""},     {18, 4, 1, 0, 0, 0, 0, false, false, ""},
        {36, 4, 1, 1, 1, 0, 0, false, false, ""},     {37, 4, 1, 1, 1, 1, 0, false, false, ""},
        {49, 4, 1, 1, 1, 1, 1.5f, true, false, ""},   {56, 4, 1, 1, 1, 1, 1.5f, true, true, "h.csv"},
    };
    for (const Case& c : cases) {
        // The row is the same in each round; the version passed in alone decides which columns are
        // read.
        const EventRecord e = GetEvent(key, c.version);
        SCOPED_TRACE(c.version);
        EXPECT_EQ(e.Event_Key, key);
        EXPECT_EQ(e.Description, QStringLiteral("Tuesday"));
        EXPECT_EQ(e.Winners, QStringLiteral("Two"));
        EXPECT_EQ(e.MP_scale, 3);
        EXPECT_EQ(e.Scoring, 2);
        EXPECT_EQ(e.Show_contract, 1);
        EXPECT_EQ(e.P2P_charge_rate, c.p2p);
        EXPECT_EQ(e.NGS_event_exempt, c.ngs);
        EXPECT_EQ(e.Results_only, c.resultsOnly);
        EXPECT_EQ(e.League, c.league);
        EXPECT_EQ(e.MP_colour, c.colour);
        EXPECT_FLOAT_EQ(e.Master_factor, c.factor);
        EXPECT_EQ(e.Restricted_event, c.restricted);
        EXPECT_EQ(e.Event_handicapped, c.handicapped);
        EXPECT_EQ(e.Handicap_file, QLatin1String(c.file));
        // The row holds B7 and 1 in these two columns, yet the record leaves them blank at each
        // version tried, so callers cannot rely on GetEvent for them.
        EXPECT_TRUE(e.BwebEventID.isEmpty());
        EXPECT_EQ(e.BwebCsvXml, 0);
    }
}

TEST_F(EventStoreTest, GetEventOfAMissingEventReportsOnceAndIsBlank)
{
    // A missing event gives one box and a blank record, not an exception. Callers can tell by
    // Event_Key, which stays 0.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("GetEvent"));
    const EventRecord e = GetEvent(999);
    EXPECT_EQ(e.Event_Key, 0);
    EXPECT_TRUE(e.Description.isEmpty());
}

TEST_F(EventStoreTest, GetEventsInfoListsTheClubNewestFirstThenByName)
{
    // A club without events is no error: the list is empty and no box is answered here.
    EXPECT_TRUE(GetEventsInfo(club).empty());
    AddEvent(club, QStringLiteral("b"), QStringLiteral("2024-01-01"));
    AddEvent(club, QStringLiteral("a"), QStringLiteral("2024-01-01"));
    AddEvent(club, QStringLiteral("c"), QStringLiteral("2024-02-01"));
    // The latest date of all but another club's: without the club condition it would head the
    // list.
    AddEvent(club + 1, QStringLiteral("other"), QStringLiteral("2025-01-01"));
    QStringList names;
    for (const EventRecord& e : GetEventsInfo(club)) {
        names << e.Description;
        EXPECT_EQ(e.Winners, QString());
    }
    // February comes before January, and the two events of the same day follow by name, although b
    // was added before a.
    EXPECT_EQ(names, QStringList({"c", "a", "b"}));
}

TEST_F(EventStoreTest, PredicatesTestFlagsAgainstOneAndKindsExactly)
{
    // One stored value and the answer expected from one predicate. The remaining columns of the
    // event keep their defaults.
    struct Case {
        const char* column;
        QVariant value;
        bool (*test)(qint64);
        bool expected;
    };
    // Lambdas that capture nothing convert to the plain function pointer that Case::test holds.
    const auto league = [](qint64 k) { return IsLeagueEvent(k); };
    const auto resultsOnly = [](qint64 k) { return IsResultsOnly(k); };
    const auto bweb = [](qint64 k) { return IsBwebCsvXml(k); };
    // The columns follow different rules. League, Results_only, NGS_event_exempt and Use_wireless
    // are true for exactly 1, while Show_contract also accepts 2. BwebCsvXml runs the other way, 0
    // being true. Event_qual must match to the letter, so "pairs" is not "Pairs" and "TeamsT" is
    // not "Teams".
    const Case cases[] = {
        {"League", 1, league, true},           {"League", 2, league, false},
        {"Results_only", 1, resultsOnly, true}, {"Results_only", 2, resultsOnly, false},
        {"BwebCsvXml", 0, bweb, true},         {"BwebCsvXml", 1, bweb, false},
        {"Show_contract", 2, IsShowContract, true}, {"Show_contract", 0, IsShowContract, false},
        {"NGS_event_exempt", 1, IsNGSEventExempt, true}, {"NGS_event_exempt", 2, IsNGSEventExempt, false},
        {"Use_wireless", 1, IsWirelessEvent, true}, {"Use_wireless", -1, IsWirelessEvent, false},
        {"Event_qual", "Pairs", IsPairsEvent, true}, {"Event_qual", "pairs", IsPairsEvent, false},
        {"Event_qual", "Teams", IsTeamsEvent, true}, {"Event_qual", "TeamsT", IsTeamsEvent, false},
        {"Event_qual", "TeamsT", IsTeamsTEvent, true}, {"Event_qual", "SwissT", IsSwissTeamsEvent, true},
        {"Movement_defined", 1, IsMovementDefined, true}, {"Movement_defined", 0, IsMovementDefined, false},
        // Yes/No columns: an old file's True is -1.
        {"Movement_defined", -1, IsMovementDefined, true},
        {"Data_changed", -1, [](qint64 k) { return IsEventDataChanged(k, QStringLiteral("1")); }, true},
        {"Data_changed", 0, [](qint64 k) { return IsEventDataChanged(k, QStringLiteral("1")); }, false},
    };
    for (const Case& c : cases) {
        // A new event for each case, so that no flag from an earlier one can sway the answer.
        const qint64 key = AddEvent(club, QStringLiteral("e"), QStringLiteral("2024-01-01"),
                                    {{QLatin1String(c.column), c.value}});
        EXPECT_EQ(c.test(key), c.expected) << c.column << " " << c.value.toString().toStdString();
    }
}

TEST_F(EventStoreTest, YesNoColumnsOfTheClubAndTheRecordReadMinusOneAsTrue)
{
    // Both stored forms are tried: -1 must count as on, where a comparison with 1 would take it
    // for off, and 0 must stay off.
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Enable_smartphones"), -1}, {QStringLiteral("Enable_bridgemates"), 0},
                            {QStringLiteral("Show_travellers"), -1}},
                           club));
    // This and the next take no key and answer for the club in gCurrentClubKey, which SetUp made
    // the fixture's own; IsShowTravellers is given its club.
    EXPECT_TRUE(IsSmartphonesEnabled());
    EXPECT_FALSE(IsBridgematesEnabled());
    EXPECT_TRUE(IsShowTravellers(club));
    const qint64 key = AddEvent(club, QStringLiteral("e"), QStringLiteral("2024-01-01"),
                                {{QStringLiteral("Miss_or_rover"), -1}, {QStringLiteral("Aw_down"), 0}});
    const EventRecord event = GetEvent(key);
    // The record's bool fields follow the same rule as the predicates, so -1 survives the trip
    // through GetEvent as true.
    EXPECT_TRUE(event.Miss_or_rover);
    EXPECT_FALSE(event.Aw_down);
}

TEST_F(EventStoreTest, HandicappedOnlyForPairsByMatchpointsWithoutDivisor)
{
    // Gives the key of a new event from the four values that decide the matter.
    const auto event = [&](const char* qual, int scoring, int divisor, int handicapped) {
        return AddEvent(club, QStringLiteral("h"), QStringLiteral("2024-01-01"),
                        {{QStringLiteral("Event_qual"), QLatin1String(qual)},
                         {QStringLiteral("Scoring"), scoring},
                         {QStringLiteral("DblHow_2Div"), divisor},
                         {QStringLiteral("Event_handicapped"), handicapped}});
    };
    // The one combination that counts. Each line after it changes a single value, so a failure
    // points to the condition that was lost.
    EXPECT_TRUE(IsHandicappedEvent(event("Pairs", 0, 0, 1)));
    EXPECT_FALSE(IsHandicappedEvent(event("Pairs", 1, 0, 1)));
    EXPECT_FALSE(IsHandicappedEvent(event("Pairs", 0, 2, 1)));
    EXPECT_FALSE(IsHandicappedEvent(event("Teams", 0, 0, 1)));
    EXPECT_FALSE(IsHandicappedEvent(event("Pairs", 0, 0, 0)));
}

TEST_F(EventStoreTest, SingleColumnReaders)
{
    const qint64 round = AddEvent(club, QStringLiteral("r"), QStringLiteral("2024-01-01"),
                                  {{QStringLiteral("Sorted_by"), QStringLiteral("Round")},
                                   {QStringLiteral("No_of_rounds"), 9},
                                   {QStringLiteral("Boards_per_round"), 3},
                                   {QStringLiteral("Omit_last_zero"), 1},
                                   {QStringLiteral("Handicap_file"), QStringLiteral("x.han")}});
    // Same sort setting but for the small r. The comparison is exact, so this event falls back to
    // sorting by pair alone.
    const qint64 lower = AddEvent(club, QStringLiteral("r"), QStringLiteral("2024-01-01"),
                                  {{QStringLiteral("Sorted_by"), QStringLiteral("round")}});
    EXPECT_EQ(GetTravellerSortKey(round), QStringLiteral("Round_no,Pair_NS"));
    EXPECT_EQ(GetTravellerSortKey(lower), QStringLiteral("Pair_NS"));
    EXPECT_EQ(GetNoOfRounds(round), 9);
    EXPECT_EQ(GetBoardsPerRound(round), 3);
    EXPECT_EQ(GetOmitLastZero(round), 1);
    EXPECT_EQ(GetHandicapFile(round), QStringLiteral("x.han"));
    // Column names, unlike the sort setting above, are matched without regard to case.
    EXPECT_EQ(GetEventValue(round, QStringLiteral("no_of_ROUNDS")), QStringLiteral("9"));
    // The name is part of the statement's text, so anything but a real column must give an empty
    // string and not be run.
    EXPECT_EQ(GetEventValue(round, QStringLiteral("1 or 1=1")), QString());
    EXPECT_EQ(GetEventValue(round, QStringLiteral("Description from tblClub --")), QString());
}

TEST_F(EventStoreTest, MultiSectionReadersAnswerForTheMembers)
{
    const qint64 section = AddSection(club, QStringLiteral("S"), QStringLiteral("2024-05-01"));
    // A section without members, used at the end for the answers given when there is nothing to
    // gather.
    const qint64 empty = AddSection(club, QStringLiteral("E"), QStringLiteral("2024-05-01"));
    // Adds a member event to the section. The divisor is ten times the scale, so the two readers
    // cannot be mixed up unnoticed.
    const auto member = [&](const char* date, const char* winners, int boards, int tables, int missing, int flag,
                            int scale, int changed) {
        return AddEvent(club, QStringLiteral("m"), QLatin1String(date),
                        {{QStringLiteral("P_Section_Key"), section},
                         {QStringLiteral("Winners"), QLatin1String(winners)},
                         {QStringLiteral("No_of_boards"), boards},
                         {QStringLiteral("No_of_tables"), tables},
                         {QStringLiteral("Miss_rover_no"), missing},
                         {QStringLiteral("Miss_or_rover"), flag},
                         {QStringLiteral("MP_scale"), scale},
                         {QStringLiteral("DblHow_2Div"), scale * 10},
                         {QStringLiteral("Data_changed"), changed}});
    };
    // The two members differ in date, boards, missing-pair flag and scale, so that the answers
    // below show how members are combined.
    const qint64 older = member("2024-05-01", "Two", 24, 8, 3, 1, 5, 0);
    const qint64 newer = member("2024-05-02", "Two", 26, 8, 3, 0, 6, 0);
    // The keys are joined by commas with the newest event first, which is the reverse of the order
    // they were added in.
    EXPECT_EQ(GetEventKeyList(0, section), QString::number(newer) + QLatin1Char(',') + QString::number(older));
    EXPECT_EQ(GetEventKeyList(older, 0), QString::number(older));
    EXPECT_EQ(GetEventWinners(0, section), QStringLiteral("Two"));
    EXPECT_EQ(GetNoOfBoards(0, section), 26);
    // Each member has 8 tables. The older has the missing-pair flag set, so one table is not in
    // play and 7 count; the newer has a rover instead and keeps 8. Together that is 15.
    EXPECT_EQ(GetTablesInPlay(0, section), 7 + 8);
    EXPECT_EQ(GetTablesInPlay(older, 0), 7);
    // The scales are 5 and 6 and the answer is 6, one member's value and not a sum. The divisor
    // likewise comes out as 60 from 50 and 60.
    EXPECT_EQ(GetMpScale(0, section), 6);
    EXPECT_EQ(GetDblHowDivisor(club, 0, section), 60);
    // The second argument says what the key stands for: "2" a section, "1" an event. Any change in
    // a member counts for its section, as the update below shows.
    EXPECT_FALSE(IsEventDataChanged(section, QStringLiteral("2")));
    // Only the older member is changed, so a reader that looked at the newest alone would miss
    // both the changed data and the new winners.
    ASSERT_TRUE(UpdateEvent({{QStringLiteral("Data_changed"), 1}, {QStringLiteral("Winners"), QStringLiteral("One")}},
                            older));
    EXPECT_TRUE(IsEventDataChanged(section, QStringLiteral("2")));
    EXPECT_TRUE(IsEventDataChanged(older, QStringLiteral("1")));
    // The event has just been marked as changed, so this false comes from the "3", which stands
    // for neither of the two kinds above.
    EXPECT_FALSE(IsEventDataChanged(older, QStringLiteral("3")));
    // One member set to "One" is enough to turn the section's answer from "Two", although the
    // other still says "Two".
    EXPECT_EQ(GetEventWinners(0, section), QStringLiteral("One"));

    // Without members there is still a usable answer: "Two" winners, zero for the numbers and an
    // empty key list. A caller that puts the list into a statement has to expect it to be empty.
    EXPECT_EQ(GetEventWinners(0, empty), QStringLiteral("Two"));
    EXPECT_EQ(GetNoOfBoards(0, empty), 0);
    EXPECT_EQ(GetTablesInPlay(0, empty), 0);
    EXPECT_EQ(GetMpScale(0, empty), 0);
    EXPECT_EQ(GetEventKeyList(0, empty), QString());
}

TEST_F(EventStoreTest, MissingPairInfo)
{
    // Adds a bare traveller row. Event, table and round are what the search for empty and sit-out
    // tables depends on.
    const auto traveller = [](qint64 event, int table, int round) {
        AddRow(QStringLiteral("tblTravellers"), {{QStringLiteral("Event_Key"), event},
                                                 {QStringLiteral("Table_no"), table},
                                                 {QStringLiteral("Round_no"), round}});
    };
    // none: the flag says missing pair, the rest stays as given
    const qint64 none = AddEvent(club, QStringLiteral("n"), QStringLiteral("2024-01-01"), {{QStringLiteral("No_of_tables"), 3}});
    // Odd starting values show which of the reference arguments the function writes. With no
    // missing pair or rover it returns 0, sets missingPair and leaves the other three alone, so
    // callers must initialise them.
    bool missingPair = false;
    int empty = -7;
    QString dir = QStringLiteral("keep");
    int sitOut = -9;
    EXPECT_EQ(GetMissingPairInfo(none, missingPair, empty, dir, sitOut), 0);
    EXPECT_TRUE(missingPair);
    EXPECT_EQ(empty, -7);
    EXPECT_EQ(dir, QStringLiteral("keep"));
    EXPECT_EQ(sitOut, -9);

    // a rover: sits out at the table after the last
    const qint64 rover = AddEvent(club, QStringLiteral("r"), QStringLiteral("2024-01-01"),
                                  {{QStringLiteral("No_of_tables"), 3}, {QStringLiteral("Miss_rover_no"), 4},
                                   {QStringLiteral("Miss_rover_dir"), QStringLiteral("EW")},
                                   {QStringLiteral("Miss_or_rover"), 0}});
    // Rows for each of the three tables in round 1, so no table counts as empty for the rover
    // event.
    for (int t = 1; t <= 3; ++t) {
        traveller(rover, t, 1);
    }
    EXPECT_EQ(GetMissingPairInfo(rover, missingPair, empty, dir, sitOut), 4);
    EXPECT_FALSE(missingPair);
    EXPECT_EQ(dir, QStringLiteral("EW"));
    EXPECT_EQ(empty, -7);  // every table has rows
    // Three tables plus one gives 4, a table that has no rows of its own.
    EXPECT_EQ(sitOut, 4);

    // a missing pair: the first table without a round-1 row
    const qint64 miss = AddEvent(club, QStringLiteral("m"), QStringLiteral("2024-01-01"),
                                 {{QStringLiteral("No_of_tables"), 4}, {QStringLiteral("Miss_rover_no"), 2},
                                  {QStringLiteral("Miss_or_rover"), 1}});
    // Tables 1 and 4 have a round-1 row, table 2 has one for round 2 only, and table 3 has none.
    traveller(miss, 1, 1);
    traveller(miss, 2, 2);
    traveller(miss, 4, 1);
    EXPECT_EQ(GetMissingPairInfo(miss, missingPair, empty, dir, sitOut), 2);
    EXPECT_TRUE(missingPair);
    // The two answers ask different things. Table 3 is empty because it has no rows in any round,
    // while the sit-out table is 2, the first without a row for round 1.
    EXPECT_EQ(empty, 3);
    EXPECT_EQ(sitOut, 2);
}

TEST_F(EventStoreTest, EventInfoAndTitleOfTheOpenEventOrSection)
{
    const qint64 event = AddEvent(club, QStringLiteral("Friday Pairs"), QStringLiteral("2024-03-05"));
    const qint64 section = AddSection(club, QStringLiteral("Cup"), QStringLiteral("2024-11-09"));
    QString name = QStringLiteral("x");
    QString date = QStringLiteral("y");
    // With "3" as the kind nothing is looked up, and the name and date passed in keep their
    // values.
    GetEventInfo(event, name, date, QStringLiteral("3"));
    EXPECT_EQ(name, QStringLiteral("x"));
    // GetEventTitle takes only the window's caption; which event or section it adds depends on
    // these globals.
    gCurrentEventKey = event;
    // Asked from the locale, as the title uses its short month names; a fixed "Mar" would fail
    // under another language.
    const QString march = QLocale().monthName(3, QLocale::ShortFormat);
    EXPECT_EQ(GetEventTitle(QStringLiteral("Players")),
              QStringLiteral("Players  -  Friday Pairs, 5 ") + march + QStringLiteral(" 2024"));
    // The event key is still set, so this also shows that an open section takes precedence over an
    // open event.
    gCurrentSectionKey = section;
    EXPECT_EQ(GetEventTitle(QStringLiteral("Results")), QStringLiteral("Results  -  Cup, 9 ") +
                                                            QLocale().monthName(11, QLocale::ShortFormat) +
                                                            QStringLiteral(" 2024"));
}

// Needs no database, so it runs without the fixture.
TEST(YesNo, AnyValueButZeroReadsAsYesWhateverFormItComesIn)
{
    // The pairs aim at the traps of conversion: 0.5 must not be cut down to 0, text is read as a
    // number after its blanks are trimmed, and empty text, a typed null and an invalid variant
    // count as no.
    const struct {
        QVariant value;
        bool yes;
    } cases[] = {
        {QVariant(qlonglong(-1)), true}, {QVariant(qlonglong(0)), false}, {QVariant(1), true},
        {QVariant(0), false},            {QVariant(0.5), true},           {QVariant(0.0), false},
        {QVariant(true), true},          {QVariant(false), false},        {QVariant(QStringLiteral(" -1 ")), true},
        {QVariant(QStringLiteral("0")), false}, {QVariant(QString()), false},
        {QVariant(QMetaType::fromType<QString>()), false},  // a Null column
        {QVariant(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsYes(c.value), c.yes) << c.value.toString().toStdString();
    }
}

// A flag read straight from a row of a select: each stored form reads as its text would.
TEST_F(EventStoreTest, AFlagInARowReadsAsItsTextWould)
{
    // One answer for each column of the select, in its order. The word 'Yes' is false because text
    // counts only by its number, and null is false too.
    const std::vector<bool> expected = {true, false, true, false, true, false, false, false};
    int rows = 0;
    // The select names no table, so the values arrive as the database types them: whole numbers,
    // fractions, text and null.
    ASSERT_TRUE(DbReadRows(QStringLiteral("select -1, 0, 0.5, 0.0, ' -1 ', '0', 'Yes', null"), ScoreDb, {},
                           [&](const DbRow& row) {
                               ++rows;
                               for (int col = 0; col < int(expected.size()); ++col) {
                                   EXPECT_EQ(IsYes(row, col), expected[size_t(col)]) << "column " << col;
                                   // Reading the column directly and reading its text are two
                                   // routes to one answer; they must agree, or a flag would depend
                                   // on which route a reader took.
                                   EXPECT_EQ(IsYes(row, col), IsYesText(row.text(col))) << "column " << col;
                               }
                           }));
    // Without this count the test would pass if the callback were never run.
    EXPECT_EQ(rows, 1);
}
