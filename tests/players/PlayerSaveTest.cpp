/*
 * Drives SavePairs and SaveTeams through the grid and checks which rows, event fields and row
 * states each save leaves behind. A test seeds an event, loads the grid, types into cells, queues
 * the answers to the boxes it expects, saves, and then reads the tables back. The answers have to
 * be queued before the save, since the boxes come up while it runs. The return value alone does
 * not tell whether anything was stored: giving up on a missing pair returns true with no rows
 * written, so the tests look at the tables as well.
 */
#include "PlayersFixture.h"

#include "core/AppContext.h"
#include "events/EventHooks.h"
#include "players/PlayerSave.h"
#include "players/PlayersHooks.h"
#include "support/UrlCatcher.h"

namespace {

// Pair numbers for a blank grid: N/S and E/W of each table, 0 for a row left empty.
struct TypedPair {
    // The first of the pair's two rows. Table t has its N/S pair on row 4t-3 and its E/W pair on
    // row 4t-1, so table 2 uses rows 5 and 7.
    int row;
    int number;
};

}  // namespace

class PairSaveTest : public PlayersFixture {
protected:
    // Loads the blank grid and types the pair numbers and two names for every pair given.
    void typePairs(qint64 event, const std::vector<TypedPair>& pairs)
    {
        // Loading comes first because it lays out the grid that the typing fills. Pairs not listed
        // keep their blank rows, which is how a test leaves a pair missing.
        load(event);
        for (const TypedPair& p : pairs) {
            // The number goes on the first row only, while the names take one row each. Both names
            // carry the first row's number, so the pair on row 7 is A7 and B7.
            type(p.row, PlayerCol::Number, QString::number(p.number));
            type(p.row, PlayerCol::Player, QStringLiteral("A%1").arg(p.row));
            type(p.row + 1, PlayerCol::Player, QStringLiteral("B%1").arg(p.row));
        }
    }
    // The context is read afresh for every call, so a second save sees the event fields the first
    // one wrote. Tests that start from a blank grid leave moveDef false; those that change stored
    // pairs pass true.
    bool save(qint64 event, bool moveDef = false) { return SavePairs(grid, contextOf(event), moveDef); }
};

// With two winners each direction is numbered from 1, so three tables need 1 to 3 twice and
// First_EW is 1 like First_NS. No pair is missing, hence Miss_rover_no 0 and an empty direction.
TEST_F(PairSaveTest, ABlankTwoWinnerEventStoresItsPairsAndTables)
{
    const qint64 event = pairsEvent(3);
    typePairs(event, {{1, 1}, {3, 1}, {5, 2}, {7, 2}, {9, 3}, {11, 3}});
    ASSERT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 6);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(pairValue(event, t, "N/S", "Table_no").toInt(), t);
        EXPECT_EQ(pairValue(event, t, "E/W", "Table_no").toInt(), t);
        EXPECT_EQ(pairValue(event, t, "E/W", "Direction").toString(), QStringLiteral("E"));
    }
    // Pair 2 E/W was typed on rows 7 and 8, so B7 here shows that the lower row went to Nick2.
    EXPECT_EQ(pairValue(event, 2, "E/W", "Nick2").toString(), QStringLiteral("B7"));
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 3);
    EXPECT_EQ(eventValue(event, "First_NS").toInt(), 1);
    EXPECT_EQ(eventValue(event, "First_EW").toInt(), 1);
    EXPECT_EQ(eventValue(event, "Miss_rover_no").toInt(), 0);
    EXPECT_EQ(eventValue(event, "Miss_rover_dir").toString(), QString());
    EXPECT_EQ(eventValue(event, "Miss_or_rover").toInt(), 1);
    EXPECT_TRUE(gWlRankingDirty);
    EXPECT_EQ(at(1, PlayerCol::Status), kRowLoaded);  // a second save does not insert again
    ASSERT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 6);
}

