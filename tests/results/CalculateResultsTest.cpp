// The calculation driver: when it scores, what it asks, the Data_changed flag, and a store
// that happens whole or not at all.
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "results/CalculateResults.h"
#include "results/MissingScoresQuestion.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "support/ProgramRegistration.h"

#include <map>

namespace {

// The tests store a small event, calculate it and compare what the database holds before and after
// the write-back. CalculateResultsAsking leaves its results pending until WritePendingResults
// runs, while CalculateResults with true as its third argument stores them at once.
class CalculateResultsTest : public ResultsFixture {
protected:
    // Two tables, N/S pairs 1-2 and E/W pairs 1-2, boards 1 to 8; the lines of the boards in
    // `missing` have no score at table 2.
    qint64 twoTableEvent(const std::vector<int>& missing = {}, const QString& sur2 = "Smith")
    {
        const qint64 event = pairsEvent({{"No_of_boards", 8}});
        for (int n = 1; n <= 2; ++n) {
            addPair(event, n, "N/S", "Ann", "Jones", "Bill", sur2);
            addPair(event, n, "E/W", "Cath", "Brown", "Dan", "Green");
        }
        for (int b = 1; b <= 8; ++b) {
            // Table 1 scores 10 to 80 against a steady 40 at table 2, so it loses boards 1 to 3,
            // ties board 4 and wins the rest.
            addLine(event, b, 1, 1, 10 * b);
            if (std::find(missing.begin(), missing.end(), b) != missing.end()) {
                addMissingLine(event, b, 2, 2);
            } else {
                addLine(event, b, 2, 2, 40);
            }
        }
        return event;
    }
    double sumOf(const char* sql, qint64 event) const
    {
        // A sum over no rows is null in SQL and comes out as 0 here, as does a query without a
        // value.
        return DbScalar(QString::fromLatin1(sql), ScoreDb, {event}).value_or(0).toDouble();
    }
};

// This follows the sentence about the missing scores, so the tests can compare the message as a
// whole.
const QString kCorrectQuestion = QStringLiteral(
    "\r\n\r\nDo you wish to correct?\r\n\r\nIf you answer No, the event will be marked as closed, "
    "\r\n\r\nand no further warning messages about the missing scores will be issued.");

TEST_F(CalculateResultsTest, MissingScoresAskedOnceAndNoClosesTheEvent)
{
    const qint64 event = twoTableEvent({7, 8});
    ui.answerMessage(MsgResult::No);
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_EQ(ui.messages().size(), 1);
    // Boards 7 and 8 each lack a score, but only the first of them is named.
    EXPECT_EQ(ui.messages()[0], QStringLiteral("2 score(s) missing - Board 7.") + kCorrectQuestion);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);  // stored with the write-back
    // The calculation has finished, yet no matchpoints are in the database until the pending
    // results are written.
    EXPECT_EQ(sumOf("select sum(FMP_NS) from tblTravellers where Event_Key=?", event), 0);
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    EXPECT_GT(sumOf("select sum(FMP_NS) from tblTravellers where Event_Key=?", event), 0);

