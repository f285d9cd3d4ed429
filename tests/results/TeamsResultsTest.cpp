// Teams results: typed match scores, matches rebuilt from the boards of a teams-of-four event,
// Swiss rounds, the ranking with its ties, and a store that happens whole or not at all.
#include "GameRules.h"
#include "ResultsFixture.h"

#include "core/ConstantTables.h"
#include "core/WindowChain.h"
#include "players/PlayersHooks.h"
#include "results/CalculateResults.h"
#include "results/MissingScoresQuestion.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "results/TeamRanking.h"
#include "results/TeamsScoring.h"
#include "results/VictoryPoints.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

class TeamsResultsTest : public ResultsFixture {
protected:
    // Both sides of a match: t's score against u and u's mirror.
    void setMatch(qint64 event, int t, int u, int score, int boards) {
        setMatchScore(event, t, u, score, boards);
        setMatchScore(event, u, t, -score, boards);
    }
    // The diagonal and every pair of teams without a score yet, as the teams window makes them.
    void blankMatches(qint64 event, int teams) {
        for (int t = 1; t <= teams; ++t) {
            for (int u = 1; u <= teams; ++u) {
                setMatchScore(event, t, u, std::nullopt, 0);
            }
        }
    }
    static const TeamRecord& team(const TeamList& teams, int number) {
        for (const TeamRecord& t : teams) {
            if (t.Team_no == number) {
                return t;
            }
        }
        static const TeamRecord none;
        ADD_FAILURE() << "no team " << number;
        return none;
    }
    static std::vector<int> order(const TeamList& teams) {
        std::vector<int> numbers;
        for (const TeamRecord& t : teams) {
            numbers.push_back(t.Team_no);
        }
        return numbers;
    }
    QStringList rows(const QString& sql, qint64 event) const {
        QStringList lines;
        auto q = DbSelect(sql, ScoreDb, {event});
        while (q && q->next()) {
            QStringList fields;
            for (int c = 0; c < q->record().count(); ++c) {
                fields << (q->value(c).isNull() ? QStringLiteral("null") : q->value(c).toString());
            }
            lines << fields.join(QLatin1Char(','));
        }
        return lines;
    }
};

const QString kCorrectQuestion = QStringLiteral(
    "\r\n\r\nDo you wish to correct?\r\n\r\nIf you answer No, the event will be marked as closed, "
    "\r\n\r\nand no further warning messages about the missing scores will be issued.");

