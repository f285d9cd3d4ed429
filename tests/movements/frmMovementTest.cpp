// The movement window driven through its controls, as the scorer uses it.
#include "MovementFixture.h"
#include "core/ResultCorrections.h"
#include "core/WindowChain.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmMovement.h"
#include "support/UrlCatcher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <optional>

namespace {

// Drives the movement window through its boxes, lists and buttons and checks the result in three
// places: the controls themselves, the rows written to the score database, and the messages and
// log lines produced. The fixture owns one window at a time, swaps the global print hooks for
// recorders and puts them back afterwards. A test creates its event first, opens the window on it,
// and registers the answer to a message or dialog before the action that raises it. Some helpers
// set text directly, while others move the focus as a user would, which also runs the checks made
// on leaving a box.
const char* kPairRows = "select count(*) from tblPlayers where Event_Key = ?";
const char* kTravellerRows = "select count(*) from tblTravellers where Event_Key = ?";

class frmMovementTest : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        // With an empty callback installed, a window that closes cannot end the test program.
        SetProgramEndForTesting([] {});
    }
    void TearDown() override
    {
        // The window goes first, while the print hooks, the program-end callback and the base
        // fixture it may still use are in place.
        form.reset();
        GetMovementPrintHooks() = savedPrintHooks;
        SetProgramEndForTesting({});
        MovementFixture::TearDown();
    }

    // The window on screen and active, so that the focus moves as the user moves it.
    frmMovement& Open()
    {
        // The new window is built before the assignment destroys an earlier one. A test that needs
        // the old window gone first has to reset form itself.
        form = std::make_unique<frmMovement>(&parent);
        // The unique_ptr owns the window, so Qt must not delete it on close as well; tests also
        // look at the window after it has closed.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        form->activateWindow();
        // This is an EXPECT because a function that returns a value cannot use ASSERT. Focus
        // changes in the tests depend on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    // Setting the text directly moves no focus and does not emit editingFinished, so the checks
    // and recalculations tied to leaving a box do not run. TypeAndLeave is the helper for those.
    static void Type(QLineEdit* box, const QString& text) { box->setText(text); }

    // A seven-table Mitchell of two boards a round, defined with Save.
    static void DefineSevenTables(frmMovement& f)
    {
        Type(f.txtNoOfTables, "7");
        Type(f.txtNoOfRounds, "7");
        Type(f.txtBoardsPerRound, "2");
        // The boards total is normally worked out as boxes are left. Type bypasses that, so 7 * 2
        // = 14 is put in by hand; Save and the table cards read it from this label.
        f.lblNoOfBoardsV->setText("14");
        f.cmdInsertMovement->click();
    }

    // The user types into a box and moves on to another control of the window.
    void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next = nullptr)
    {
        // Real focus and key events make the window treat this as user input, so its check on
        // leaving runs when the focus moves on. Without a given target the focus goes to the
        // movement list.
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        (next ? next : form->cboMovements)->setFocus();
    }

    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand to make the window react.
    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // There are as many sets as rounds, with two boards to a set, so a movement of 5 rounds has 10
    // boards. The return value is the key an event can store as its Movement_Key.
    static qint64 LibraryMovement(const QString& description, const QString& qual, int tables,
                                  int rounds, const QString& fullDescription = QString())
    {
        return *DbMovInsert("tblMovement",
                            {{"Description", description}, {"Winners", "Two"}, {"Move_qual", qual},
                             {"No_of_tables", tables}, {"No_of_rounds", rounds},
                             {"No_of_sets", rounds}, {"Boards_per_set", 2},
                             {"Full_descr", fullDescription}});
    }

    // Printing and the description window, recorded instead of shown.
    void FillPrintHooks(bool printer)
    {
        // The hooks are global and the recorders capture this fixture, so TearDown has to restore
        // the saved ones before the fixture is gone.
        MovementPrintHooks& hooks = GetMovementPrintHooks();
        hooks.hasPrinter = [printer] { return printer; };
        hooks.printTableCards = [this](const TableCardsRequest& r, QWidget*) { tableCards = r; };
        hooks.preTravelPrint = [this](int boards, QWidget*) { travellerBoards = boards; };
        hooks.viewDescription = [this](const QString& text, QWidget*) { description = text; };
    }

    // Copied while the fixture is being constructed, before a test can replace the hooks.
    MovementPrintHooks savedPrintHooks = GetMovementPrintHooks();
    // Each of these three stays empty until its hook runs, so a test can tell a hook that was not
    // called from one called with an empty or zero value.
    std::optional<TableCardsRequest> tableCards;
    std::optional<int> travellerBoards;
    std::optional<QString> description;
    // Declared before form, so that form is destroyed first. In the other order the parent would
    // delete its child window and the unique_ptr would delete it again.
    QWidget parent;
    std::unique_ptr<frmMovement> form;
};

