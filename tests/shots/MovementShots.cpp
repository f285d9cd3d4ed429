// The movement window in its states, the rover path window and View Movement.
#include "MovementFixture.h"
#include "Shots.h"

#include "core/WindowChain.h"
#include "core/GridHelpers.h"
#include "movements/MovementTransfer.h"
#include "movements/frmImportMov.h"
#include "movements/frmMovement.h"
#include "movements/frmPredMove.h"
#include "movements/frmRover.h"
#include "movements/frmViewMov.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Pictures the movement window as a scorer fills it in, along with the dialogs and library window
// reached from movements. A test makes an event with NewEvent, calls open() to build the form on
// it, and then types through Mitchell or picks through Choose, which imitate the focus changes and
// signals of a real user. Dialogs are pictured inside the answer set up before the click that
// opens them. The fixture owns the form and frees it in TearDown, ahead of the base fixture's own
// clearing up.
class MovementShots : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        SetProgramEndForTesting([] {});
        parent.resize(kWorkFormSize);
    }
    void TearDown() override
    {
        // The form goes first, while the empty program-end function and the base fixture are still
        // in place for anything its closing sets off.
        form.reset();
        SetProgramEndForTesting({});
        MovementFixture::TearDown();
    }
    // Call after NewEvent, because the event kind is read from gCurrentEventKey. For pairs the
    // update has no where clause, so it sets every event in the table to Mitchell, and it must run
    // before the form is built on the record.
    frmMovement& open()
    {
        // a new event keeps its kind's default movement
        if (EventValue(gCurrentEventKey, "Event_qual") == QLatin1String("Pairs"))
            ExecuteCommand(QStringLiteral("update tblEvent set Movement_type = 'Mitchell'"), ScoreDb);
        form = std::make_unique<frmMovement>(&parent);
        // The unique_ptr owns the form. If closing the window also deleted it, the later reset
        // would delete it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        form->activateWindow();
        // Boxes only gain and lose focus properly in an active window. EXPECT is used because
        // ASSERT returns without a value and so cannot stand in a function that returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));  // the boxes are checked on leaving
        return *form;
    }
    // What a scorer types for a Mitchell, each box checked as it is left.
    static void Mitchell(frmMovement& f, const char* tables, const char* rounds, const char* boards)
    {
        // Each setFocus makes the previous box lose focus, and so be checked, before the next text
        // goes in. The order is tables, rounds, boards, and the last box is left by moving to
        // cboWinners after the loop.
        for (auto [box, text] : {std::pair{f.txtNoOfTables, tables}, std::pair{f.txtNoOfRounds, rounds},
                                 std::pair{f.txtBoardsPerRound, boards}}) {
            box->setFocus();
            box->setText(QString::fromLatin1(text));
        }
        f.cboWinners->setFocus();
    }
    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is sent by hand for slots that listen to it.
        emit list->activated(index);
    }
    QWidget parent;
    std::unique_ptr<frmMovement> form;
};

TEST_F(MovementShots, PairsEvent)
{
    NewEvent("Pairs");
    frmMovement& f = open();
    Shot(f, QStringLiteral("movement-pairs-new"));
    Mitchell(f, "8", "7", "3");
    Shot(f, QStringLiteral("movement-mitchell-8-tables"));
    f.optShare->click();
    Shot(f, QStringLiteral("movement-mitchell-share-and-relay"));
    f.cmdInsertMovement->click();
    Shot(f, QStringLiteral("movement-defined"));
}

