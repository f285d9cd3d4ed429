// The traveller window driven as a scorer drives it: Enter Scores on the event window, then
// keys typed into the grid's cell editor, board after board.
#include "ScoringFixture.h"
#include "TravellerTyping.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"
#include "scoring/frmTraveller.h"
#include "support/ProgramRegistration.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <set>

namespace {

// Every test here seeds an event, opens its traveller through the event window and then works by
// keys, clicks and widget calls. Results are checked in two places: the grid shows what has been
// typed, while the score tables show what has been saved, and much of what is tested is the moment
// when one becomes the other.
class frmTravellerTest : public ScoringFixture {
protected:
    void SetUp() override
    {
        ScoringFixture::SetUp();
        // Counts requests to end the program instead of ending it, so the close box can be tested
        // inside a running test process.
        SetProgramEndForTesting([this] { ++programEnds; });
        RegisterScoreEntryWindows();
        // Set after RegisterScoreEntryWindows, so this counter is what stands even if registration
        // fills the same hook.
        GetScoreEntryHooks().bridgePadsOn = [this](qint64) { ++resumed; };
    }
    void TearDown() override
    {
        // The windows go first, while the hook and the fixture they may call on still exist. The
        // program-end callback holds this test object, so it is cleared before the object is
        // destroyed.
        discard();
        SetProgramEndForTesting({});
        ScoringFixture::TearDown();
    }
    void discard()
    {
        // A test may already have closed or deleted the traveller. The QPointer is then null and
        // there is no flag to set.
        if (traveller) {
            traveller->dbExit = true;  // no save on the way out of the test
            delete traveller.data();
        }
        // Deleting a null pointer does nothing, so discard() may run twice or before open(). The
        // QPointers turn null on deletion, which leaves the fixture ready for another open().
        delete eventForm.data();
    }

    // Takes the route a scorer takes and returns only when the grid is ready for keys. Call
    // discard() before opening a second traveller in the same test, because the window is found by
    // its type alone.
    frmTraveller& open(qint64 eventKey)
    {
        // The current event is a global, so it has to be set before the event window is built and
        // its button clicked.
        gCurrentEventKey = eventKey;
        eventForm = new frmEvent(&parent, nullptr);
        eventForm->show();
        eventForm->findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
        // The click hands back no pointer to the window it opened, so the traveller is picked out
        // of the application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<frmTraveller*>(w)) {
                traveller = t;
            }
        }
        EXPECT_TRUE(traveller);
        traveller->activateWindow();
        // Typing depends on focus, so the window must be active and the grid's editor ready before
        // the first key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(traveller));
        EXPECT_TRUE(WaitForGridEditors(traveller));
        return *traveller;
    }
    Grid& grid() { return *traveller->fgTraveller; }
    // Asked for anew at each use, because a key that leaves a cell can change which editor, if
    // any, is open.
    QLineEdit* editor() { return grid().editor(); }

    void openCell(int row, int col) { OpenTravellerCell(grid(), row, col); }
    // The leaving key is part of the test. Return offers the typed text to the row below, so tests
    // that want no offer pass another key, mostly Right.
    void typeAndLeave(const QString& text, Qt::Key key = Qt::Key_Return) { TypeAndLeave(grid(), text, key); }
    // The last key is the one that leaves the tricks cell. With the default Return the line's
    // contract, tricks and score are offered to the next row; with Right they are not.
    void typeLine(int row, const QString& contract, const QString& by, const QString& tricks,
                  Qt::Key last = Qt::Key_Return)
    {
        TypeTravellerLine(grid(), row, contract, by, tricks, last);
    }
    // Retypes the row's pair numbers and leaves them to the right, as a scorer correcting them.
    void typePairs(int row, int ns, int ew) {
        openCell(row, kTrNS);
        // Right moves from the N-S number to the E-W number and opens it, so the second number
        // needs no openCell of its own.
        typeAndLeave(QString::number(ns), Qt::Key_Right);
        typeAndLeave(QString::number(ew), Qt::Key_Right);
    }
    // Saves a picture of the window only when VS_SHOTS names a folder, which is created if needed.
    // In an ordinary run it does nothing.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("VS_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            traveller->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    QWidget parent;
    // QPointers, because the windows can be deleted by a test, or go away on closing, without the
    // fixture being told.
    QPointer<frmEvent> eventForm;
    QPointer<frmTraveller> traveller;
    int programEnds = 0;
    // Calls of the bridgePadsOn hook, which leaving the traveller is expected to make once.
    int resumed = 0;
};

