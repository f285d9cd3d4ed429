/*
 * Writes team, score and Swiss match rows and checks how the readers turn them into lists and a
 * matrix. GetTeams is run against several stored schema versions, and by event as well as by
 * section. The score matrix is addressed by team numbers, so the tests look at gaps, Null scores
 * and numbers far too large. Rows are mostly written out of order, so that a sorted result has to
 * come from the reader.
 */
#include "ReaderFixtures.h"
#include "core/AppContext.h"
#include "core/NumberLimits.h"
#include "core/TeamReaders.h"
#include "support/TestEnvironment.h"

#include <climits>
#include <stdexcept>

class TeamReadersTest : public TestEnvironment {
protected:
    static void addTeam(qint64 event, int no)
    {
        // The number goes into the names, so team 2 has NS2 and EW2 and a mix-up of teams or sides
        // shows. The three board counts, 24, 12 and 10, differ for the same reason.
        const QString n = QString::number(no);
        AddRow(QStringLiteral("tblTeams"),
               {{QStringLiteral("Event_key"), event}, {QStringLiteral("Team_no"), no},
                {QStringLiteral("SurNS1"), QStringLiteral("NS") + n}, {QStringLiteral("NickEW2"), QStringLiteral("EW") + n},
                {QStringLiteral("NGS_exempt1"), 1}, {QStringLiteral("NGS_exempt4"), 1},
                {QStringLiteral("Nam_merge_EW"), 1}, {QStringLiteral("Total_vimps"), 12.5},
                {QStringLiteral("Master_points"), 30}, {QStringLiteral("Green_points"), 2},
                {QStringLiteral("Boards_played"), 24}, {QStringLiteral("Boards_played_NS"), 12},
                {QStringLiteral("Boards_played_EW"), 10}, {QStringLiteral("Wins_draws"), 1.5}});
    }
    // Changes the stored version number alone; the columns and their values stay in the table.
    static void setVersion(int version)
    {
        ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_version"), QString::number(version)}}));
    }
};

TEST_F(TeamReadersTest, TeamsAreReadByTheSchemaVersionAndTheBoardsFlag)
{
    addTeam(5, 2);
    addTeam(5, 1);
    addTeam(6, 1);
    struct Case {
        int version;
        bool boards;
        int exempt4, teamBoards, ewBoards, mps;
        float vimps;
    };
    // Version 56 gives every value, and with the flag off just the two board counts fall to 0. At
    // 41 the pair's boards are gone, at 34 the exemptions too, and at 19 also the master points
    // and vimps. The rows hold the values throughout, so each 0 comes from the reader.
    const Case cases[] = {
        {56, true, 1, 24, 10, 30, 12.5f}, {56, false, 1, 0, 0, 30, 12.5f}, {41, true, 1, 24, 0, 30, 12.5f},
        {34, true, 0, 24, 0, 30, 12.5f},  {19, true, 0, 24, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        setVersion(c.version);
        const TeamList teams = GetTeams(5, 0, ScoreDb, c.boards);
        ASSERT_EQ(teams.size(), 2u);
        EXPECT_EQ(teams[0].Team_no, 1);
        EXPECT_EQ(teams[1].NS_pair.Sur1, QStringLiteral("NS2"));
        EXPECT_EQ(teams[1].EW_pair.Nick2, QStringLiteral("EW2"));
        EXPECT_TRUE(teams[0].EW_pair.Nam_merge);
        EXPECT_FALSE(teams[0].NS_pair.Nam_merge);
        // Columns 1 and 4 were written as 1. They land on the first player of the NS pair and the
        // second of the EW pair, so one expected value serves both.
        EXPECT_EQ(teams[0].NS_pair.NGS_exempt1, c.exempt4);
        EXPECT_EQ(teams[0].EW_pair.NGS_exempt2, c.exempt4);
        EXPECT_EQ(teams[0].Boards_played, c.teamBoards);
        EXPECT_EQ(teams[0].EW_pair.Pair_boards_played, c.ewBoards);
        EXPECT_EQ(teams[0].Master_points, c.mps);
        EXPECT_FLOAT_EQ(teams[0].Total_vimps, c.vimps);
        // Of the versions tried, 34 and above give the 1.5 and 19 gives 0.
        EXPECT_FLOAT_EQ(teams[0].Wins_draws, c.version >= 20 ? 1.5f : 0.0f);
    }
}

TEST_F(TeamReadersTest, TeamsOfAMultiSectionComeByEventKey)
{
    gCurrentClubKey = 1;
    const qint64 section = AddSection(1, QStringLiteral("S"), QStringLiteral("2024-01-01"));
    // The first event has the later date, and its team is added last, so neither date nor order of
    // insertion would put it in front.
    const qint64 a = AddEvent(1, QStringLiteral("a"), QStringLiteral("2024-01-02"), {{QStringLiteral("P_Section_Key"), section}});
    const qint64 b = AddEvent(1, QStringLiteral("b"), QStringLiteral("2024-01-01"), {{QStringLiteral("P_Section_Key"), section}});
    addTeam(b, 1);
    addTeam(a, 1);
    const TeamList teams = GetTeams(0, section);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].Event_key, a);
    EXPECT_TRUE(GetTeams(0, section + 1).empty());
}