TEST_F(PairSaveTest, TheMissingPairPromptAcceptsOnlyAFreeNumber)
{
    const qint64 event = pairsEvent(3);
    // Row 7 is left blank, so the missing pair is the E/W pair of table 2.
    typePairs(event, {{1, 1}, {3, 1}, {5, 2}, {9, 3}, {11, 3}});
    // Three tables allow 1 to 3, so 4 is out of range; 1 and 3 are already used E/W, and an empty
    // answer is no number. Yes to each box brings the prompt back. 2 is free although N/S has a
    // pair 2, because each direction has its own numbers.
    for (const char* refused : {"4", "1", "3", ""}) {
        ui.answerInput(QString::fromLatin1(refused));
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Invalid/Duplicate missing pair number"));
    }
    ui.answerInput(QStringLiteral("2"));
    ASSERT_TRUE(save(event));
    // Five pairs are stored, and the sixth exists only in the event's Miss_rover fields.
    // No_of_tables still counts table 2, which has just its N/S pair.
    EXPECT_EQ(rowCount("tblPlayers", event), 5);
    EXPECT_EQ(eventValue(event, "Miss_rover_no").toInt(), 2);
    EXPECT_EQ(eventValue(event, "Miss_rover_dir").toString(), QStringLiteral("E/W"));
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 3);
}

TEST_F(PairSaveTest, GivingUpOnTheMissingPairSavesNothing)
{
    const qint64 event = pairsEvent(3);
    typePairs(event, {{1, 1}, {3, 1}, {5, 2}, {9, 3}, {11, 3}});
    // 9 is beyond the three tables, so the box appears; No leaves the prompt instead of asking
    // again.
    ui.answerInput(QStringLiteral("9"));
    ui.answerMessage(MsgResult::No, QStringLiteral("Invalid/Duplicate missing pair number"));
    // The save counts as finished although nothing was written. Row 1 ends up locked rather than
    // loaded, which tells this outcome from a stored pair.
    ASSERT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);
    EXPECT_EQ(at(1, PlayerCol::Status), kRowLocked);
}

TEST_F(PairSaveTest, OneWinnerNumbersRunToTwiceTheTables)
{
    const qint64 event = pairsEvent(2, {{"Winners", "One"}});
    // One winner means a single run of numbers over both directions: two tables take 1 to 4, with
    // 1 and 2 N/S and 3 and 4 E/W. The 5 on row 7 is therefore one too high.
    typePairs(event, {{1, 1}, {3, 3}, {5, 2}, {7, 5}});
    // Yes goes back to the grid to correct the number, so the save returns false with no row
    // written. The typed cells stay, and only row 7 has to be typed again.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Invalid/Duplicate pair numbers or player names, pair 5..."));
    EXPECT_FALSE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);

    type(7, PlayerCol::Number, QStringLiteral("4"));
    ASSERT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 4);
    // N/S and E/W pairs alike carry the direction N/E when there is one winner. The query has no
    // event filter, which works while this test's event is the only one with pairs.
    EXPECT_EQ(DbScalar("select count(*) from tblPlayers where Pair_Direction='N/E'").value_or(0).toInt(), 4);
    // E/W starts after the two N/S pairs: 2 + 1 = 3.
    EXPECT_EQ(eventValue(event, "First_EW").toInt(), 3);
}