TEST_F(frmTravellerTest, ABoardTypedLineByLineIsStoredWhenTheNextBoardIsShown)
{
    const qint64 e = seedMitchell();
    frmTraveller& t = open(e);
    EXPECT_FALSE(eventForm->isVisible());
    EXPECT_EQ(TravellerBoardShown(grid()), 1);
    // The count includes the heading row 0, so seven lines make 8 rows and the lines are rows 1 to
    // 7.
    EXPECT_EQ(grid().rows(), 8);
    EXPECT_EQ(t.lblVulnerability->text(), QStringLiteral("None"));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Travellers  -  Monday Pairs, 2 Mar 2026"));
    shot(QStringLiteral("traveller-board1-open"));
    for (int row = 1; row <= 7; ++row) {
        // Rows 1 to 7 get 7 to 13 tricks, so each line has its own score and a line stored under
        // the wrong pair would show.
        typeLine(row, QStringLiteral("1n"), QStringLiteral("n"), QString::number(6 + row));
    }
    shot(QStringLiteral("traveller-board1-typed"));
    // A stored N-S score of -1 marks a line not yet scored. Typing has changed the grid only.
    EXPECT_EQ(lineValue(e, 1, 1, 1, QStringLiteral("NS_score")).toInt(), -1);  // not yet saved
    // Changing the board number is what saves: the board on show is stored first and the next one
    // is loaded after it.
    t.udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 2);
    EXPECT_EQ(t.lblBoardNo->text(), QStringLiteral("2"));
    EXPECT_EQ(t.lblVulnerability->text(), QStringLiteral("NS"));

    auto q = DbSelect(QStringLiteral("select Pair_NS, Contract, Declarer, Result_tricks, NS_score, "
                                     "EW_score from tblTravellers where Event_Key = ? and "
                                     "Board_no = 1 order by Pair_NS"),
                      ScoreDb, {e});
    // An assertion that ends the test, because the loop below uses the query.
    ASSERT_TRUE(q);
    int lines = 0;
    while (q->next()) {
        ++lines;
        // Ordered by N-S pair the lines come back in the order of the grid rows, so the first
        // stored line is row 1 with 7 tricks and the seventh is row 7 with 13.
        const int tricks = 6 + lines;
        // Typed as 1n by n: what is stored is the normal form, not the scorer's spelling.
        EXPECT_EQ(q->value(1).toString(), QStringLiteral("1NT"));
        EXPECT_EQ(q->value(2).toString(), QStringLiteral("N"));
        EXPECT_EQ(q->value(3).toInt(), tricks);
        // 1NT just made is worth 90 when not vulnerable and each overtrick adds 30. Ten tricks
        // give 90 + 30 * 3 = 180, and all thirteen give 270.
        EXPECT_EQ(q->value(4).toInt(), 90 + 30 * (tricks - 7)) << tricks;
        EXPECT_EQ(q->value(5).toInt(), 0);
    }
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(lineCount(e, 1), 7);
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);
    EXPECT_TRUE(gWlRankingDirty);
}

TEST_F(frmTravellerTest, ScoresAreCheckedAsTheyAreTypedAndExitSaves)
{
    const qint64 e = seedMitchell();
    frmTraveller& t = open(e);

    // A typed score that the contract does not give.
    typeLine(1, QStringLiteral("4s"), QStringLiteral("N"), QStringLiteral("10"), Qt::Key_Right);
    // Four spades made exactly, not vulnerable: 4 * 30 = 120 for the tricks and 300 for the game.
    EXPECT_EQ(grid().textMatrix(1, kTrNSScore), QStringLiteral("420"));
    // Answers are queued before the key that raises the question, since the message is answered
    // while that key is still being handled. No keeps the score as typed.
    ui.answerMessage(MsgResult::No, QStringLiteral("The score 430 doesn't match the contract."));
    openCell(1, kTrNSScore);
    typeAndLeave(QStringLiteral("430"), Qt::Key_Right);
    EXPECT_EQ(grid().textMatrix(1, kTrNSScore), QStringLiteral("430"));

    // A score no contract gives at this vulnerability: a warning, and the score stays.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This Score is not possible at this Vulnerability. Please check."));
    openCell(2, kTrNSScore);
    // 620 is four spades made when vulnerable, 120 + 500, but on board 1 neither side is
    // vulnerable.
    typeAndLeave(QStringLiteral("620"), Qt::Key_Right);
    EXPECT_EQ(grid().textMatrix(2, kTrNSScore), QStringLiteral("620"));

    openCell(3, kTrNSScore);
    typeAndLeave(QStringLiteral("A+"), Qt::Key_Right);
    t.udTraveller->setValue(4);
    // The grid has moved on to board 4 by now, so the pairs of board 1 are read from the table.
    // Index 0 is the line that was row 1, since both are in N-S pair order.
    auto pairOf = [&](int index) {
        auto q = DbSelect(QStringLiteral("select Pair_NS, Pair_EW from tblTravellers where Event_Key = ? "
                                         "and Board_no = 1 order by Pair_NS limit 1 offset ?"),
                          ScoreDb, {e, index});
        q->next();
        return std::make_pair(q->value(0).toInt(), q->value(1).toInt());
    };
    const auto [ns1, ew1] = pairOf(0);
    const auto [ns2, ew2] = pairOf(1);
    const auto [ns3p, ew3] = pairOf(2);
    EXPECT_EQ(lineValue(e, 1, ns1, ew1, QStringLiteral("NS_score")).toInt(), 430);
    EXPECT_EQ(lineValue(e, 1, ns2, ew2, QStringLiteral("NS_score")).toInt(), 620);
    // A+ is no score in points. It is stored as text in the Average column and the line's N-S
    // score becomes 0, so it no longer counts as unscored.
    EXPECT_EQ(lineValue(e, 1, ns3p, ew3, QStringLiteral("Average")).toString(), QStringLiteral("060040"));
    EXPECT_EQ(lineValue(e, 1, ns3p, ew3, QStringLiteral("NS_score")).toInt(), 0);

    // Board 4, all vulnerable: 4Sx by East making ten.
    EXPECT_EQ(TravellerBoardShown(grid()), 4);
    typeLine(1, QStringLiteral("4Sx"), QStringLiteral("E"), QStringLiteral("10"), Qt::Key_Right);
    // Doubled and vulnerable: 4 * 30 * 2 = 240 for the tricks, 500 for the game and 50 for making
    // a doubled contract, together 790, in the E-W column because East declared.
    EXPECT_EQ(grid().textMatrix(1, kTrEWScore), QStringLiteral("790"));
    // The pair numbers are read before Exit, while the grid still holds the board.
    const int ns = grid().textMatrix(1, kTrNS).toInt();
    const int ew = grid().textMatrix(1, kTrEW).toInt();
    t.cmdExit->click();
    EXPECT_EQ(lineValue(e, 4, ns, ew, QStringLiteral("EW_score")).toInt(), 790);
    EXPECT_EQ(lineValue(e, 4, ns, ew, QStringLiteral("NS_score")).toInt(), 0);
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(resumed, 1);
    // Exit goes back to the event window. Ending the program belongs to the close box, tested
    // further down.
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(logLines().join(QLatin1Char('\n')).contains(
        QStringLiteral("Traveller - cmdExit_click, Event Name=Monday Pairs, Board_no=4")));
}

