// The library window's Delete, Export and Import with movement transfer files, headless.
#include "MovementFixture.h"

#include "core/ExportFile.h"
#include "core/ListGridHelpers.h"
#include "core/MovementReaders.h"
#include "movements/MovementLibrary.h"
#include "movements/MovementTransfer.h"
#include "movements/frmImportMov.h"
#include "movements/frmPredMove.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/Settings.h"
#include "support/HugeValues.h"
#include "support/TimeLimit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

// The tests drive the library window and the import window it opens through their real buttons,
// keys and lists, with nobody at the screen. Answers to questions, file choices and dialogs are
// queued in ui before the click or key press that raises them, because that call returns only when
// everything has been answered. Rows are chosen by colouring their cells, as the windows' own
// marking does. Afterwards the tests look at the movement database, the lists, the files on disk
// and whether the work database was closed again. The club folder and the trash both lie in the
// test's temporary folder.
class LibraryTransferTest : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("xdg-data"))));
        // The desktop trash lives under XDG_DATA_HOME, so deleted files land in the test's own
        // folder and not in the user's trash. The delete test looks for its backup there.
        qputenv("XDG_DATA_HOME", tempPath(QStringLiteral("xdg-data")).toLocal8Bit());
        gClubFolder = tempPath(QStringLiteral("ClubData/club"));
        ASSERT_TRUE(QDir().mkpath(gClubFolder));
        // An ASSERT inside the called function leaves only that function, so the wrapper is needed
        // to stop the setup as well.
        ASSERT_NO_FATAL_FAILURE(useStandInMailer(mailLog));
    }

    // A club movement: a complete 2-table Howell for 4 pairs, under the given name and kind.
    static qint64 clubMovement(const QString& name, int tables = 2, int rounds = 3,
                               const QString& qual = "Pairs", bool supplied = false) {
        // Tables and rounds change only the movement's row. The matrix below stays at 2 tables and
        // 3 rounds, so "Howell 7" with 7 tables and 8 rounds still has six cells.
        const qint64 key =
            *DbMovInsert(QStringLiteral("tblMovement"), {{"Description", name},
                                                         {"Winners", "One"},
                                                         {"Move_qual", qual},
                                                         {"No_of_tables", tables},
                                                         {"No_of_rounds", rounds},
                                                         {"No_of_sets", 3},
                                                         {"Boards_per_set", 2},
                                                         {"Supplied", supplied ? 1 : 0},
                                                         {"Full_descr", "Tom's notes"},
                                                         {"Skip_round", 0}});
        MovementArray m(3, 2);
        // Indexed by round and table, each entry being N/S pair, E/W pair and set. Pair 4 stays at
        // table 1 and meets pairs 1, 2 and 3 in turn; both tables play the same set in a round.
        // These indexes start at 0, those of MovementArray at 1.
        const int rows[3][2][3] = {
            {{4, 1, 1}, {2, 3, 1}}, {{4, 2, 2}, {3, 1, 2}}, {{4, 3, 3}, {1, 2, 3}}};
        for (int r = 0; r < 3; ++r) {
            for (int t = 0; t < 2; ++t) {
                m.at(r + 1, t + 1) = MovementCell{rows[r][t][0], rows[r][t][1], rows[r][t][2]};
            }
        }
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can be used only in functions
        // that return void.
        EXPECT_TRUE(SaveMatrixRows(key, m));
        return key;
    }
    // Puts the whole matrix in one line, such as "1/1:4-1 1,1/2:2-3 1" for the two tables of round
    // 1. The key is left out, so a movement can be compared with a copy that got another key or
    // lies in another database slot. A query that fails gives an empty text, like a movement
    // without rows.
    static QString matrixOf(qint64 key, int slot = MoveDb) {
        QStringList rows;
        auto q = DbMovSelect(
            QStringLiteral("select Round_no,Table_no,Pair_NS,Pair_EW,Set_no from tblMoveMatrix "
                           "where Movement_Key = ? order by Round_no, Table_no"),
            slot, {key});
        while (q && q->next()) {
            rows << QStringLiteral("%1/%2:%3-%4 %5")
                        .arg(q->value(0).toInt())
                        .arg(q->value(1).toInt())
                        .arg(q->value(2).toInt())
                        .arg(q->value(3).toInt())
                        .arg(q->value(4).toInt());
        }
        return rows.join(QLatin1Char(','));
    }
    // Supplied and club movements are counted together, so a test that adds a supplied one must
    // allow for it.
    static int movementCount() {
        return DbScalar(QStringLiteral("select count(*) from tblMovement"), MoveDb)->toInt();
    }
    // The colour goes to the current cell, so row and column are set before each call. Callers
    // pass 4 as the last column for the library's list and 1 for the import window's. The current
    // row is left on the marked one.
    template <class G>
    static void mark(G& grid, int row, int lastCol) {
        for (int col = 0; col <= lastCol; ++col) {
            grid.setRow(row);
            grid.setCol(col);
            grid.setCellBackColor(kMarkColour);
        }
    }
    // sendEvent delivers the key before it returns, so any message it causes appears inside this
    // call and its answer must already be queued. The event may live on the stack, as sendEvent
    // does not take it over.
    static void press(QWidget* w, Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // The search starts below the heading in row 0, which leaves 0 free to mean not found.
    template <class G>
    static int rowOf(const G& grid, int col, const QString& text) {
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.textMatrix(r, col).trimmed() == text) {
                return r;
            }
        }
        return 0;
    }
    // Import through the library window's button: the file, then every listed movement of it
    // marked and copied.
    void importAll(frmPredMove& library, const QString& file, int expectedRows) {
        // The answers are queued in the order in which the click at the end needs them: the
        // question, the file, then the import window.
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
        ui.answerFile(file);
        ui.answerDialog([&](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so a wrong window cannot
            // pass unnoticed.
            auto& window = dynamic_cast<frmImportMov&>(d);
            EXPECT_EQ(window.fgImpPredMov->rows() - 1, expectedRows);
            for (int row = 1; row < window.fgImpPredMov->rows(); ++row) {
                mark(*window.fgImpPredMov, row, 1);
            }
            // Queued from inside the handler, just before the click on cmdRight that asks it.
            ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import "));
            window.cmdRight->click();
            window.cmdExit->click();
            return QDialog::Accepted;
        });
        library.cmdImportCopyMov->click();
    }
    QStringList mailArguments() const { return mailedArguments(mailLog).split(QLatin1Char('\n')); }

    // Parent of the library windows. Each of those is a local of its test and so is destroyed
    // before this member.
    QWidget mainWindow;
    QString mailLog;
};