TEST_F(TeamReadersTest, ScoreMatrixCellsLandOnTheirTeamNumbers)
{
    // The first team number runs downwards, so the rows are not stored in the order of the matrix.
    for (int t1 = 4; t1 >= 1; --t1) {
        for (int t2 = 1; t2 <= 4; ++t2) {
            if (t1 == 1 && t2 == 2) {
                continue;  // a missing row must not shift the rest
            }
            ColumnValues row = {{QStringLiteral("Event_key"), 9}, {QStringLiteral("Team1_no"), t1},
                                {QStringLiteral("Team2_no"), t2}, {QStringLiteral("Bds_per_match"), 8}};
            // The row for 3 against 4 is written without a score, so its score is Null while its 8
            // boards are there.
            if (t1 != 3 || t2 != 4) {
                // Gives nearly every cell its own value: 2 against 3 is 20 + 3 - 12 = 11, and 1
                // against 1 is -1, which shows that negative scores survive.
                row.emplace_back(QStringLiteral("Team12_score"), t1 * 10 + t2 - 12);  // [1,2] would be 0
            }
            AddRow(QStringLiteral("tblTeamScores"), row);
        }
    }
    const TeamScoresMatrix m = GetTeamScoresMatrix(9);
    ASSERT_EQ(m.rows(), 4);
    EXPECT_EQ(m.at(2, 3).Team12_score, 11);
    EXPECT_EQ(m.at(2, 3).Team1_no, 2);
    EXPECT_EQ(m.at(2, 3).Team2_no, 3);
    EXPECT_EQ(m.at(4, 4).Team12_score, 32);
    EXPECT_EQ(m.at(1, 2).Team1_no, 0);  // no row
    EXPECT_EQ(m.at(1, 3).Team12_score, 1);
    // A Null score reads as 0, and Score_is_null is what tells it from a real 0.
    EXPECT_TRUE(m.at(3, 4).Score_is_null);
    EXPECT_EQ(m.at(3, 4).Team12_score, 0);
    EXPECT_EQ(m.at(3, 4).Bds_per_match, 8);
    EXPECT_FALSE(m.at(1, 1).Score_is_null);
    EXPECT_EQ(m.at(1, 1).Team12_score, -1);
    // Index 0 belongs to no team, yet it can be read and gives an empty cell.
    EXPECT_EQ(m.at(0, 2).Team1_no, 0);
    EXPECT_EQ(GetTeamScoresMatrix(99).rows(), 0);

    const auto ofTeam3 = GetTeamScoresOfTeam(9, 3);
    ASSERT_EQ(ofTeam3.size(), 4u);
    // This list counts from 0, unlike the matrix, so the match against team 4 is at position 3.
    EXPECT_EQ(ofTeam3[3].Team2_no, 4);
    EXPECT_TRUE(ofTeam3[3].Score_is_null);
    EXPECT_EQ(GetTeamScoreValue(9, QStringLiteral("Team12_score"), 2, 3), QStringLiteral("11"));
    EXPECT_EQ(GetTeamScoreValue(9, QStringLiteral("Team12_score"), 3, 4), QString());
}

TEST_F(TeamReadersTest, ScoreMatrixIsSizedByTheTeamsAnEventCanHave) {
    // team numbers no window makes, as a database written elsewhere may hold them
    for (const qint64 team : {qint64(INT_MAX), qint64(100000), (qint64(1) << 32) + 2}) {
        // The rows of the last number are cleared, so each pass has two ordinary rows and two with
        // its own oversized team.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblTeamScores"), ScoreDb));
        for (const auto& [t1, t2] :
             {std::pair<qint64, qint64>{1, 2}, {2, 1}, {team, 1}, {1, team}}) {
            AddRow(QStringLiteral("tblTeamScores"), {{QStringLiteral("Event_key"), 9},
                                                     {QStringLiteral("Team1_no"), t1},
                                                     {QStringLiteral("Team2_no"), t2},
                                                     {QStringLiteral("Team12_score"), 7}});
        }
        const TeamScoresMatrix m = GetTeamScoresMatrix(9);
        // The last number, cut to 32 bits, would be 2 and give a matrix of 2 rows; the size has to
        // stop at kMostTables instead.
        EXPECT_EQ(m.rows(), kMostTables) << team;
        EXPECT_EQ(m.at(1, 2).Team12_score, 7) << team;
        EXPECT_EQ(m.at(2, 1).Team12_score, 7) << team;
    }
    // a size past what can be counted is refused rather than wrapped round
    EXPECT_THROW(TeamScoresMatrix(INT_MAX, INT_MAX), std::length_error);
}

TEST_F(TeamReadersTest, SwissRoundsAndMatchesOfATeam)
{
    const auto match = [](int round, int t1, int t2) {
        AddRow(QStringLiteral("tblSwissTeams"),
               {{QStringLiteral("Event_key"), 3}, {QStringLiteral("Round_no"), round}, {QStringLiteral("Team1_no"), t1},
                {QStringLiteral("Team2_no"), t2}, {QStringLiteral("Team1_score"), 15}, {QStringLiteral("Wins_draws2"), 0.5}});
    };
    // Neither the rounds nor the teams within them are written in order.
    match(2, 3, 1);
    match(1, 2, 4);
    match(1, 1, 3);
    match(2, 2, 5);
    QStringList all;
    for (const SwissMatchRow& r : GetSwissRound(3, 0)) {
        all << QStringLiteral("%1:%2-%3").arg(r.Round_no).arg(r.Team1_no).arg(r.Team2_no);
        EXPECT_EQ(r.Event_key, 3);
    }
    // Round 0 asks for all rounds, sorted by round and then by the first team.
    EXPECT_EQ(all, QStringList({"1:1-3", "1:2-4", "2:2-5", "2:3-1"}));
    EXPECT_EQ(GetSwissRound(3, 2).size(), 2u);
    EXPECT_FLOAT_EQ(GetSwissRound(3, 2)[0].Wins_draws2, 0.5f);
    // Team 2 is the first team in two matches. Team 5 appears only as the second team, and its
    // list is empty: a match is found by its first team.
    EXPECT_EQ(GetSwissMatchesOfTeam(3, 2).size(), 2u);
    EXPECT_TRUE(GetSwissMatchesOfTeam(3, 5).empty());
}
