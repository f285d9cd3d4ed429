// Writing an event's movement: the blank rows that score entry fills later, and the promise
// that a definition is written whole or not at all.
#include "MovementFixture.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"

namespace {

// Each test defines, resets or reads a movement for an event, then counts the rows it left in the
// score database and reads the event's own columns. The fixture's helper builds the cell array and
// the column values of a pairs definition from the same arguments, so the two agree before they
// reach the writer. Expected counts follow from tables times rounds times boards per round, less
// the rows of absent pairs. The last two tests make the write fail and check that the event looks
// as it did before the call.
const char* kPairRows = "select count(*) from tblPlayers where Event_Key = ?";
const char* kTravellerRows = "select count(*) from tblTravellers where Event_Key = ?";

class EventMovementWriterTest : public MovementFixture {
protected:
    // The array is generated for gCurrentEventKey, while the tests hand their own key to
    // DefinePairsMovement. Only the fields set here are filled, always for two winners. A test
    // that wants one winner, another first E/W number or a rover path changes the returned
    // definition before writing it.
    PairsDefinition Mitchell(int tables, int rounds, int boardsPerRound, MissRoverSetting missRover)
    {
        MovementRequest request;
        request.eventKey = gCurrentEventKey;
        request.kind = kMitchell;
        request.tables = tables;
        request.rounds = rounds;
        request.missRover = missRover;
        PairsDefinition d;
        d.array = GetMovement(request);
        d.columns.kind = kMitchell;
        d.columns.tables = tables;
        d.columns.rounds = rounds;
        d.columns.boardsPerRound = boardsPerRound;
        // One set of boards per table: 7 tables with 2 boards a round give 14 boards.
        d.columns.boards = tables * boardsPerRound;
        d.columns.winners = kTwoWinners;
        d.columns.missRover = missRover;
        return d;
    }
};

TEST_F(EventMovementWriterTest, SevenTableMitchellWritesPairsTravellersAndColumns)
{
    const qint64 event = NewEvent("Pairs");
    // The flag true means a missing pair, and number 0 means that no pair is missing, so all 14
    // pairs are written.
    ASSERT_TRUE(DefinePairsMovement(event, Mitchell(7, 7, 2, {true, 0, "N/S"})));

    EXPECT_EQ(Count(kPairRows, event), 14);
    // A N/S pair starts at the table of its own number, so all seven rows must match.
    EXPECT_EQ(Count("select count(*) from tblPlayers where Event_Key = ? and Pair_Direction = 'N/S'"
                    " and Direction = 'N' and Table_no = Pair_Number and Nam_Merge = 1",
                    event),
              7);
    // 7 tables x 7 rounds x 2 boards = 98 rows, one for each table's play of a board.
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    // The distinct counts matter as well as the total: seven rows for a board could still hide a
    // pair that plays it twice.
    auto boards = DbSelect(QStringLiteral("select Board_no, count(*), count(distinct Pair_NS), "
                                          "count(distinct Pair_EW) from tblTravellers where "
                                          "Event_Key = ? group by Board_no order by Board_no"),
                           ScoreDb, {event});
    int board = 0;
    while (boards->next()) {
        EXPECT_EQ(boards->value(0).toInt(), ++board);
        EXPECT_EQ(boards->value(1).toInt(), 7) << "board " << board;
        EXPECT_EQ(boards->value(2).toInt(), 7) << "board " << board;
        EXPECT_EQ(boards->value(3).toInt(), 7) << "board " << board;
    }
    // The loop checks nothing if the query returns no rows, so the last board number is checked
    // too.
    EXPECT_EQ(board, 14);
    // A row not yet scored holds -1 in both score columns, which keeps it apart from a real score
    // of 0.
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and NS_score = -1 "
                    "and EW_score = -1 and Average = ''",
                    event),
              98);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
    EXPECT_EQ(EventValue(event, "Movement_type"), "Mitchell");
    EXPECT_EQ(EventValue(event, "No_of_boards"), "14");
    EXPECT_EQ(EventValue(event, "Skip_ShareRelay"), "Skip");
    EXPECT_EQ(EventValue(event, "Data_changed"), "1");
}

TEST_F(EventMovementWriterTest, MissingEastWestPairLeavesItsOpponentsWithoutTravellers)
{
    const qint64 event = NewEvent("Pairs");
    ASSERT_TRUE(DefinePairsMovement(event, Mitchell(5, 5, 2, {true, 3, "E/W"})));

    EXPECT_EQ(Count(kPairRows, event), 9);
    EXPECT_EQ(Count("select count(*) from tblPlayers where Event_Key = ? and Pair_Number = 3 "
                    "and Pair_Direction = 'E/W'",
                    event),
              0);
    // Count returns the first column of the first row, so it serves here to read a table number.
    // Pair 4 still starts at table 4: the pairs after the missing one do not move up.
    EXPECT_EQ(Count("select Table_no from tblPlayers where Event_Key = ? and Pair_Number = 4 "
                    "and Pair_Direction = 'E/W'",
                    event),
              4);
    // The full movement has 5 x 5 x 2 = 50 rows. Pair 3 E/W would have played 2 boards in each of
    // 5 rounds, so 10 rows drop out.
    EXPECT_EQ(Count(kTravellerRows, event), 40);
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and Pair_EW = 3", event), 0);
    EXPECT_EQ(EventValue(event, "Miss_rover_dir"), "E/W");
    EXPECT_EQ(EventValue(event, "Miss_or_rover"), "1");
}

