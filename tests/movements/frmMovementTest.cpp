// The movement window driven through its controls, as the scorer uses it.
#include "MovementFixture.h"
#include "core/WindowChain.h"
#include "movements/frmMovement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const char* kPairRows = "select count(*) from tblPlayers where Event_Key = ?";
const char* kTravellerRows = "select count(*) from tblTravellers where Event_Key = ?";

class frmMovementTest : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        SetProgramEndForTesting([] {});
    }
    void TearDown() override
    {
        form.reset();
        SetProgramEndForTesting({});
        MovementFixture::TearDown();
    }

    frmMovement& Open()
    {
        form = std::make_unique<frmMovement>(&parent);
        return *form;
    }

    static void Type(QLineEdit* box, const QString& text) { box->setText(text); }

    QWidget parent;
    std::unique_ptr<frmMovement> form;
};

TEST_F(frmMovementTest, NewPairsEventShowsTheEmptyMitchell)
{
    NewEvent("Pairs");
    ExecuteCommand("update tblEvent set Movement_type = 'Mitchell'", ScoreDb);
    frmMovement& f = Open();
    EXPECT_EQ(f.windowTitle(), GetEventTitle("Movement"));
    EXPECT_EQ(f.cboMovements->currentText(), "MITCHELL");
    EXPECT_TRUE(f.txtNoOfTables->text().isEmpty());
    EXPECT_TRUE(f.txtNoOfRounds->text().isEmpty());
    EXPECT_TRUE(f.txtBoardsPerRound->text().isEmpty());
    EXPECT_EQ(f.cboWinners->currentText(), "Two");
    EXPECT_TRUE(f.optSkip->isChecked());
    EXPECT_TRUE(f.optMissingPair->isChecked());
    EXPECT_EQ(f.udMissRover->value(), 0);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Save");
    EXPECT_TRUE(f.cmdInsertMovement->isEnabled());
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
    EXPECT_EQ(ui.messages(), QStringList({cases[0].message, cases[1].message}));
    EXPECT_EQ(Count(kPairRows, event), 0);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
}

TEST_F(frmMovementTest, ArrowSwitchedRoundsAreCheckedForOneWinner)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "4");
    f.cboWinners->setCurrentIndex(1);
    emit f.cboWinners->activated(1);
    EXPECT_FALSE(f.txtArrowSwitch->isHidden());
    EXPECT_EQ(f.udFirstEW->value(), 5);
    Type(f.txtNoOfRounds, "4");
    Type(f.txtBoardsPerRound, "3");
    Type(f.txtArrowSwitch, "2, 5");
    ui.answerMessage(MsgResult::Ok, "Invalid arrow switched rounds. Arrow switched rounds must be "
                                    "greater than 0 and less than or equal to 4");
    f.cmdInsertMovement->click();
    EXPECT_EQ(f.txtArrowSwitch->text(), "2,5");
}

TEST_F(frmMovementTest, SaveThenRedefine)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "7");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "2");
    f.lblNoOfBoardsV->setText("14");
    f.cmdInsertMovement->click();

    EXPECT_EQ(Count(kPairRows, event), 14);
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "1");
    EXPECT_EQ(EventValue(event, "No_of_boards"), "14");
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re- define");
    EXPECT_FALSE(f.txtNoOfTables->isEnabled());
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().endsWith(
        " cmdInsertMovement_Click - NoOfTables=7 iNoOfBoards=14 NoOfRounds=7 BoardsPerRound=2 "
        "MovementType=Mitchell ArrowSwitch= MissRoverno=0 MissPair=True strMissRoverDir=N/S"))
        << logLines().last().toStdString();

    const QString question = "Do you want to re-define the movement ?\n\nNote that this will "
                             "delete all travellers and players names.";
    ui.answerMessage(MsgResult::No, question);
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kTravellerRows, event), 98);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re- define");

    ui.answerMessage(MsgResult::Yes, question);
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kPairRows, event), 0);
    EXPECT_EQ(Count(kTravellerRows, event), 0);
    EXPECT_EQ(EventValue(event, "Movement_defined"), "0");
    EXPECT_EQ(f.cmdInsertMovement->text(), "Save");
    EXPECT_TRUE(f.txtNoOfTables->isEnabled());
}

