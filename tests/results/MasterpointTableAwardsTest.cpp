// The award tables of the EBU and its neighbours, for pairs and teams, through the award entry
// points as the ranking calls them.
#include "MasterpointFixture.h"

#include "results/MasterpointAwards.h"

class MasterpointTableAwardsTest : public MasterpointFixture {
protected:
    std::vector<int> pairAwards(const QString& body, int scale, PairList pairs, const QString& winners = "One",
                                int twoDivisions = 0)
    {
        const qint64 event = pairsEventOf(body, scale, {{"Winners", winners}});
        AwardPairMasterPoints(event, 0, pairs, winners, twoDivisions);
        return Points(pairs);
    }
    std::vector<int> teamAwards(TeamList teams, int tables, int rounds, int boardsPerRound, int scale = 1,
                                const ColumnValues& extra = {})
    {
        const qint64 event = teamsEventOf("EBU", scale, tables, rounds, boardsPerRound, extra);
        AwardTeamMasterPoints(event, 0, teams);
        return Points(teams);
    }
};

TEST_F(MasterpointTableAwardsTest, OneWinnerPairsTakeTheirPlacesAwardsScaledAndRounded)
{
    struct Case {
        const char* body;
        int scale;
        QString places;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // 10 tables: the band of 42, then six points a place down to 6.
        {"EBU", 1, Places(20), Padded({42, 36, 30, 24, 18, 12, 6}, 20)},
        {"SBU", 2, Places(20), Padded({63, 54, 45, 36, 27, 18, 9}, 20)},  // "District (x1.5)"
        {"WBU", 5, Places(20), Padded({168, 144, 120, 96, 72, 48, 24}, 20)},
        // Tied for first: (42 + 36) / 2 each, and the next pair is third.
        {"EBU", 1, "1 =1 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", Padded({39, 39, 30, 24, 18, 12, 6}, 20)},
        // Tied across the last award and a place beyond: 6 / 2 = 3, raised to 6.
        {"EBU", 1, "1 2 3 4 5 6 =7 =7 9 10 11 12 13 14 15 16 17 18 19 20", Padded({42, 36, 30, 24, 18, 12, 6, 6}, 20)},
        {"EBU", 1, Places(6), {12, 6, 0, 0, 0, 0}},  // 3 tables
        {"EBU", 1, Places(5), {0, 0, 0, 0, 0}},      // 2 tables: no band
        {"EBU", 1, Places(13), Padded({24, 18, 12, 6}, 13)},  // the odd pair does not make a table
        {"EBU", 1, Places(50), std::vector<int>(50, 0)},      // 25 tables: no band
        {"EBU", 1, Places(48), Padded({96, 90, 84, 78, 72, 66, 60, 54, 48, 42, 36, 30, 24, 18, 12, 6}, 48)},
        {"EBU", 7, Places(20), std::vector<int>(20, 0)},  // a scale the list does not hold
        // ... and a tie there is not lifted to the least award: a scale worth nothing gives nothing.
        {"EBU", 7, "1 =1 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", std::vector<int>(20, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairAwards(c.body, c.scale, RankedPairs(c.places)), c.expected) << c.body << " " << c.scale << " "
                                                                                   << c.places.toStdString();
    }
}

TEST_F(MasterpointTableAwardsTest, TwoWinnersStartAgainAtTheTopOfEachDirection)
{
    // 8 tables: 30, 20, 10 in each direction; the first two E/W pairs tied share 30 and 20.
    EXPECT_EQ(pairAwards("EBU", 1, TwoWinnerPairs(Places(8), Places(8)), "Two"),
              (std::vector<int>{30, 20, 10, 0, 0, 0, 0, 0, 30, 20, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pairAwards("EBU", 1, TwoWinnerPairs(Places(8), "1 =1 3 4 5 6 7 8"), "Two"),
              (std::vector<int>{30, 20, 10, 0, 0, 0, 0, 0, 25, 25, 10, 0, 0, 0, 0, 0}));
    // 31 tables lie outside every band of two winners.
    EXPECT_EQ(pairAwards("EBU", 1, TwoWinnerPairs(Places(31), Places(31)), "Two"), std::vector<int>(62, 0));
}

TEST_F(MasterpointTableAwardsTest, EachDivisionIsAwardedFromItsOwnTopFoundByPairNumbers)
{
    // 20 pairs in two divisions of ten (pairs 1-10, then 11-20), 10 tables: 40, 30, 20, 10 each.
    PairList pairs = RankedPairs(Places(10) + " " + Places(10));
    EXPECT_EQ(pairAwards("EBU", 1, pairs, "One", 1), (std::vector<int>{40, 30, 20, 10, 0, 0, 0, 0, 0, 0,
                                                                        40, 30, 20, 10, 0, 0, 0, 0, 0, 0}));
    // A first division of fewer than nine pairs: the second division still starts at its own
    // first pair, the first numbered above half the field (6 tables: 20, 10).
    pairs = RankedPairs(Places(6) + " " + Places(6));
    std::swap(pairs[0].Pair_Number, pairs[5].Pair_Number);  // ranked by score, not by number
    EXPECT_EQ(pairAwards("EBU", 1, pairs, "One", 1), (std::vector<int>{20, 10, 0, 0, 0, 0, 20, 10, 0, 0, 0, 0}));
}

TEST_F(MasterpointTableAwardsTest, NoScaleOrAFieldOutsideEveryBandKeepsWhatTheRowsHad)
{
    PairList pairs = RankedPairs(Places(4));
    for (PairRecord& p : pairs) {
        p.Master_points = 5;
    }
    EXPECT_EQ(pairAwards("EBU", 0, pairs), std::vector<int>(4, 5));
    EXPECT_EQ(pairAwards("EBU", 1, pairs), std::vector<int>(4, 5));  // 2 tables
}

TEST_F(MasterpointTableAwardsTest, TeamsTakeTheirPlacesAwardsAndAWinBonusInLongMatches)
{
    // 8 tables of 28 boards: the short table's band, 30, 20, 10.
    EXPECT_EQ(teamAwards(RankedTeams(Places(16)), 8, 7, 4), Padded({30, 20, 10}, 16));
    // 8 tables of 40 boards in matches of 8: 36 and 18, plus 12 a win (the whole part of 12.5);
    // third with 2.5 wins gets 30, a team below the awards with 3 wins 36 from the bonus alone.
    const std::vector<float> wins{4, 3, 2.5f, 3, 0, 0.5f};
    EXPECT_EQ(teamAwards(RankedTeams(Places(6), wins), 8, 5, 8), (std::vector<int>{84, 54, 30, 36, 0, 6}));
    // Tied second and third share (18 + 0) / 2 = 9 and each adds its own bonus.
    EXPECT_EQ(teamAwards(RankedTeams("1 =2 =2 4", {3, 2, 1, 0}), 8, 5, 8), (std::vector<int>{72, 33, 21, 0}));
    // 36 boards as 12 rounds of 3: the long table (36, 18) but no bonus in short matches.
    EXPECT_EQ(teamAwards(RankedTeams(Places(4), {3, 3, 3, 3}), 8, 12, 3), (std::vector<int>{36, 18, 0, 0}));
    // Outside every band: nothing, not even the bonus.
    EXPECT_EQ(teamAwards(RankedTeams(Places(4), {3, 3, 3, 3}), 40, 5, 8), (std::vector<int>{0, 0, 0, 0}));
    // The scale multiplies the bonus too: "County (x2)".
    EXPECT_EQ(teamAwards(RankedTeams(Places(2), {1, 0}), 8, 5, 8, 3), (std::vector<int>{96, 36}));
}

TEST_F(MasterpointTableAwardsTest, ALeaguePaysEachMatchTwoByTwo)
{
    const ColumnValues vps{{"League", 1}, {"Event_ovimps", "VPs"}};
    // 14-12 and 13-13 (and a third match won by the second team).
    TeamList teams = RankedTeams(Places(6));
    const std::vector<float> scores{14, 12, 13, 13, 5, 15};
    for (std::size_t i = 0; i < teams.size(); ++i) {
        teams[i].Total_vimps = scores[i];
    }
    EXPECT_EQ(teamAwards(teams, 3, 1, 8, 1, vps), (std::vector<int>{27, 0, 14, 14, 0, 27}));
    // IMPs are compared as victory points (scale 0, 12 boards): margins of 1 both make 10 VPs
    // and draw, a margin of 2 wins 11 to 9.
    const ColumnValues imps{{"League", 1}, {"Event_ovimps", "IMPs"}, {"Event_vpscale", 0}};
    const std::vector<float> margins{1, -1, 2, -2};
    teams = RankedTeams(Places(4));
    for (std::size_t i = 0; i < teams.size(); ++i) {
        teams[i].Total_vimps = margins[i];
    }
    EXPECT_EQ(teamAwards(teams, 2, 1, 12, 1, imps), (std::vector<int>{14, 14, 27, 0}));
    // An odd team out has no partner row: it gets what its own match record earns.
    teams = RankedTeams(Places(3), {1, 0, 1});
    teams[0].Total_vimps = 16;
    teams[1].Total_vimps = 4;
    EXPECT_EQ(teamAwards(teams, 2, 1, 8, 1, vps), (std::vector<int>{27, 0, 27}));
    teams[2].Wins_draws = 0;
    EXPECT_EQ(teamAwards(teams, 2, 1, 8, 1, vps), (std::vector<int>{27, 0, 0}));
}