TEST_F(frmTravellerTest, AFailedSaveLeavesTheStoredLinesAndTheTypedBoard)
{
    const qint64 e = seedMitchell();
    frmTraveller& t = open(e);
    for (int row = 1; row <= 7; ++row) {
        openCell(row, kTrNSScore);
        typeAndLeave(QStringLiteral("420"));
    }
    // The failure is put on the fifth line so that lines before it can already have been written
    // when it comes. Only then does the test show that a failed save is undone as a whole.
    const int failingPair = grid().textMatrix(5, kTrNS).toInt();
    // In SQLite raise(abort) undoes the failing statement but leaves earlier statements of the
    // same transaction in place. The lines written before it go back to -1 only if the save rolls
    // its transaction back.
    ExecuteCommand(QStringLiteral("create trigger failing before update on tblTravellers "
                                  "when new.Pair_NS = %1 begin select raise(abort, 'disk full'); end")
                       .arg(failingPair),
                   ScoreDb);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("disk full"));
    t.udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 1);
    // The number has to return to 1 along with the board. A spin box signals only when its value
    // changes, so if it stayed at 2 the second attempt below would do nothing.
    EXPECT_EQ(t.udTraveller->value(), 1);
    // All seven stored lines are still unscored, while the loop after this finds all seven typed
    // scores still in the grid.
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and "
                                      "Board_no = 1 and NS_score = -1"),
                       ScoreDb, {e})
                  ->toInt(),
              7);
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(grid().textMatrix(row, kTrNSScore), QStringLiteral("420")) << row;
    }

    // Once the fault is gone the same board saves whole.
    ExecuteCommand(QStringLiteral("drop trigger failing"), ScoreDb);
    t.udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 2);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and "
                                      "Board_no = 1 and NS_score = 420"),
                       ScoreDb, {e})
                  ->toInt(),
              7);
}

TEST_F(frmTravellerTest, RetypedPairNumbersReplaceTheirLineOnlyWhenTheBoardIsSaved)
{
    const qint64 e = seedMitchell();
    open(e);
    // The numbers are noted before anything is retyped, since afterwards the grid no longer holds
    // row 1's own pairing.
    const int ns1 = grid().textMatrix(1, kTrNS).toInt();
    const int ew1 = grid().textMatrix(1, kTrEW).toInt();
    const int ns6 = grid().textMatrix(6, kTrNS).toInt();
    const int ew6 = grid().textMatrix(6, kTrEW).toInt();

    // Row 1 retyped as row 6's pairing: the check asks, Yes goes back to the grid and the
    // stored line of row 1 is still there.
    typePairs(1, ns6, ew6);
    EXPECT_EQ(lineCount(e, 1), 7);
    UrlCatcher help;
    // Help is pressed on the question before it is answered. That must open the help page for this
    // question and still leave the question waiting for its Yes.
    ui.pressHelp();
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Invalid/Duplicate pair numbers on the line of N-S %1 and "
                                    "E-W %2... Click Yes to correct.")
                         .arg(ns6)
                         .arg(ew6));
    traveller->udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 1);
    // Rows 1 and 6 clash with each other, yet the scorer is asked once and not once for each row.
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Traveller Pairs Invalid"));
    EXPECT_EQ(help.helpPages(), QStringList{QStringLiteral("typing-scores.html#context-1150")});
    EXPECT_EQ(grid().row(), 6);  // the last row in question is shown to be corrected
    EXPECT_EQ(lineCount(e, 1), 7);
    // Row 1's original pairing is still stored: retyping numbers and answering Yes have touched
    // only the grid.
    EXPECT_TRUE(lineValue(e, 1, ns1, ew1, QStringLiteral("Pair_NS")).isValid());

    // No saves as typed: still one line for that pairing, and row 1's line is gone.
    openCell(1, kTrNSScore);
    typeAndLeave(QStringLiteral("110"));
    ui.answerMessage(MsgResult::No,
                     QStringLiteral("Invalid/Duplicate pair numbers on the line of "));
    traveller->udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 2);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and "
                                      "Board_no = 1 and Pair_NS = ? and Pair_EW = ?"),
                       ScoreDb, {e, ns6, ew6})
                  ->toInt(),
              1);
    EXPECT_FALSE(lineValue(e, 1, ns1, ew1, QStringLiteral("Pair_NS")).isValid());
    // Rows 1 and 6 now share one pairing and so one stored line, which leaves six of the seven.
    EXPECT_EQ(lineCount(e, 1), 6);
}