TEST_F(frmMovementTest, NewPairsEventShowsTheEmptyMitchell)
{
    NewEvent("Pairs");
    ExecuteCommand("update tblEvent set Movement_type = 'Mitchell'", ScoreDb);
    frmMovement& f = Open();
    EXPECT_EQ(f.windowTitle(), GetEventTitle("Movement"));
    // The event stores the type as Mitchell, while the list shows the generated movement in
    // capitals.
    EXPECT_EQ(f.cboMovements->currentText(), "MITCHELL");
    EXPECT_TRUE(f.txtNoOfTables->text().isEmpty());
    EXPECT_TRUE(f.txtNoOfRounds->text().isEmpty());
    EXPECT_TRUE(f.txtBoardsPerRound->text().isEmpty());
    EXPECT_EQ(f.cboWinners->currentText(), "Two");
    EXPECT_TRUE(f.optSkip->isChecked());
    EXPECT_TRUE(f.optMissingPair->isChecked());
    // Zero means that no pair is missing.
    EXPECT_EQ(f.udMissRover->value(), 0);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Save");
    EXPECT_TRUE(f.cmdInsertMovement->isEnabled());
    // The button is red as long as the movement still has to be saved.
    EXPECT_TRUE(f.cmdInsertMovement->styleSheet().contains("255, 0, 0"));
    EXPECT_FALSE(f.cmdTravellers->isEnabled());
    EXPECT_TRUE(f.txtArrowSwitch->isHidden());
}

TEST_F(frmMovementTest, SaveShowsTheChecksMessagesAndWritesNothing)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    struct Case {
        const char* tables;
        const char* rounds;
        const char* boards;
        const char* message;
    };
    // Each row breaks one limit by one: 1 table is just below 2, and 13 boards just above 12. The
    // second row has valid tables, so the check gets as far as the boards.
    const Case cases[] = {
        {"1", "7", "2", "Number of Tables must be between 2 and 50"},
        {"7", "7", "13", "Boards per Round must be between 1 and 12"},
    };
    for (const Case& c : cases) {
        Type(f.txtNoOfTables, c.tables);
        Type(f.txtNoOfRounds, c.rounds);
        Type(f.txtBoardsPerRound, c.boards);
        ui.answerMessage(MsgResult::Ok, c.message);
        f.cmdInsertMovement->click();
    }
    // Comparing the whole list also proves that each click gave one message and no more.
    EXPECT_EQ(ui.messages(), QStringList({cases[0].message, cases[1].message}));
    EXPECT_EQ(Count(kPairRows, event), 0);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
}

TEST_F(frmMovementTest, ArrowSwitchedRoundsAreCheckedForOneWinner)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "4");
    // Index 1 is the one-winner choice. Setting it in code does not emit activated, hence the
    // explicit signal on the next line.
    f.cboWinners->setCurrentIndex(1);
    emit f.cboWinners->activated(1);
    EXPECT_FALSE(f.txtArrowSwitch->isHidden());
    // With one winner all pairs are numbered in one run: N-S take 1 to 4 at four tables, so E-W
    // start at 5.
    EXPECT_EQ(f.udFirstEW->value(), 5);
    Type(f.txtNoOfRounds, "3");  // a skip Mitchell of 4 tables plays at most 3 rounds
    Type(f.txtBoardsPerRound, "3");
    // Round 2 is valid and round 5 lies beyond the 3 rounds played, so one bad entry is enough to
    // refuse the list.
    Type(f.txtArrowSwitch, "2, 5");
    ui.answerMessage(MsgResult::Ok, "Invalid arrow switched rounds. Arrow switched rounds must be "
                                    "greater than 0 and less than or equal to 3");
    f.cmdInsertMovement->click();
    // The box has been rewritten without the space even though the list was refused.
    EXPECT_EQ(f.txtArrowSwitch->text(), "2,5");
}

TEST_F(frmMovementTest, SaveThenRedefine)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    DefineSevenTables(f);

    EXPECT_EQ(Count(kPairRows, event), 14);
    // One row for each board at each table in its round: 7 tables * 7 rounds * 2 boards = 98.
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
    EXPECT_EQ(EventValue(event, "No_of_boards"), "14");
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re-define");
    EXPECT_FALSE(f.txtNoOfTables->isEnabled());
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().endsWith(
        " cmdInsertMovement_Click - NoOfTables=7 iNoOfBoards=14 NoOfRounds=7 BoardsPerRound=2 "
        "MovementType=Mitchell ArrowSwitch= MissRoverno=0 MissPair=True strMissRoverDir=N/S"))
        << logLines().last().toStdString();

    const QString question = "Do you want to re-define the movement ?\n\nNote that this will "
                             "delete all travellers and players names.";
    // Answering No must leave both the rows and the button as they are.
    ui.answerMessage(MsgResult::No, question);
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re-define");

    ui.answerMessage(MsgResult::Yes, question);
    f.cmdInsertMovement->click();
    // Answering Yes removes the pairs and travellers and opens the boxes again; nothing is defined
    // until the next Save.
    EXPECT_EQ(Count(kPairRows, event), 0);
    EXPECT_EQ(Count(kTravellerRows, event), 0);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
    EXPECT_EQ(f.cmdInsertMovement->text(), "Save");
    EXPECT_TRUE(f.txtNoOfTables->isEnabled());
}

