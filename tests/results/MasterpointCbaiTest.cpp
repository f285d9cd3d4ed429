// The Irish body's awards: the club factor, entered or calculated from the ranks of the club's
// register, and the ready reckoner and linear formula for pairs and teams.
#include "MasterpointFixture.h"

#include "core/AppContext.h"
#include "results/MasterpointAwards.h"
#include "results/MasterpointCbai.h"
#include "results/ResultsContext.h"

class MasterpointCbaiTest : public MasterpointFixture {
protected:
    void SetUp() override
    {
        MasterpointFixture::SetUp();
        gClubFactorWarned = false;
    }
    // Awards by a club factor entered on the club window; blue points when colour is 1.
    std::vector<int> pairAwards(int clubFactor, int colour, PairList pairs, const QString& winners = "One",
                                int scale = 1, int twoDivisions = 0)
    {
        const qint64 event = pairsEventOf("CBAI", scale, {{"Winners", winners}, {"MP_colour", colour}});
        setClub({{"CBAI_club_factor", clubFactor}});
        AwardPairMasterPoints(event, 0, pairs, winners, twoDivisions);
        return Points(pairs);
    }
    std::vector<int> teamAwards(int clubFactor, int colour, int tables, TeamList teams, const QString& qual = "Teams")
    {
        const qint64 event = teamsEventOf("CBAI", 1, tables, 7, 4, {{"MP_colour", colour}, {"Event_qual", qual}});
        setClub({{"CBAI_club_factor", clubFactor}});
        AwardTeamMasterPoints(event, 0, teams);
        return Points(teams);
    }
    void addName(const QString& first, const QString& surname, const QString& rank)
    {
        ASSERT_TRUE(DbInsert("tblNames", {{"Club_key", gCurrentClubKey}, {"Firstname", first},
                                          {"Surname", surname}, {"Rank", rank}},
                             ScoreDb));
    }
    // A pairs event whose players are the register's entries of the given ranks, two a pair.
    qint64 eventOfRanks(const QStringList& ranks)
    {
        const qint64 event = pairsEventOf("CBAI", 1, {{"Winners", "One"}});
        setClub({{"CBAI_club_factor", 0}});
        for (int i = 0; i < ranks.size(); ++i) {
            addName(QString("First%1").arg(i), QString("Player%1").arg(i), ranks[i]);
        }
        for (int i = 0; i < ranks.size(); i += 2) {
            addPair(event, i / 2 + 1, "N/E", QString("first%1").arg(i), QString("Player%1").arg(i),
                    QString("First%1").arg(i + 1), i + 1 < ranks.size() ? QString("Player%1").arg(i + 1) : QString());
        }
        return event;
    }
};

TEST_F(MasterpointCbaiTest, TheCalculatedClubFactorCountsTheWholeClubAndIsRoundedUp)
{
    const qint64 event = eventOfRanks({"Novice", "nov", "Intermediate B", "Intermediate A", "Intermediate A",
                                       "Regional Master", "Club Player"});
    float factor = 0;
    QString text;
    ASSERT_TRUE(CalcCBAIClubFactor(event, 0, factor, text));
    EXPECT_FLOAT_EQ(factor, (3 * 4 + 2 * 5 + 1 * 6) / 6.0f);
    // Members who did not play are graded too; a name and rank entered twice count once, and
    // another club's members not at all.
    addName("Absent", "Master", "Master");
    addName("Absent", "Master", "Master");
    addName("Absent", "Novice", "Novice");
    ASSERT_TRUE(DbInsert("tblNames", {{"Club_key", gCurrentClubKey + 1}, {"Firstname", "Other"},
                                      {"Surname", "Club"}, {"Rank", "Master"}},
                         ScoreDb));
    ASSERT_TRUE(CalcCBAIClubFactor(event, 0, factor, text));
    EXPECT_FLOAT_EQ(factor, (4 * 4 + 2 * 5 + 2 * 6) / 8.0f);
    ui.answerMessage(MsgResult::Ok, "CBAI Club Factor is zero").answerMessage(MsgResult::Ok, "Calculated");
    EXPECT_EQ(GetCBAIClubFactor(event, 0), 5);
    EXPECT_EQ(ui.messages(),
              QStringList({"CBAI Club Factor is zero. Will try and calculate it using information on the names "
                           "database.",
                           "Calculated club factor is 4.75 (4*4 + 2*5 + 2*6)/8)\r\n\r\n(4 Novices/Intermediate "
                           "B, 2 Intermediate A, 2 Master or higher).\r\n\r\nIt will be rounded up to 5."}));
    // Once per calculation: the next award of the same calculation says nothing.
    EXPECT_EQ(GetCBAIClubFactor(event, 0), 5);
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(MasterpointCbaiTest, AWholeFactorStaysAndAnyFractionRoundsUp)
{
    struct Case {
        QStringList ranks;
        int expected;
    };
    const std::vector<Case> cases = {{{"Novice", "Novice", "Novice", "Novice", "Intermediate A"}, 5},  // 4.2
                                     {{"Intermediate A", "Intermediate A"}, 5},
                                     {{"Grand Master", "Life Master", "National Master", "Master"}, 6}};
    for (const Case& c : cases) {
        ExecuteCommand("delete from tblNames", ScoreDb);
        gClubFactorWarned = false;
        ui.answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok, "It will be rounded up to ");
        EXPECT_EQ(GetCBAIClubFactor(eventOfRanks(c.ranks), 0), c.expected) << c.ranks.join(',').toStdString();
    }
}