// The question about a line's pair numbers opens over the traveller, centred across it and
// clear of the row it is about, wherever the traveller stands on the screen.
TEST_F(frmTravellerTest, ThePairNumbersQuestionOpensOverTheTravellerClearOfItsRow) {
    const qint64 e = seedMitchell();
    open(e);
    const QRect area = traveller->screen()->availableGeometry();
    // Puts the window against the right and top edges, where a box placed without regard to the
    // screen could run off it. QRect::right() is the last column inside the area, hence the + 1:
    // with columns 0 to 1919 and a width of 800 the window starts at 1120 and ends at 1919.
    traveller->move(area.right() - traveller->frameGeometry().width() + 1, area.top());
    const int ns6 = grid().textMatrix(6, kTrNS).toInt();
    const int ew6 = grid().textMatrix(6, kTrEW).toInt();
    typePairs(1, ns6, ew6);
    QRect shown;
    QRect row;
    ui.inspectMessage(
        [&](QMessageBox& question) {
            // Taken while the question is open, because the row it is about is made current before
            // the question is put.
            row = RowOnScreen(grid(), grid().row());
            // The box needs to be shown before its frame geometry can be read.
            question.show();
            shown = question.frameGeometry();
            return MsgResult::Yes;
        },
        QStringLiteral("Invalid/Duplicate pair numbers on the line of "));
    traveller->udTraveller->setValue(2);
    // A QRect is invalid until it is set, so this also fails if the question was never put.
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_FALSE(shown.intersects(row)) << shown.y() << " over the row at " << row.y();
    // Centres are whole pixels and the two widths may differ in parity, so a small difference is
    // allowed.
    EXPECT_LE(std::abs(shown.center().x() - traveller->frameGeometry().center().x()), 2)
        << shown.x() << " beside a traveller at " << traveller->frameGeometry().x();
}

