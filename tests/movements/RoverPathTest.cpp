// The rover's path: built-in defaults, the cell rules, and a path kept in the rover window and
// stored by Save.
#include "MovementFixture.h"
#include "core/WindowChain.h"
#include "movements/Movement.h"
#include "movements/RoverPath.h"
#include "movements/frmMovement.h"
#include "movements/frmRover.h"
#include "platform/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

TEST(RoverPath, DefaultPathsAreUsedAsListed)
{
    EXPECT_EQ(DefaultRoverPath(6, false), std::vector<int>({1, 3, 5, 2, 4}));
    EXPECT_EQ(DefaultRoverPath(6, true), std::vector<int>({2, 4, 1, 3, 6}));
    EXPECT_EQ(DefaultRoverPath(7, true), DefaultRoverPath(7, false));
    EXPECT_EQ(DefaultRoverPath(12, true), std::vector<int>({3}));
    EXPECT_EQ(DefaultRoverPath(16, false), std::vector<int>({3}));
    EXPECT_EQ(DefaultRoverPath(15, false).size(), 12u);
    EXPECT_EQ(DefaultRoverPath(17, true).size(), 12u);
    EXPECT_TRUE(DefaultRoverPath(5, true).empty());
    EXPECT_TRUE(DefaultRoverPath(18, false).empty());
}

TEST(RoverPath, CellRules)
{
    EXPECT_EQ(RoverTableText(" 7 ", 8), " 7 ");
    for (const char* bad : {"0", "9", "-1", "ab", ""})
        EXPECT_EQ(RoverTableText(bad, 8), "") << bad;
    EXPECT_EQ(RoverDirText("East"), "E/W");
    EXPECT_EQ(RoverDirText(" e/w"), "E/W");
    EXPECT_EQ(RoverDirText("E/W"), "E/W");
    EXPECT_EQ(RoverDirText("W"), "N/S");
    EXPECT_EQ(RoverDirText(""), "N/S");
}

class RoverWindowTest : public MovementFixture {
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
    QWidget parent;
    std::unique_ptr<frmMovement> form;
};

TEST_F(RoverWindowTest, DefaultPathIsShownEditedAndStoredBySave)
{
    const qint64 event = NewEvent("Pairs");
    form = std::make_unique<frmMovement>(&parent);
    frmMovement& f = *form;
    f.txtNoOfTables->setText("6");
    f.txtNoOfRounds->setText("5");
    f.txtBoardsPerRound->setText("2");
    f.lblNoOfBoardsV->setText("12");
    f.optShare->click();
    f.optRover->click();
    ASSERT_EQ(f.udMissRover->value(), 7);

    ui.answerDialog([](QDialog& dialog) {
        auto& rover = dynamic_cast<frmRover&>(dialog);
        rover.show();  // the editor opens only on a shown grid
        Grid& grid = *rover.fgRover;
        EXPECT_EQ(grid.rows(), 6);
        EXPECT_EQ(grid.textMatrix(1, 1), "bye");
        EXPECT_EQ(grid.colWidth(2), 0);  // two winners: no direction column
        QStringList tables;
        for (int row = 2; row < grid.rows(); ++row)
            tables << grid.textMatrix(row, 1);
        EXPECT_EQ(tables, QStringList({"1", "3", "5", "2"}));
        grid.setRow(5);
        grid.setCol(1);
        grid.openEditor("9", true);  // beyond the tables: the cell is cleared
        rover.cmdExit->click();
        EXPECT_EQ(grid.textMatrix(5, 1), "");
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
    EXPECT_TRUE(f.cmdRover->styleSheet().contains("255, 0, 0"));
    f.cmdInsertMovement->click();

    EXPECT_EQ(Count("select count(*) from tblRover where Event_key = ?", event), 3);
    EXPECT_EQ(Count("select count(*) from tblPlayers where Event_Key = ? and Pair_Number = 7", event), 1);
    // the rover plays NS at table 1 in round 2; the displaced pair 1 sits out
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and Round_no = 2 "
                    "and Table_no = 1 and Pair_NS = 7",
                    event),
              2);
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and Table_no = 7", event), 0);
}

TEST_F(RoverWindowTest, RoundsWithoutATableArePassedOverSilently)
{
    const qint64 event = NewEvent("Pairs");
    SetRoverGridReader([]() -> std::optional<std::vector<QStringList>> {
        return std::vector<QStringList>{{"2", "3", "N/S"}, {"3", "", "N/S"}, {"4", " 5", "E/W"}};
    });
    const int linesBefore = int(logLines().size());
    const RoverSeat third = GetRover(event, 3);
    const RoverSeat fourth = GetRover(event, 4);
    SetRoverGridReader(nullptr);
    EXPECT_EQ(third.table, 0);
    EXPECT_EQ(fourth.table, 5);
    EXPECT_EQ(fourth.direction, "E/W");
    EXPECT_EQ(logLines().size(), linesBefore);
}

TEST_F(RoverWindowTest, StoredPathIsShownReadOnlyOnceDefined)
{
    const qint64 event = NewEvent("Pairs");
    ExecuteCommand("update tblEvent set Movement_defined = 1, Movement_type = 'Mitchell', "
                   "No_of_tables = 6, No_of_rounds = 5, Boards_per_round = 2, No_of_boards = 12, "
                   "Winners = 'Two', Miss_or_rover = 0, Miss_rover_no = 7, Miss_rover_dir = 'N/S', "
                   "Skip_ShareRelay = 'Skip', First_NS = 1, First_EW = 1, First_set_table = 1, "
                   "Skip_relay_table = 3",
                   ScoreDb);
    ASSERT_TRUE(SaveRoverPath(event, {{event, 3, 4, "N/S"}}));
    form = std::make_unique<frmMovement>(&parent);
    ASSERT_NE(form->roverWindow(), nullptr);
    const Grid& grid = *form->roverWindow()->fgRover;
    EXPECT_FALSE(grid.isEnabled());
    EXPECT_EQ(grid.textMatrix(2, 1), "");
    EXPECT_EQ(grid.textMatrix(3, 1), "4");
    EXPECT_TRUE(form->cmdRover->styleSheet().contains("255, 0, 0"));
}

}  // namespace