TEST_F(TeamsResultsTest, TypedMatchScoresAreConvertedRankedAndStored) {
    // Scale 0, 8 boards: 4 IMPs are 12-8 VPs, a level match 10-10; teams 1 and 3 have not played.
    const qint64 event = teamsEvent("Teams", 3);
    blankMatches(event, 3);
    setMatch(event, 1, 2, 4, 8);
    setMatch(event, 2, 3, 0, 8);
    ui.answerMessage(MsgResult::No, QStringLiteral("2 score(s) missing") + kCorrectQuestion);
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_EQ(order(gTeamResults), (std::vector<int>{2, 1, 3}));
    EXPECT_FLOAT_EQ(team(gTeamResults, 2).Total_vimps, 18);
    EXPECT_FLOAT_EQ(team(gTeamResults, 1).Total_vimps, 12);
    EXPECT_FLOAT_EQ(team(gTeamResults, 3).Total_vimps, 10);
    EXPECT_FLOAT_EQ(team(gTeamResults, 1).Wins_draws, 1);
    EXPECT_FLOAT_EQ(team(gTeamResults, 2).Wins_draws, 0.5);
    EXPECT_FLOAT_EQ(team(gTeamResults, 3).Wins_draws, 0.5);
    EXPECT_EQ(gTeamResults[0].Position, 1);

    // Nothing is stored until the write, and then everything.
    EXPECT_DOUBLE_EQ(teamValue(event, 2, "Total_vimps").toDouble(), 0);
    ASSERT_TRUE(WritePendingResults());
    EXPECT_DOUBLE_EQ(teamValue(event, 2, "Total_vimps").toDouble(), 18);
    EXPECT_DOUBLE_EQ(teamValue(event, 3, "Wins_draws").toDouble(), 0.5);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    EXPECT_EQ(storedMatchScore(event, 1, 3), std::nullopt);  // typed scores are only read
    EXPECT_TRUE(ui.allAnswersUsed());

    // Closed: the stored ranking is loaded without asking again.
    gTeamResults.clear();
    EXPECT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_EQ(order(gTeamResults), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(TeamsResultsTest, EachUnitAndScaleCountsTotalsAndWins) {
    struct Case {
        int scale;
        const char* entered;
        const char* ranked;
        int score;  // team 1's, over `boards`
        int boards;
        float total1, total2, wins1, wins2;
    };
    const Case cases[] = {
        {0, "IMPs", "VPs", 0, 8, 10, 10, 0.5f, 0.5f},
        {0, "IMPs", "IMPs", 1, 8, 1, -1, 1, 0},      // ranked by IMPs: the plain sum
        {1, "IMPs", "VPs", 10, 8, 1378, 622, 1, 0},  // continuous: hundredths
        {1, "IMPs", "VPs", 0, 8, 1000, 1000, 0.5f, 0.5f},
        {5, "IMPs", "VPs", 42, 3, 25, 0, 1, 0},  // the 30-VP scale caps its winner
    };
    for (const Case& c : cases) {
        const qint64 event = teamsEvent(
            "Teams", 2,
            {{"Event_vpscale", c.scale}, {"Event_ivimps", c.entered}, {"Event_ovimps", c.ranked}});
        blankMatches(event, 2);
        setMatch(event, 1, 2, c.score, c.boards);
        const TeamsOutcome outcome = ScoreTeamsEvent(event, 0);
        ASSERT_TRUE(outcome.scored);
        EXPECT_EQ(outcome.missing, 0);
        EXPECT_FLOAT_EQ(team(outcome.totals, 1).Total_vimps, c.total1)
            << c.scale << c.ranked << c.score;
        EXPECT_FLOAT_EQ(team(outcome.totals, 2).Total_vimps, c.total2)
            << c.scale << c.ranked << c.score;
        EXPECT_FLOAT_EQ(team(outcome.totals, 1).Wins_draws, c.wins1)
            << c.scale << c.ranked << c.score;
        EXPECT_FLOAT_EQ(team(outcome.totals, 2).Wins_draws, c.wins2)
            << c.scale << c.ranked << c.score;
    }
    // Typed as VPs: taken as typed, 17 beats 3 out of 20.
    const qint64 typed = teamsEvent("Teams", 2, {{"Event_ivimps", "VPs"}});
    blankMatches(typed, 2);
    setMatchScore(typed, 1, 2, 17, 8);
    setMatchScore(typed, 2, 1, 3, 8);
    // A team never plays itself: a score stored against itself is not a match.
    setMatchScore(typed, 2, 2, 10, 8);
    const TeamsOutcome outcome = ScoreTeamsEvent(typed, 0);
    EXPECT_FLOAT_EQ(team(outcome.totals, 1).Total_vimps, 17);
    EXPECT_FLOAT_EQ(team(outcome.totals, 2).Total_vimps, 3);
    EXPECT_FLOAT_EQ(team(outcome.totals, 2).Wins_draws, 0);

    // On the continuous scale, whose totals are hundredths, VPs typed as 12 and 8 are 12.00 and
    // 8.00 VPs: team 1 won the match, and its total shows as 12.00, not 0.12.
    const qint64 continuous =
        teamsEvent("Teams", 2, {{"Event_ivimps", "VPs"}, {"Event_vpscale", 1}});
    blankMatches(continuous, 2);
    setMatchScore(continuous, 1, 2, 12, 8);
    setMatchScore(continuous, 2, 1, 8, 8);
    const TeamsOutcome held = ScoreTeamsEvent(continuous, 0);
    EXPECT_FLOAT_EQ(team(held.totals, 1).Total_vimps, 1200);
    EXPECT_FLOAT_EQ(team(held.totals, 2).Total_vimps, 800);
    EXPECT_FLOAT_EQ(team(held.totals, 1).Wins_draws, 1);
    EXPECT_FLOAT_EQ(team(held.totals, 2).Wins_draws, 0);
    EXPECT_EQ(FormatMatchScore(team(held.totals, 1).Total_vimps, 1, "VPs"), "12.00");
}

TEST_F(TeamsResultsTest, EqualTotalsShareAPlaceAndALeagueIsListedByNumber) {
    // Team 2 beats 1 and 3 by 4 IMPs (12-8), 1 and 3 draw: 24, 18, 18.
    for (bool league : {false, true}) {
        const qint64 event = teamsEvent("Teams", 3, {{"League", league ? 1 : 0}});
        blankMatches(event, 3);
        setMatch(event, 2, 1, 4, 8);
        setMatch(event, 2, 3, 4, 8);
        setMatch(event, 1, 3, 0, 8);
        ASSERT_TRUE(CalculateResults(event, 0, true));
        std::vector<std::pair<int, bool>> places;
        for (const TeamRecord& t : gTeamResults) {
            places.emplace_back(t.Position, t.Tie);
        }
        if (league) {
            EXPECT_EQ(order(gTeamResults), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(places,
                      (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}));
        } else {
            EXPECT_EQ(order(gTeamResults), (std::vector<int>{2, 1, 3}));
            EXPECT_EQ(places,
                      (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {2, true}}));
        }
    }
}

TEST_F(TeamsResultsTest, ABlankPlayerNameIsReportedAndAwardsComeFromTheHook) {
    const qint64 event = teamsEvent("Teams", 2);
    blankMatches(event, 2);
    setMatch(event, 1, 2, 4, 8);
    bool missing = false;
    GetResultsTeamsInfo(event, 0, missing);
    EXPECT_FALSE(missing);
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTeams set SurEW2='  ', NickEW2='Bob' where Team_no=2"), ScoreDb));
    GetResultsHooks().awardTeamMasterPoints = [](qint64, qint64, TeamList& teams) {
        for (TeamRecord& t : teams) {
            t.Master_points = t.Position == 1 ? 8 : 4;
        }
    };
    ui.answerMessage(MsgResult::No, "Some names are missing. Do you wish to correct?");
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(teamValue(event, 1, "Master_points").toInt(), 8);
    EXPECT_EQ(teamValue(event, 2, "Master_points").toInt(), 4);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(TeamsResultsTest, ThePlayersWindowGetsAResultsOnlyRankingWithoutAwards) {
    const qint64 event = teamsEvent("Teams", 3, {{"Results_only", 1}});
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTeams set Total_vimps=40-Team_no*5, Master_points=Team_no"),
        ScoreDb));
    int awards = 0;
    GetResultsHooks().awardTeamMasterPoints = [&awards](qint64, qint64, TeamList&) { ++awards; };
    RegisterResultsWindows();
    ASSERT_TRUE(GetPlayersHooks().rankedTeams);
    const TeamList teams = GetPlayersHooks().rankedTeams(event, 0);
    GetPlayersHooks() = PlayersHooks{};
    EXPECT_EQ(order(teams), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(teams[2].Master_points, 3);
    EXPECT_EQ(awards, 0);
}

TEST_F(TeamsResultsTest, SwissTotalsCoverTheRoundsWithBothScores) {
    const qint64 event = teamsEvent("SwissT", 4, {{"No_of_rounds", 3}});
    // Round 1: 1-2 15:5, 3-4 10:10. Round 2: 1-3 12:8, 2-4 4:16. Round 3 not scored yet, and a
    // match with only one side's VPs does not count.
    const int played[][4] = {{1, 1, 2, 15}, {1, 3, 4, 10}, {2, 1, 3, 12}, {2, 2, 4, 4}};
    for (const auto& m : played) {
        const int mine = m[3];
        const int theirs = 20 - mine;
        const float wins = mine > theirs ? 1.0f : mine == theirs ? 0.5f : 0.0f;
        addSwissRow(event, m[0], m[1], m[2], mine, theirs, wins);
        addSwissRow(event, m[0], m[2], m[1], theirs, mine, 1.0f - wins);
    }
    addSwissRow(event, 3, 1, 4, 14, -1, 1);
    addSwissRow(event, 3, 4, 1, -1, -1, 0);
    addSwissRow(event, 3, 2, 3, -1, -1, 0);
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(order(gTeamResults), (std::vector<int>{1, 4, 3, 2}));
    const std::map<int, std::pair<float, float>> expected = {
        {1, {27, 2}}, {4, {26, 1.5f}}, {3, {18, 0.5f}}, {2, {9, 0}}};
    for (const auto& [number, totals] : expected) {
        EXPECT_FLOAT_EQ(team(gTeamResults, number).Total_vimps, totals.first) << number;
        EXPECT_FLOAT_EQ(team(gTeamResults, number).Wins_draws, totals.second) << number;
        EXPECT_EQ(team(gTeamResults, number).Boards_played, 2) << number;  // matches played
    }
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(teamValue(event, 4, "Boards_played").toInt(), 2);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
}

// Six teams play three matches over boards 1 and 2: 1 v 2, 3 v 4 (one line of board 2 not yet
// scored) and 5 v 6 (an artificial score at one table of board 1). Stale match rows are there
// from an earlier scoring.
class TeamsFromTravellersTest : public TeamsResultsTest {
protected:
    qint64 sixTeams() {
        const qint64 event = teamsEvent("TeamsT", 6, {{"No_of_boards", 2}});
        blankMatches(event, 6);
        setMatchScore(event, 1, 2, 99, 5);
        setMatchScore(event, 1, 3, 7, 3);
        // Board 1: team 1 N/S makes 420, team 2 N/S makes 170 at the other table.
        addLine(event, 1, 1, 2, 420);
        addLine(event, 1, 2, 1, 170);
        // Board 2: team 1 N/S goes one off (-100), team 2 N/S makes 620.
        addLine(event, 2, 1, 2, -100);
        addLine(event, 2, 2, 1, 620);
        addLine(event, 1, 3, 4, 400);
        addLine(event, 1, 4, 3, -50);
        addLine(event, 2, 3, 4, 140);
        addMissingLine(event, 2, 4, 3);
        addLine(event, 1, 5, 6, 0, "060040");
        addLine(event, 1, 6, 5, 420);
        addLine(event, 2, 5, 6, 110);
        addLine(event, 2, 6, 5, 110);
        return event;
    }
    // The IMPs of a match for the team sitting N/S first: its two tables' net scores compared.
    static int matchImps(int netHere, int netThere) {
        const int d = netHere - netThere;
        return d >= 0 ? GameImps(d) : -GameImps(d);
    }
};

TEST_F(TeamsFromTravellersTest, MatchScoresAreRebuiltFromTheBoards) {
    const qint64 event = sixTeams();
    ASSERT_TRUE(CalculateResults(event, 0, true));

    const int oneVsTwo = matchImps(420, 170) + matchImps(-100, 620);
    EXPECT_EQ(oneVsTwo, -6);
    EXPECT_EQ(storedMatchScore(event, 1, 2), oneVsTwo);
    EXPECT_EQ(storedMatchScore(event, 2, 1), -oneVsTwo);
    EXPECT_EQ(storedMatchScore(event, 3, 4), matchImps(400, -50));  // board 2 has no comparison
    EXPECT_EQ(storedMatchScore(event, 4, 3), -matchImps(400, -50));
    const int artificial = 60 / 5 - 10;  // 60% is worth 2 IMPs
    EXPECT_EQ(storedMatchScore(event, 5, 6), artificial);
    EXPECT_EQ(storedMatchScore(event, 6, 5), 0);
    // Unplayed pairs and the diagonal: no score, no boards; stale rows are gone.
    EXPECT_EQ(storedMatchScore(event, 1, 3), std::nullopt);
    EXPECT_EQ(storedMatchScore(event, 1, 1), std::nullopt);
    EXPECT_EQ(rowCount("tblTeamScores", event), 36);
    EXPECT_EQ(
        rows("select Team1_no,Team2_no,Bds_per_match from tblTeamScores where Event_key=? and "
             "Bds_per_match>0 order by Team1_no,Team2_no",
             event),
        (QStringList{"1,2,2", "2,1,2", "3,4,2", "4,3,1", "5,6,2", "6,5,2"}));

    // VPs by the match's own number of boards; N/S boards per team, and per pair.
    EXPECT_DOUBLE_EQ(teamValue(event, 1, "Total_vimps").toDouble(), GetMatchVPs(oneVsTwo, 2, 0));
    EXPECT_DOUBLE_EQ(teamValue(event, 4, "Total_vimps").toDouble(),
                     GetMatchVPs(-matchImps(400, -50), 1, 0));
    EXPECT_EQ(teamValue(event, 4, "Boards_played").toInt(), 1);
    EXPECT_EQ(teamValue(event, 4, "Boards_played_NS").toInt(), 1);
    EXPECT_EQ(teamValue(event, 4, "Boards_played_EW").toInt(), 2);
    EXPECT_EQ(teamValue(event, 1, "Boards_played").toInt(), 2);
    // The IMPs of each line are written back to the travellers.
    EXPECT_DOUBLE_EQ(storedValues(event, 1, 1).first, matchImps(420, 170));
    EXPECT_DOUBLE_EQ(storedValues(event, 2, 2).first, -matchImps(-100, 620));
    EXPECT_EQ(gTeamResults.front().Team_no, 3);  // 10 IMPs over 2 boards: 16 VPs
}

TEST_F(TeamsFromTravellersTest, MissingLinesAreCountedFromTheFirstBoardThatHasOne) {
    const qint64 event = sixTeams();
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("1 score(s) missing - Board 2.") + kCorrectQuestion);
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(TeamsFromTravellersTest, NothingIsScoredWhileNoBoardHasTwoResults) {
    const qint64 event = teamsEvent("TeamsT", 2, {{"No_of_boards", 2}});
    blankMatches(event, 2);
    setMatchScore(event, 1, 2, 99, 5);
    addLine(event, 1, 1, 2, 420);
    addMissingLine(event, 1, 2, 1);
    addMissingLine(event, 2, 1, 2);
    EXPECT_FALSE(CalculateResultsAsking(event, 0));
    EXPECT_TRUE(gTeamResults.empty());
    EXPECT_FALSE(gPendingResultsWrite);
    EXPECT_EQ(storedMatchScore(event, 1, 2), 99);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
}

TEST_F(TeamsFromTravellersTest, AFailedStoreLeavesMatchesAndTotalsExactlyAsTheyWere) {
    const qint64 event = sixTeams();
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTeams set Total_vimps=Team_no*3, Boards_played=9"), ScoreDb));
    const QString matches =
        QStringLiteral("select * from tblTeamScores where Event_key=? order by Team1_no,Team2_no");
    const QString totals =
        QStringLiteral("select * from tblTeams where Event_key=? order by Team_no");
    const QStringList matchesBefore = rows(matches, event);
    const QStringList totalsBefore = rows(totals, event);
    // The last team's totals cannot be stored: the match scores were already replaced by then.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger fail_team_6 before update on tblTeams "
                       "when new.Team_no = 6 begin select raise(abort, 'disk full'); end"),
        ScoreDb));
    int programEnds = 0;
    SetProgramEndForTesting([&programEnds] { ++programEnds; });
    ui.answerMessage(MsgResult::No, "1 score(s) missing")
        .answerMessage(MsgResult::Ok, "CalculateResults - the following Error occurred:");
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_FALSE(WritePendingResults());
    SetProgramEndForTesting({});
    EXPECT_EQ(rows(matches, event), matchesBefore);
    EXPECT_EQ(rows(totals, event), totalsBefore);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(ui.allAnswersUsed());

    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger fail_team_6"), ScoreDb));
    ASSERT_TRUE(CalculateResults(event, 0, true));
    EXPECT_EQ(storedMatchScore(event, 1, 3), std::nullopt);
    EXPECT_EQ(teamValue(event, 6, "Boards_played").toInt(), 2);
}

