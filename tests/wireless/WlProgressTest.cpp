// A section's progress as the panel shows it: the highest round each table has sent over every
// family, the boards still missing up to it, the complete tables and the two missing counts.
#include "PanelFixture.h"

#include "core/Database.h"
#include "wireless/WlProgress.h"

namespace {
class WlProgressTest : public PanelFixture {
protected:
    // Five tables of three rounds; table t plays boards 2r-1 and 2r in round r, none scored.
    qint64 syntheticEvent() {
        const qint64 event = seedMitchell(5, 3, 2,
                                          {{QStringLiteral("Bridgepad_section_id"), 1},
                                           {QStringLiteral("Bridgepad_file_no"), 1}});
        for (int table = 1; table <= 5; ++table) {
            for (int round = 1; round <= 3; ++round) {
                for (int board : {2 * round - 1, 2 * round}) {
                    EXPECT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                                         {{QStringLiteral("Event_Key"), event},
                                          {QStringLiteral("Table_no"), table},
                                          {QStringLiteral("Round_no"), round},
                                          {QStringLiteral("Board_no"), board},
                                          {QStringLiteral("Pair_NS"), table},
                                          {QStringLiteral("Pair_EW"), table}},
                                         ScoreDb));
                }
            }
        }
        return event;
    }
    void scoreRound(qint64 event, int table, int round, std::initializer_list<int> boards) {
        for (int board : boards) {
            ASSERT_TRUE(ExecuteCommand(
                QStringLiteral("update tblTravellers set NS_score=420, EW_score=0 where "
                               "Event_Key=? and Table_no=? and Round_no=? and Board_no=?"),
                ScoreDb, true, {event, table, round, board}));
        }
    }
};

TEST_F(WlProgressTest, TablesShowTheirHighestRoundOverTheFamiliesAndTheBoardsStillMissing) {
    enableFamilies({BridgepadDb, SmartphoneDb});
    openNewFiles();
    const qint64 event = syntheticEvent();
    scoreRound(event, 2, 1, {1, 2});
    scoreRound(event, 2, 2, {3, 4});
    scoreRound(event, 5, 1, {1, 2});
    scoreRound(event, 3, 1, {1});
    receive(BridgepadDb, 1, 2, 2, 4, 2, 2, QStringLiteral("4S"), QStringLiteral("="), "N");
    receive(BridgepadDb, 1, 5, 1, 2, 5, 5, QStringLiteral("4S"), QStringLiteral("="), "N");
    receive(BridgepadDb, 1, 3, 2, 3, 3, 3, QStringLiteral("4S"), QStringLiteral("="), "N");
    receive(BridgepadDb, 1, 4, 1, 1, 4, 4, QStringLiteral("4S"), QStringLiteral("="), "N");
    // Table 4's second round came only through the smartphone family; another section's rows
    // count for nothing.
    receive(SmartphoneDb, 1, 4, 2, 3, 4, 4, QStringLiteral("4S"), QStringLiteral("="), "N");
    receive(SmartphoneDb, 2, 1, 3, 5, 1, 1, QStringLiteral("4S"), QStringLiteral("="), "N");

    const WlProgress progress = GetWlProgress(event);
    struct Row {
        int table;
        int round;
        const char* boards;
    };
    const Row expected[] = {
        {1, 1, "1,2"}, {2, 2, ""}, {3, 2, "2,3,4"}, {4, 2, "1,2,3,4"}, {5, 1, ""}};
    ASSERT_EQ(progress.tables.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].table);
        EXPECT_EQ(progress.tables[i].table, expected[i].table);
        EXPECT_EQ(progress.tables[i].round, expected[i].round);
        EXPECT_EQ(progress.tables[i].boards, QLatin1String(expected[i].boards));
    }
    EXPECT_EQ(progress.completeTables, QStringLiteral("2,5"));
    // Up to round 2, reached by tables 2 to 4: 4 + 0 + 3 + 4 + 2 rows; in all 30 - 7 scored.
    EXPECT_EQ(progress.missingThisRound, 13);
    EXPECT_EQ(progress.totalMissing, 23);
}

TEST_F(WlProgressTest, BetweenRoundsTheLabelCanReadNoneWhileLaterRoundsStillCount) {
    enableFamilies({SmartphoneDb});
    openNewFiles();
    const qint64 event = syntheticEvent();
    for (int table = 1; table <= 5; ++table) {
        scoreRound(event, table, 1, {1, 2});
    }
    const WlProgress progress = GetWlProgress(event);
    EXPECT_EQ(progress.completeTables, QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(progress.missingThisRound, 0);
    EXPECT_EQ(progress.totalMissing, 20);
}
}  // namespace