TEST_F(LibraryTransferTest, DeleteSendsABackupToTheTrashThatImportsTheMovementBackWhole) {
    const qint64 key = clubMovement(QStringLiteral("Howell 7"), 7, 8);
    clubMovement(QStringLiteral("Keep me"));
    const QString matrix = matrixOf(key);
    frmPredMove library(&mainWindow);
    EXPECT_TRUE(library.cmdImportCopyMov->isEnabled());
    // The window opens on the supplied movements; club movements are listed only after this click.
    library.optUser->click();
    const int row = rowOf(*library.fgPredMove, 3, QStringLiteral("Howell 7"));
    ASSERT_GT(row, 0);
    mark(*library.fgPredMove, row, 4);
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you want to delete movement \"Howell 7\"?"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    press(library.fgPredMove, Qt::Key_Delete);
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMoveMatrix where Movement_Key = ?"),
                       MoveDb, {key})
                  ->toInt(),
              0);
    // One heading row and the one movement that is left.
    EXPECT_EQ(library.fgPredMove->rows(), 2);
    EXPECT_EQ(library.fgPredMove->textMatrix(1, 3).trimmed(), QStringLiteral("Keep me"));

    const QString name = QStringLiteral("movementHowell7.otx");  // the description's case kept
    // The backup is first named in the club folder and then moved, so nothing may stay behind
    // there. The message still gives the club folder's path.
    EXPECT_FALSE(QFile::exists(QDir(gClubFolder).filePath(name)));
    const QString trashed = tempPath(QStringLiteral("xdg-data/Trash/files/")) + name;
    ASSERT_TRUE(QFile::exists(trashed)) << "no backup in the trash";
    EXPECT_TRUE(
        ui.messages().last().contains(QDir::toNativeSeparators(QDir(gClubFolder).filePath(name))));

    // The trashed file itself is imported, which shows that the backup is complete and readable
    // and not merely present.
    importAll(library, trashed, 1);
    const qint64 back =
        library.fgPredMove->rowData(rowOf(*library.fgPredMove, 3, QStringLiteral("Howell 7")));
    ASSERT_GT(back, 0);
    // The movement comes back as a new row, so its cells are compared as text taken before the
    // deletion.
    EXPECT_EQ(matrixOf(back), matrix);
    const MovementInfo m = GetMovementRecord(back);
    EXPECT_EQ(m.Full_descr, QStringLiteral("Tom's notes"));
    EXPECT_EQ(m.No_of_rounds, 8);
    // The import reads the file through the work database and has to release it when done.
    EXPECT_FALSE(Db::isOpen(WorkDb));
}