TEST_F(EventMovementWriterTest, RoverGetsHisRowAndPathAndPlaysWhereThePathSays)
{
    const qint64 event = NewEvent("Pairs");
    // With the flag false the number is that of a rover. The three tables seat pairs 1 to 6, so
    // the rover is pair 7.
    PairsDefinition d = Mitchell(3, 3, 1, {false, 7, "N/S"});
    d.columns.winners = kOneWinner;
    d.columns.firstEW = 4;
    d.withRoverPath = true;
    // Each entry gives event, round, table and direction: the rover sits N/S at table 1 in round 2
    // and E/W at table 2 in round 3. Round 1 has no entry.
    d.roverPath = {{event, 2, 1, "N/S"}, {event, 3, 2, "E/W"}};
    ASSERT_TRUE(DefinePairsMovement(event, d));

    EXPECT_EQ(Count("select count(*) from tblPlayers where Event_Key = ? and Pair_Direction = 'N/E'",
                    event),
              7);
    // The rover's starting table is 4, one past the three real tables.
    EXPECT_EQ(Count("select Table_no from tblPlayers where Event_Key = ? and Pair_Number = 7 "
                    "and Direction = 'N'",
                    event),
              4);
    EXPECT_EQ(Count("select count(*) from tblRover where Event_key = ?", event), 2);

    // Once defined, the movement is rebuilt from the stored path.
    MovementRequest request;
    request.eventKey = event;
    request.kind = kMitchell;
    request.tables = 3;
    request.rounds = 3;
    request.firstEW = 4;
    request.winners = kOneWinner;
    request.missRover = {false, 7, "N/S"};
    const MovementArray array = GetMovement(request);
    EXPECT_EQ(array.at(2, 1).Pair_NS, 7);
    // Pair 1 gives up its seat to the rover and is placed in the extra fourth column for that
    // round.
    EXPECT_EQ(array.at(2, 4).Pair_NS, 1);
    EXPECT_EQ(array.at(3, 2).Pair_EW, 7);
}

TEST_F(EventMovementWriterTest, FiveAmericanWhistTeams)
{
    const qint64 event = NewEvent("TeamsT");
    TeamsDefinition d;
    d.columns = TeamsMovementColumns{0, 5, 15, 4, 3, 0, kAwOdd, true, false};
    d.array = GetAwOddMovement(5, 4, false, true);
    ASSERT_TRUE(DefineTeamsMovement(event, d));

    EXPECT_EQ(Count("select count(*) from tblTeams where Event_key = ? and Nam_merge_NS = 1", event), 5);
    EXPECT_EQ(Count("select count(*) from tblTeamScores where Event_key = ?", event), 25);
    // 5 tables x 4 rounds x 3 boards = 60 rows.
    EXPECT_EQ(Count(kTravellerRows, event), 60);
    EXPECT_EQ(EventValue(event, "Winners"), "One");
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
}

TEST_F(EventMovementWriterTest, BoardsOfACellFollowItsSet)
{
    MovementArray array(3, 2);
    // The cell at round 3, table 2 holds N/S pair 4, E/W pair 9 and set 4. With 3 boards to a set,
    // set 4 starts at (4 - 1) x 3 + 1 = 10 and ends at 12.
    array.at(3, 2) = MovementCell{4, 9, 4};
    array.at(2, 1) = MovementCell{5, 0, 1};  // a sit-out seat: no rows
    ASSERT_TRUE(CreatePairsTravellers(1, 3, array));
    auto rows = DbSelect(QStringLiteral("select Board_no, Round_no, Table_no from tblTravellers"));
    QStringList seen;
    while (rows->next())
        seen << QStringLiteral("%1/%2/%3").arg(rows->value(0).toInt()).arg(rows->value(1).toInt()).arg(rows->value(2).toInt());
    EXPECT_EQ(seen, QStringList({"10/3/2", "11/3/2", "12/3/2"}));
}