// A match of four boards scored from the contracts both tables played, each worked out by the
// Laws: a match's IMPs are the sum of its boards' IMPs, never the IMPs of the summed difference
// (here -1 against -2), and the two teams' VPs make the scale's total.
TEST_F(TeamsFromTravellersTest, MatchImpsAreTheSumOfTheBoardsImpsOfTheContractsPlayed) {
    struct Table {
        int level;
        const char* strain;
        int doubling;
        int tricks;
    };
    // Board, then the contract at team 1's N/S table and at team 2's. N/S play every contract.
    const std::vector<std::tuple<int, Table, Table>> boards = {
        {1, {4, "S", 0, 10}, {3, "S", 0, 10}},  // game bid and missed: 420 against 170
        {2, {3, "NT", 0, 8}, {2, "NT", 0, 8}},  // vulnerable game one off against a part score
        {3, {6, "H", 0, 12}, {4, "H", 0, 12}},  // slam bid and missed
        {4, {2, "S", 1, 6}, {3, "C", 0, 9}},    // doubled two off vulnerable against a part score
    };
    const qint64 event = teamsEvent("TeamsT", 2, {{"No_of_boards", 4}});
    blankMatches(event, 2);
    int teamOneImps = 0;
    int summedDifference = 0;
    for (const auto& [board, here, there] : boards) {
        // The Laws' rotation: board 1 none vulnerable, 2 North/South, 3 East/West, 4 both.
        const bool nsVulnerable = board == 2 || board == 4;
        const int netHere = LawsScore(here.level, QString::fromLatin1(here.strain), here.doubling,
                                      here.tricks, nsVulnerable);
        const int netThere = LawsScore(there.level, QString::fromLatin1(there.strain),
                                       there.doubling, there.tricks, nsVulnerable);
        addLine(event, board, 1, 2, netHere);
        addLine(event, board, 2, 1, netThere);
        teamOneImps += matchImps(netHere, netThere);
        summedDifference += netHere - netThere;
    }
    EXPECT_EQ(teamOneImps, 6 - 6 + 11 - 12);
    EXPECT_EQ(matchImps(summedDifference, 0), -2);

    ASSERT_TRUE(CalculateResults(event, 0, true));
    EXPECT_EQ(storedMatchScore(event, 1, 2), teamOneImps);
    EXPECT_EQ(storedMatchScore(event, 2, 1), -teamOneImps);
    const double one = teamValue(event, 1, "Total_vimps").toDouble();
    const double two = teamValue(event, 2, "Total_vimps").toDouble();
    EXPECT_DOUBLE_EQ(one, GetMatchVPs(teamOneImps, 4, 0));
    EXPECT_DOUBLE_EQ(one + two, GetVPScaleTotal(0));
    EXPECT_LT(one, two);
    EXPECT_EQ(order(gTeamResults), (std::vector<int>{2, 1}));
}

