/*
 * Builds small events in the score database for the results tests and reads back what the
 * calculation stored. pairsEvent() and teamsEvent() store an event row from defaults that the
 * caller can override, and the other helpers add rows under the key they return. A whole Mitchell
 * is made in steps that depend on each other: the event, then its movement, then names on the
 * players, then scores on the travellers. TearDown() empties the result globals that the tests
 * share.
 */
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"
#include "movements/MovementParams.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"

#include <algorithm>
#include <vector>

namespace {
// The net score of a N/S pair's line on a board: varied, with ties now and then.
int NetScore(int board, int ns)
{
    // The index depends only on board and pair, so each run gives the same scores. Board 1 and
    // pair 1 give (5 + 7) % 12 = 0, a net of 420; pair 5 on that board gives 40 % 12 = 4, also
    // 420, which makes a tie. Negative arguments would index before the table.
    static const int scores[] = {420, 170, -50, 450, 420, -100, 140, 620, -200, 110, 50, -620};
    return scores[(board * 5 + ns * 7) % 12];
}
}  // namespace

// Used both to define the movement and to work out how many traveller lines it must have, so the
// two cannot drift apart.
int MitchellRounds(int tables)
{
    // An even number of tables skips once, so no pair meets a board set twice.
    return MaxRoundsForKind(kMitchell, tables, true);
}

// Defines the movement of an event that is already stored. A playedRounds of 0 or less means the
// full number of rounds; a positive one cuts the movement short, while the number of boards stays
// boardsPerRound × tables.
void DefineTwoWinnerMitchell(qint64 event, int tables, int boardsPerRound, int playedRounds)
{
    const int boards = boardsPerRound * tables;
    const int rounds = playedRounds > 0 ? playedRounds : MitchellRounds(tables);
    MovementRequest request;
    request.eventKey = event;
    request.kind = kMitchell;
    request.tables = tables;
    request.rounds = rounds;
    // Whole-number division: 6 tables give 3, and 7 tables also give 3.
    request.skipRelay = tables / 2;  // the window's skip: half way through
    request.boardsPerRound = boardsPerRound;
    request.boards = boards;
    PairsDefinition d;
    d.array = GetMovement(request);
    // These columns repeat the values of the request. They must agree with it, since the array was
    // made for just those tables, rounds and boards.
    d.columns.kind = kMitchell;
    d.columns.tables = tables;
    d.columns.rounds = rounds;
    d.columns.boardsPerRound = boardsPerRound;
    d.columns.boards = boards;
    d.columns.winners = "Two";
    d.columns.skipRelayTable = request.skipRelay;
    EXPECT_TRUE(DefinePairsMovement(event, d));
}

// Stores a pairs event with a full movement and named players, but without scores. The tag goes
// into the first names, so players of different events can be told apart or, with the same tag,
// made the same.
qint64 ResultsFixture::namedMitchell(const QString& description, int tables, const QString& nameTag,
                                     int boardsPerRound)
{
    // No_of_boards replaces the default of 2, so that the event row agrees with the movement
    // defined next.
    const qint64 event =
        pairsEvent({{"Description", description}, {"No_of_boards", boardsPerRound * tables}});
    DefineTwoWinnerMitchell(event, tables, boardsPerRound);
    // Updates rows that exist only once the movement is defined. Pair 3 with tag x becomes North3x
    // Player and South3x Player; direction is not looked at, so two pairs with the same number get
    // the same names.
    EXPECT_TRUE(ExecuteCommand("update tblPlayers set First1='North'||Pair_Number||?, Sur1='Player', "
                               "First2='South'||Pair_Number||?, Sur2='Player' where Event_Key=?",
                               ScoreDb, true, {nameTag, nameTag, event}));
    // Set again after the direct updates, whatever the movement's definition left in the column.
    EXPECT_TRUE(ExecuteCommand("update tblEvent set Data_changed=1 where Event_Key=?", ScoreDb, true, {event}));
    return event;
}

// Adds a score to each traveller line of a named Mitchell. The results are not calculated here;
// the caller does that.
qint64 ResultsFixture::scoredMitchell(const QString& description, int tables, const QString& nameTag,
                                      int boardsPerRound)
{
    const qint64 event = namedMitchell(description, tables, nameTag, boardsPerRound);
    auto q = DbSelect("select Board_no,Pair_NS from tblTravellers where Event_Key=?", ScoreDb, {event});
    // The lines are collected first, so the travellers are not updated while the query is still
    // reading them.
    std::vector<std::pair<int, int>> lines;
    while (q && q->next()) {
        lines.emplace_back(q->value(0).toInt(), q->value(1).toInt());
    }
    // One line per table and board: 6 rounds of 2 boards at 7 tables make 84. A failed query
    // leaves the list empty and is caught here as well.
    EXPECT_EQ(int(lines.size()), MitchellRounds(tables) * boardsPerRound * tables);
    for (const auto& [board, ns] : lines) {
        const int net = NetScore(board, ns);
        // The net score goes to one side and 0 to the other: -50 is stored as 0 for North-South
        // and 50 for East-West. Board and N/S pair pick out a single line only while no pair meets
        // a board twice.
        EXPECT_TRUE(ExecuteCommand("update tblTravellers set NS_score=?,EW_score=? where Event_Key=? and "
                                   "Board_no=? and Pair_NS=?",
                                   ScoreDb, true, {std::max(net, 0), std::max(-net, 0), event, board, ns}));
    }
    return event;
}