// The grid without an open editor, as a question or Ctrl+C leaves it: an arrow key still moves,
// and the editor opens on the cell it moved to.
TEST_F(frmTravellerTest, AnArrowKeyMovesWhenNoCellIsOpen) {
    const qint64 e = seedMitchell();
    open(e);
    const int ns1 = grid().textMatrix(1, kTrNS).toInt();
    const int ew1 = grid().textMatrix(1, kTrEW).toInt();
    const int ns2 = grid().textMatrix(2, kTrNS).toInt();
    const int ew2 = grid().textMatrix(2, kTrEW).toInt();

    // Row 1's E/W typed as row 2's: the question shows row 2, the last in question, and the
    // scorer goes up and right to row 1's E/W number to correct it.
    openCell(1, kTrEW);
    // Row 1 now has row 2's E-W number, so that number stands twice on the board and leaving it
    // raises the question.
    typeAndLeave(QString::number(ew2), Qt::Key_Right);
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Invalid/Duplicate pair numbers on the line of "));
    traveller->udTraveller->setValue(2);
    ASSERT_EQ(TravellerBoardShown(grid()), 1);
    ASSERT_FALSE(grid().isEditing());
    ASSERT_EQ(grid().row(), 2);
    // Sent to the grid itself, as no editor is open to receive it.
    QTest::keyClick(&grid(), Qt::Key_Up);
    // The editor opens some time after the key, so the test waits until no reopening is pending
    // and a cell is being edited. Keys sent sooner could be lost.
    ASSERT_TRUE(WaitFor([this] { return !grid().isReopenPending() && grid().isEditing(); }));
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(grid().col(), kTrNS);
    // Types nothing: Right passes over the N-S number, leaves it as it is and opens the E-W number
    // beside it.
    typeAndLeave(QString(), Qt::Key_Right);
    typeAndLeave(QString::number(ew1));
    traveller->udTraveller->setValue(2);
    EXPECT_EQ(TravellerBoardShown(grid()), 2);
    for (const auto& [ns, ew] : {std::pair{ns1, ew1}, std::pair{ns2, ew2}}) {
        EXPECT_TRUE(lineValue(e, 1, ns, ew, QStringLiteral("Pair_NS")).isValid())
            << ns << " v " << ew;
    }
    EXPECT_EQ(lineCount(e, 1), 7);

    // Ctrl+C closes the editor and makes the score column current: Down is a move down.
    openCell(1, kTrNSScore);
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_FALSE(grid().isEditing());
    QTest::keyClick(&grid(), Qt::Key_Down);
    ASSERT_TRUE(WaitFor([this] { return !grid().isReopenPending() && grid().isEditing(); }));
    typeAndLeave(QStringLiteral("110"));
    // The score went to row 2 alone. Had Down only reopened the editor where it was, it would
    // stand in row 1.
    EXPECT_EQ(grid().textMatrix(1, kTrNSScore), QString());
    EXPECT_EQ(grid().textMatrix(2, kTrNSScore), QStringLiteral("110"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Lines whose pairs did not meet on the board by the movement are named one by one before the
// board is stored; Yes goes back to the line, No keeps it as typed.
TEST_F(frmTravellerTest, TypedPairsTheMovementDoesNotSeatAreNamedBeforeTheyAreStored) {
    const qint64 e = seedMitchell();
    open(e);
    const int ns1 = grid().textMatrix(1, kTrNS).toInt();
    const int ew1 = grid().textMatrix(1, kTrEW).toInt();
    const int ns2 = grid().textMatrix(2, kTrNS).toInt();
    const int ew2 = grid().textMatrix(2, kTrEW).toInt();
    // The E/W numbers of the first two lines typed the wrong way round: no number twice.
    openCell(1, kTrEW);
    // Down stays in the E-W column, so the next number typed lands in row 2.
    typeAndLeave(QString::number(ew2), Qt::Key_Down);
    typeAndLeave(QString::number(ew1), Qt::Key_Down);
    // The question lists the pairings the movement does have for the lines in doubt, so the scorer
    // can see that the two numbers were swapped.
    const QString movement = QStringLiteral(
                                 " is not in the movement, which has %1 v %2 and %3 v %4 "
                                 "on this board... Click Yes to correct.")
                                 .arg(ns1)
                                 .arg(ew1)
                                 .arg(ns2)
                                 .arg(ew2);
    const QString line1 = QStringLiteral("Board 1, line %1   %2").arg(ns1).arg(ew2) + movement;
    const QString line2 = QStringLiteral("Board 1, line %1   %2").arg(ns2).arg(ew1) + movement;

    struct Leaving {
        // The questions expected in one attempt to leave the board, in order, each with the answer
        // given to it.
        std::vector<std::pair<MsgResult, QString>> answers;
        bool stored;
    };
    // The order matters. The first two attempts end in Yes and leave the board as typed, so the
    // next one can start from the same grid; the attempt that stores has to come last.
    const Leaving tries[] = {
        {{{MsgResult::Yes, line1}}, false},
        {{{MsgResult::No, line1}, {MsgResult::Yes, line2}}, false},
        {{{MsgResult::No, line1}, {MsgResult::No, line2}}, true},
    };
    for (const Leaving& leaving : tries) {
        // Messages add up over the attempts, so each attempt is measured from the count before it.
        const size_t before = ui.messages().size();
        for (const auto& [answer, text] : leaving.answers) {
            ui.answerMessage(answer, text);
        }
        traveller->udTraveller->setValue(2);
        ASSERT_TRUE(ui.allAnswersUsed());
        ASSERT_EQ(ui.messages().size(), before + leaving.answers.size());
        EXPECT_EQ(ui.messages().back(), leaving.answers.back().second);
        EXPECT_EQ(ui.shown().back().title, QStringLiteral("Traveller Pairs Not in Movement"));
        EXPECT_EQ(TravellerBoardShown(grid()), leaving.stored ? 2 : 1);
        if (!leaving.stored) {
            // Yes stops at the line being asked about: after one answer that is row 1, after No
            // and Yes it is row 2.
            EXPECT_EQ(grid().row(), int(leaving.answers.size()));  // the line in question
        }
        // The swapped pairing and the original one are never stored side by side. Saving replaces
        // the line, and so the count stays at seven throughout.
        EXPECT_EQ(lineValue(e, 1, ns1, ew2, QStringLiteral("Pair_NS")).isValid(), leaving.stored);
        EXPECT_EQ(lineValue(e, 1, ns1, ew1, QStringLiteral("Pair_NS")).isValid(), !leaving.stored);
        EXPECT_EQ(lineCount(e, 1), 7);
    }
}

TEST_F(frmTravellerTest, ALineTypedAnewKeepsTheTableAndRoundWhereItWasPlayed)
{
    const qint64 e = seedMitchell();
    open(e);
    const int ns = grid().textMatrix(3, kTrNS).toInt();
    const int ew = grid().textMatrix(3, kTrEW).toInt();
    // Noted before the deletion, because the stored line that holds them is about to go.
    const int table = lineValue(e, 1, ns, ew, QStringLiteral("Table_no")).toInt();
    const int round = lineValue(e, 1, ns, ew, QStringLiteral("Round_no")).toInt();

    // With an editor open, Delete would edit its text. Closing it first lets the key reach the
    // grid.
    grid().commitEditor();
    grid().setRow(3);
    grid().setCol(1);
    // Selecting from column 1 to column 12 marks the whole row, which makes Delete ask about
    // removing the line.
    grid().setColSel(12);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Delete this row?"));
    QTest::keyClick(&grid(), Qt::Key_Delete);
    // Deletion is stored at once, unlike typed scores, which wait for the board to be left.
    EXPECT_EQ(lineCount(e, 1), 6);
    EXPECT_EQ(grid().rows(), 8);
    // The lines below move up and the grid keeps its size, so the empty row is at the bottom. The
    // pairing is typed there and not in row 3, where it stood.
    EXPECT_TRUE(IsTravellerRowEmpty(grid(), 7));

    typePairs(7, ns, ew);
    openCell(7, kTrNSScore);
    typeAndLeave(QStringLiteral("400"));
    traveller->udTraveller->setValue(2);
    EXPECT_EQ(lineValue(e, 1, ns, ew, QStringLiteral("NS_score")).toInt(), 400);
    // The old line is gone, so table and round cannot be carried over from it. The new line has to
    // be given them again from its pair numbers.
    EXPECT_EQ(lineValue(e, 1, ns, ew, QStringLiteral("Table_no")).toInt(), table);
    EXPECT_EQ(lineValue(e, 1, ns, ew, QStringLiteral("Round_no")).toInt(), round);
}

TEST_F(frmTravellerTest, PagingWrapsAndOptionsAreWrittenAtOnce)
{
    // The option starts switched off so that ticking the box below is a change; a check box does
    // not signal when it is set to the state it already has.
    const qint64 e = seedMitchell(7, {{QStringLiteral("Omit_last_zero"), 0}});
    frmTraveller& t = open(e);
    QTest::keyClick(editor(), Qt::Key_PageDown);
    // Page Down goes to the board before, and from board 1 that wraps to the last one, 14 in this
    // event. Page Up then wraps from 14 back to 1.
    EXPECT_EQ(TravellerBoardShown(grid()), 14);
    ASSERT_TRUE(WaitForGridEditors(&t));
    QTest::keyClick(editor(), Qt::Key_PageUp);
    EXPECT_EQ(TravellerBoardShown(grid()), 1);

    t.chkOmitLastZero->setChecked(true);
    EXPECT_EQ(eventValue(e, QStringLiteral("Omit_last_zero")).toInt(), 1);
    ASSERT_TRUE(WaitForGridEditors(&t));
    openCell(1, kTrNSScore);
    typeAndLeave(QStringLiteral("42"));
    // With the option on, the missing last zero is added: 42 becomes 420.
    EXPECT_EQ(grid().textMatrix(1, kTrNSScore), QStringLiteral("420"));
    // Enter offers the typed form to the next row, with the contract of the row above.
    EXPECT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().row(), 2);
    // The offer is 42 and not 420, since it goes through the same entry rule when accepted and
    // gets its zero there.
    EXPECT_EQ(editor()->text(), QStringLiteral("42"));

    t.cboSortedBy->setCurrentIndex(1);
    EXPECT_EQ(eventValue(e, QStringLiteral("Sorted_by")).toString(), QStringLiteral("Round"));
    t.mnuShowContract->trigger();
    // The menu entry is a toggle that is stored straight away. Hiding sets the column's width to 0
    // and leaves the column in place, so column numbers stay the same.
    EXPECT_EQ(eventValue(e, QStringLiteral("Show_contract")).toInt(), 0);
    EXPECT_EQ(grid().colWidth(kTrContract), 0);
    shot(QStringLiteral("traveller-contracts-hidden"));
    t.mnuShowContract->trigger();
    EXPECT_GT(grid().colWidth(kTrContract), 0);
}

TEST_F(frmTravellerTest, TheCloseBoxSavesAndEndsTheProgram)
{
    const qint64 e = seedMitchell();
    open(e);
    openCell(1, kTrNSScore);
    // The text is left uncommitted on purpose: closing has to take it out of the editor before it
    // saves the board.
    QTest::keyClicks(editor(), QStringLiteral("170"));  // still in the editor
    traveller->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and "
                                      "Board_no = 1 and NS_score = 170"),
                       ScoreDb, {e})
                  ->toInt(),
              1);
}