TEST_F(LibraryTransferTest, NothingIsDeletedWhenTheBackupCannotBeWritten) {
    clubMovement(QStringLiteral("Howell 7"));
    frmPredMove library(&mainWindow);
    library.optUser->click();
    // An ordinary file stands where a parent folder is needed, so the club folder cannot be
    // created whatever rights the user has.
    QFile blocker(tempPath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Changed only after the window is built, so the test relies on the folder being read at the
    // time of deletion.
    gClubFolder = tempPath(QStringLiteral("blocker/club"));  // a folder that cannot be made
    mark(*library.fgPredMove, 1, 4);
    // The user still agrees to the deletion first; the failure is reported after that, and the row
    // must stay in both the database and the list.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete movement"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("nothing has been deleted"));
    press(library.fgPredMove, Qt::Key_Delete);
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(library.fgPredMove->textMatrix(1, 3).trimmed(), QStringLiteral("Howell 7"));
}

TEST_F(LibraryTransferTest, DeletingEverythingLeavesOneEmptyRowAndSuppliedMovementsStay) {
    // Names without a letter or digit leave nothing to put in the backup's file name, which then
    // is plain movement.otx.
    clubMovement(QStringLiteral("!!"));
    clubMovement(QStringLiteral("--"));
    const qint64 supplied = clubMovement(QStringLiteral("Supplied one"), 2, 3, "Pairs", true);
    frmPredMove library(&mainWindow);
    // the Supplied view: the Delete key does nothing, without a message
    mark(*library.fgPredMove, 1, 4);
    press(library.fgPredMove, Qt::Key_Delete);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(GetMovementRecord(supplied).Movement_Key, supplied);

    library.optUser->click();
    mark(*library.fgPredMove, 1, 4);
    mark(*library.fgPredMove, 2, 4);
    // With several rows marked, the question gives their number and the text of the first one.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you want to delete 2 movements starting with \"!!\"?"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("movement.otx has been moved"));  // no letter or digit
    press(library.fgPredMove, Qt::Key_Delete);
    // Only the supplied movement remains in the database.
    EXPECT_EQ(movementCount(), 1);
    // An empty list keeps one blank row under the heading. Its key is 0, which stands for no
    // movement.
    EXPECT_EQ(library.fgPredMove->rows(), 2);
    EXPECT_EQ(library.fgPredMove->rowData(1), 0);
    EXPECT_EQ(library.fgPredMove->textMatrix(1, 3), QString());

    // That blank row is not marked, so both Delete and Export ask for a selection. In the supplied
    // view above, Delete gave no message at all.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Select/highlight movements you want to delete"));
    press(library.fgPredMove, Qt::Key_Delete);
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Select/highlight movements you want to export"));
    library.cmdExport->click();
}

TEST_F(LibraryTransferTest, ExportWritesTheNamedFileAndHandsItToTheMail) {
    const qint64 key = clubMovement(QStringLiteral("Howell 7"), 7, 8);
    frmPredMove library(&mainWindow);
    library.optUser->click();
    mark(*library.fgPredMove, 1, 4);
    // The first round answers No, to show that nothing is written before the user agrees. The
    // marks survive it, so the second click needs no new marking.
    ui.answerMessage(
        MsgResult::No,
        QStringLiteral("Do you want to export movement \r\n\"7 Tables   8 Rounds    Howell 7\"?"));
    library.cmdExport->click();
    // An export takes its name from the whole text of the row, in lower case and without blanks,
    // whereas a deletion's backup uses the description alone and keeps its capitals.
    const QString path =
        QDir(gClubFolder).filePath(QStringLiteral("movement7tables8roundshowell7.otx"));
    EXPECT_FALSE(QFile::exists(path));

    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to export movement"));
    library.cmdExport->click();
    ASSERT_TRUE(QFile::exists(path));
    // The working copy must be gone once the named file is complete.
    EXPECT_FALSE(QFile::exists(MovementWorkFilePath()));
    EXPECT_EQ(gExportKindName, QStringLiteral(" Movement "));
    EXPECT_EQ(gMailSubject, QStringLiteral("\"7 Tables   8 Rounds    Howell 7\""));
    EXPECT_TRUE(
        gMailNoteText.startsWith(QStringLiteral("Attached to this email are movement definitions "
                                                "from the Velloscribe database for Test Club.")));
    const QStringList arguments = mailArguments();
    // Asserted first, because indexOf returns -1 for a missing option and the next line would then
    // compare the first argument.
    ASSERT_TRUE(arguments.contains(QStringLiteral("--attach")));
    EXPECT_EQ(arguments[arguments.indexOf(QStringLiteral("--attach")) + 1], path);
    EXPECT_TRUE(IsGridRowMarked(*library.fgPredMove, 1, 4));  // the marks stay

    // the file holds just that movement, as a club movement with its matrix
    const TransferFileCheck check = OpenTransferFile(WorkDb, path, MovementTransferFileRules());
    ASSERT_TRUE(check.isReadable()) << check.message.toStdString();
    const std::vector<MovementInfo> inFile = GetMovementsInfo(WorkDb);
    ASSERT_EQ(inFile.size(), 1u);
    EXPECT_EQ(inFile[0].Description, QStringLiteral("Howell 7"));
    // The same matrix is read once from the file and once from the library; the keys may differ.
    EXPECT_EQ(matrixOf(inFile[0].Movement_Key, WorkDb), matrixOf(key));
    // The test opened this slot itself and so must close it.
    Db::close(WorkDb);
}

TEST_F(LibraryTransferTest, ImportAddsClubMovementsEveryTimeAndKeepsApostrophes) {
    // the sender's library: a supplied movement with an apostrophe and a teams movement
    const qint64 supplied = clubMovement(QStringLiteral("O'Brien's Howell"), 2, 3, "Pairs", true);
    const qint64 teams = clubMovement(QStringLiteral("Teams of four"), 2, 3, "Teams");
    const QString path = MovementTransferFilePath(QStringLiteral("sent"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile({supplied, teams}, path, &error))
        << error.description.toStdString();
    // Read before the deletions below, which empty the library so that it stands for the
    // receiver's and every later row comes from the import.
    const QString matrix = matrixOf(supplied);
    ExecuteCommand(QStringLiteral("delete from tblMovement"), MoveDb);
    ExecuteCommand(QStringLiteral("delete from tblMoveMatrix"), MoveDb);

    frmPredMove library(&mainWindow);
    // Declining the pairs question brings a hint about teams. Declining the teams question below
    // brings no such second message.
    ui.answerMessage(MsgResult::No, QStringLiteral("Import Pairs movement?"));
    ui.answerMessage(
        MsgResult::Ok,
        QStringLiteral("If you wish to import a teams movement, click on Teams first."));
    library.cmdImportCopyMov->click();
    library.optTeams->click();
    ui.answerMessage(MsgResult::No, QStringLiteral("Import Teams movement?"));
    library.cmdImportCopyMov->click();
    library.optPairs->click();

    // the first click on the file's list only arms the marking; a double click imports the row
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
    ui.answerFile(path);
    ui.answerDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmImportMov&>(d);
        // The heading and one movement: the teams movement is in the file but not listed, since
        // Pairs is selected.
        EXPECT_EQ(window.fgImpPredMov->rows(), 2);  // the pairs movement only
        EXPECT_EQ(window.fgImpPredMov->textMatrix(1, 0),
                  QStringLiteral(" 2 Tables  3 Rounds     O'Brien's Howell"));
        // The row is only made current and not marked by colour; Space then asks about exactly
        // this row.
        window.fgImpPredMov->setRow(1);
        ui.answerMessage(
            MsgResult::Yes,
            QStringLiteral("Do you want to import \"2 Tables  3 Rounds     O'Brien's Howell\"?"));
        press(window.fgImpPredMov, Qt::Key_Space);
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import"));
        press(window.fgImpPredMov, Qt::Key_Return);  // the marks stay: the same movement again
        // The heading and two copies, because the same movement was imported twice.
        EXPECT_EQ(window.fgPredMov->rows(), 3);
        window.cmdExit->click();
        return QDialog::Accepted;
    });
    library.cmdImportCopyMov->click();

    library.optUser->click();
    ASSERT_EQ(library.fgPredMove->rows(), 3);
    const qint64 first = library.fgPredMove->rowData(1);
    const qint64 second = library.fgPredMove->rowData(2);
    // A second import adds a movement under a new key and does not replace the first.
    EXPECT_NE(first, second);
    for (qint64 key : {first, second}) {
        const MovementInfo m = GetMovementRecord(key);
        EXPECT_EQ(m.Description, QStringLiteral("O'Brien's Howell"));
        // The movement was supplied in the sender's library, but an import always makes it a club
        // movement.
        EXPECT_FALSE(m.Supplied);
        EXPECT_EQ(matrixOf(key), matrix);
    }
    EXPECT_EQ(movementCount(), 2);
}

