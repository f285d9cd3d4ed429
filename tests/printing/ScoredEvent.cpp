/*
 * Fills an existing event with a seven-table Mitchell movement, player names and a result on every
 * board. The movement is defined first, because the names and scores are SQL updates that need its
 * player and traveller rows to be there. Failures are reported through EXPECT_TRUE, and seeding
 * carries on after them.
 */
#include "ScoredEvent.h"

#include "core/Database.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"

#include <gtest/gtest.h>
#include <algorithm>

qint64 SeedMitchellEvent(qint64 event, int boardsPerRound) {
    const int boards = 7 * boardsPerRound;
    MovementRequest request;
    request.eventKey = event;
    request.kind = kMitchell;
    request.tables = 7;
    request.rounds = 7;
    request.boardsPerRound = boardsPerRound;
    request.boards = boards;
    PairsDefinition d;
    d.array = GetMovement(request);
    d.columns.kind = kMitchell;
    d.columns.tables = 7;
    d.columns.rounds = 7;
    d.columns.boardsPerRound = boardsPerRound;
    d.columns.boards = boards;
    d.columns.winners = "Two";
    EXPECT_TRUE(DefinePairsMovement(event, d));
    EXPECT_TRUE(ExecuteCommand(
        "update tblPlayers set First1=iif(Pair_Direction='N/S','North','East')||Pair_Number, "
        "Sur1='Player', First2=iif(Pair_Direction='N/S','South','West')||Pair_Number, "
        "Sur2='Player' where Event_Key=?",
        ScoreDb, true, {event}));
    static const int scores[] = {420, 170, -50, 450, 420, -100, 140, 620, -200, 110, 50, -620};
    for (int board = 1; board <= boards; ++board) {
        for (int ns = 1; ns <= 7; ++ns) {
            // A fixed pattern gives the same scores on every run. Board 1, pair 1: (5 + 7) % 12 =
            // 0, so N/S score 420. Pair 3: 26 % 12 = 2, so -50 becomes 50 for E/W.
            const int net = scores[(board * 5 + ns * 7) % 12];
            EXPECT_TRUE(ExecuteCommand(
                "update tblTravellers set NS_score=?,EW_score=? where Event_Key=? and "
                "Board_no=? and Pair_NS=?",
                ScoreDb, true, {std::max(net, 0), std::max(-net, 0), event, board, ns}));
        }
    }
    return event;
}