TEST_F(frmTravellerTest, AnOfferIsStoredOnlyWhenTheScorerAcceptsItInItsCell)
{
    enum class Leave { PageDown, PageUp, ExitButton, CloseBox, ClickElsewhere, Enter, Down };
    // Each way of leaving row 2 and whether it accepts the offer there. Only Enter and Down, which
    // leave the offered cell by key, count as acceptance; paging, exit, closing and clicking
    // elsewhere do not.
    const std::pair<Leave, bool> cases[] = {
        {Leave::PageDown, false},       {Leave::PageUp, false}, {Leave::ExitButton, false},
        {Leave::CloseBox, false},       {Leave::ClickElsewhere, false},
        {Leave::Enter, true},           {Leave::Down, true}};
    for (const auto& [leave, accepted] : cases) {
        const qint64 e = seedMitchell();
        frmTraveller& t = open(e);
        const int ns = grid().textMatrix(2, kTrNS).toInt();
        const int ew = grid().textMatrix(2, kTrEW).toInt();
        // Enter on the tricks offers them to row 2, with row 1's contract and score.
        typeLine(1, QStringLiteral("4s"), QStringLiteral("n"), QStringLiteral("10"));
        ASSERT_EQ(grid().row(), 2);
        ASSERT_EQ(editor()->text(), QStringLiteral("10"));
        // The offer already shows in the grid as if it were a score, which is why each way of
        // leaving must sort it out before saving.
        ASSERT_EQ(grid().textMatrix(2, kTrNSScore), QStringLiteral("420"));
        switch (leave) {
        case Leave::PageDown:
            QTest::keyClick(editor(), Qt::Key_PageDown);
            break;
        case Leave::PageUp:
            QTest::keyClick(editor(), Qt::Key_PageUp);
            break;
        case Leave::ExitButton:
            QTest::mouseClick(t.cmdExit, Qt::LeftButton);
            break;
        case Leave::CloseBox:
            t.close();
            break;
        case Leave::ClickElsewhere: {
            // The model has no heading row or column, so its indexes are one lower than the
            // grid's: row 4 is model row 3.
            const QRect cell = grid().visualRect(grid().model()->index(4 - 1, kTrNS - 1));
            QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
            QTRY_VERIFY_WITH_TIMEOUT(grid().isEditing() && grid().row() == 4, kGenerousWaitMs);
            // Clicking away has withdrawn the whole offer, contract and score alike, and not just
            // the text in the open cell.
            EXPECT_EQ(grid().textMatrix(2, kTrNSScore), QString());
            EXPECT_EQ(grid().textMatrix(2, kTrContract), QString());
            // A click elsewhere stays on the board, so the board is changed here to bring about
            // the save. Paging, Exit and the close box save by themselves.
            t.udTraveller->setValue(2);
            break;
        }
        case Leave::Enter:
        case Leave::Down:
            QTest::keyClick(editor(), leave == Leave::Enter ? Qt::Key_Return : Qt::Key_Down);
            t.udTraveller->setValue(2);
            break;
        }
        // Row 1 was typed by the scorer and has to be stored whichever way row 2 is left.
        EXPECT_EQ(lineValue(e, 1, 1, 1, QStringLiteral("NS_score")).toInt(), 420);
        EXPECT_EQ(lineValue(e, 1, ns, ew, QStringLiteral("NS_score")).toInt(), accepted ? 420 : -1)
            << int(leave);
        EXPECT_EQ(lineValue(e, 1, ns, ew, QStringLiteral("Contract")).toString(),
                  accepted ? QStringLiteral("4S") : QString())
            << int(leave);
        // Each pass opens its own traveller, and open() finds it by type, so the old one has to be
        // gone first.
        discard();
    }
}

