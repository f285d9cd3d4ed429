// The New Zealand body's award lists by field size and the Australian body's awards in hundredths
// of a masterpoint, for pairs and teams.
#include "MasterpointFixture.h"

#include "results/MasterpointAbf.h"
#include "results/MasterpointAwards.h"
#include "results/MasterpointNzb.h"

class MasterpointNzbAbfTest : public MasterpointFixture {
protected:
    std::vector<int> pairAwards(const QString& body, int scale, PairList pairs, const QString& winners,
                                const ColumnValues& extra = {}, int twoDivisions = 0)
    {
        ColumnValues columns{{"Winners", winners}};
        columns.insert(columns.end(), extra.begin(), extra.end());
        const qint64 event = pairsEventOf(body, scale, columns);
        AwardPairMasterPoints(event, 0, pairs, winners, twoDivisions);
        return Points(pairs);
    }
    std::vector<int> teamAwards(const QString& body, int tables, int rounds, int boardsPerRound, TeamList teams)
    {
        const qint64 event = teamsEventOf(body, 1, tables, rounds, boardsPerRound);
        AwardTeamMasterPoints(event, 0, teams);
        return Points(teams);
    }
};

TEST_F(MasterpointNzbAbfTest, NzbListsFallFromFortyAndGrowWithTheField)
{
    std::size_t places = 0;
    for (int n = 1; n <= 60; ++n) {
        const std::vector<int> list = GetNZBMptsArr(n);
        ASSERT_FALSE(list.empty()) << n;
        EXPECT_EQ(list.front(), 40) << n;
        EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend())) << n;
        EXPECT_GE(list.size(), places) << n;
        places = list.size();
    }
    EXPECT_EQ(GetNZBMptsArr(3), (std::vector<int>{40, 12}));
    EXPECT_EQ(GetNZBMptsArr(17), (std::vector<int>{40, 33, 27, 20, 13, 7}));
    EXPECT_EQ(GetNZBMptsArr(99), GetNZBMptsArr(50));
    EXPECT_EQ(GetNZBMptsArr(50).size(), 18u);
}