TEST_F(frmMovementTest, ExistingPairsAreKeptWhenTheUserSaysNo)
{
    const qint64 event = NewEvent("Pairs");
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
    EXPECT_EQ(f.udMissRover->value(), 8);
    EXPECT_FALSE(f.cmdRover->isHidden());
    ui.answerMessage(MsgResult::Ok, "Rover path not defined. Click on Rover Path.");
    const int linesBefore = logLines().size();
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count(kPairRows, event), 0);
    EXPECT_EQ(logLines().size(), linesBefore);

    f.optMissingPair->click();
    EXPECT_EQ(f.udMissRover->value(), 0);
    EXPECT_TRUE(f.cmdRover->isHidden());
}

TEST_F(frmMovementTest, MissingPairNumberStepsWithinTheField)
{
    NewEvent("Pairs");
    frmMovement& f = Open();
    Type(f.txtNoOfTables, "6");
    f.udMissRover->stepUp();
    EXPECT_EQ(f.udMissRover->value(), 1);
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
    EXPECT_EQ(f.chkBdsDealtAtTable->text(), "Boards made up in Round 0");

    Type(f.txtNoOfTables, "8");
    Type(f.txtNoOfRounds, "7");
    Type(f.txtBoardsPerRound, "3");
    ui.answerMessage(MsgResult::Ok, "Number of teams must be an odd number");
    f.cmdInsertMovement->click();

    Type(f.txtNoOfTables, "5");
    Type(f.txtNoOfRounds, "4");
    f.lblNoOfBoardsV->setText("15");
    f.cmdInsertMovement->click();
    EXPECT_EQ(Count("select count(*) from tblTeams where Event_key = ?", event), 5);
    EXPECT_EQ(Count("select count(*) from tblTeamScores where Event_key = ?", event), 25);
    EXPECT_EQ(Count(kTravellerRows, event), 60);
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re- define");
}

TEST_F(frmMovementTest, ScoreBreakDetails)
{
    NewEvent("TeamsT");
    frmMovement& f = Open();
    f.chkBdsDealtAtTable->setChecked(true);
    EXPECT_EQ(f.ShowAwScoreBrDetails("", 10, true), "4");
    const QStringList expected{"4", "Up", "4", "2", "Up", "1", "Down", "5", "Up", "6"};
    EXPECT_EQ(QStringList({f.txtInitEWMove->text(), f.lblEWUpDown->text(), f.lblRndsBefBrkV->text(),
                           f.lblInitBdMoveV->text(), f.lblBdUpDown->text(), f.lblBdsAftBrkV->text(),
                           f.lblBdsAftBrk->text(), f.lblEWMoveAftBrkV->text(), f.lblEWAUpDown->text(),
                           f.lblRndsAftBrkV->text()}),
              expected);
    f.ShowAwScoreBrDetails("3", 10, true);
    EXPECT_EQ(f.lblRndsBefBrkV->text(), "4");
    EXPECT_EQ(f.lblEWMoveAftBrkV->text(), "6");
    EXPECT_EQ(f.ShowAwScoreBrDetails("", 6, false), "2");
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
    ASSERT_EQ(f.cboMovements->count(), 2);
    EXPECT_EQ(f.cboMovements->itemText(1), " 3 Tables  5 Rounds     Howell 3 table");

    f.cboMovements->setCurrentIndex(1);
    emit f.cboMovements->activated(1);
    EXPECT_EQ(f.txtNoOfTables->text(), "3");
    EXPECT_EQ(f.lblNoOfBoardsV->text(), "15");
    EXPECT_FALSE(f.txtNoOfTables->isEnabled());
    EXPECT_EQ(f.cboWinners->currentText(), "One");

    form.reset();
    NewEvent("TeamsT", true);
    frmMovement& league = Open();
    ASSERT_EQ(league.cboMovements->count(), 1);
    EXPECT_EQ(league.cboMovements->itemText(0), " 4 Teams  3 Rounds     LEAGUE 4");
    EXPECT_TRUE(league.chkBdsDealtAtTable->isHidden());
}

}  // namespace