TEST_F(PairSaveTest, TheNumberChecksOpenTheirHelpAndStayForTheAnswer)
{
    const qint64 event = pairsEvent(3, {{"Winners", "One"}});
    // The range here is 1 to 6, so the 7 on row 3 is refused first. Row 7 is blank, which brings
    // up the missing pair prompt once the numbers are valid.
    typePairs(event, {{1, 1}, {3, 7}, {5, 2}, {9, 3}, {11, 4}});
    UrlCatcher help;
    // The help press and the answer after it are two steps on the same box: help has to leave it
    // open, or the answer would have nothing to close.
    ui.pressHelp(QStringLiteral("Invalid/Duplicate pair numbers or player names, pair 7..."));
    ui.answerMessage(MsgResult::Yes);
    EXPECT_FALSE(save(event));
    // 5 makes the typed numbers 1, 5, 2, 3 and 4, all valid, which leaves 6 as the free one. The 1
    // given at the prompt is taken, so the second box appears.
    type(3, PlayerCol::Number, QStringLiteral("5"));
    ui.answerInput(QStringLiteral("1"));
    ui.pressHelp(QStringLiteral("Invalid/Duplicate missing pair number"));
    ui.answerMessage(MsgResult::No);
    EXPECT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);

    const QStringList titles{QStringLiteral("Pair Numbers Invalid"), QStringLiteral("Missing Pair Number Invalid")};
    QStringList shown;
    // The list can hold other kinds of box, such as the number prompt, so only messages are picked
    // out for comparing titles.
    for (const UiScript::Shown& s : ui.shown()) {
        if (s.kind == UiScript::Kind::Message) {
            shown << s.title;
            EXPECT_TRUE(s.helpButton) << s.title.toStdString();
        }
    }
    EXPECT_EQ(shown, titles);  // each box once, though asked twice
    EXPECT_EQ(help.helpPages(), QStringList(2, QStringLiteral("typing-players.html#context-1160")));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('\n').toStdString();
}

TEST_F(PairSaveTest, ADuplicatePairIsNeverStoredEvenWhenTheUserSaysNo)
{
    const qint64 event = pairsEvent(2, {{"Winners", "One"}});
    // Pair 3 is on row 3 and again on row 7. It lies within the 1 to 4 that two tables allow, so
    // the repeat is the only reason to refuse it.
    typePairs(event, {{1, 1}, {3, 3}, {5, 2}, {7, 3}});
    // No gets past the first check, but a second one on number and direction still stops the save
    // with a box that is simply acknowledged. Both rows would otherwise be stored as 3 N/E and
    // could not be told apart.
    ui.answerMessage(MsgResult::No, QStringLiteral("Invalid/Duplicate pair numbers or player names, pair 3"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Pair 3 N/E is entered twice"));
    EXPECT_FALSE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);
    // The row remains new, so a later save with a corrected number still has it to insert.
    EXPECT_EQ(at(7, PlayerCol::Status), kRowNew);
}

TEST_F(PairSaveTest, AnInvalidNameAnsweredNoIsSavedAsTyped)
{
    const qint64 event = pairsEvent(1);
    typePairs(event, {{1, 1}, {3, 1}});
    // Row 2 holds the second name of pair 1 N/S; the text with the tab replaces B1.
    type(2, PlayerCol::Player, QStringLiteral("Tab\there"));
    // Two boxes follow each other: the first reports the invalid name, the second asks about the
    // pair. No accepts the name, unlike a duplicate number, which No cannot get past.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("is invalid."));
    ui.answerMessage(MsgResult::No, QStringLiteral("pair 1..."));
    ASSERT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 2);
}

TEST_F(PairSaveTest, SeveralEmptyPairsAskForCompletion)
{
    const qint64 event = pairsEvent(2);
    // Both pairs of table 2 are blank. A single blank pair can be the missing one and is asked for
    // by number; two cannot, so the save asks for completion instead.
    typePairs(event, {{1, 1}, {3, 1}});
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Some pair numbers are missing. Please complete."));
    EXPECT_FALSE(save(event));
    // Cancel gives up: the save returns true, as it does after No at the missing pair box, and
    // still stores nothing.
    ui.answerMessage(MsgResult::Cancel, QStringLiteral("Some pair numbers are missing."));
    EXPECT_TRUE(save(event));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);
}