TEST_F(LibraryTransferTest, FilesThatAreNoMovementFilesAreRefusedAndChangeNothing) {
    const qint64 key = clubMovement(QStringLiteral("Mine"));
    const QString good = MovementTransferFilePath(QStringLiteral("good"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile({key}, good, &error));

    const QString text = tempPath(QStringLiteral("notes.otx"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("These are not movements.\r\n");
    file.close();

    // A sound file apart from its version number, so the refusal can come only from the version
    // check. It is edited in the work slot, which is closed again because the import uses that
    // slot itself.
    const QString newer = tempPath(QStringLiteral("newer.otx"));
    ASSERT_TRUE(QFile::copy(good, newer));
    {
        ASSERT_TRUE(Db::open(WorkDb, newer));
        ExecuteCommand(QStringLiteral("update tblSystem set Db_move_version = 99"), WorkDb);
        Db::close(WorkDb);
    }
    // Half a database still begins with SQLite's header, so it looks like one until more of it is
    // read.
    const QString truncated = tempPath(QStringLiteral("truncated.otx"));
    ASSERT_TRUE(QFile::copy(good, truncated));
    QFile cut(truncated);
    // Opened for reading and writing, because Qt empties a file opened for writing only.
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();

    const std::vector<std::pair<QString, QString>> cases = {
        {text, QStringLiteral("is not a Velloscribe transfer file")},
        {newer, QStringLiteral("This version of Velloscribe is out of date. Please upgrade.")},
        {truncated, QStringLiteral("cannot")},
    };
    frmPredMove library(&mainWindow);
    // No answer for an import window is queued: each file must be refused before that window
    // opens.
    for (const auto& [path, message] : cases) {
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
        ui.answerFile(path);
        ui.answerMessage(MsgResult::Ok, message);
        library.cmdImportCopyMov->click();
        // Checked for each file, since a slot left open by one refusal would carry over into the
        // next import.
        EXPECT_FALSE(Db::isOpen(WorkDb));
    }
    EXPECT_EQ(movementCount(), 1);
}

TEST_F(LibraryTransferTest,
       TheImportQuestionCountsTheMarkedMovementsAndTheBottomOneGetsTheLowestKey) {
    const qint64 alpha = clubMovement(QStringLiteral("Alpha"));
    const qint64 beta = clubMovement(QStringLiteral("Beta"));
    const QString file = MovementTransferFilePath(QStringLiteral("both"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile({alpha, beta}, file, &error));
    // The originals go first, so the counts and keys below belong to imported movements only.
    ASSERT_TRUE(DeleteLibraryMovements({alpha, beta}));

    frmPredMove library(&mainWindow);
    QString bottom;
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
    ui.answerFile(file);
    ui.answerDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmImportMov&>(d);
        Grid& left = *window.fgImpPredMov;
        EXPECT_EQ(left.rows(), 3);
        // A click with nothing marked asks for a selection and copies nothing.
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("Select/highlight movements you want to import"));
        window.cmdRight->click();
        mark(left, 1, 1);
        mark(left, 2, 1);
        // Kept for the check after the window has closed. Which of the two movements comes last is
        // not assumed.
        bottom = left.textMatrix(2, 0).trimmed();
        const QString question =
            QStringLiteral("Do you want to import 2 movements starting with \"") +
            left.textMatrix(1, 0).trimmed() + QStringLiteral("\"?");
        // Answering No copies nothing and leaves the marks, so the same question comes again with
        // the next click.
        ui.answerMessage(MsgResult::No, question);
        window.cmdRight->click();
        EXPECT_EQ(movementCount(), 0);
        ui.answerMessage(MsgResult::Yes, question);
        window.cmdRight->click();
        EXPECT_EQ(window.fgPredMov->rows(), 3);
        window.cmdExit->click();
        return QDialog::Accepted;
    });
    library.cmdImportCopyMov->click();

    EXPECT_EQ(movementCount(), 2);
    // Rows are copied from the bottom up, so the bottom row is inserted first and gets the lowest
    // key. The row's text ends with the description, which is what the comparison uses.
    const auto lowest = DbScalar(
        QStringLiteral("select Description from tblMovement order by Movement_Key limit 1"),
        MoveDb);
    ASSERT_TRUE(lowest);
    EXPECT_TRUE(bottom.endsWith(lowest->toString())) << bottom.toStdString();
}

TEST_F(LibraryTransferTest, HostileMovementFilesAreRefusedNamingTheValueAndChangeNothing) {
    // A loop over two billion rounds, or over a view without an end, would otherwise hang the test
    // run instead of failing it.
    const TimeLimit limit(std::chrono::seconds(120), "importing hostile movement files");
    const qint64 key = clubMovement(QStringLiteral("Sent"));
    const QString sent = MovementTransferFilePath(QStringLiteral("sent"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile({key}, sent, &error));
    const QString outside =
        QStringLiteral(", outside the whole numbers from 0 to %1 that Velloscribe holds.");
    struct Case {
        const char* name;
        QStringList statements;  // run on a copy of the file
        QString message;
    };
    // The first two values fit in 32 bits but lie far above the limit of 50. 4294967297 is 2^32 +
    // 1 and would turn into the ordinary pair number 1 if cut to 32 bits, so it has to be checked
    // at full width. The view yields rows without end, so it must be refused for being a view,
    // before a row is read.
    const std::vector<Case> cases = {
        {"rounds.otx",
         {QStringLiteral("update tblMovement set No_of_rounds = 2000000000")},
         QStringLiteral("Nothing has been imported: the movement \"Sent\" of the file has "
                        "2000000000 as its number of rounds") +
             outside.arg(50)},
        {"round.otx",
         {QStringLiteral("update tblMoveMatrix set Round_no = 1000000000 where Table_no = 2")},
         QStringLiteral("Nothing has been imported: the movement \"Sent\" of the file has "
                        "1000000000 as a round number") +
             outside.arg(50)},
        {"pair.otx",
         {QStringLiteral("update tblMoveMatrix set Pair_EW = 4294967297 where Table_no = 1")},
         QStringLiteral("Nothing has been imported: the movement \"Sent\" of the file has "
                        "4294967297 as a pair number") +
             outside.arg(1098)},
        {"view.otx",
         {QStringLiteral("drop table tblMoveMatrix"),
          QStringLiteral("create view tblMoveMatrix as with recursive n(i) as (select 1 union all "
                         "select i + 1 from n) select 1 as Movement_Key, 1 as Table_no, i as "
                         "Round_no, 1 as Set_no, 1 as Pair_NS, 2 as Pair_EW from n")},
         QStringLiteral("is refused: it holds the view \"tblMoveMatrix\". Cannot import")},
    };
    ExecuteCommand(QStringLiteral("delete from tblMoveMatrix"), MoveDb);
    ExecuteCommand(QStringLiteral("delete from tblMovement"), MoveDb);
    frmPredMove library(&mainWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempPath(QLatin1String(c.name));
        ASSERT_TRUE(QFile::copy(sent, path));
        ASSERT_TRUE(Db::open(WorkDb, path));
        // Run in order: the table must be dropped before a view can take its name.
        for (const QString& sql : c.statements) {
            ASSERT_TRUE(ExecuteCommand(sql, WorkDb)) << sql.toStdString();
        }
        Db::close(WorkDb);
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
        ui.answerFile(path);
        // A bad number is found only when the marked movement is copied, so the import window
        // opens first. The view is refused on opening the file, and a dialog answer queued for it
        // would remain unused.
        if (c.message.startsWith(QLatin1String("Nothing"))) {
            ui.answerDialog([&](QDialog& d) {
                auto& window = dynamic_cast<frmImportMov&>(d);
                mark(*window.fgImpPredMov, 1, 1);
                ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import "));
                // The refusal follows the user's Yes, so it is queued second.
                ui.answerMessage(MsgResult::Ok, c.message);
                window.cmdRight->click();
                window.cmdExit->click();
                return QDialog::Accepted;
            });
        } else {
            ui.answerMessage(MsgResult::Ok, c.message);
        }
        library.cmdImportCopyMov->click();
        // An answer left in the queue would mean that the expected message never appeared.
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_EQ(movementCount(), 0);
        // The matrix is counted too, since cells written without their movement would not show in
        // movementCount.
        EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMoveMatrix"), MoveDb)->toInt(),
                  0);
        EXPECT_FALSE(Db::isOpen(WorkDb));
    }
}

TEST_F(LibraryTransferTest, AFileWithOneHugeValueIsRefusedNamingItUnreadAndChangesNothing) {
    const TimeLimit limit(std::chrono::seconds(300), "importing a movement file with a huge value");
    const qint64 key = clubMovement(QStringLiteral("Sent"));
    const QString path = MovementTransferFilePath(QStringLiteral("huge"));
    AppError error;
    ASSERT_TRUE(WriteMovementTransferFile({key}, path, &error));
    // The value is written by the separate sqlite program, so building it does not add to this
    // process's own memory peak.
    ASSERT_TRUE(WriteWithSqliteProgram(
        path, QStringLiteral("update tblMovement set Full_descr = ") + HugeText()));
    ExecuteCommand(QStringLiteral("delete from tblMoveMatrix"), MoveDb);
    ExecuteCommand(QStringLiteral("delete from tblMovement"), MoveDb);
    frmPredMove library(&mainWindow);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Import Pairs movement?"));
    ui.answerFile(path);
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("the movement \"Sent\" of the file has %1 bytes in Full_descr, "
                                    "more than the 32767 that Velloscribe holds")
                         .arg(kHugeValueBytes));
    // Peak memory never goes down, so it is read just before the click and only the growth during
    // the import is compared. Loading the whole value would exceed the bound.
    const long peak = PeakMemoryKiB();
    library.cmdImportCopyMov->click();
    EXPECT_LT(PeakMemoryKiB() - peak, kBoundedReadKiB);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(movementCount(), 0);
    EXPECT_FALSE(Db::isOpen(WorkDb));
    const QFileInfo file(path);
    // SQLite puts its journal and similar files beside the database under the same name with an
    // ending added. The list must hold the file alone.
    EXPECT_EQ(file.dir().entryList({file.fileName() + QLatin1Char('*')},
                                   QDir::Files | QDir::Hidden | QDir::System),
              QStringList{file.fileName()});
    // The file is very large, so it is removed at once.
    QFile::remove(path);
}
