// The scores a board can carry by its vulnerability, against which typed scores are checked.
#include "core/ConstantTables.h"
#include "scoring/AttainableScores.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AttainableScoresTest : public ::testing::Test {
protected:
    // GoogleTest runs this before the test body, so the tables are filled by the time
    // BuildAttainableScores is called.
    void SetUp() override { BuildConstantTables(); }
};

TEST_F(AttainableScoresTest, AttainableScoresFollowTheVulnerability) {
    const AttainableScores t = BuildAttainableScores();
    EXPECT_EQ(t.daNonVulScores.size(), 117u);
    EXPECT_EQ(t.daVulScores.size(), 147u);
    // Each score counts once. Down one to thirteen, plain, doubled and redoubled, gives 39
    // penalties; not vulnerable, five of them repeat (100, 200, 300, 500 and 600), which leaves
    // 34.
    EXPECT_EQ(t.daNonVulPenalty.size(), 34u);
    EXPECT_EQ(t.daVulPenalty.size(), 33u);
    EXPECT_EQ(*std::max_element(t.daNonVulScores.begin(), t.daNonVulScores.end()), 2280);
    EXPECT_EQ(*std::max_element(t.daVulScores.begin(), t.daVulScores.end()), 3160);
    EXPECT_EQ(*std::max_element(t.daVulPenalty.begin(), t.daVulPenalty.end()), 7600);
    struct Case {
        int board;
        const char* side;
        int score;
        bool attainable;
    };
    // Penalties depend on the other side's vulnerability: on board 2 only North-South are
    // vulnerable, so East-West cannot score 50 there, yet North-South can score 100 for two down.
    const Case cases[] = {
        {1, "N/S", 420, true},  {1, "N/S", 620, false}, {1, "E/W", 50, true},
        {2, "N/S", 620, true},  {2, "N/S", 100, true},  {2, "E/W", 50, false},
        {4, "N/S", 3160, true}, {4, "E/W", 3160, true}, {4, "N/S", 420, false},
        {4, "E/W", 50, false},  {1, "N/S", 2280, true}, {1, "E/W", 7000, true},
        {4, "E/W", 7600, true}, {2, "N/S", 900, false}, {2, "N/S", 1300, false},
        {1, "N/S", 1820, true}, {4, "N/S", 1720, true},
    };
    for (const Case& c : cases) {
        // One line checks every case, so the streamed board, side and score tell which one failed.
        EXPECT_EQ(IsScoreAttainable(t, c.board, QLatin1String(c.side), c.score), c.attainable)
            << c.board << " " << c.side << " " << c.score;
    }
}

}  // namespace