TEST_F(PairSaveTest, StoredPairsUpdateOnlyTheirChangedRowsAndKeepTextAsTyped)
{
    const qint64 event = pairsEvent(3);
    // Stored before loading so that the grid holds existing rows to update; pair 1 N/S begins with
    // the name P1Na.
    storeMitchell(event, 3);
    load(event);
    // 30 characters, of which Nick1 keeps the first 25, up to the y.
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxyz1234");
    // The apostrophe would end a string literal if names were pasted into the SQL text, and the
    // accented letters would show a wrong encoding. Rows 3 and 4 are the two names of pair 1 E/W;
    // row 9 is the first of pair 3 N/S.
    type(3, PlayerCol::Player, QStringLiteral("O'Brien"));
    type(4, PlayerCol::Player, QStringLiteral("Zoë Müller"));
    type(9, PlayerCol::Player, longName);
    type(9, PlayerCol::First, QStringLiteral("Seán"));
    ASSERT_TRUE(save(event, true));
    EXPECT_EQ(pairValue(event, 1, "E/W", "Nick1").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(pairValue(event, 1, "E/W", "Nick2").toString(), QStringLiteral("Zoë Müller"));
    EXPECT_EQ(pairValue(event, 3, "N/S", "Nick1").toString(), longName.left(25));
    EXPECT_EQ(pairValue(event, 3, "N/S", "First1").toString(), QStringLiteral("Seán"));
    // Nothing was typed on row 1, so its name must survive.
    EXPECT_EQ(pairValue(event, 1, "N/S", "Nick1").toString(), QStringLiteral("P1Na"));
    EXPECT_EQ(rowCount("tblPlayers", event), 6);
}

TEST_F(PairSaveTest, AFailedStatementLeavesEveryPairAsItWasAndTheGridAsTyped)
{
    const qint64 event = pairsEvent(3);
    storeMitchell(event, 3);
    // The trigger makes SQLite refuse an update of either pair numbered 3. Abort undoes just the
    // failing statement, so a change to pair 1 made earlier in the same save goes away only if the
    // save rolls back its whole transaction.
    ASSERT_TRUE(ExecuteCommand("create trigger failPair3 before update on tblPlayers when new.Pair_Number = 3 "
                               "begin select raise(abort, 'refused'); end",
                               ScoreDb));
    load(event);
    type(1, PlayerCol::Player, QStringLiteral("Changed1"));
    type(9, PlayerCol::Player, QStringLiteral("Changed3"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be saved"));
    EXPECT_FALSE(save(event, true));
    EXPECT_EQ(pairValue(event, 1, "N/S", "Nick1").toString(), QStringLiteral("P1Na"));
    EXPECT_EQ(pairValue(event, 3, "N/S", "Nick1").toString(), QStringLiteral("P3Na"));
    // The database has the old names while the grid keeps the new ones, and the row stays marked
    // as changed, so that the next save picks it up again.
    EXPECT_EQ(at(1, PlayerCol::Player), QStringLiteral("Changed1"));
    EXPECT_EQ(at(1, PlayerCol::Status), kRowChanged);

    ASSERT_TRUE(ExecuteCommand("drop trigger failPair3", ScoreDb));
    // Saves again without any retyping, which works only because the failed save left the text and
    // the marks alone.
    ASSERT_TRUE(save(event, true));
    EXPECT_EQ(pairValue(event, 3, "N/S", "Nick1").toString(), QStringLiteral("Changed3"));
}

TEST_F(PairSaveTest, ResultsOnlyScoresAreWrittenByTheEventsScoring)
{
    // Scoring 0 puts the score into both Total_percent and Total_MPs, so 55.25 is expected twice;
    // with 99 both columns are 0 although 55.25 was typed. Master points are written under either
    // scoring, and an empty cell counts as 0.
    const struct {
        int scoring;
        const char* score;
        const char* points;
        double percent;
        int masterPoints;
    } cases[] = {{0, "55.25", "3", 55.25, 3}, {0, "55.25", "", 55.25, 0}, {99, "55.25", "2", 0.0, 2}};
    for (const auto& c : cases) {
        // A new event for each case keeps the values of one from showing in the next.
        const qint64 event = pairsEvent(1, {{"Results_only", 1}, {"Scoring", c.scoring}});
        storeMitchell(event, 1);
        load(event);
        type(1, PlayerCol::Score, QString::fromLatin1(c.score));
        type(1, PlayerCol::Mpt, QString::fromLatin1(c.points));
        ASSERT_TRUE(save(event, true));
        EXPECT_DOUBLE_EQ(pairValue(event, 1, "N/S", "Total_percent").toDouble(), c.percent) << c.scoring;
        EXPECT_DOUBLE_EQ(pairValue(event, 1, "N/S", "Total_MPs").toDouble(), c.percent) << c.scoring;
        EXPECT_EQ(pairValue(event, 1, "N/S", "Master_points").toInt(), c.masterPoints) << c.scoring;
    }
}

TEST_F(PairSaveTest, ChangedSeatsReachTheScorerDatabasesAfterTheSave)
{
    const qint64 event = pairsEvent(2);
    storeMitchell(event, 2);
    QStringList seats;
    // The hook may change table and seat through its references, and the changed values have to
    // reach the next hook: table 2 seat E becomes table 12 seat N.
    GetPlayersHooks().updateWlPairNames = [](qint64, bool, int& table, QString& seat) {
        table += 10;
        seat = seat == QLatin1String("E") ? QStringLiteral("N") : seat;
    };
    // Records each call as text. The lambda refers to a local list, so it must not stay in the
    // hooks after the test; TearDown replaces them.
    GetPlayersHooks().updateWlPlayerNumber = [&](qint64, int& table, const QString& first, const QString& sur,
                                                  const QString& seat, int number) {
        seats << QStringLiteral("%1 %2 %3 %4 %5").arg(table).arg(seat, first, sur).arg(number);
    };
    load(event);
    // Row 7 is the first player of the E/W pair at table 2. The partner on row 8 is untouched, so
    // a single call is expected, with 12 and N coming from the first hook.
    type(7, PlayerCol::First, QStringLiteral("Ann"));
    type(7, PlayerCol::Sur, QStringLiteral("Lee"));
    ASSERT_TRUE(save(event, true));
    EXPECT_EQ(seats, QStringList{QStringLiteral("12 N Ann Lee 2")});
}

// A team fills four rows, so team n starts on row 4n-3; row 11 is the third player of team 3,
// stored in the EW1 columns.
class TeamSaveTest : public PlayersFixture {};

TEST_F(TeamSaveTest, NewTeamsGetTheirRowsAndEveryMatchOnce)
{
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 4);
    load(event);
    // Only one name is typed; the other teams have blank players and still get their rows.
    type(11, PlayerCol::Player, QStringLiteral("O'Hara"));
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    EXPECT_EQ(rowCount("tblTeams", event), 4);
    // Every team has a row against every team, itself included: 4 x 4 = 16. Counting each
    // combination below also catches a repeated match that hides an absent one.
    EXPECT_EQ(rowCount("tblTeamScores", event), 16);
    for (int a = 1; a <= 4; ++a) {
        for (int b = 1; b <= 4; ++b) {
            EXPECT_EQ(DbScalar("select count(*) from tblTeamScores where Event_key=? and Team1_no=? and "
                               "Team2_no=? and Bds_per_match=0",
                               ScoreDb, {event, a, b})
                          .value_or(0)
                          .toInt(),
                      1)
                << a << " v " << b;
        }
    }
    EXPECT_EQ(DbScalar("select NickEW1 from tblTeams where Event_key=? and Team_no=3", ScoreDb, {event})
                  .value_or(QVariant())
                  .toString(),
              QStringLiteral("O'Hara"));
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 4);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);

    // Saves once more from the same grid and then from a freshly loaded one; neither may insert
    // teams or matches again.
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    load(event);
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    EXPECT_EQ(rowCount("tblTeams", event), 4);
    EXPECT_EQ(rowCount("tblTeamScores", event), 16);
}