TEST_F(MasterpointNzbAbfTest, NzbPairsByFieldSizeTiesAndLength)
{
    struct Case {
        PairList pairs;
        QString winners;
        int boards;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {RankedPairs(Places(16)), "One", 24, Padded({40, 33, 27, 20, 13, 7}, 16)},
        {TwoWinnerPairs(Places(8), Places(8)), "Two", 24, {40, 26, 12, 0, 0, 0, 0, 0, 40, 26, 12, 0, 0, 0, 0, 0}},
        // 15 pairs: the lists of 7 and 8 averaged, the same for both directions.
        {TwoWinnerPairs(Places(8), Places(7)), "Two", 24, {40, 25, 10, 0, 0, 0, 0, 0, 40, 25, 10, 0, 0, 0, 0}},
        {TwoWinnerPairs(Places(8), Places(7)), "Two", 18, {20, 13, 5, 0, 0, 0, 0, 0, 20, 13, 5, 0, 0, 0, 0}},
        {RankedPairs(Places(20)), "One", 10, std::vector<int>(20, 0)},
        {RankedPairs(Places(20)), "One", 11, Padded({20, 17, 14, 12, 9, 6, 3, 1}, 20)},
        {RankedPairs(Places(21)), "One", 11, Padded({20, 17, 15, 12, 9, 7, 4, 1}, 21)},
        // Tied pairs take the award of the group's best place; the next pair its own place's.
        {RankedPairs("1 =2 =2 4 5 6 7 8 9 10 11 12 13 14 15 16"), "One", 24, Padded({40, 33, 33, 20, 13, 7}, 16)},
        {RankedPairs("1 =1 =1 4 5 6 7 8 9 10 11 12 13 14 15 16"), "One", 24, Padded({40, 40, 40, 20, 13, 7}, 16)},
        {RankedPairs(Places(3)), "One", 24, {40, 12, 0}},
        // A tie group that starts past the end of the list right after another tie group: nothing.
        {RankedPairs("1 =1 3 =3"), "One", 24, {40, 40, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairAwards("NZB", 1, c.pairs, c.winners, {{"No_of_boards", c.boards}}), c.expected)
            << c.pairs.size() << " " << c.winners.toStdString() << " " << c.boards;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MasterpointNzbAbfTest, NzbFieldsAboveTwentyFiveTablesAreWarnedAboutThenAwardedAsUsual)
{
    const std::vector<int> list50{40, 37, 35, 33, 31, 28, 26, 24, 22, 19, 17, 15, 13, 11, 8, 6, 4, 2};
    const std::vector<int> list25{40, 35, 31, 26, 22, 17, 13, 8, 4};
    const std::vector<int> list26{40, 36, 32, 27, 22, 18, 14, 9, 5, 1};
    // 51 pairs, two winners: the lists of 25 and 26, each differing award averaged half up.
    std::vector<int> averaged;
    for (std::size_t i = 0; i < list25.size(); ++i) {
        averaged.push_back((list25[i] + list26[i] + 1) / 2);
    }
    EXPECT_EQ(averaged, (std::vector<int>{40, 36, 32, 27, 22, 18, 14, 9, 5}));
    std::vector<int> twoWinners = Padded(averaged, 26);
    const std::vector<int> eastWest = Padded(averaged, 25);
    twoWinners.insert(twoWinners.end(), eastWest.begin(), eastWest.end());

    const QString tooLarge = QStringLiteral("Master points not supported for more than 25 tables");
    ui.answerMessage(MsgResult::Ok, tooLarge).answerMessage(MsgResult::Ok, tooLarge);
    EXPECT_EQ(pairAwards("NZB", 1, RankedPairs(Places(51)), "One", {{"No_of_boards", 24}}), Padded(list50, 51));
    EXPECT_EQ(pairAwards("NZB", 1, TwoWinnerPairs(Places(26), Places(25)), "Two", {{"No_of_boards", 24}}),
              twoWinners);
    // Fifty pairs are within the lists: no message.
    EXPECT_EQ(pairAwards("NZB", 1, RankedPairs(Places(50)), "One", {{"No_of_boards", 24}}), Padded(list50, 50));
    EXPECT_EQ(ui.messages().size(), 2);

    ui.answerMessage(MsgResult::Ok, tooLarge);
    EXPECT_EQ(teamAwards("NZB", 26, 7, 4, RankedTeams(Places(26))), Padded(list26, 26));
    EXPECT_EQ(ui.messages().size(), 3);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(MasterpointNzbAbfTest, NzbTeamsTakeTheListOfTheirTables)
{
    EXPECT_EQ(teamAwards("NZB", 10, 7, 4, RankedTeams(Places(20))), Padded({40, 28, 17, 6}, 20));
    EXPECT_EQ(teamAwards("NZB", 10, 4, 4, RankedTeams("1 =2 =2 4")), (std::vector<int>{20, 14, 14, 3}));
}

TEST_F(MasterpointNzbAbfTest, AbfPairsInHundredths)
{
    struct Case {
        PairList pairs;
        QString winners;
        int scale;
        ColumnValues event;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // "E Club events" (1.5), 20 pairs: top 40, second 70%, then the top over k - 1.
        {RankedPairs(Places(20)), "One", 1, {}, Padded({60, 42, 30, 20, 15, 12, 10, 9, 8, 7}, 20)},
        {RankedPairs(Places(20)), "One", 1, {{"Restricted_event", 1}, {"Master_factor", 0}},
         Padded({45, 31, 23, 15, 11, 9, 8, 6, 6, 5}, 20)},
        {RankedPairs(Places(20)), "One", 1, {{"Master_factor", 2}},
         Padded({120, 84, 60, 40, 30, 24, 20, 17, 15, 13}, 20)},
        {RankedPairs(Places(20)), "One", 15, {}, std::vector<int>(20, 0)},  // a GNP scale
        {RankedPairs(Places(4)), "One", 1, {}, {12, 8, 0, 0}},
        // Two winners, 8 tables: top 16 in each direction of 8 (limit 4).
        {TwoWinnerPairs(Places(8), Places(8)), "Two", 1, {}, {24, 17, 12, 8, 0, 0, 0, 0, 24, 17, 12, 8, 0, 0, 0, 0}},
        {TwoWinnerPairs("1 2 =3 =3 5 6 7 8", Places(8)), "Two", 1, {},
         {24, 17, 10, 10, 0, 0, 0, 0, 24, 17, 12, 8, 0, 0, 0, 0}},
        // Seven pairs a direction: the middle pair gets nothing.
        {TwoWinnerPairs(Places(7), Places(7)), "Two", 1, {}, {21, 15, 11, 0, 0, 0, 0, 21, 15, 11, 0, 0, 0, 0}},
        {TwoWinnerPairs(Places(3), Places(3)), "Two", 1, {}, std::vector<int>(6, 0)},  // 3 tables
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairAwards("ABF", c.scale, c.pairs, c.winners, c.event), c.expected)
            << c.pairs.size() << " " << c.winners.toStdString() << " " << c.scale;
    }
    // Too few pairs: the values the rows had stay.
    PairList three = RankedPairs(Places(3));
    three[0].Master_points = 7;
    EXPECT_EQ(pairAwards("ABF", 1, three, "One"), (std::vector<int>{7, 0, 0}));
}

TEST_F(MasterpointNzbAbfTest, AbfTwoDivisionsAreAwardedEachFromItsOwnTop)
{
    // 20 pairs in two divisions (10 tables, top 20 x 1.5), each division of 10 down to its middle.
    EXPECT_EQ(pairAwards("ABF", 1, RankedPairs(Places(10) + " " + Places(10)), "One", {}, 1),
              (std::vector<int>{30, 21, 15, 10, 8, 0, 0, 0, 0, 0, 30, 21, 15, 10, 8, 0, 0, 0, 0, 0}));
}

TEST_F(MasterpointNzbAbfTest, AbfTopAwardKeepsGrowingEverSlowerAboveThirty)
{
    EXPECT_EQ(AbfTopAward(4), 8);
    EXPECT_EQ(AbfTopAward(30), 60);
    EXPECT_EQ(AbfTopAward(31), 61);
    EXPECT_EQ(AbfTopAward(40), 70);
    EXPECT_EQ(AbfTopAward(100), 94);
    // Never falling, never growing faster than below 30, and bounded.
    int previous = AbfTopAward(30);
    for (int n = 31; n <= 400; ++n) {
        const int top = AbfTopAward(n);
        EXPECT_GE(top, previous) << n;
        EXPECT_LE(top - previous, 2) << n;
        EXPECT_LE(top, 99) << n;
        previous = top;
    }
    EXPECT_EQ(pairAwards("ABF", 1, RankedPairs(Places(40)), "One")[0], 105);  // 70 x 1.5
}

TEST_F(MasterpointNzbAbfTest, AbfTeamsByPlaceInShortMatchesAndByWinsInLongerOnes)
{
    // 4-board rounds, 10 tables: top 40 with the teams factor 1, down to the fifth place.
    EXPECT_EQ(teamAwards("ABF", 10, 7, 4, RankedTeams(Places(20))), Padded({40, 28, 20, 13, 10}, 20));
    // Tied second and third: 28 + 20 shared, unrounded sums, 24 each.
    EXPECT_EQ(teamAwards("ABF", 10, 7, 4, RankedTeams("1 =2 =2 4 5 6")), (std::vector<int>{40, 24, 24, 13, 10, 0}));
    // 8-board matches: 6 a match won, places play no part.
    EXPECT_EQ(teamAwards("ABF", 4, 3, 8, RankedTeams(Places(4), {3, 0.5f, 2, 0})), (std::vector<int>{18, 3, 12, 0}));
    EXPECT_EQ(teamAwards("ABF", 1, 3, 8, RankedTeams(Places(2), {3, 0})), (std::vector<int>{0, 0}));
}
