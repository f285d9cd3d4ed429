// The movement library's windows driven as the scorer uses them, headless.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ExportFile.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "movements/LibraryRegistration.h"
#include "movements/LibraryState.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmImportMov.h"
#include "movements/frmMatrix.h"
#include "movements/frmMovDescr.h"
#include "movements/frmMoveDef.h"
#include "movements/frmMovement.h"
#include "movements/frmPredMove.h"
#include "movements/frmTableCards.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <set>

// Drives the movement library's windows as objects in the test process and checks grids, globals
// and the rows stored in MoveDb and ScoreDb. Replies to message boxes, dialogs and file prompts
// are queued on ui before the action that raises them, because the windows ask while that action
// is still running. The windows share gEditMovementKey: it is 0 when no movement is being edited
// and holds the movement's key once the editor has stored one. The static helpers type into the
// editor and matrix windows and read the list and the stored matrix back as plain strings. The
// last test joins the whole path: type a movement, play an event with it, export it, and import it
// into a second set of databases.
class LibraryWindowsTest : public TestEnvironment {
protected:
    // Needed by the tests that read the supplied list: one counts seven entries, another opens the
    // movement in row 1.
    bool keepSuppliedMovements() const override { return true; }
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Turns a program end into a count, so a test can assert that closing its windows did not
        // end the program.
        SetProgramEndForTesting([this] { ++programEnds; });
        // The global outlives a test, so a key left by an earlier one would otherwise still be set
        // when the next test opens an editor.
        gEditMovementKey = 0;
    }
    void TearDown() override
    {
        // The installed callback captures this fixture, so it has to go before the fixture is
        // destroyed.
        SetProgramEndForTesting({});
        TestEnvironment::TearDown();
    }
    static void TypeAndLeave(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        // QLineEdit::setText emits textChanged but not textEdited, which Qt reserves for typing,
        // so the signal is raised by hand. The focus-out event that follows stands for tabbing
        // away from the box.
        emit box->textEdited(text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leave);
    }
    static QStringList Listed(frmPredMove& library)
    {
        QStringList out;
        // Row 0 is the header. A list without movements still has one blank row, so the result is
        // then one empty string, not an empty list.
        for (int r = 1; r < library.fgPredMove->rows(); ++r) {
            out << library.fgPredMove->textMatrix(r, 3).trimmed();
        }
        return out;
    }
    static void FillHeader(frmMoveDef& editor, const QString& name, int tables, int rounds, int sets, int boards)
    {
        editor.txtDescription->setText(name);
        editor.txtNoOfTables->setText(QString::number(tables));
        editor.txtNoOfRounds->setText(QString::number(rounds));
        editor.txtNoOfSets->setText(QString::number(sets));
        editor.txtBdsPerSet->setText(QString::number(boards));
    }
    // Rounds as "NS SET EW|NS SET EW" per table, typed into the matrix grid.
    static void TypeMatrix(frmMatrix& matrix, const std::vector<QString>& rounds)
    {
        for (size_t r = 0; r < rounds.size(); ++r) {
            const QStringList tables = rounds[r].split(QLatin1Char('|'));
            for (int t = 0; t < tables.size(); ++t) {
                // Each table needs exactly three cells parted by single blanks; fewer would index
                // past the end of the list.
                const QStringList cells = tables[t].split(QLatin1Char(' '));
                for (int k = 0; k < 3; ++k) {
                    // Row and column 0 are skipped, and each table takes three columns. In "4 B
                    // 2|3 B 1" as the second round, the last 1 has r=1, t=1, k=2 and lands in row
                    // 2, column 6.
                    matrix.fgMatrix->setTextMatrix(int(r) + 1, 3 * t + 1 + k, cells[k]);
                }
            }
        }
        // The cells were set from code and not through the grid's own editing, so the window is
        // told that its matrix has changed.
        matrix.dbChanged = true;
    }
    // Gives the stored matrix as one comparable string, with the order by clause fixing the
    // sequence. An entry reads round/table:NS-EW set, so "2/1:4-2 2" is round 2, table 1, pair 4
    // against pair 2 on set 2. A failed query gives an empty string.
    static QString Rows(qint64 key)
    {
        QStringList rows;
        auto q = DbMovSelect(QStringLiteral("select Round_no,Table_no,Pair_NS,Pair_EW,Set_no from tblMoveMatrix "
                                            "where Movement_Key = ? order by Round_no, Table_no"),
                             MoveDb, {key});
        while (q && q->next()) {
            rows << QStringLiteral("%1/%2:%3-%4 %5").arg(q->value(0).toInt()).arg(q->value(1).toInt())
                        .arg(q->value(2).toInt()).arg(q->value(3).toInt()).arg(q->value(4).toInt());
        }
        return rows.join(QLatin1Char(','));
    }
    QWidget mainWindow;
    int programEnds = 0;
};