TEST_F(frmTravellerTest, RefusedEntriesSayWhyKeepTheCursorAndAreNeverOffered)
{
    open(seedMitchell());
    // Text the column does not take says why and comes back as typed and selected, the cell
    // as it was: the correction typed next replaces it, and an edit of the text is still
    // possible.
    struct Correction {
        int row;
        int col;
        const char* message;
        const char* refused;
        Qt::Key leaveBy;
        // An empty list leaves the refused text selected, so typing replaces it. A key such as End
        // or Home drops the selection and edits the text instead: 4SN, End, Backspace gives 4S,
        // and 10, Home, d gives d10, stored as D10.
        QList<Qt::Key> edit;  // keys before the correction is typed
        const char* typed;
        const char* stored;
    };
    const Correction corrections[] = {
        {1, kTrContract, "The contract %1 was not accepted.", "8S", Qt::Key_Right, {}, "4S", "4S"},
        {2,
         kTrContract,
         "The contract %1 was not accepted.",
         "4SN",
         Qt::Key_Return,
         {Qt::Key_End, Qt::Key_Backspace},
         "",
         "4S"},
        {3, kTrNSScore, "The score %1 was not accepted.", "4S", Qt::Key_Return, {}, "420", "420"},
        {4,
         kTrLead,
         "The lead %1 was not accepted.",
         "10",
         Qt::Key_Right,
         {Qt::Key_Home},
         "d",
         "D10"},
        {5, kTrBy, "The declarer %1 was not accepted.", "X", Qt::Key_Left, {}, "s", "S"},
    };
    for (const Correction& c : corrections) {
        SCOPED_TRACE(c.refused);
        const QString before = grid().textMatrix(c.row, c.col);
        ui.answerMessage(MsgResult::Ok, QString::fromLatin1(c.message).arg(c.refused));
        openCell(c.row, c.col);
        typeAndLeave(QLatin1String(c.refused), c.leaveBy);
        EXPECT_EQ(grid().row(), c.row);
        // The leaving key was pressed, yet the cursor is still on the refused cell.
        EXPECT_EQ(grid().col(), c.col);
        EXPECT_EQ(editor()->text(), QLatin1String(c.refused));
        EXPECT_EQ(editor()->selectedText(), QLatin1String(c.refused));
        EXPECT_EQ(grid().textMatrix(c.row, c.col), before);
        for (const Qt::Key key : c.edit) QTest::keyClick(editor(), key);
        QTest::keyClicks(editor(), QLatin1String(c.typed));
        QTest::keyClick(editor(), c.leaveBy);
        // Waits for the editor to open on another cell, which shows that the correction was
        // accepted and the key carried out.
        QTRY_VERIFY_WITH_TIMEOUT(grid().isEditing() && !grid().isReopenPending() &&
                                     (grid().row() != c.row || grid().col() != c.col),
                                 5000);
        EXPECT_EQ(grid().textMatrix(c.row, c.col), QLatin1String(c.stored));
    }

    // A score this board cannot give: the cursor stays on it, and it is not offered below,
    // not even once the scorer keeps it.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This Score is not possible at this Vulnerability."));
    openCell(3, kTrNSScore);
    typeAndLeave(QStringLiteral("620"));
    EXPECT_EQ(grid().row(), 3);
    EXPECT_EQ(grid().col(), kTrNSScore);
    EXPECT_EQ(grid().textMatrix(3, kTrNSScore), QStringLiteral("620"));
    // A second Enter leaves the score as it is and goes on without asking again; no further answer
    // is queued for it.
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(grid().isEditing() && grid().row() == 4, kGenerousWaitMs);
    EXPECT_EQ(editor()->text(), QString());

    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmTravellerTest, MatchPointsFollowACorrectedScoreAtOnce)
{
    // The program's own scorer; the figures below are matchpoints by their definition: 2 for
    // each result beaten, 1 for each result tied.
    const ProgramRegistration registration;
    open(seedMitchell());
    const char* typed[] = {"420", "420", "400"};
    for (int row = 1; row <= 3; ++row) {
        openCell(row, kTrNSScore);
        // Right instead of Return, so that no score is offered to the next row and exactly three
        // results are compared.
        typeAndLeave(QLatin1String(typed[row - 1]), Qt::Key_Right);
    }
    auto points = [&](int row) { return grid().textMatrix(row, kTrNSPoints).toDouble(); };
    // Row 1 ties with row 2 for 1 and beats row 3 for 2, which makes 3. Row 3 beats and ties
    // nothing.
    EXPECT_EQ(points(1), 3);
    EXPECT_EQ(points(3), 0);
    // Corrected on a middle row and left upwards: no empty row is reached, yet the board's
    // figures are those of the corrected score.
    openCell(2, kTrNSScore);
    typeAndLeave(QStringLiteral("450"), Qt::Key_Up);
    // With 420, 450 and 400, row 1 now beats only row 3 and drops from 3 to 2, though its own
    // score was not touched. Row 2 beats both others for 4, and its opponents get 0.
    EXPECT_EQ(points(1), 2);
    EXPECT_EQ(points(2), 4);
    EXPECT_EQ(points(3), 0);
    EXPECT_EQ(grid().textMatrix(2, kTrEWPoints).toDouble(), 0);
}