TEST_F(TeamSaveTest, SwissTeamsHaveNoMatchRows)
{
    const qint64 event = teamsEvent(QStringLiteral("SwissT"), 4);
    load(event);
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    EXPECT_EQ(rowCount("tblTeams", event), 4);
    // Four teams in a Teams event would have 16 rows here.
    EXPECT_EQ(rowCount("tblTeamScores", event), 0);
}

TEST_F(TeamSaveTest, AChangedPlayerUpdatesHisTeamAndRefreshesOnlyHisSeat)
{
    const qint64 event = teamsEvent(QStringLiteral("TeamsT"), 3);
    for (int team = 1; team <= 3; ++team) {
        storeTeam(event, team);
    }
    QStringList seats;
    GetPlayersHooks().updateWlPlayerNumber = [&](qint64, int& table, const QString&, const QString& sur,
                                                  const QString& seat, int number) {
        seats << QStringLiteral("%1 %2 %3 %4").arg(table).arg(seat, sur).arg(number);
    };
    load(event);
    type(11, PlayerCol::Sur, QStringLiteral("Jones"));
    type(11, PlayerCol::Exempt, QStringLiteral("1"));
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    // Joining the columns checks three at once: Jones and the exemption 1 were typed, while T3n
    // was stored beforehand and must be kept. In SQL a null part makes the joined text null, so
    // none of them may be missing.
    EXPECT_EQ(DbScalar("select SurEW1 || NGS_exempt3 || NickNS1 from tblTeams where Event_key=? and Team_no=3",
                       ScoreDb, {event})
                  .value_or(QVariant())
                  .toString(),
              QStringLiteral("Jones1T3n"));
    // An empty surname here shows that the update was limited to team 3.
    EXPECT_EQ(DbScalar("select SurEW1 from tblTeams where Event_key=? and Team_no=2", ScoreDb, {event})
                  .value_or(QVariant())
                  .toString(),
              QString());
    // Two cells changed on row 11, yet the seat is reported once.
    EXPECT_EQ(seats, QStringList{QStringLiteral("3 E Jones 3")});
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
}