// Redefining the movement of a finished session takes its results away: each line that held a
// result is in the correction log with its board, table and pairs, from the redefinition; the
// blank lines of boards nobody played are no correction.
TEST_F(frmMovementTest, RedefiningAFinishedSessionLogsEveryResultItTakesAway)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    DefineSevenTables(f);
    // 14 boards * 7 tables = 98, so there is a row for whichever board and table the updates below
    // name.
    ASSERT_EQ(Count(kTravellerRows, event), 98);
    // The first argument is the SET part of the statement, which lets one helper enter a played
    // score or an adjusted one. An ASSERT inside a lambda leaves only the lambda, not the test.
    const auto play = [event](const char* set, int board, int table) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set ") +
                                       QLatin1String(set) +
                                       QStringLiteral(" where Event_Key = ? and Board_no = ? and "
                                                      "Table_no = ?"),
                                   ScoreDb, true, {event, board, table}));
    };
    // Four spades bid and made, not vulnerable: 4 * 30 + 300 = 420.
    play("Contract = '4S', Declarer = 'N', Result_tricks = 10, NS_score = 420, EW_score = 0", 1, 1);
    // An adjusted result is held as two three-digit percentages, N-S then E-W: 060 and 040 are
    // read back below as 60%/40%.
    play("Average = '060040'", 3, 2);
    const auto pairsAt = [event](int board, int table) {
        const auto ns = DbScalar(QStringLiteral("select Pair_NS from tblTravellers where "
                                                "Event_Key = ? and Board_no = ? and Table_no = ?"),
                                 ScoreDb, {event, board, table});
        const auto ew = DbScalar(QStringLiteral("select Pair_EW from tblTravellers where "
                                                "Event_Key = ? and Board_no = ? and Table_no = ?"),
                                 ScoreDb, {event, board, table});
        return std::pair(ns ? ns->toInt() : 0, ew ? ew->toInt() : 0);
    };
    // The pairs are read now because redefining deletes the lines they stand in.
    const auto [ns1, ew1] = pairsAt(1, 1);
    const auto [ns2, ew2] = pairsAt(3, 2);
    // The session has to be marked finished before the redefinition, since it is a finished
    // session's lost results that go to the correction log.
    ASSERT_TRUE(MarkSessionFinished(event));

    ui.answerMessage(MsgResult::Yes, "Do you want to re-define the movement ?");
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kTravellerRows, event), 0);
    const std::vector<CorrectionEntry> log = ReadCorrections(event);
    // Of the 98 deleted lines only the two with a result are logged. An ASSERT is used because the
    // loop below indexes expected by the log's size.
    ASSERT_EQ(log.size(), 2u);
    const struct {
        int board, table, ns, ew;
        const char* before;
    } expected[] = {{1, 1, ns1, ew1, "4S by N, 10 tricks, N-S +420"},
                    {3, 2, ns2, ew2, "adjusted 60%/40%"}};
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        const CorrectionEntry& e = log[i];
        EXPECT_EQ(e.board, expected[i].board);
        EXPECT_EQ(CorrectedLineText(e), QStringLiteral("Table %1: N-S %2 v E-W %3")
                                            .arg(expected[i].table)
                                            .arg(expected[i].ns)
                                            .arg(expected[i].ew));
        EXPECT_EQ(CorrectedResultText(e, false), QLatin1String(expected[i].before));
        // The state after the correction has no result to describe, because the traveller line
        // itself is gone.
        EXPECT_EQ(CorrectedResultText(e, true), QStringLiteral("no line"));
        EXPECT_EQ(CorrectionOriginText(e.origin), QStringLiteral("the movement redefined"));
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmMovementTest, ExistingPairsAreKeptWhenTheUserSaysNo)
{
    const qint64 event = NewEvent("Pairs");
    // One pair row, without any movement or travellers, is enough to make Save ask before it
    // deletes.
    ASSERT_TRUE(InsertBlankPair(event, {1, "N/S", "N", 1}, false));
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "3");
    Type(f.txtNoOfRounds, "3");
    Type(f.txtBoardsPerRound, "2");
    ui.answerMessage(MsgResult::No, "There are some travellers/players already defined for this "
                                    "event. If you define the movement now, this will delete "
                                    "them.Do you want to proceed?");
    const int linesBefore = logLines().size();
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kPairRows, event), 1);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
    // The refused Save has still written its one line to the log, unlike a Save stopped by a
    // failed check such as the missing rover path below.
    EXPECT_EQ(logLines().size(), linesBefore + 1);
}

TEST_F(frmMovementTest, RoverNeedsItsPath)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "7");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "2");
    f.optRover->click();
    // The rover takes the first number after the 7 N-S pairs: 7 + 1 = 8.
    EXPECT_EQ(f.udMissRover->value(), 8);
    EXPECT_FALSE(f.cmdRover->isHidden());
    ui.answerMessage(MsgResult::Ok, "Rover path not defined. Click on Rover Path.");
    const int linesBefore = logLines().size();
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kPairRows, event), 0);
    // The path is checked before anything is logged or written, so neither the log nor the pair
    // table grows.
    EXPECT_EQ(logLines().size(), linesBefore);

    // Going back to a missing pair takes away the rover's number and the button for its path.
    f.optMissingPair->click();
    EXPECT_EQ(f.udMissRover->value(), 0);
    EXPECT_TRUE(f.cmdRover->isHidden());
}

