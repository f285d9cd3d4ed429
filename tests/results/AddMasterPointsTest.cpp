// The players window of a results-only event with the program's own registration: the pairs
// listed in ranking order, and Add Master Points with the real award rules, each award landing
// on the pair or team of its own number.
#include "../players/PlayersFixture.h"

#include "core/AppContext.h"
#include "events/EventHooks.h"
#include "players/frmPlayers.h"
#include "players/PlayersHooks.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <map>
#include <vector>

class AddMasterPointsTest : public PlayersFixture {
protected:
    void SetUp() override
    {
        PlayersFixture::SetUp();
        RegisterResultsWindows();
    }
    void TearDown() override
    {
        delete form.data();
        GetResultsHooks() = ResultsHooks{};
        GetPlayersHooks() = PlayersHooks{};
        GetEventHooks() = EventHooks{};
        gTwoDivisions = 0;
        gCurrentEventKey = 0;
        PlayersFixture::TearDown();
    }
    frmPlayers* open(qint64 event)
    {
        gCurrentEventKey = event;
        gCurrentSectionKey = 0;
        form = new frmPlayers(&parent);
        form->OpenOver();
        EXPECT_TRUE(WaitFor([this] { return form->fgPlayers->isEditing(); }));  // the first focus opens it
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

    // A results-only pairs event whose pairs were typed with their scores: none has played a
    // board here.
    qint64 typedPairsEvent(const QString& winners, const std::vector<std::pair<QString, double>>& scores)
    {
        const qint64 event = pairsEvent(int(scores.size() + 1) / 2, {{"Winners", winners}, {"Results_only", 1},
                                                                      {"Scoring", 0}, {"MP_scale", 1}});
        std::map<QString, int> numbers;
        for (const auto& [direction, score] : scores) {
            const int n = ++numbers[direction];
            const QString seat = direction == QLatin1String("E/W") ? QStringLiteral("E") : QStringLiteral("N");
            storePair(event, n, direction, seat, n,
                      {{"Total_percent", score}, {"Total_MPs", score}, {"Boards_played", 0},
                       {"First1", QStringLiteral("%1%2").arg(direction.left(1)).arg(n)}, {"Sur1", "Player"},
                       {"First2", "Partner"}, {"Sur2", "Player"}});
        }
        return event;
    }

    QWidget parent;
    QPointer<frmPlayers> form;
};

TEST_F(AddMasterPointsTest, ATwoWinnerResultsOnlyEventListsNorthSouthThenEastWestInRankingOrder)
{
    setUnion("EBU", false);
    const qint64 event = typedPairsEvent(
        "Two", {{"N/S", 48.0}, {"N/S", 61.5}, {"N/S", 52.0}, {"E/W", 55.0}, {"E/W", 40.0}, {"E/W", 58.25}});
    open(event);
    const std::vector<std::pair<QString, QString>> expected{{"2", "N"}, {"3", "N"}, {"1", "N"},
                                                            {"3", "E"}, {"1", "E"}, {"2", "E"}};
    ASSERT_GE(form->fgPlayers->rows(), 13);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int r = 2 * int(i) + 1;
        EXPECT_EQ(form->fgPlayers->textMatrix(r, PlayerCol::Number), expected[i].first) << "row " << r;
        EXPECT_EQ(form->fgPlayers->textMatrix(r, PlayerCol::Seat), expected[i].second) << "row " << r;
    }
    EXPECT_EQ(form->fgPlayers->textMatrix(1, PlayerCol::Score), QStringLiteral("61.50"));
    EXPECT_EQ(form->fgPlayers->textMatrix(7, PlayerCol::Score), QStringLiteral("58.25"));
}

TEST_F(AddMasterPointsTest, TypedPairsAreAwardedFromTheirPlacesInTheirOwnEventsDivisions)
{
    setUnion("ABF", false);
    // An earlier event's two divisions must not split this one-winner field.
    gTwoDivisions = 1;
    const qint64 event = typedPairsEvent(
        "One", {{"N/E", 50.0}, {"N/E", 62.0}, {"N/E", 45.0}, {"N/E", 58.0}, {"N/E", 41.0}, {"N/E", 55.0}});
    open(event);
    ASSERT_TRUE(form->cmdAddMpt->isEnabled());
    form->cmdAddMpt->click();
    // Six pairs, three places awarded, each less than the one above it.
    const std::vector<int> ranked{2, 4, 6, 1, 3, 5};
    std::vector<double> awards;
    for (int number : ranked) {
        awards.push_back(awardOf(number, 2).toDouble());
    }
    EXPECT_GT(awards[0], awards[1]);
    EXPECT_GT(awards[1], awards[2]);
    EXPECT_GT(awards[2], 0.0);
    for (std::size_t place = 3; place < ranked.size(); ++place) {
        EXPECT_EQ(awardOf(ranked[place], 2), QString()) << "place " << place + 1;
    }
    form->cmdExit->click();
    EXPECT_GT(pairValue(event, 2, "N/E", "Master_points").toInt(), 0);
    EXPECT_EQ(pairValue(event, 1, "N/E", "Master_points").toInt(), 0);
}

TEST_F(AddMasterPointsTest, PairsOfAResultsOnlyEventGetTheirOwnPlacesAwards)
{
    setUnion("ABF", false);
    const qint64 event = pairsEvent(2, {{"Winners", "One"}, {"Results_only", 1}, {"Scoring", 0}, {"MP_scale", 1}});
    // Four pairs ranked 3, 1, 4, 2 by their scores: the top award is 2 x 4 pairs x 1.5.
    const std::vector<double> scores{55.0, 45.0, 60.0, 40.0};
    for (int n = 1; n <= 4; ++n) {
        storePair(event, n, "N/E", n <= 2 ? "N" : "E", (n + 1) / 2,
                  {{"Total_percent", scores[std::size_t(n - 1)]}, {"Total_MPs", scores[std::size_t(n - 1)]}});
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