// Clears what a test left in the globals before the base class takes down its own part, so the
// next test starts without old records, keys or a pending write.
void ResultsFixture::TearDown()
{
    gPendingResultsWrite.reset();
    gPairResults.clear();
    gTeamResults.clear();
    gCurrentEventKey = 0;
    gCurrentSectionKey = 0;
    // Hooks put in by a test could refer to things that end with it, so the defaults are put back.
    GetResultsHooks() = ResultsHooks{};
    EventFixture::TearDown();
}

// Merges a caller's columns into the defaults: a column already there gets the new value in its
// place, another is added at the end. Names are compared exactly, so one spelt with other capitals
// would be added as a second column. If extra names a column twice, the last value wins.
ColumnValues ResultsFixture::WithExtraColumns(ColumnValues values, const ColumnValues& extra) {
    for (const auto& [column, value] : extra) {
        auto same = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
        if (same != values.end()) {
            same->second = value;
        } else {
            values.emplace_back(column, value);
        }
    }
    return values;
}

// Stores the event row alone, without players or travellers, and returns its key. The description
// and date match those the ranking file tests expect.
qint64 ResultsFixture::pairsEvent(const ColumnValues& extra)
{
    ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Club Pairs (Monday)")},
                        {QStringLiteral("Event_Date"), QStringLiteral("2025-03-07")},
                        {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                        {QStringLiteral("Winners"), QStringLiteral("Two")},
                        {QStringLiteral("Scoring"), 0},
                        {QStringLiteral("No_of_boards"), 2},
                        {QStringLiteral("Data_changed"), 1}};
    return seedEvent(WithExtraColumns(values, extra));
}

// Stores a team event and teams numbered from 1. With 0 teams only the event row is written, which
// is enough for tests that need just its scoring columns.
qint64 ResultsFixture::teamsEvent(const QString& kind, int teams, const ColumnValues& extra)
{
    const qint64 event =
        seedEvent(WithExtraColumns({{QStringLiteral("Description"), QStringLiteral("Club Teams")},
                                    {QStringLiteral("Event_Date"), QStringLiteral("2025-03-07")},
                                    {QStringLiteral("Event_qual"), kind},
                                    {QStringLiteral("Winners"), QStringLiteral("One")},
                                    {QStringLiteral("Event_ivimps"), QStringLiteral("IMPs")},
                                    {QStringLiteral("Event_ovimps"), QStringLiteral("VPs")},
                                    {QStringLiteral("Event_vpscale"), 0},
                                    {QStringLiteral("Data_changed"), 1}},
                                   extra));
    for (int t = 1; t <= teams; ++t) {
        // The number goes into each name, so a wrong team or seat shows at once: team 2 has N2a
        // N2b and S2a S2b as its North-South pair.
        const QString n = QString::number(t);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns the key.
        EXPECT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                             {{QStringLiteral("Event_key"), event},
                              {QStringLiteral("Team_no"), t},
                              {QStringLiteral("FirstNS1"), "N" + n + "a"},
                              {QStringLiteral("SurNS1"), "N" + n + "b"},
                              {QStringLiteral("FirstNS2"), "S" + n + "a"},
                              {QStringLiteral("SurNS2"), "S" + n + "b"},
                              {QStringLiteral("FirstEW1"), "E" + n + "a"},
                              {QStringLiteral("SurEW1"), "E" + n + "b"},
                              {QStringLiteral("FirstEW2"), "W" + n + "a"},
                              {QStringLiteral("SurEW2"), "W" + n + "b"}},
                             ScoreDb));
    }
    return event;
}

// Sets the score of team t against u, replacing an earlier one. Without a score the row is still
// written, with a null in Team12_score. A row stored the other way round, u against t, is left
// alone.
void ResultsFixture::setMatchScore(qint64 event, int t, int u, std::optional<int> score, int boards)
{
    // Deleting first keeps a single row for the match when a test changes its score. A failing
    // ASSERT leaves only this helper; the test itself goes on.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblTeamScores where Event_key=? and Team1_no=? and Team2_no=?"),
                               ScoreDb, true, {event, t, u}));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeamScores"),
                         {{QStringLiteral("Event_key"), event},
                          {QStringLiteral("Team1_no"), t},
                          {QStringLiteral("Team2_no"), u},
                          {QStringLiteral("Team12_score"), score ? QVariant(*score) : QVariant()},
                          {QStringLiteral("Bds_per_match"), boards}},
                         ScoreDb));
}