TEST_F(frmMovementTest, HelpButtonsOpenTheMovementAndRoverPages)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    // It has to exist before the first help button is pressed, so that it collects both pages in
    // the order they are opened.
    UrlCatcher browser;
    f.picHelp->click();
    Type(f.txtNoOfTables, "7");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "2");
    f.optRover->click();
    // The rover window opens from the click further down, so its help button is pressed inside the
    // callback that answers it.
    ui.answerDialog([](QDialog& rover) {
        static_cast<frmRover&>(rover).picHelp->click();
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
    EXPECT_EQ(browser.helpPages(),
              QStringList({QStringLiteral("movement.html#context-1060"), QStringLiteral("rover.html#context-1360")}));
}

TEST_F(frmMovementTest, MissingPairNumberStepsWithinTheField)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "6");
    f.udMissRover->stepUp();
    EXPECT_EQ(f.udMissRover->value(), 1);
    // At six tables 6 is the highest number, so another step up must not move it.
    f.udMissRover->setValue(6);
    f.udMissRover->stepUp();
    EXPECT_EQ(f.udMissRover->value(), 6);
    f.udFirstNS->setValue(3);  // a change of numbering clears the missing pair
    EXPECT_EQ(f.udMissRover->value(), 0);
}

TEST_F(frmMovementTest, NewTeamsEventAndAmericanWhist)
{
    const qint64 event = NewEvent("TeamsT");
    ExecuteCommand("update tblEvent set Movement_type = 'AwOdd'", ScoreDb);
    frmMovement& f = Open();
    EXPECT_EQ(f.cboMovements->currentText(), "American Whist Odd - EBU page 128");
    EXPECT_EQ(f.lblNoOfTables->text(), "Number of Teams");
    EXPECT_FALSE(f.fraUpDown->isHidden());
    EXPECT_TRUE(f.fraAwScBrDetails->isHidden());
    EXPECT_TRUE(f.optDown->isChecked());
    EXPECT_FALSE(f.cmdTravellers->isEnabled());
    // For a teams event the same check box carries a different caption.
    EXPECT_EQ(f.chkBdsDealtAtTable->text(), "Boards made up in Round 0");

    // Eight is even and so refused; the other two values are in order, which leaves the number of
    // teams as the only objection.
    Type(f.txtNoOfTables, "8");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "3");
    ui.answerMessage(MsgResult::Ok, "Number of teams must be an odd number");
    f.cmdInsertMovement->click();

    Type(f.txtNoOfTables, "5");
    Type(f.txtNoOfRounds, "4");
    // 5 teams * 3 boards = 15, entered by hand because Type does not trigger the recount.
    f.lblNoOfBoardsV->setText("15");
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count("select count(*) from tblTeams where Event_key = ?", event), 5);
    // One row for each team against each team number: 5 * 5 = 25.
    EXPECT_EQ(Count("select count(*) from tblTeamScores where Event_key = ?", event), 25);
    // 5 tables * 4 rounds * 3 boards = 60.
    EXPECT_EQ(Count(kTravellerRows, event), 60);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re-define");
}

TEST_F(frmMovementTest, ScoreBreakDetails)
{
    NewEvent("TeamsT");
    frmMovement& f = Open();
    Type(f.txtNoOfRounds, "10");
    f.chkBdsDealtAtTable->setChecked(true);
    // An empty first argument asks for the default initial E-W move, which is both returned and
    // shown in its box.
    EXPECT_EQ(f.ShowAwScoreBrDetails("", 10, true), "4");
    // The values follow the order of the controls listed below. The 10 rounds split into 4 before
    // the break and 6 after it, and the E-W moves 4 and 5 add up to 9.
    const QStringList expected{"4", "Up", "4", "2", "Up", "1", "Down", "5", "Up", "6"};
    EXPECT_EQ(QStringList({f.txtInitEWMove->text(), f.lblEWUpDown->text(), f.lblRndsBefBrkV->text(),
                           f.lblInitBdMoveV->text(), f.lblBdUpDown->text(), f.lblBdsAftBrkV->text(),
                           f.lblBdsAftBrk->text(), f.lblEWMoveAftBrkV->text(), f.lblEWAUpDown->text(),
                           f.lblRndsAftBrkV->text()}),
              expected);
    f.ShowAwScoreBrDetails("3", 10, true);
    EXPECT_EQ(f.lblRndsBefBrkV->text(), "4");
    // A smaller first move is made up after the break: 3 + 6 is again 9, as 4 + 5 was.
    EXPECT_EQ(f.lblEWMoveAftBrkV->text(), "6");
    EXPECT_EQ(f.ShowAwScoreBrDetails("", 6, false), "2");
    // The last argument sets the direction: false turns the E-W label from Up to Down.
    EXPECT_EQ(f.lblEWUpDown->text(), "Down");
}

TEST_F(frmMovementTest, LibraryMovementsAreListedWithTheirSize)
{
    DbMovInsert("tblMovement", {{"Description", "Howell 3 table"}, {"Winners", "One"}, {"Move_qual", "Pairs"},
                                {"No_of_tables", 3}, {"No_of_rounds", 5}, {"No_of_sets", 5},
                                {"Boards_per_set", 3}});
    DbMovInsert("tblMovement", {{"Description", "LEAGUE 4"}, {"Move_qual", "Teams"},
                                {"No_of_tables", 4}, {"No_of_rounds", 3}});
    NewEvent("Pairs");
    frmMovement& f = Open();
    // The generated Mitchell and the one Pairs movement; the Teams movement is left out by its
    // qualifier.
    ASSERT_EQ(f.cboMovements->count(), 2);
    EXPECT_EQ(f.cboMovements->itemText(1), " 3 Tables  5 Rounds     Howell 3 table");

    f.cboMovements->setCurrentIndex(1);
    emit f.cboMovements->activated(1);
    EXPECT_EQ(f.txtNoOfTables->text(), "3");
    // 5 sets * 3 boards = 15. The size comes from the library, so the boxes are locked against
    // typing.
    EXPECT_EQ(f.lblNoOfBoardsV->text(), "15");
    EXPECT_FALSE(f.txtNoOfTables->isEnabled());
    EXPECT_EQ(f.cboWinners->currentText(), "One");

    form.reset();
    NewEvent("TeamsT", true);
    frmMovement& league = Open();
    // Here the list has only the library movement, with no generated one in front of it, and its
    // size is given in teams instead of tables.
    ASSERT_EQ(league.cboMovements->count(), 1);
    EXPECT_EQ(league.cboMovements->itemText(0), " 4 Teams  3 Rounds     LEAGUE 4");
    EXPECT_TRUE(league.chkBdsDealtAtTable->isHidden());
}