    // Closed: the stored ranking is loaded without scoring or asking again.
    gPairResults.clear();
    // The ranking in memory was cleared just before, so the four pairs found below must have come
    // from the database.
    EXPECT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_FALSE(gPendingResultsWrite);
    EXPECT_EQ(gPairResults.size(), 4u);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The calculation itself asks nothing: it says what is missing, and the event is closed only by
// the answer it is settled with.
TEST_F(CalculateResultsTest, TheCalculationAsksNothingAndTheAnswerSettlesTheEvent)
{
    for (const bool keepOpen : {true, false}) {
        // Each pass makes a new event, because the answer of the first pass settles its own. The
        // empty surname makes the names incomplete as well.
        const qint64 event = twoTableEvent({7, 8}, "");
        CalculationFindings found;
        ASSERT_TRUE(CalculateResults(event, 0, false, {}, &found));
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(found.missingScores, QStringLiteral("2 score(s) missing - Board 7."));
        EXPECT_TRUE(found.namesMissing);
        // The answer has to be given between the calculation and the write-back, since the
        // write-back stores the Data_changed flag that depends on it.
        SettleCalculatedEvent(keepOpen);
        ASSERT_TRUE(WritePendingResults());
        EXPECT_EQ(eventValue(event, "Data_changed").toInt(), keepOpen ? 1 : 0) << keepOpen;
        // The scores are stored with either answer; only the flag differs.
        EXPECT_GT(sumOf("select sum(FMP_NS) from tblTravellers where Event_Key=?", event), 0);
    }

    // Not settled at all, the event stays open to be scored again.
    const qint64 complete = twoTableEvent();
    CalculationFindings found;
    ASSERT_TRUE(CalculateResults(complete, 0, false, {}, &found));
    EXPECT_TRUE(found.missingScores.isEmpty());
    EXPECT_FALSE(found.namesMissing);
    ASSERT_TRUE(WritePendingResults());
    // Even a complete event keeps its flag when SettleCalculatedEvent has not been called, so
    // finding nothing missing does not close it.
    EXPECT_EQ(eventValue(complete, "Data_changed").toInt(), 1);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CalculateResultsTest, YesKeepsTheEventOpenAndAMissingNameHasTheLastWord)
{
    const qint64 event = twoTableEvent({3}, "");
    // The answers are queued in the order of the questions: No to the scores alone would close the
    // event, but Yes to the names after it keeps it open.
    ui.answerMessage(MsgResult::No, "1 score(s) missing - Board 3.")
        .answerMessage(MsgResult::Yes, "Some names are missing. Do you wish to correct?");
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
    EXPECT_TRUE(ui.unexpected().isEmpty());

    const qint64 named = twoTableEvent();
    EXPECT_TRUE(CalculateResultsAsking(named, 0));
    ASSERT_TRUE(WritePendingResults());
    EXPECT_EQ(eventValue(named, "Data_changed").toInt(), 0);
    // The count is still the two messages from the first event.
    EXPECT_EQ(ui.messages().size(), 2);  // nothing asked about a complete event
}

TEST_F(CalculateResultsTest, AFailedWriteBackLeavesTheStoredResultsWholeAndSaysSo)
{
    const qint64 event = twoTableEvent();
    // 99 cannot come from scoring, as the top on a two-table board is 2, so any line that was
    // rewritten shows up. These updates must come before the trigger, which would refuse them too.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set FMP_NS=99,FMP_EW=99"), ScoreDb));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Total_MPs=77,Boards_played=3"), ScoreDb));
    // SQLite's abort undoes only the statement that failed. Lines already updated in the same
    // transaction keep their new values until it is rolled back, and that rollback is what the
    // counts below test.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger fail_board_5 before update on tblTravellers "
                                              "when new.Board_no = 5 begin select raise(abort, 'disk full'); end"),
                               ScoreDb));
    int programEnds = 0;
    // A counter takes the place of the program's end, so the test can show that a failed store
    // does not end the program. It refers to a local variable and is therefore removed again
    // before the test returns.
    SetProgramEndForTesting([&programEnds] { ++programEnds; });
    ui.answerMessage(MsgResult::Ok, "CalculateResults - the following Error occurred:");
    // The calculation succeeds because it does not yet touch the traveller lines; the refusal
    // appears only in the write-back.
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_FALSE(WritePendingResults());
    SetProgramEndForTesting({});

    EXPECT_EQ(sumOf("select count(*) from tblTravellers where Event_Key=? and FMP_NS<>99", event), 0);
    EXPECT_EQ(sumOf("select count(*) from tblPlayers where Event_Key=? and (Total_MPs<>77 or Boards_played<>3)", event), 0);
    // The flag stays set, so the next opening scores the event again instead of loading the old
    // figures.
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_FALSE(logLines().filter(" CalculateResults failed, event key=").isEmpty());

    // Once the fault is gone the next opening scores again and stores everything.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger fail_board_5"), ScoreDb));
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_TRUE(WritePendingResults());
    // No line still holds 99, so every one was rewritten, board 5 included.
    EXPECT_EQ(sumOf("select count(*) from tblTravellers where Event_Key=? and FMP_NS=99", event), 0);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
}

// Stored at once, the totals the scoring writes and the rest go in one transaction: a refusal
// of either leaves everything as it was, and the calculation fails.
TEST_F(CalculateResultsTest, AFailedQuietCalculationLeavesTheStoredResultsWhole)
{
    // One trigger refuses a traveller line and the other a player row, so a failure in either
    // table must undo the changes to both.
    const char* const refusals[] = {
        "create trigger refuse before update on tblTravellers when new.Board_no = 5 "
        "begin select raise(abort, 'disk full'); end",
        "create trigger refuse before update on tblPlayers when new.Pair_Number = 2 "
        "begin select raise(abort, 'disk full'); end"};
    for (const char* refusal : refusals) {
        const qint64 event = twoTableEvent();
        // The markers are limited to this pass's event and are set before the trigger exists, as
        // it would refuse these updates.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set FMP_NS=99,FMP_EW=99 where Event_Key=?"),
                                   ScoreDb, true, {event}));
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Total_MPs=77,Boards_played=3 where Event_Key=?"),
                                   ScoreDb, true, {event}));
        ASSERT_TRUE(ExecuteCommand(QString::fromLatin1(refusal), ScoreDb));
        EXPECT_FALSE(CalculateResults(event, 0, true)) << refusal;
        // The trigger goes before the next pass, which creates another of the same name and
        // updates the same tables.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger refuse"), ScoreDb));

        EXPECT_EQ(sumOf("select count(*) from tblTravellers where Event_Key=? and FMP_NS<>99", event), 0) << refusal;
        EXPECT_EQ(sumOf("select count(*) from tblPlayers where Event_Key=? and (Total_MPs<>77 or Boards_played<>3)",
                        event),
                  0)
            << refusal;
        // A failed calculation leaves no ranking in memory that the database does not hold.
        EXPECT_TRUE(gPairResults.empty());
    }
    // There is one log entry for each refusal, and no message box, since this calculation is the
    // quiet one.
    EXPECT_EQ(logLines().filter(" CalculateResults failed, event key=").size(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CalculateResultsTest, AResultsOnlyEventIsRankedAsStoredWithoutAwards)
{
    const qint64 event = twoTableEvent();
    ASSERT_TRUE(UpdateEvent({{"Results_only", 1}}, event));
    // The stored figures are invented, so finding the 5 masterpoints in the ranking shows that
    // they were read and not worked out.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Total_MPs=Pair_Number,"
                                              "Boards_played=2,Master_points=5"),
                               ScoreDb));
    int awards = 0;
    // The award hook is replaced by a counter, which must still be 0 at the end.
    GetResultsHooks().awardPairMasterPoints = [&awards](qint64, qint64, PairList&, const QString&, int) { ++awards; };
    EXPECT_TRUE(CalculateResultsAsking(event, 0));
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    EXPECT_EQ(gBoardTop, -1);
    EXPECT_FALSE(gPendingResultsWrite);
    ASSERT_EQ(gPairResults.size(), 4u);
    EXPECT_EQ(gPairResults[0].Master_points, 5);
    EXPECT_EQ(gPairResults[0].Position, 1);
    EXPECT_EQ(awards, 0);
}

