// The players window's Add Master Points on a results-only event, with the real award rules:
// each award lands on the pair or team of its own number, whatever order the grid lists them in.
#include "../players/PlayersFixture.h"

#include "core/AppContext.h"
#include "players/frmPlayers.h"
#include "results/MasterpointAwards.h"
#include "results/RankingNames.h"
#include "results/ResultsHooks.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

class AddMasterPointsTest : public PlayersFixture {
protected:
    void SetUp() override
    {
        PlayersFixture::SetUp();
        RegisterMasterpointAwards();
    }
    void TearDown() override
    {
        delete form.data();
        GetResultsHooks() = ResultsHooks{};
        gCurrentEventKey = 0;
        PlayersFixture::TearDown();
    }
    frmPlayers* open(qint64 event)
    {
        gCurrentEventKey = event;
        gCurrentSectionKey = 0;
        form = new frmPlayers(&parent);
        form->OpenOver();
        QTest::qWait(5);
        return form;
    }
    // The MPt cell of the first grid row of a pair or team by its number.
    QString awardOf(int number, int rowsEach) const
    {
        for (int r = 1; r < form->fgPlayers->rows(); r += rowsEach) {
            if (form->fgPlayers->textMatrix(r, PlayerCol::Number).trimmed().toInt() == number) {
                return form->fgPlayers->textMatrix(r, PlayerCol::Mpt);
            }
        }
        ADD_FAILURE() << "no row of " << number;
        return {};
    }

    QWidget parent;
    QPointer<frmPlayers> form;
};

TEST_F(AddMasterPointsTest, PairsOfAResultsOnlyEventGetTheirOwnPlacesAwards)
{
    setUnion("ABF", false);
    const qint64 event = pairsEvent(2, {{"Winners", "One"}, {"Results_only", 1}, {"Scoring", 0}, {"MP_scale", 1}});
    // Four pairs ranked 3, 1, 4, 2 by their scores: the top award is 2 x 4 pairs x 1.5.
    const std::vector<double> scores{55.0, 45.0, 60.0, 40.0};
    for (int n = 1; n <= 4; ++n) {
        storePair(event, n, "N/E", n <= 2 ? "N" : "E", (n + 1) / 2,
                  {{"Total_percent", scores[std::size_t(n - 1)]}, {"Total_MPs", scores[std::size_t(n - 1)]},
                   {"Boards_played", 1}});
    }
    open(event);
    ASSERT_TRUE(form->cmdAddMpt->isEnabled());
    form->cmdAddMpt->click();
    // Hundredths, shown with two decimals exactly as the ranking list shows them.
    EXPECT_EQ(awardOf(3, 2), QStringLiteral(".12"));
    EXPECT_EQ(awardOf(1, 2), QStringLiteral(".08"));
    EXPECT_EQ(awardOf(3, 2), FormatMasterPoints(12));
    EXPECT_EQ(awardOf(4, 2), QString());
    EXPECT_EQ(awardOf(2, 2), QString());
    form->cmdExit->click();
    EXPECT_EQ(pairValue(event, 3, "N/E", "Master_points").toInt(), 12);
    EXPECT_EQ(pairValue(event, 1, "N/E", "Master_points").toInt(), 8);
    EXPECT_EQ(pairValue(event, 2, "N/E", "Master_points").toInt(), 0);
}

TEST_F(AddMasterPointsTest, TeamsOfAResultsOnlyEventGetTheirOwnPlacesAwards)
{
    setUnion("EBU", false);
    const qint64 event = teamsEvent("Teams", 8, {{"Results_only", 1}, {"MP_scale", 1}, {"No_of_rounds", 7},
                                                 {"Boards_per_round", 4}});
    // Totals that rank team 6 first, then 2, then 8, whatever the team numbers.
    const std::vector<int> totals{40, 90, 30, 20, 10, 120, 5, 60};
    for (int t = 1; t <= 8; ++t) {
        storeTeam(event, t, {{"Total_vimps", totals[std::size_t(t - 1)]}});
    }
    open(event);
    form->cmdAddMpt->click();
    // 8 tables of 28 boards: 30, 20, 10.
    EXPECT_EQ(awardOf(6, 4), QStringLiteral("30"));
    EXPECT_EQ(awardOf(2, 4), QStringLiteral("20"));
    EXPECT_EQ(awardOf(8, 4), QStringLiteral("10"));
    EXPECT_EQ(awardOf(1, 4), QString());
    form->cmdExit->click();
    EXPECT_EQ(DbScalar("select Master_points from tblTeams where Event_key=? and Team_no=6", ScoreDb, {event})
                  .value_or(0)
                  .toInt(),
              30);
}