// Adds one round as seen from the first team, with its wins and draws; those of the opponent are
// stored as 0. Nothing is deleted first, so a second call for the same round adds another row.
void ResultsFixture::addSwissRow(qint64 event, int round, int team, int opponent, int vps, int opponentVps,
                                 float winsDraws)
{
    ASSERT_TRUE(DbInsert(QStringLiteral("tblSwissTeams"),
                         {{QStringLiteral("Event_key"), event},
                          {QStringLiteral("Round_no"), round},
                          {QStringLiteral("Team1_no"), team},
                          {QStringLiteral("Team2_no"), opponent},
                          {QStringLiteral("Team1_score"), vps},
                          {QStringLiteral("Team2_score"), opponentVps},
                          {QStringLiteral("Wins_draws1"), double(winsDraws)},
                          {QStringLiteral("Wins_draws2"), 0}},
                         ScoreDb));
}

// Gives no value both for a match without a row and for a row whose score is null, so a test
// cannot tell these apart here.
std::optional<int> ResultsFixture::storedMatchScore(qint64 event, int t, int u) const
{
    const QVariant v = DbScalar(QStringLiteral("select Team12_score from tblTeamScores where Event_key=? and "
                                               "Team1_no=? and Team2_no=?"),
                                ScoreDb, {event, t, u})
                           .value_or(QVariant());
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// The column name is joined into the statement because SQL can bind values but not names; pass a
// plain column name. A missing team gives a null value.
QVariant ResultsFixture::teamValue(qint64 event, int team, const QString& column) const
{
    return DbScalar(QStringLiteral("select ") + column + QStringLiteral(" from tblTeams where Event_key=? and Team_no=?"),
                    ScoreDb, {event, team})
        .value_or(QVariant());
}

// Adds a player row directly, for tests that need no movement. An empty seat takes the first
// letter of the direction, so N/S gives N.
void ResultsFixture::addPair(qint64 event, int number, const QString& direction,
                             const QString& first1, const QString& sur1, const QString& first2,
                             const QString& sur2, const QString& seat)
{
    ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), event},
                          {QStringLiteral("Pair_Number"), number},
                          {QStringLiteral("Pair_Direction"), direction},
                          {QStringLiteral("Direction"), seat.isEmpty() ? direction.left(1) : seat},
                          {QStringLiteral("First1"), first1},
                          {QStringLiteral("Sur1"), sur1},
                          {QStringLiteral("First2"), first2},
                          {QStringLiteral("Sur2"), sur2}},
                         ScoreDb));
}

// Adds a played line from the net North-South score: 420 is stored as 420 and 0, -50 as 0 and 50.
// A net of 0 stores two zeros, which is a score and not a missing one.
void ResultsFixture::addLine(qint64 event, int board, int ns, int ew, int net, const QString& average)
{
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                         {{QStringLiteral("Event_Key"), event},
                          {QStringLiteral("Board_no"), board},
                          {QStringLiteral("Pair_NS"), ns},
                          {QStringLiteral("Pair_EW"), ew},
                          {QStringLiteral("NS_score"), net > 0 ? net : 0},
                          {QStringLiteral("EW_score"), net < 0 ? -net : 0},
                          {QStringLiteral("Average"), average}},
                         ScoreDb));
}

// Leaves the score columns out of the insert, unlike addLine() with a net of 0, so the line has no
// score entered.
void ResultsFixture::addMissingLine(qint64 event, int board, int ns, int ew)
{
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                         {{QStringLiteral("Event_Key"), event},
                          {QStringLiteral("Board_no"), board},
                          {QStringLiteral("Pair_NS"), ns},
                          {QStringLiteral("Pair_EW"), ew}},
                         ScoreDb));
}

// Reads the two values stored for a line, North-South first. A null in the table reads as 0.
std::pair<double, double> ResultsFixture::storedValues(qint64 event, int board, int ns) const
{
    auto q = DbSelect(QStringLiteral("select FMP_NS,FMP_EW from tblTravellers where Event_Key=? and "
                                     "Board_no=? and Pair_NS=?"),
                      ScoreDb, {event, board, ns});
    if (!q || !q->next()) {
        // Marks the test as failed by itself, since the zeros returned next could pass for real
        // values.
        ADD_FAILURE() << "no line " << board << " " << ns;
        return {};
    }
    return {q->value(0).toDouble(), q->value(1).toDouble()};
}

// The direction is part of the search because the same pair number can occur in both directions. A
// pair that is not found gives a null value.
QVariant ResultsFixture::playerValue(qint64 event, int pair, const QString& direction,
                                     const QString& column) const
{
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblPlayers where Event_Key=? and Pair_Number=? and "
                                       "Pair_Direction=?"),
                    ScoreDb, {event, pair, direction})
        .value_or(QVariant());
}