TEST_F(TeamSaveTest, ResultsOnlyTeamTotalsAreRoundedToWholeNumbers)
{
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 2, {{"Results_only", 1}, {"Event_ovimps", "VPs"}});
    storeTeam(event, 1);
    storeTeam(event, 2);
    load(event);
    // A team's totals are typed on its first row, which is row 1 for team 1 and row 5 for team 2.
    type(1, PlayerCol::Score, QStringLiteral("24.5"));
    type(1, PlayerCol::Mpt, QStringLiteral("2"));
    type(5, PlayerCol::Score, QString());
    type(5, PlayerCol::Mpt, QString());
    ASSERT_TRUE(SaveTeams(grid, contextOf(event)));
    // 24.5 is expected as 24, so the half does not go up. The fallback of -1 differs from every
    // expected total, so a query without a value cannot pass as 0.
    EXPECT_EQ(DbScalar("select Total_vimps from tblTeams where Event_key=? and Team_no=1", ScoreDb, {event})
                  .value_or(-1)
                  .toDouble(),
              24.0);
    EXPECT_EQ(DbScalar("select Master_points from tblTeams where Event_key=? and Team_no=1", ScoreDb, {event})
                  .value_or(-1)
                  .toInt(),
              2);
    EXPECT_EQ(DbScalar("select Total_vimps from tblTeams where Event_key=? and Team_no=2", ScoreDb, {event})
                  .value_or(-1)
                  .toDouble(),
              0.0);
}

TEST_F(TeamSaveTest, AFailedTeamSaveWritesNothing)
{
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 3);
    // Teams 1 and 2 can be inserted before the trigger refuses team 3, so an empty table shows
    // that such rows were rolled back too.
    ASSERT_TRUE(ExecuteCommand("create trigger failTeam3 before insert on tblTeams when new.Team_no = 3 "
                               "begin select raise(abort, 'refused'); end",
                               ScoreDb));
    load(event);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be saved"));
    EXPECT_FALSE(SaveTeams(grid, contextOf(event)));
    EXPECT_EQ(rowCount("tblTeams", event), 0);
    EXPECT_EQ(rowCount("tblTeamScores", event), 0);
    // Still new, so a later save inserts the team rather than updating a row that does not exist.
    EXPECT_EQ(at(1, PlayerCol::Status), kRowNew);
}