TEST_F(MasterpointCbaiTest, WithoutRanksToCountTheClubIsToldOnceAndNothingIsAwarded)
{
    eventOfRanks({"Club Player", "Club Player"});
    PairList pairs = RankedPairs(Places(12));
    const qint64 event = pairsEventOf("CBAI", 1, {{"Winners", "One"}});
    ui.answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
    AwardPairMasterPoints(event, 0, pairs, "One", 0);  // no players of this event at all
    AwardPairMasterPoints(event, 0, pairs, "One", 0);
    EXPECT_EQ(Points(pairs), std::vector<int>(12, 0));
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages().value(1).startsWith("There is not enough information in the names database\r\n\r\n"
                                                  "to calculate the club factor.\r\n\r\nPlease enter CBAI Club "
                                                  "Factor on the Club Admin screen."));
}

TEST_F(MasterpointCbaiTest, PairsByTheFormulaAndTheReadyReckoner)
{
    struct Case {
        int clubFactor;
        int colour;
        PairList pairs;
        QString winners;
        int scale;
        std::vector<int> expected;
    };
    const auto twice = [](std::vector<int> v) {
        std::vector<int> both = v;
        both.insert(both.end(), v.begin(), v.end());
        return both;
    };
    const std::vector<Case> cases = {
        // Black points, two winners, 8 tables, factor 4: top 32 over 2 places.
        {4, 0, TwoWinnerPairs(Places(8), Places(8)), "Two", 1, twice(Padded({32, 16}, 8))},
        // Black, one winner, 12 pairs, factor 5: top 55, step 18.333334.
        {5, 0, RankedPairs(Places(12)), "One", 1, Padded({55, 37, 19}, 12)},
        // Blue: the reckoner's list; tied for second share (35 + 20) / 2 = 27.5, each 28.
        {5, 1, RankedPairs(Places(12)), "One", 1, Padded({50, 35, 20}, 12)},
        {5, 1, RankedPairs("1 =2 =2 4 5 6 7 8 9 10 11 12"), "One", 1, Padded({50, 28, 28}, 12)},
        // Three tied for places 2 to 4 of a two-place list: 15 / 3 = 5, raised to 10.
        {4, 1, TwoWinnerPairs("1 =2 =2 =2 5 6 7 8", Places(8)), "Two", 1,
         {35, 10, 10, 10, 0, 0, 0, 0, 35, 15, 0, 0, 0, 0, 0, 0}},
        // A factor outside 4 to 6: nothing from the reckoner, the formula works with it.
        {7, 1, TwoWinnerPairs(Places(8), Places(8)), "Two", 1, std::vector<int>(16, 0)},
        {7, 0, TwoWinnerPairs(Places(8), Places(8)), "Two", 1, twice(Padded({56, 28}, 8))},
        // Higher scales multiply every place, untied reckoner places too ("Closed", x2).
        {5, 1, RankedPairs(Places(12)), "One", 2, Padded({100, 70, 40}, 12)},
        {5, 0, RankedPairs(Places(12)), "One", 2, Padded({110, 74, 37}, 12)},
        // Too small: 4 tables with two winners, fewer than 3 with one.
        {5, 0, TwoWinnerPairs(Places(4), Places(4)), "Two", 1, std::vector<int>(8, 0)},
        {5, 0, RankedPairs(Places(4)), "One", 1, std::vector<int>(4, 0)},
        {5, 0, RankedPairs(Places(5)), "One", 1, {20, 10, 0, 0, 0}},  // 3 tables, rounded up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairAwards(c.clubFactor, c.colour, c.pairs, c.winners, c.scale), c.expected)
            << c.clubFactor << " " << c.colour << " " << c.pairs.size() << " " << c.scale;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    // A field in two divisions gets no CBAI awards.
    EXPECT_EQ(pairAwards(5, 0, RankedPairs(Places(6) + " " + Places(6)), "One", 1, 1), std::vector<int>(12, 0));
}

TEST_F(MasterpointCbaiTest, TheReckonerWarnsAboutLargeFieldsAndGoesOn)
{
    ui.answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
    EXPECT_EQ(pairAwards(4, 1, TwoWinnerPairs(Places(20), Places(20)), "Two"),
              (std::vector<int>{60, 50, 35, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                60, 50, 35, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ui.messages(), QStringList({"Do not use Ready Reckoner when number of tables greater than 16. Not "
                                          "recommended in the CBAI Master Points Handbook."}));
    EXPECT_EQ(pairAwards(6, 1, RankedPairs(Places(30))), Padded({170, 145, 120, 100, 75, 50, 25}, 30));
    EXPECT_EQ(ui.messages().value(1), "Do not use Ready Reckoner when number of pairs greater than 29. Not "
                                      "recommended in the CBAI Master Points Handbook.");
    teamAwards(4, 1, 17, RankedTeams(Places(34)));
    EXPECT_EQ(ui.messages().value(2), "Do not use Ready Reckoner when number of teams greater than 16. Not "
                                      "recommended in the CBAI Master Points Handbook.");
}

TEST_F(MasterpointCbaiTest, TeamsByTheFormulaAndTheReadyReckoner)
{
    // Black, 8 tables, factor 4: top 2 x 7 x 4 = 56 over 2 places.
    EXPECT_EQ(teamAwards(4, 0, 8, RankedTeams(Places(16))), Padded({56, 28}, 16));
    // Blue: a teams event scored from travellers has its own list; other teams the one-winner list.
    EXPECT_EQ(teamAwards(5, 1, 6, RankedTeams(Places(12)), "TeamsT"), Padded({80, 40}, 12));
    EXPECT_EQ(teamAwards(5, 1, 6, RankedTeams(Places(12))), Padded({40, 20}, 12));
    // Tied teams below the list's reach: 15 / 3, raised to 10 x the scale factor.
    EXPECT_EQ(teamAwards(4, 1, 10, RankedTeams("1 2 =3 =3 =3 6")), (std::vector<int>{40, 25, 10, 10, 10, 0}));
}