TEST_F(frmMovementTest, DoubleHowellDisplayIsWrittenToTheEventAtOnce)
{
    const qint64 howell = LibraryMovement("Double Howell 4", "Pairs", 4, 6);
    const qint64 event = NewEvent("Pairs");
    // The event points at the library movement before the window opens, so the box is ticked by
    // loading and not by a choice.
    UpdateEvent({{"Movement_type", "PreDef"}, {"Movement_Key", howell}}, event);
    frmMovement& f = Open();
    // showing the stored movement while loading is no change of the event
    EXPECT_TRUE(f.chkDblHow2Div->isChecked());
    EXPECT_EQ(EventValue(event, "Data_changed"), "0");
    EXPECT_EQ(EventValue(event, "DblHow_2Div"), "0");

    Choose(f.cboMovements, 0);
    EXPECT_FALSE(f.chkDblHow2Div->isChecked());
    // Cleared so that the 1 expected below can only come from the choice that follows.
    UpdateEvent({{"Data_changed", 0}}, event);
    Choose(f.cboMovements, 1);  // the window ticks the box: the event follows
    EXPECT_EQ(EventValue(event, "DblHow_2Div"), "1");
    EXPECT_EQ(EventValue(event, "Data_changed"), "1");
    // A click by the user is written to the event at once too, without Save.
    f.chkDblHow2Div->click();
    EXPECT_EQ(EventValue(event, "DblHow_2Div"), "0");
}

TEST_F(frmMovementTest, ScoreBreakTeamsFollowTheBoxesAndTheDirection)
{
    NewEvent("TeamsT");
    ExecuteCommand("update tblEvent set Movement_type = 'AwScoreBr'", ScoreDb);
    frmMovement& f = Open();
    ASSERT_FALSE(f.fraAwScBrDetails->isHidden());

    // Six is one below the minimum. The refused number must not fill in the rounds.
    ui.answerMessage(MsgResult::Ok, "Number of teams must be at least 7");
    TypeAndLeave(f.txtNoOfTables, "6");
    EXPECT_TRUE(f.txtNoOfRounds->text().isEmpty());

    TypeAndLeave(f.txtNoOfTables, "10");
    // Ten teams fill in the other boxes: 8 rounds of 3 boards, 10 * 3 = 30 boards in all, and a
    // first E-W move of 4.
    EXPECT_EQ(f.txtNoOfRounds->text(), "8");
    EXPECT_EQ(f.txtBoardsPerRound->text(), "3");
    EXPECT_EQ(f.lblNoOfBoardsV->text(), "30");
    EXPECT_EQ(f.txtInitEWMove->text(), "4");

    TypeAndLeave(f.txtInitEWMove, "3");
    EXPECT_EQ(f.lblRndsBefBrkV->text(), "4");
    // With 8 rounds the two E-W moves add up to 7, so a first move of 3 leaves 4.
    EXPECT_EQ(f.lblEWMoveAftBrkV->text(), "4");
    // boards made up in round 0 move the boards from the start
    EXPECT_EQ(f.lblInitBdMoveV->text(), "0");
    f.chkBdsDealtAtTable->click();
    EXPECT_EQ(f.lblInitBdMoveV->text(), "2");
    ui.answerMessage(MsgResult::Ok, "Initial EW move must be between 2 and 4.");
    TypeAndLeave(f.txtInitEWMove, "5");
    // The refused 5 leaves the figures worked out for the last accepted move, 3.
    EXPECT_EQ(f.lblEWMoveAftBrkV->text(), "4");


    f.optUp->click();  // a typed move gives way to the default for the new direction
    EXPECT_EQ(f.txtInitEWMove->text(), "4");
    EXPECT_EQ(f.lblEWUpDown->text(), "Down");
    EXPECT_EQ(f.lblBdsAftBrk->text(), "Up");

    Type(f.txtNoOfRounds, "");
    f.chkBdsDealtAtTable->click();  // unticked, then ticked again without rounds
    f.chkBdsDealtAtTable->click();
    // Without a number of rounds the box cannot stay ticked, so the second click leaves it clear.
    EXPECT_FALSE(f.chkBdsDealtAtTable->isChecked());
}

