// The checks of the event window's Check Scores: boards where one side declared the strain the
// other side declared at another table, and teams boards whose other room has no result.
#include "WirelessFixture.h"

#include "core/Database.h"
#include "events/EventHooks.h"
#include "wireless/TravellerChecks.h"
#include "wireless/WirelessRegistration.h"

namespace {
// A row of tblTravellers to be seeded. Two scores of -1 stand for a board without a result, while
// 0 and 0 with "passed" is a result; an empty contract leaves the row without a strain.
struct Played {
    int board;
    int pairNS;
    int pairEW;
    const char* contract;
    const char* declarer;
    int nsScore;
    int ewScore;
};

class TravellerChecksTest : public WirelessFixture {
protected:
    // The hooks are one global object, and the last test fills it through RegisterWireless.
    // Resetting it here keeps one test's registration from reaching the next.
    void TearDown() override {
        GetEventHooks() = EventHooks{};
        WirelessFixture::TearDown();
    }
    // The qualifier and the board count go in as extra columns, because seedMitchell would
    // otherwise give "Pairs" and 4 * 2 = 8 boards. The count is independent of the rows given, so
    // a test can pass 0 and still seed a board.
    qint64 seedPlayed(const QString& qual, int boards, std::initializer_list<Played> lines) {
        const qint64 eventKey = seedMitchell(
            4, 4, 2,
            {{QStringLiteral("Event_qual"), qual}, {QStringLiteral("No_of_boards"), boards}});
        for (const Played& p : lines) {
            // EXPECT is used because a function that returns a value cannot hold an ASSERT. A
            // failed insert is reported and the remaining rows are still tried.
            EXPECT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                                 {{QStringLiteral("Event_Key"), eventKey},
                                  {QStringLiteral("Board_no"), p.board},
                                  {QStringLiteral("Pair_NS"), p.pairNS},
                                  {QStringLiteral("Pair_EW"), p.pairEW},
                                  {QStringLiteral("Contract"), QString::fromLatin1(p.contract)},
                                  {QStringLiteral("Declarer"), QString::fromLatin1(p.declarer)},
                                  {QStringLiteral("NS_score"), p.nsScore},
                                  {QStringLiteral("EW_score"), p.ewScore}},
                                 ScoreDb));
        }
        return eventKey;
    }
};

// Only the strain and the declaring side matter, not the level or a double. On board 7 the 3NTx by
// W and the 3NT by E stand against the notrumps of S and N, which is four clashing pairs of rows
// but one entry. Board 6 has no rows at all and must be passed over.
TEST_F(TravellerChecksTest, TheSameStrainFromBothSidesIsListedOncePerBoard) {
    const qint64 eventKey = seedPlayed(QStringLiteral("Pairs"), 8,
                                       {
                                           {1, 1, 1, "4S", "N", 420, 0},
                                           {1, 2, 2, "4H", "E", 0, 420},  // strains differ
                                           {2, 1, 1, "4S", "N", 420, 0},
                                           {2, 2, 2, "2S", "S", 140, 0},  // same side
                                           {3, 1, 1, "4S", "N", 420, 0},
                                           {3, 2, 2, "4S", "E", 0, 420},  // listed
                                           {4, 1, 1, "passed", "", 0, 0},
                                           {4, 2, 2, "passed", "", 0, 0},  // no strain
                                           {5, 1, 1, "3NT", "N", 400, 0},
                                           {5, 2, 2, "3NT", "W", -1, -1},  // one unscored
                                           {7, 1, 1, "3NTx", "W", 0, 550},
                                           {7, 2, 2, "1NT", "S", 90, 0},
                                           {7, 3, 3, "2NT", "N", 120, 0},
                                           {7, 4, 4, "3NT", "E", 0, 400},  // several: once
                                           {8, 1, 1, "", "", 0, 0},        // artificial
                                       });
    QString list;
    FindOppositeDeclarers(eventKey, list);
    // Board numbers are padded to two characters and joined by a comma and a space, so 7 after 3
    // shows two spaces.
    EXPECT_EQ(list, QStringLiteral(" 3,  7"));

    QString none;
    // The two rows are the clash of board 3 above, but the event now has 0 boards. The list stays
    // empty because the search is bounded by the event's board count, not by the rows present.
    FindOppositeDeclarers(seedPlayed(QStringLiteral("Pairs"), 0,
                                     {{3, 1, 1, "4S", "N", 420, 0}, {3, 2, 2, "4S", "E", 0, 420}}),
                          none);
    EXPECT_EQ(none, QString());
}

// Each teams match plays a board in both rooms: N/S of one room are E/W of the other.
TEST_F(TravellerChecksTest, ATeamsBoardWithOneRoomScoredIsCounted) {
    // Board 1 has both results and board 3 has neither, so neither is counted. Boards 2 and 4 have
    // one each, which makes the 2 expected below.
    const qint64 eventKey = seedPlayed(QStringLiteral("TeamsT"), 4,
                                       {
                                           {1, 1, 2, "4S", "N", 420, 0},
                                           {1, 2, 1, "4S", "N", 420, 0},
                                           {2, 1, 2, "3NT", "S", 400, 0},
                                           {2, 2, 1, "", "", -1, -1},
                                           {3, 1, 2, "", "", -1, -1},
                                           {3, 2, 1, "", "", -1, -1},
                                           {4, 1, 2, "2H", "E", 0, 110},
                                           {4, 2, 1, "", "", -1, -1},
                                       });
    // A start value that is no board number shows that the call really sets it.
    int firstBoard = -1;
    QString text;
    EXPECT_EQ(CheckTravellerPairs(eventKey, firstBoard, text), 2);
    EXPECT_EQ(firstBoard, 2);
    // The text names the pairs of the row that lacks its score, N/S pair 2 against E/W pair 1, and
    // not those of the room that has scored.
    EXPECT_EQ(text, QStringLiteral("2 vs 1"));

    // The variables still hold 2 and "2 vs 1" from the call above, so an event without boards must
    // also clear them.
    EXPECT_EQ(CheckTravellerPairs(seedPlayed(QStringLiteral("TeamsT"), 0, {}), firstBoard, text),
              0);
    EXPECT_EQ(firstBoard, 0);
    EXPECT_EQ(text, QString());
}

// The event window reaches both checks through its hooks.
TEST_F(TravellerChecksTest, TheEventWindowsChecksAreRegistered) {
    // Board 3 is the last of three boards, so finding it also shows that the board count is an
    // inclusive limit. Both rooms have scored, so the other check must count 0.
    const qint64 eventKey = seedPlayed(
        QStringLiteral("TeamsT"), 3, {{3, 1, 2, "4S", "N", 420, 0}, {3, 2, 1, "4S", "E", 0, 420}});
    RegisterWireless();
    const EventHooks& hooks = GetEventHooks();
    // The test stops here if either hook is unset, since the lines below call both.
    ASSERT_TRUE(hooks.findOppositeDeclarers && hooks.checkTravellerPairs);
    EXPECT_EQ(hooks.findOppositeDeclarers(eventKey), QStringLiteral(" 3"));
    const EventHooks::TravellerPairCheck check = hooks.checkTravellerPairs(eventKey);
    EXPECT_EQ(check.count, 0);
}

}  // namespace