TEST_F(LibraryWindowsTest, ListShowsTheChosenKindsAndSortsByValue)
{
    frmPredMove library(&mainWindow);
    EXPECT_EQ(Listed(library).size(), 7);
    EXPECT_EQ(Listed(library).front(), QStringLiteral("Howell 2 tables 3 or 4 pairs"));
    EXPECT_FALSE(library.cmdNewMovement->isEnabled());
    // The number is padded with leading blanks to three characters, and the comparison includes
    // them.
    EXPECT_EQ(library.fgPredMove->textMatrix(5, 0), QStringLiteral("  6"));

    // The reply is queued first because the question comes up inside the emitted click. Section 1
    // is the boards column read back below.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Sort by No of Boards?"));
    emit library.fgPredMove->horizontalHeader()->sectionClicked(1);
    QStringList boards;
    for (int r = 1; r < library.fgPredMove->rows(); ++r) {
        boards << library.fgPredMove->textMatrix(r, 1);
    }
    EXPECT_EQ(boards, QStringList({"22", "24", "25", "26", "27", "28", "30"}));
    // each row keeps its own movement
    EXPECT_EQ(GetMovementRecord(library.fgPredMove->rowData(1)).No_of_tables, 6);

    library.optUser->click();
    EXPECT_TRUE(library.cmdNewMovement->isEnabled());
    EXPECT_EQ(Listed(library), QStringList{QString()});
    // The blank row of an empty list carries key 0, which belongs to no movement.
    EXPECT_EQ(library.fgPredMove->rowData(1), 0);
    // The two choices combine: with Teams and Supplied both set, the list is empty again.
    library.optTeams->click();
    library.optSupplied->click();
    EXPECT_EQ(Listed(library), QStringList{QString()});
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(LibraryWindowsTest, HeaderChecksKeepTheMatrixShut)
{
    frmPredMove library(&mainWindow);
    frmMoveDef editor(&library, &library);
    struct Case {
        int tables, rounds, sets, boards;
        const char* message;  // nullptr: passes the header checks
    };
    // The first four cases each break one limit by exactly one and keep the other numbers in
    // range, so only the named message can come up. The last case sits on all four upper limits
    // and must pass.
    const std::vector<Case> cases = {
        {51, 5, 5, 2, "Number of Tables must be between 2 and 50"},
        {5, 27, 5, 2, "Number of rounds must be between 2 and 26."},
        {5, 5, 27, 2, "Number of Sets must be between 2 and 26"},
        {5, 5, 5, 13, "Boards per Set must be between 1 and 12"},
        {50, 26, 26, 12, nullptr},
    };
    for (const Case& c : cases) {
        FillHeader(editor, QStringLiteral("x"), c.tables, c.rounds, c.sets, c.boards);
        // Only a failing case raises a message, so only then is a reply queued.
        if (c.message) {
            ui.answerMessage(MsgResult::Ok, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(editor.IsMoveDefDataValid(), c.message == nullptr) << c.tables << " " << c.rounds;
    }
    // The boxes still hold the passing values of the last case, so the emptied one is the sole
    // reason for the failure.
    editor.txtNoOfSets->clear();
    const auto shown = ui.shown().size();
    EXPECT_FALSE(editor.IsMoveDefDataValid());
    EXPECT_EQ(ui.shown().size(), shown);  // an empty box fails without a message
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(LibraryWindowsTest, NewMovementIsTypedCheckedStoredAndListed)
{
    frmPredMove library(&mainWindow);
    library.optUser->click();
    library.NewMovement();
    frmMoveDef* editor = nullptr;
    // NewMovement hands back no pointer, so the editor is found by its type among the
    // application's top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        editor = editor ? editor : qobject_cast<frmMoveDef*>(w);
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(library.isVisible());
    EXPECT_EQ(editor->cmdMatrix->text(), QStringLiteral("Define Matrix"));
    EXPECT_FALSE(editor->cmdTableCards->isEnabled());
    // The outer blanks and the apostrophe are deliberate: the matrix title shows the text as
    // typed, while the stored description must be trimmed and keep its apostrophe.
    FillHeader(*editor, QStringLiteral("  O'Brien's two  "), 2, 3, 3, 2);

    // first try: cleared matrix, the check stops Exit; then a pair twice in a round
    ui.answerDialog([&](QDialog& d) {
        auto& matrix = dynamic_cast<frmMatrix&>(d);
        EXPECT_EQ(matrix.txtSkipRound->text(), QStringLiteral("0"));
        // Two tables seat four pairs, hence 4. The 6 boards in the title below are 3 sets of 2
        // boards.
        EXPECT_EQ(matrix.txtMaxPairNo->text(), QStringLiteral("4"));
        EXPECT_EQ(matrix.windowTitle(), QStringLiteral("Movement Matrix -  2 Tables  3 Rounds  6 Boards    O'Brien's two  "));
        matrix.cmdClear_Click();
        matrix.cmdExit_Click();
        // Answering Yes to the missing-data message means going back to correct it, so the window
        // must not count as left.
        EXPECT_FALSE(matrix.dbExit);
        TypeMatrix(matrix, {"4 A 1|2 A 3", "4 B 2|3 B 1", "4 C 3|1 C 2"});
        // Row 2, column 6 is the EW pair of table 2 in round 2. Pair 4 already sits NS at table 1
        // in that round, so it now appears twice.
        matrix.fgMatrix->setTextMatrix(2, 6, QStringLiteral("4"));
        matrix.cmdExit_Click();
        // The check leaves the cursor on the offending cell, ready for correction.
        EXPECT_EQ(matrix.fgMatrix->row(), 2);
        EXPECT_EQ(matrix.fgMatrix->col(), 6);
        matrix.fgMatrix->setTextMatrix(2, 6, QStringLiteral("1"));
        matrix.cmdExit_Click();
        EXPECT_TRUE(matrix.dbExit);
        return QDialog::Accepted;
    });
    // Both replies must be queued before cmdMatrix_Click, since the dialog handler above runs
    // inside that call. They match the two failed exits in order: cleared matrix, then duplicate
    // pair.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Invalid data - Data missing around here... Click Yes to correct."));
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Invalid data - Duplicate pair number"));
    editor->cmdMatrix_Click();
    // The movement was new, so a positive key shows that it has been stored.
    ASSERT_GT(gEditMovementKey, 0);
    const qint64 key = gEditMovementKey;
    const MovementInfo stored = GetMovementRecord(key);
    EXPECT_EQ(stored.Description, QStringLiteral("O'Brien's two"));
    EXPECT_EQ(stored.Winners, QStringLiteral("One"));
    EXPECT_EQ(stored.Move_qual, QStringLiteral("Pairs"));
    EXPECT_FALSE(stored.Supplied);
    // A movement without a full description stores a single blank, not an empty string.
    EXPECT_EQ(stored.Full_descr, QStringLiteral(" "));
    // Set letters are stored as numbers, A as 1, and the set moves behind the pairs: the typed "4
    // A 1" comes back as 4-1 1.
    EXPECT_EQ(Rows(key), QStringLiteral("1/1:4-1 1,1/2:2-3 1,2/1:4-2 2,2/2:3-1 2,3/1:4-3 3,3/2:1-2 3"));
    EXPECT_EQ(editor->cmdMatrix->text(), QStringLiteral("Matrix"));
    // Once a matrix is stored, the number of tables it was built for can no longer be changed.
    EXPECT_FALSE(editor->txtNoOfTables->isEnabled());

    editor->cmdExit_Click();
    // Leaving the editor resets the shared key, and the library list shows the new movement
    // without further action.
    EXPECT_EQ(gEditMovementKey, 0);
    EXPECT_EQ(Listed(library), QStringList{QStringLiteral("O'Brien's two")});
    EXPECT_EQ(library.fgPredMove->rowData(1), key);
    EXPECT_TRUE(ui.unexpected().isEmpty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(LibraryWindowsTest, SuppliedMovementsAreReadOnly)
{
    frmPredMove library(&mainWindow);
    const qint64 key = library.fgPredMove->rowData(1);
    const QString rowsBefore = Rows(key);
    // Must be set before the editor is built, so that it opens this movement and not a new one.
    gEditMovementKey = key;
    frmMoveDef editor(&library, &library);
    EXPECT_TRUE(editor.IsReadOnly());
    TypeAndLeave(editor.txtDescription, QStringLiteral("Renamed"));
    TypeAndLeave(editor.txtBdsPerSet, QStringLiteral("4"));
    const MovementInfo after = GetMovementRecord(key);
    EXPECT_EQ(after.Description, QStringLiteral("Howell 2 tables 3 or 4 pairs"));
    // Read-only does not cover boards per set: the new value 4 is stored while the changed name is
    // dropped.
    EXPECT_EQ(after.Boards_per_set, 4);

    ui.answerDialog([&](QDialog& d) {
        auto& matrix = dynamic_cast<frmMatrix&>(d);
        EXPECT_FALSE(matrix.cmdClear->isEnabled());
        EXPECT_FALSE(matrix.txtSkipRound->isEnabled());
        EXPECT_EQ(matrix.fgMatrix->textMatrix(1, 1), QString::number(GetMoveMatrix(key).at(1, 1).Pair_NS));
        // Space is sent straight to the grid to prove that a key press does not open a cell for
        // editing.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(matrix.fgMatrix, &space);
        EXPECT_FALSE(matrix.fgMatrix->isEditing());
        matrix.cmdExit_Click();
        return QDialog::Accepted;
    });
    editor.cmdMatrix_Click();
    EXPECT_EQ(Rows(key), rowsBefore);

    // the description of a supplied movement cannot be saved
    ui.answerDialog([](QDialog& d) {
        auto& window = dynamic_cast<frmMovDescr&>(d);
        EXPECT_FALSE(window.cmdSave->isEnabled());
        EXPECT_TRUE(window.txtFullDescr->toPlainText().contains(QStringLiteral("Complete Howell")));
        return QDialog::Rejected;
    });
    editor.cmdFullDescr->click();
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(LibraryWindowsTest, ClubDescriptionIsSavedAsTyped)
{
    gEditMovementKey = *DbMovInsert(QStringLiteral("tblMovement"),
                                    {{"Description", "Mine"}, {"Winners", "Two"}, {"Move_qual", "Pairs"},
                                     {"No_of_tables", 2}, {"No_of_rounds", 2}, {"No_of_sets", 2},
                                     {"Boards_per_set", 2}, {"Supplied", 0}, {"Full_descr", " "}});
    frmMovDescr window(nullptr);
    // Text handed in this way is the starting point and not an edit, so the Save button stays
    // unmarked until the text differs.
    window.SetDescription(QStringLiteral("old"));
    window.show();
    EXPECT_TRUE(window.cmdSave->styleSheet().isEmpty());
    window.txtFullDescr->setPlainText(QStringLiteral("Tom's move; don't \"relay\""));
    // Red on the Save button signals unsaved text; saving clears it again.
    EXPECT_TRUE(window.cmdSave->styleSheet().contains(QStringLiteral("255, 0, 0")));
    window.cmdSave_Click();
    EXPECT_TRUE(window.cmdSave->styleSheet().isEmpty());
    // Apostrophe, semicolon and double quotes must all reach the database unchanged.
    EXPECT_EQ(GetMovementValue(gEditMovementKey, QStringLiteral("Full_descr")), QStringLiteral("Tom's move; don't \"relay\""));
    window.txtFullDescr->clear();
    window.cmdSave_Click();
    // An emptied text is stored as one blank, the same value a new movement gets.
    EXPECT_EQ(GetMovementValue(gEditMovementKey, QStringLiteral("Full_descr")), QStringLiteral(" "));
}

TEST_F(LibraryWindowsTest, TableCardChoice)
{
    const std::vector<std::pair<const char*, int>> cases = {{"cmdAll", 1}, {"cmdOne", 2}, {"cmdCancel", 0}, {nullptr, 0}};
    for (const auto& [button, expected] : cases) {
        ui.answerDialog([button](QDialog& d) {
            if (button) {
                d.findChild<QPushButton*>(QLatin1String(button))->click();
            } else {
                d.close();  // the close box
            }
            // The handler returns Rejected in all four cases although the expected numbers differ,
            // so the choice must come from the button pressed. Cancel and the close box both give
            // 0.
            return QDialog::Rejected;
        });
        EXPECT_EQ(ChooseTableCards(nullptr), expected) << (button ? button : "close box");
    }
}

TEST_F(LibraryWindowsTest, ClubMovementTypedInTheEditorPlaysAnEventAndTravelsToAnotherDataPath)
{
    gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"), {{"Club_name", "Test Club"}, {"Club_folder", "club"}}, ScoreDb);
    gClubFolder = tempPath(QStringLiteral("ClubData/club"));
    // Connects the library to the shell, so that the main window's button below can open it.
    RegisterMovementLibrary();
    QString handedOver;
    // Catches the path of the exported file. The callback refers to a local variable, so it is
    // removed again before the test ends.
    gShowExportFileDialog = [&handedOver](QWidget*) { handedOver = gExportFilePath; };

    // Main window, Movement Library, User, New: a two-table Howell typed and checked
    auto main = std::make_unique<frmVelloscribe>();
    // Keeps the window's timer from firing in the middle of the test.
    main->timCheck->stop();
    main->show();
    main->cmdPreDefMovement->click();
    frmPredMove* library = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        library = library ? library : qobject_cast<frmPredMove*>(w);
    }
    ASSERT_NE(library, nullptr);
    library->optUser->click();
    library->cmdNewMovement->click();
    frmMoveDef* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        editor = editor ? editor : qobject_cast<frmMoveDef*>(w);
    }
    ASSERT_NE(editor, nullptr);
    FillHeader(*editor, QStringLiteral("Club Howell 2"), 2, 3, 3, 2);
    ui.answerDialog([&](QDialog& d) {
        auto& matrix = dynamic_cast<frmMatrix&>(d);
        TypeMatrix(matrix, {"4 A 1|2 A 3", "4 B 2|3 B 1", "4 C 3|1 C 2"});
        matrix.cmdExit_Click();
        EXPECT_TRUE(matrix.dbExit);
        return QDialog::Accepted;
    });
    editor->cmdMatrix_Click();
    const qint64 key = gEditMovementKey;
    ASSERT_GT(key, 0);
    // Kept to compare with the imported copy, whose key comes from another database and need not
    // be the same.
    const QString matrix = Rows(key);
    editor->cmdExit_Click();
    EXPECT_EQ(Listed(*library), QStringList{QStringLiteral("Club Howell 2")});

    // an event plays it: every pair meets every other once and plays every board once
    gCurrentEventKey = *DbInsert(QStringLiteral("tblEvent"),
                                 {{"Club_key", gCurrentClubKey}, {"Event_qual", "Pairs"}, {"Description", "Tuesday"}},
                                 ScoreDb);
    {
        QWidget eventWindow;
        frmMovement movement(&eventWindow);
        // The entries carry other text before the description, so the match is on the end. The
        // check below rejects both -1 for not found and the first entry.
        const int entry = movement.cboMovements->findText(QStringLiteral("Club Howell 2"), Qt::MatchEndsWith);
        ASSERT_GT(entry, 0);
        movement.cboMovements->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is raised here.
        emit movement.cboMovements->activated(entry);
        movement.cmdInsertMovement->click();
    }
    EXPECT_EQ(DbScalar(QStringLiteral("select Movement_key from tblEvent where Event_Key = ?"), ScoreDb,
                       {gCurrentEventKey})
                  ->toLongLong(),
              key);
    std::set<std::pair<int, int>> met;
    auto q = DbSelect(QStringLiteral("select distinct Round_no,Pair_NS,Pair_EW from tblTravellers where Event_Key = ?"),
                      ScoreDb, {gCurrentEventKey});
    while (q && q->next()) {
        // minmax puts the lower pair first, so 1-4 and 4-1 count as one meeting. It returns
        // references to the two temporaries, which live only until this statement ends; the insert
        // copies them in time. Four pairs make 4 x 3 / 2 = 6 meetings.
        met.insert(std::minmax(q->value(1).toInt(), q->value(2).toInt()));
    }
    EXPECT_EQ(met.size(), 6u);
    for (int pair = 1; pair <= 4; ++pair) {
        // A pair may sit either way, so both columns are searched. Three sets of two boards give 6
        // different boards for each pair.
        EXPECT_EQ(DbScalar(QStringLiteral("select count(distinct Board_no) from tblTravellers where Event_Key = ? "
                                          "and (Pair_NS = ? or Pair_EW = ?)"),
                           ScoreDb, {gCurrentEventKey, pair, pair})
                      ->toInt(),
                  6)
            << "pair " << pair;
    }

    // exported: the file goes to the export dialog's hook, not straight to the mail
    for (int col = 0; col <= frmPredMove::kMarkCol; ++col) {
        // The colour applies to the current cell, so row and column are set first. Colouring row 1
        // up to kMarkCol marks the movement for export.
        library->fgPredMove->setRow(1);
        library->fgPredMove->setCol(col);
        library->fgPredMove->setCellBackColor(kMarkColour);
    }
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to export movement"));
    library->cmdExport->click();
    // The name is built from the tables, the rounds and the description in lower case without
    // blanks: "Club Howell 2" becomes clubhowell2.
    ASSERT_EQ(handedOver, gClubFolder + QStringLiteral("/movement2tables3roundsclubhowell2.otx"));
    gShowExportFileDialog = nullptr;
    library->cmdExit->click();
    // The main window goes before the shell hooks are emptied; the library pointer is not used
    // after this.
    main.reset();
    GetShellHooks() = ShellHooks{};

    // another installation imports it: the same movement, a club movement of the library
    CloseDatabases();
    // The order matters: the old databases are closed, the folders switched, the files created
    // there, and only then are the new ones opened.
    SetFolderGlobals(tempPath(QStringLiteral("OtherClubData")));
    AppError error;
    ASSERT_TRUE(EnsureDatabaseFiles(&error));
    ASSERT_TRUE(OpenScoreDatabase());
    ASSERT_TRUE(OpenMoveDatabase());
    gClubFolder = tempPath(QStringLiteral("OtherClubData/club"));
    frmPredMove other(&mainWindow);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
    ui.answerFile(handedOver);
    ui.answerDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmImportMov&>(d);
        // A header row plus the one movement in the file.
        EXPECT_EQ(window.fgImpPredMov->rows(), 2);
        window.fgImpPredMov->setRow(1);
        // Queued inside the handler because the question comes up while the dialog is open, when
        // Space is pressed on the chosen row.
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import \"2 Tables  3 Rounds     Club Howell 2\"?"));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(window.fgImpPredMov, &space);
        window.cmdExit->click();
        return QDialog::Accepted;
    });
    other.cmdImportCopyMov->click();
    // The import must arrive as a club movement, so it is looked for under User and not under
    // Supplied.
    other.optUser->click();
    ASSERT_EQ(Listed(other), QStringList{QStringLiteral("Club Howell 2")});
    const qint64 imported = other.fgPredMove->rowData(1);
    EXPECT_EQ(Rows(imported), matrix);
    const MovementInfo m = GetMovementRecord(imported);
    EXPECT_EQ(m.No_of_tables, 2);
    EXPECT_EQ(m.No_of_rounds, 3);
    EXPECT_EQ(m.No_of_sets, 3);
    EXPECT_EQ(m.Boards_per_set, 2);
    EXPECT_EQ(m.Winners, QStringLiteral("One"));
    EXPECT_FALSE(m.Supplied);
    EXPECT_EQ(programEnds, 0);
}