TEST_F(frmMovementTest, BoxesSelectTheirTextAndTheBoardsLabelRecounts)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "7");
    Type(f.txtBoardsPerRound, "3");
    // A mouse release on the label makes it recount: 7 tables * 3 boards = 21. The event is sent
    // straight to the label, which has no click method of its own.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.lblNoOfBoardsV, &click);
    EXPECT_EQ(f.lblNoOfBoardsV->text(), "21");
    Type(f.txtBoardsPerRound, "x");
    QApplication::sendEvent(f.lblNoOfBoardsV, &click);
    // Boards that are not a number leave the last good total standing.
    EXPECT_EQ(f.lblNoOfBoardsV->text(), "21");

    // The boxes this window shows take the focus as the scorer gives it to them.
    for (QLineEdit* box : {f.txtNoOfTables, f.txtBoardsPerRound, f.txtInitEWMove}) {
        box->setText("12");
        // setText and deselect leave nothing selected, so the selection tested below can only come
        // from taking the focus.
        box->deselect();
        box->setFocus(Qt::MouseFocusReason);
        // The window selects the text a moment after the focus arrives, through the event queue,
        // so the queue has to run before the check.
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "12") << box->objectName().toStdString();
    }
    // A box the focus passes through before its selection arrives keeps none.
    f.txtNoOfTables->deselect();
    f.txtNoOfTables->setFocus(Qt::TabFocusReason);
    // QLineEdit itself selects everything when the focus comes by Tab. Clearing that leaves only
    // the window's own delayed selection to be tested, which must find that the focus has moved
    // on.
    f.txtNoOfTables->deselect();
    f.txtBoardsPerRound->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.txtNoOfTables->selectedText(), "");
    EXPECT_NE(f.txtBoardsPerRound->selectedText(), "");
}

TEST_F(frmMovementTest, OpeningTheListRefillsItForTheTablesTyped)
{
    LibraryMovement("Howell 3 table", "Pairs", 3, 5);
    const QString longDescription = "Howell 4 table with a long description of the boards' way";
    LibraryMovement(longDescription, "Pairs", 4, 6);
    LibraryMovement("Howell 4 short", "Pairs", 4, 3);
    LibraryMovement("LEAGUE 5", "Teams", 5, 4);
    NewEvent("Pairs");
    frmMovement& f = Open();
    // The Mitchell and the three Pairs movements; the Teams one is not offered.
    ASSERT_EQ(f.cboMovements->count(), 4);
    Choose(f.cboMovements, 2);
    ASSERT_EQ(f.txtNoOfTables->text(), "4");

    // Opening the list is what refills it, so it is opened and closed again at once. With 4 in the
    // tables box, the Mitchell and the two four-table Howells remain.
    f.cboMovements->showPopup();
    f.cboMovements->hidePopup();
    ASSERT_EQ(f.cboMovements->count(), 3);
    EXPECT_EQ(f.cboMovements->itemText(0), "MITCHELL");
    // The long description belongs to the movement of 6 rounds, which comes after the one of 3
    // rounds with the same number of tables.
    EXPECT_TRUE(f.cboMovements->itemText(2).endsWith(longDescription));
    // opening the list brings the generated movement back, with its empty boxes
    EXPECT_EQ(f.cboMovements->currentIndex(), 0);
    EXPECT_TRUE(f.txtNoOfTables->text().isEmpty());
    const QFontMetrics metrics(f.cboMovements->view()->font());
    const int widest = metrics.horizontalAdvance(f.cboMovements->itemText(2));
    // The opened list has to be wider than its longest text, or the end of that description would
    // be cut off.
    EXPECT_GT(f.cboMovements->view()->minimumWidth(), widest);

    f.cboMovements->showPopup();  // no tables typed: no filter
    f.cboMovements->hidePopup();
    EXPECT_EQ(f.cboMovements->count(), 4);

    form.reset();
    NewEvent("TeamsT");
    frmMovement& teams = Open();
    EXPECT_EQ(teams.cboMovements->count(), 2);  // league movements wait for the list to open
    teams.cboMovements->showPopup();
    teams.cboMovements->hidePopup();
    // Opening the list adds the league movement to the two entries that were there from the start.
    ASSERT_EQ(teams.cboMovements->count(), 3);
    EXPECT_TRUE(teams.cboMovements->itemText(2).endsWith("LEAGUE 5"));
}