TEST_F(CalculateResultsTest, TheClubsScaleAwardsTheRankingAndTheAwardsAreStored)
{
    // This is a named local so that it lives through both the calculation and the write-back.
    const ProgramRegistration registration;
    // Three tables of two winners, the smallest field that earns the club's masterpoints: the
    // higher the pair number, the better North-South scored on every board.
    const qint64 event = pairsEvent({{"No_of_boards", 8}, {"MP_scale", 1}});
    for (int n = 1; n <= 3; ++n) {
        addPair(event, n, "N/S", "Ann", QStringLiteral("North%1").arg(n), "Bill", "Smith");
        addPair(event, n, "E/W", "Cath", QStringLiteral("East%1").arg(n), "Dan", "Green");
        for (int b = 1; b <= 8; ++b) {
            // N/S pair n scores 100 x n against E/W pair n on every board. N/S pair 3 therefore
            // wins its direction, and E/W pair 1, which concedes least, wins the other.
            addLine(event, b, n, n, 100 * n);
        }
    }
    ASSERT_TRUE(CalculateResultsAsking(event, 0));
    ASSERT_TRUE(WritePendingResults());
    std::map<QString, int> firstAward;
    int total = 0;
    for (const PairRecord& p : gPairResults) {
        total += p.Master_points;
        EXPECT_EQ(playerValue(event, p.Pair_Number, p.Pair_direction, "Master_points").toInt(),
                  p.Master_points)
            << "stored as ranked";
        if (p.Position == 1) {
            EXPECT_EQ(p.Pair_Number, p.Pair_direction == "N/S" ? 3 : 1);
            firstAward[p.Pair_direction] = p.Master_points;
        }
    }
    // Two entries mean that each direction has its own first place.
    ASSERT_EQ(firstAward.size(), 2u);
    EXPECT_GT(firstAward["N/S"], 0);
    EXPECT_EQ(firstAward["N/S"], firstAward["E/W"]) << "each direction's winner alike";
    for (const PairRecord& p : gPairResults) {
        EXPECT_LE(p.Master_points, firstAward[p.Pair_direction]);
    }
    // The database total must equal that of the ranking, so no award is lost or added in storing.
    EXPECT_EQ(sumOf("select sum(Master_points) from tblPlayers where Event_Key=?", event), total);
}

TEST_F(CalculateResultsTest, ABoardWithoutLinesDoesNotShiftTheValuesOfTheNext)
{
    const qint64 event = pairsEvent({{"No_of_boards", 3}});
    for (int n = 1; n <= 2; ++n) {
        addPair(event, n, "N/S", "Ann", "Jones", "Bill", "Smith");
        addPair(event, n, "E/W", "Cath", "Brown", "Dan", "Green");
    }
    // Board 2 gets no lines at all, so the boards' numbers and their count differ from here on.
    for (int board : {1, 3}) {
        addLine(event, board, 1, 1, 420);
        addLine(event, board, 2, 2, 170);
    }
    ASSERT_TRUE(CalculateResults(event, 0, true));
    // On board 3 the 420 beats the 170, which gives 2 to N/S on the first line and 2 to E/W on the
    // second. Values taken from the empty board's place would not match.
    EXPECT_DOUBLE_EQ(storedValues(event, 3, 1).first, 2);
    EXPECT_DOUBLE_EQ(storedValues(event, 3, 2).second, 2);
}

}  // namespace