TEST_F(frmTravellerTest, CtrlCShowsOrHidesContractsWithTheEditorOpen)
{
    const qint64 e = seedMitchell();
    open(e);
    openCell(1, kTrNSScore);
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(eventValue(e, QStringLiteral("Show_contract")).toInt(), 0);
    EXPECT_EQ(grid().colWidth(kTrContract), 0);
    // Ctrl+C closed the editor, so a cell is opened again to press it a second time with an editor
    // open.
    openCell(1, kTrNSScore);
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(eventValue(e, QStringLiteral("Show_contract")).toInt(), 1);
    EXPECT_GT(grid().colWidth(kTrContract), 0);
}

TEST_F(frmTravellerTest, DeletingTheWindowWithTextInItsEditorCommitsNothing)
{
    const qint64 e = seedMitchell();
    open(e);
    // The flag is cleared so that a commit during the deletion would show, even if the score
    // itself did not reach the table.
    UpdateEvent({{QStringLiteral("Data_changed"), 0}}, e);
    openCell(1, kTrNSScore);
    QTest::keyClicks(editor(), QStringLiteral("170"));
    // Turns off the save on closing. What is left to test is the editor, which must not commit its
    // text when it loses focus or is destroyed with the window.
    traveller->dbExit = true;
    delete traveller.data();
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 0);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTravellers where NS_score = 170"),
                       ScoreDb)
                  ->toInt(),
              0);
}

TEST_F(frmTravellerTest, TheBottomControlsKeepTheirPlaceOnEveryBoard)
{
    frmTraveller& t = open(seedMitchell());
    // Equal sets of positions fall together in a set, so one entry at the end means that the
    // controls did not move on any of the boards.
    std::set<std::vector<int>> places;
    QStringList vulnerabilities;
    for (int board = 1; board <= 4; ++board) {
        t.udTraveller->setValue(board);
        // Lets the layout settle for the new text before positions are read. The vulnerability
        // texts differ in width and could push the controls sideways.
        QApplication::processEvents();
        vulnerabilities << t.lblVulnerability->text();
        places.insert({t.lblSortedBy->x(), t.cboSortedBy->x(), t.chkOmitLastZero->x(),
                       t.cmdExit->x()});
    }
    EXPECT_EQ(vulnerabilities, QStringList({QStringLiteral("None"), QStringLiteral("NS"),
                                            QStringLiteral("EW"), QStringLiteral("All")}));
    EXPECT_EQ(places.size(), 1u);
}

}  // namespace