TEST_F(frmMovementTest, PrintButtonsNeedTheirHooks)
{
    const qint64 howell = LibraryMovement("Howell 3 table", "Pairs", 3, 5, "Move E/W up");
    UpdateEvent({{"Movement_type", "PreDef"}, {"Movement_Key", howell}}, NewEvent("Pairs"));
    frmMovement& bare = Open();
    EXPECT_FALSE(bare.cmdTableCards->isEnabled());
    EXPECT_FALSE(bare.cmdViewDescription->isEnabled());
    EXPECT_FALSE(bare.cmdTravellers->isEnabled());

    // The reset destroys the window, so bare must not be used from here on. A new window is opened
    // to take up the hooks filled in next.
    form.reset();
    FillPrintHooks(true);
    frmMovement& f = Open();
    EXPECT_TRUE(f.cmdTableCards->isEnabled());
    ASSERT_TRUE(f.cmdViewDescription->isEnabled());
    // The hook is there, but the movement has not been saved for this event, so there are no
    // travellers to print.
    EXPECT_FALSE(f.cmdTravellers->isEnabled());
    f.cmdViewDescription->click();
    EXPECT_EQ(description.value_or(QString()), "Move E/W up");

    f.cmdTableCards->click();
    ASSERT_TRUE(tableCards.has_value());
    EXPECT_EQ(tableCards->title, "Howell 3 table");
    EXPECT_EQ(tableCards->fullDescription, "Move E/W up");
    EXPECT_EQ(tableCards->boardsPerRound, 2);
    // 5 sets * 2 boards = 10, taken from the library movement.
    EXPECT_EQ(tableCards->boards, 10);
    EXPECT_TRUE(tableCards->pairs);

    Choose(f.cboMovements, 0);
    // A generated movement has no stored description to show.
    EXPECT_FALSE(f.cmdViewDescription->isEnabled());
    Type(f.txtNoOfTables, "7");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "2");
    // Emptied first, so that a value found after the failed print could only come from a new call
    // of the hook.
    tableCards.reset();
    ui.answerMessage(MsgResult::Ok, "Error printing table cards - the following Error occurred:");
    f.cmdTableCards->click();  // the number of boards is still empty
    EXPECT_FALSE(tableCards.has_value());
    f.lblNoOfBoardsV->setText("14");
    f.cmdTableCards->click();
    ASSERT_TRUE(tableCards.has_value());
    EXPECT_EQ(tableCards->title, "MITCHELL");
    EXPECT_TRUE(tableCards->fullDescription.isEmpty());
    // Seven is odd, so the pairs can go round without a skip.
    EXPECT_EQ(tableCards->skipRound, 0);
    // The array has a row for each of the 7 tables and a column for each of the 7 rounds.
    EXPECT_EQ(tableCards->movement.rows(), 7);
    EXPECT_EQ(tableCards->movement.cols(), 7);
}

TEST_F(frmMovementTest, BlankTravellersForADefinedPairsMovement)
{
    // The print hooks are present but report no printer, which keeps the two conditions apart.
    FillPrintHooks(false);
    NewEvent("Pairs");
    frmMovement& f = Open();
    EXPECT_FALSE(f.cmdTravellers->isEnabled());
    Type(f.txtNoOfTables, "7");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "2");
    f.lblNoOfBoardsV->setText("14");
    f.cmdInsertMovement->click();
    ASSERT_TRUE(f.cmdTravellers->isEnabled());

    // The missing printer is reported before the question whether to print is asked.
    ui.answerMessage(MsgResult::Ok, "There are no printers installed on this system");
    f.cmdTravellers->click();
    EXPECT_FALSE(travellerBoards.has_value());

    // Replaced while the window stays open: the button uses the hooks as they are when it is
    // clicked.
    FillPrintHooks(true);
    const QString question = "Do you wish to print blank travellers for this movement?";
    ui.answerMessage(MsgResult::No, question);
    f.cmdTravellers->click();
    EXPECT_FALSE(travellerBoards.has_value());
    ui.answerMessage(MsgResult::Yes, question);
    f.cmdTravellers->click();
    // The fallback of -1 makes the check fail plainly if the hook was not called.
    EXPECT_EQ(travellerBoards.value_or(-1), 14);

    form.reset();
    NewEvent("TeamsT");
    EXPECT_FALSE(Open().cmdTravellers->isEnabled());
}

TEST_F(frmMovementTest, ARefusedBoxIsCheckedOnceAsTheUserMovesOn)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    const QString range = "Number of Tables must be between 2 and 50";

    // moving to another box: one message, and the focus stays in the box
    ui.answerMessage(MsgResult::Ok, range);
    // 51 is one above the limit. The move to the rounds box is undone once the message is
    // answered.
    TypeAndLeave(f.txtNoOfTables, "51", f.txtNoOfRounds);
    EXPECT_EQ(QApplication::focusWidget(), f.txtNoOfTables);

    // Save after a refused box: one message, and no Save
    f.txtNoOfRounds->setText("7");
    f.txtBoardsPerRound->setText("2");
    // The bad value is still in the box; it takes the focus again so that the click on Save has to
    // leave it.
    f.txtNoOfTables->setFocus();
    ui.answerMessage(MsgResult::Ok, range);
    // A simulated mouse press moves the focus as a real one does, which click() would not, so the
    // check on leaving runs before Save can.
    QTest::mouseClick(f.cmdInsertMovement, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), f.txtNoOfTables);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
    // Two attempts, two messages: Save has not repeated the check that leaving the box had already
    // made.
    EXPECT_EQ(ui.messages(), QStringList({range, range}));

    // an empty box may be left; an accepted one lets the click through
    TypeAndLeave(f.txtNoOfTables, "", f.cboWinners);
    EXPECT_EQ(QApplication::focusWidget(), f.cboWinners);
    TypeAndLeave(f.txtNoOfTables, "7", f.txtNoOfRounds);
    f.lblNoOfBoardsV->setText("14");
    f.txtNoOfTables->setFocus();
    QTest::mouseClick(f.cmdInsertMovement, Qt::LeftButton);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
    // Still the two earlier messages, so neither the empty box nor the accepted number raised
    // another.
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(frmMovementTest, ExitLeavesARefusedBoxWithoutItsCheck)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    // Hidden first, so that its being visible at the end proves that Exit has shown it again.
    parent.hide();
    f.txtNoOfTables->setFocus();
    // One table is below the minimum, so leaving for another control would bring up the range
    // message.
    QTest::keyClicks(f.txtNoOfTables, "1");
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(parent.isVisible());
}