TEST_F(EventMovementWriterTest, LibraryPairsAreWrittenInPairOrderWithoutEmptyOrMissingSeats)
{
    MovementArray array(1, 3);
    array.at(1, 1) = MovementCell{3, 6, 1};
    array.at(1, 2) = MovementCell{1, 0, 2};
    array.at(1, 3) = MovementCell{2, 5, 3};
    const std::vector<BlankPair> pairs = GetMovementPairs(kOneWinner, array);
    // The seat without a pair is returned as number 0 and sorts first. The size is asserted
    // because the lines below index up to 5.
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs[0].pairNumber, 0);
    EXPECT_EQ(pairs[1].pairNumber, 1);
    EXPECT_EQ(pairs[5].pairNumber, 6);
    EXPECT_EQ(pairs[5].seatLetter, "E");
    EXPECT_EQ(pairs[5].pairDirection, "N/E");

    const qint64 event = NewEvent("Pairs");
    // Pair 5 sits E/W in the array but is named as missing N/S. With one winner the number alone
    // decides, so it is left out, as is the empty seat 0.
    ASSERT_TRUE(CreatePreDefPlayers(event, kOneWinner, array, {true, 5, "N/S"}));
    auto rows = DbSelect(QStringLiteral("select Pair_Number from tblPlayers where Event_Key = ? order by rowid"),
                         ScoreDb, {event});
    QList<int> numbers;
    while (rows->next())
        numbers << rows->value(0).toInt();
    EXPECT_EQ(numbers, QList<int>({1, 2, 3, 6}));
}

TEST_F(EventMovementWriterTest, ResetClearsRowsAndColumns)
{
    const qint64 pairsEvent = NewEvent("Pairs");
    EXPECT_FALSE(HasEventPlayersOrTravellers(pairsEvent));
    ASSERT_TRUE(DefinePairsMovement(pairsEvent, Mitchell(3, 3, 2, {true, 0, "N/S"})));
    EXPECT_TRUE(HasEventPlayersOrTravellers(pairsEvent));
    ASSERT_TRUE(UndefineMovement(pairsEvent, true));
    EXPECT_FALSE(HasEventPlayersOrTravellers(pairsEvent));
    EXPECT_EQ(EventValue(pairsEvent, "Movement_defined"), "0");
    EXPECT_EQ(EventValue(pairsEvent, "Movement_type"), "Mitchell");
    EXPECT_EQ(EventValue(pairsEvent, "Winners"), "Two");
    EXPECT_EQ(EventValue(pairsEvent, "No_of_tables"), "0");

    const qint64 league = NewEvent("TeamsT", true);
    ASSERT_TRUE(ResetEventMovement(league, false));
    EXPECT_EQ(EventValue(league, "Movement_type"), "PreDef");
    // The two teams events differ only in the second argument of NewEvent, and that alone changes
    // the movement type a reset gives them.
    const qint64 teams = NewEvent("TeamsT");
    ASSERT_TRUE(ResetEventMovement(teams, false));
    EXPECT_EQ(EventValue(teams, "Movement_type"), "AwOdd");
}

TEST_F(EventMovementWriterTest, FailureHalfWayLeavesThePreviousDefinitionWhole)
{
    const qint64 event = NewEvent("Pairs");
    ASSERT_TRUE(DefinePairsMovement(event, Mitchell(7, 7, 2, {true, 0, "N/S"})));
    // The trigger is added only after the first definition, which has a round 5 of its own and
    // would fail too. In SQLite, raise(abort) undoes just the failing statement, so the rows
    // deleted and inserted before it come back only if the writer rolls back the whole definition.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral(
        "create trigger failRound5 before insert on tblTravellers when new.Round_no = 5 "
        "begin select raise(abort, 'disk full'); end"), ScoreDb));

    // Answers are queued before the call, because the message appears while the call is still
    // running.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The movement could not be written"));
    PairsDefinition again = Mitchell(5, 5, 3, {true, 2, "N/S"});
    again.resetFirst = true;
    EXPECT_FALSE(DefinePairsMovement(event, again));

    // All five values belong to the first definition. The second would have left 9 pairs, 60
    // travellers, 5 tables and missing pair 2, so a partial write would show.
    EXPECT_EQ(Count(kPairRows, event), 14);
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
    EXPECT_EQ(EventValue(event, "No_of_tables"), "7");
    EXPECT_EQ(EventValue(event, "Miss_rover_no"), "0");
}

TEST_F(EventMovementWriterTest, TeamsWithoutTheTeamsEntryAreNotHalfWritten)
{
    // The definition is the same as in FiveAmericanWhistTeams, so the absent hook is the only
    // reason for the failure.
    SetCreateTeamMatchesHook(nullptr);
    const qint64 event = NewEvent("TeamsT");
    TeamsDefinition d;
    d.columns = TeamsMovementColumns{0, 5, 15, 4, 3, 0, kAwOdd, true, false};
    d.array = GetAwOddMovement(5, 4, false, true);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("cmdInsertMovement_Click"));
    EXPECT_FALSE(DefineTeamsMovement(event, d));
    EXPECT_EQ(Count("select count(*) from tblTeams where Event_key = ?", event), 0);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
}

}  // namespace