TEST_F(MovementShots, OneWinnerAndARover)
{
    NewEvent("Pairs");
    frmMovement& f = open();
    Mitchell(f, "9", "9", "2");
    Choose(f.cboWinners, 1);
    f.txtArrowSwitch->setText(QStringLiteral("3,6"));
    f.optRover->click();
    Shot(f, QStringLiteral("movement-one-winner-rover"));
    // The rover dialog holds up the click below until it is answered, so it can only be pictured
    // from inside this function.
    ui.answerDialog([](QDialog& dialog) {
        Shot(dialog, QStringLiteral("rover-path-one-winner"));
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
}

TEST_F(MovementShots, RoverPathOfNineTables)
{
    NewEvent("Pairs");
    frmMovement& f = open();
    Mitchell(f, "9", "9", "2");
    f.optRover->click();
    ui.answerDialog([](QDialog& dialog) {
        Shot(dialog, QStringLiteral("rover-path"));
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
}

TEST_F(MovementShots, ViewMovement)
{
    NewEvent("Pairs");
    frmMovement& f = open();
    Mitchell(f, "7", "7", "3");
    ui.answerDialog([](QDialog& dialog) {
        auto& view = dynamic_cast<frmViewMov&>(dialog);
        Shot(view, QStringLiteral("view-movement-travellers"));
        // Both views are pictured in one opening of the dialog, by switching to table cards
        // between the pictures.
        view.optTableCards->click();
        Shot(view, QStringLiteral("view-movement-table-cards"));
        return int(QDialog::Accepted);
    });
    f.cmdViewMovement->click();

    // The same form is filled in again, going from 7 tables, 7 rounds and 3 boards to 14, 13 and
    // 2. The dialog opens a second time, so it is given a second answer.
    Mitchell(f, "14", "13", "2");
    ui.answerDialog([](QDialog& dialog) {
        auto& view = dynamic_cast<frmViewMov&>(dialog);
        Shot(view, QStringLiteral("view-movement-travellers-14-tables"));
        view.optTableCards->click();
        Shot(view, QStringLiteral("view-movement-table-cards-14-tables"));
        return int(QDialog::Accepted);
    });
    f.cmdViewMovement->click();
}

TEST_F(MovementShots, LibraryMovement)
{
    // Added before the form is built so that the form's list of movements can include it. Its 7
    // sets of 3 boards make 21 boards over 7 rounds.
    DbMovInsert("tblMovement", {{"Description", "Double Howell 4 tables"}, {"Winners", "One"},
                                {"Move_qual", "Pairs"}, {"No_of_tables", 4}, {"No_of_rounds", 7},
                                {"No_of_sets", 7}, {"Boards_per_set", 3}, {"Full_descr", "Arrow"}});
    NewEvent("Pairs");
    frmMovement& f = open();
    Choose(f.cboMovements, 1);
    Shot(f, QStringLiteral("movement-library"));
}

TEST_F(MovementShots, TeamsEvents)
{
    NewEvent("TeamsT");
    frmMovement& f = open();
    Shot(f, QStringLiteral("movement-teams-new"));
    Choose(f.cboMovements, 1);
    f.txtNoOfTables->setFocus();
    f.txtNoOfTables->setText(QStringLiteral("10"));
    // Moving the focus on makes the tables box be left, so the 10 is checked before the picture.
    f.txtBoardsPerRound->setFocus();
    Shot(f, QStringLiteral("movement-teams-score-break"));
}

TEST_F(MovementShots, LibraryWindowAndImport)
{
    // The club folder is set before the transfer file's path is asked for, so a path built from it
    // stays within the test's temporary directory.
    gClubFolder = tempPath(QStringLiteral("ClubData/club"));
    std::vector<qint64> keys;
    for (const char* name : {"Howell 7", "Double Howell 4 tables", "Club's own relay"}) {
        // The key is taken straight out of the optional, so each insert has to succeed.
        keys.push_back(*DbMovInsert("tblMovement", {{"Description", name}, {"Winners", "One"}, {"Move_qual", "Pairs"},
                                                    {"No_of_tables", 4}, {"No_of_rounds", 7}, {"No_of_sets", 7},
                                                    {"Boards_per_set", 3}, {"Full_descr", " "}}));
    }
    const QString file = MovementTransferFilePath(QStringLiteral("shot"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile(keys, file, &error));
    frmPredMove library(&parent);
    library.optUser->click();
    // The mark is painted on directly: every cell of row 2, from column 0 up to and including
    // kMarkCol, gets the mark colour. The grid colours its current cell, so row and column are set
    // before each one.
    for (int col = 0; col <= frmPredMove::kMarkCol; ++col) {
        library.fgPredMove->setRow(2);
        library.fgPredMove->setCol(col);
        library.fgPredMove->setCellBackColor(kMarkColour);
    }
    Shot(library, QStringLiteral("library-user-marked"));
    // One click leads to a question, a file choice and the import dialog, so all three answers are
    // set up ahead of it.
    ui.answerMessage(MsgResult::Yes);
    ui.answerFile(file);
    ui.answerDialog([](QDialog& d) {
        Shot(d, QStringLiteral("library-import"));
        dynamic_cast<frmImportMov&>(d).cmdExit->click();
        return int(QDialog::Accepted);
    });
    library.cmdImportCopyMov->click();
}

}  // namespace