// A Swiss field of six teams over three matches: the ranking is the teams' VP totals, summed here
// from the matches, in descending order; teams with equal totals share the place of the first of
// them and the next total takes its row number (1, 2, 2, 4, ...).
TEST_F(TeamsResultsTest, SwissVpsOnTheContinuousScaleAreHeldInHundredths) {
    const qint64 event = teamsEvent("SwissT", 2, {{"No_of_rounds", 1}, {"Event_vpscale", 1}});
    addSwissRow(event, 1, 1, 2, 15, 5, 1);
    addSwissRow(event, 1, 2, 1, 5, 15, 0);
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_EQ(order(gTeamResults), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(gTeamResults[0].Total_vimps, 1500);
    EXPECT_EQ(FormatMatchScore(gTeamResults[0].Total_vimps, 1, "VPs"), "15.00");
}

TEST_F(TeamsResultsTest, ASwissRankingIsTheSortedSumOfVpsAndEqualTotalsSharePlaces) {
    const qint64 event = teamsEvent("SwissT", 6, {{"No_of_rounds", 3}});
    // Round, team, opponent, the team's VPs (the opponent has the rest of 20).
    const int matches[][4] = {{1, 1, 2, 14}, {1, 3, 4, 10}, {1, 5, 6, 18},
                              {2, 1, 3, 8},  {2, 2, 5, 12}, {2, 4, 6, 9},
                              {3, 1, 4, 10}, {3, 2, 6, 14}, {3, 3, 5, 12}};
    std::map<int, int> totals;
    for (const auto& m : matches) {
        const int mine = m[3];
        const int theirs = 20 - mine;
        const float wins = mine > theirs ? 1.0f : mine == theirs ? 0.5f : 0.0f;
        addSwissRow(event, m[0], m[1], m[2], mine, theirs, wins);
        addSwissRow(event, m[0], m[2], m[1], theirs, mine, 1.0f - wins);
        totals[m[1]] += mine;
        totals[m[2]] += theirs;
    }
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_EQ(gTeamResults.size(), totals.size());

    std::vector<int> sortedTotals;
    for (const auto& [team, total] : totals) {
        sortedTotals.push_back(total);
    }
    std::sort(sortedTotals.rbegin(), sortedTotals.rend());
    EXPECT_EQ(sortedTotals, (std::vector<int>{34, 34, 32, 32, 29, 19}));
    for (std::size_t i = 0; i < gTeamResults.size(); ++i) {
        const TeamRecord& t = gTeamResults[i];
        const int total = totals[t.Team_no];
        EXPECT_DOUBLE_EQ(t.Total_vimps, total) << t.Team_no;
        EXPECT_EQ(total, sortedTotals[i]) << i;
        const auto above = std::count_if(sortedTotals.begin(), sortedTotals.end(),
                                         [total](int other) { return other > total; });
        const auto equal = std::count(sortedTotals.begin(), sortedTotals.end(), total);
        EXPECT_EQ(t.Position, 1 + above) << t.Team_no;
        EXPECT_EQ(t.Tie, equal > 1) << t.Team_no;
    }
}

}  // namespace