// An even Skip Mitchell plays one round fewer than its tables, Share and Relay all of them: the
// rounds box may be left for those choices unchecked, and Save checks the rounds against the
// choice made.
TEST_F(frmMovementTest, RoundsAreCheckedAgainstSkipOrShareChosen) {
    // Eight tables are even, so a skip Mitchell plays at most 8 - 1 = 7 rounds.
    const QString skipRange = "Number of rounds must be between 2 and 7.";
    struct Case {
        const char* name;
        bool leaveToShare;            // else the boards-per-round box is clicked
        bool backToSkip;              // Skip chosen again before Save
        QStringList messagesOnLeave;  // as the rounds box is left
        QStringList messagesOnSave;
        bool defined;
    };
    // The first two rows leave the box without a message because Share is clicked; the second then
    // fails at Save, having gone back to Skip. The third is refused twice, once on leaving and
    // once at Save.
    const Case cases[] = {
        {"Skip, 8 rounds, then Share and Relay", true, false, {}, {}, true},
        {"Skip, 8 rounds, Share and Relay, then Skip again", true, true, {}, {skipRange}, false},
        {"Skip, 8 rounds, then another box", false, false, {skipRange}, {skipRange}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 event = NewEvent("Pairs");
        // The earlier window and the fixture's own script outlive a single case, so a fresh script
        // keeps the messages of one case out of the next.
        UiScript script;  // each case's own answers and texts
        frmMovement& f = Open();
        TypeAndLeave(f.txtNoOfTables, "8", f.txtBoardsPerRound);
        f.txtBoardsPerRound->setText("3");
        f.txtNoOfRounds->setFocus();
        f.txtNoOfRounds->clear();
        QTest::keyClicks(f.txtNoOfRounds, "8");
        for (const QString& message : c.messagesOnLeave)
            script.answerMessage(MsgResult::Ok, message);
        // The click has to move the focus, since it is the control being clicked that decides
        // whether the rounds are checked. The cast gives both branches of the conditional one
        // type.
        QTest::mouseClick(c.leaveToShare ? static_cast<QWidget*>(f.optShare) : f.txtBoardsPerRound,
                          Qt::LeftButton);
        EXPECT_EQ(script.messages(), c.messagesOnLeave);
        EXPECT_EQ(f.optShare->isChecked(), c.leaveToShare);
        if (c.backToSkip) {
            f.optSkip->click();
        }
        for (const QString& message : c.messagesOnSave)
            script.answerMessage(MsgResult::Ok, message);
        // 8 tables * 3 boards = 24, set by hand because the boards box was filled without being
        // left.
        f.lblNoOfBoardsV->setText("24");
        // click() moves no focus, so a message that appears now comes from Save's own check and
        // not from leaving a box.
        f.cmdInsertMovement->click();
        EXPECT_EQ(script.messages(), c.messagesOnLeave + c.messagesOnSave);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('|').toStdString();
        EXPECT_EQ(EventValue(event, "Movement_defined"), c.defined ? "1" : "0");
        if (c.defined) {
            // All eight rounds are stored; Share and Relay does not cut them to seven.
            EXPECT_EQ(EventValue(event, "No_of_rounds"), "8");
        }
    }
}

TEST_F(frmMovementTest, ControlsAreShownAsTheScorerNeedsThem)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    // the window keeps the first pair numbers and the starting table to itself
    EXPECT_TRUE(f.fraPairNos->isHidden());
    TypeAndLeave(f.txtNoOfTables, "8");  // a skip: set 1 cannot start on a relay
    EXPECT_EQ(f.udFirstSetTbl->minimum(), 1);
    EXPECT_EQ(f.udFirstSetTbl->text(), "1");
    // The skip rules out 0, so the test lowers the minimum itself to see that the box shows a
    // relay start as R.
    f.udFirstSetTbl->setMinimum(0);
    f.udFirstSetTbl->setValue(0);
    EXPECT_EQ(f.udFirstSetTbl->text(), "R");
    EXPECT_EQ(f.optRover->text(), "Rover");
    EXPECT_EQ(f.lblMissRoverNo->buddy(), f.udMissRover);
    // number boxes are as wide as a few digits
    for (QWidget* box : std::initializer_list<QWidget*>{f.txtNoOfTables, f.txtNoOfRounds,
                                                        f.txtBoardsPerRound, f.udMissRover})
        EXPECT_LT(box->width(), 5 * QFontMetrics(box->font()).horizontalAdvance("9999"))
            << box->objectName().toStdString();
    // the whole window fits its designed size
    EXPECT_LE(f.minimumSizeHint().width(), kWorkFormSize.width());
    // A minimum size above the designed one would force the window to open larger than planned.
    EXPECT_LE(f.minimumSizeHint().height(), kWorkFormSize.height());

    form.reset();
    NewEvent("TeamsT");
    ExecuteCommand("update tblEvent set Movement_type = 'AwScoreBr'", ScoreDb);
    frmMovement& teams = Open();
    EXPECT_TRUE(teams.lblWinners->isHidden());
    EXPECT_TRUE(teams.fraPairNos->isHidden());
    // The height is checked again because this teams movement shows the extra frame with the score
    // break details.
    EXPECT_LE(teams.minimumSizeHint().height(), kWorkFormSize.height());
}

}  // namespace
