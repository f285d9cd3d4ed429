/*
 * Drives the Names window against a score database and checks three things after each command: the
 * grid, the stored rows and the files written. A test adds names to the register, opens the
 * window, queues its answers on ui for the dialogs and messages to come, then runs one command.
 * Answers must be queued before the command, because the command has finished with its dialogs by
 * the time it returns. The grid is read with row 0 as the heading, and each row's data holds the
 * key of its name, or 0 for a blank row. Hooks and paths are globals shared with the program, so
 * the fixture clears the hooks after each test.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ExportFile.h"
#include "core/WindowChain.h"
#include "names/HandicapFiles.h"
#include "names/NamesHooks.h"
#include "names/NamesRegistration.h"
#include "names/NamesTextFile.h"
#include "names/frmNameEdit.h"
#include "names/frmNames.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"
#include "support/CsvReader.h"
#include "support/HugeValues.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {
// Owns the window under test and reads its grid. A test either calls open() or puts a window it
// has found into names; the helpers work on whichever window names points to.
class frmNamesTest : public NamesFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the hook goes in after it. The hook captures this, so it
        // must not outlive the test, and TearDown clears it.
        NamesFixture::SetUp();
        SetProgramEndForTesting([this] { ++programEnds; });
    }
    // Undoes SetUp in reverse: the window goes first, while the hooks and the base fixture's state
    // still exist, then the global hooks, then the base.
    void TearDown() override
    {
        // If the window has already been destroyed, names is null here and the delete does
        // nothing.
        delete names.data();
        // A test may have set this to a lambda holding a reference to one of its own locals, which
        // is gone by now.
        gShowExportFileDialog = nullptr;
        GetShellHooks() = ShellHooks{};
        SetProgramEndForTesting({});
        NamesFixture::TearDown();
    }
    // Builds a fresh window over the register as it stands, without showing it. The old window is
    // deleted first, so a test can call this repeatedly after changing the database or the club.
    // Pointers taken from the earlier window are dead afterwards.
    frmNames* open()
    {
        delete names.data();
        names = new frmNames(&parent);
        return names;
    }
    // Gives one column's text from row 1 down, in the order shown. An empty register has one blank
    // row, so the result is then a list of one empty string, not an empty list.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int row = 1; row < names->fgNames->rows(); ++row) {
            cells << names->fgNames->textMatrix(row, col);
        }
        return cells;
    }
    // Selects whole rows as a drag would: the anchor cell at column 0 first, then the far corner
    // at column 6, the last of the grid's seven columns.
    void selectRows(int first, int last)
    {
        names->fgNames->setRow(first);
        names->fgNames->setCol(0);
        names->fgNames->setRowSel(last);
        names->fgNames->setColSel(6);
    }

    // Never shown; it serves as the parent that open() gives each window.
    QWidget parent;
    // Turns null by itself when the window is destroyed, whether by a test, by a parent or by
    // open().
    QPointer<frmNames> names;
    // Counts calls of the program-end hook, so a test can tell that closing a window did not end
    // the program.
    int programEnds = 0;
};
}  // namespace

// Goes the whole way a user would: main window, Names button, edit dialog, and back by Exit. The
// later tests build the window directly.
TEST_F(frmNamesTest, MainWindowNamesAddAndRenameThroughTheDialog)
{
    RegisterNamesWindows();
    frmVelloscribe main;
    // Stops the main window's timer so that it cannot fire in the middle of the test.
    main.timCheck->stop();
    main.EnableMainMenus();
    main.show();
    // A click on a disabled button does nothing, so a disabled button would otherwise show up only
    // as a missing window further down.
    ASSERT_TRUE(main.cmdNames->isEnabled());
    main.cmdNames->click();
    // The click handler creates the window, so there is no pointer to it here. It is looked up
    // among the visible top-level widgets and put into names, which lets column() and TearDown
    // work on it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmNames*>(w); f && f->isVisible()) {
            names = f;
        }
    }
    ASSERT_NE(names.data(), nullptr);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(names->windowTitle(), QStringLiteral("Names  -  Test Club"));
    EXPECT_NE(names->windowTitle(), main.windowTitle());

    // The cast relies on the next dialog being the name editor. The handler fills it in, presses
    // its own OK button and hands back the result that the button set.
    ui.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<frmNameEdit&>(d);
        // Add leaves the guest box disabled, and the new name comes out as a guest, "Yes" in
        // column 6. Editing the blank row of an empty register is different: there the box is
        // enabled and decides the mark.
        EXPECT_FALSE(dialog.chkGuest->isEnabled());
        dialog.txtFirstname->setText(QStringLiteral("Se\u00e1n"));
        dialog.txtSurname->setText(QStringLiteral("O'Brien"));
        dialog.cmdOK->click();
        return dialog.result();
    });
    names->cmdAddName->click();
    EXPECT_EQ(column(0), QStringList{QStringLiteral("Se\u00e1n")});
    EXPECT_EQ(column(1), QStringList{QStringLiteral("O'Brien")});
    EXPECT_EQ(column(6), QStringList{QStringLiteral("Yes")});

    // Edit the row: Smyth to Smith with Yes renames the club's lists.
    const qint64 event = addEvent(QStringLiteral("2026-02-01"));
    // The two players' surnames are spelled SMYTH and Smyth, so the rename has to match them
    // without regard to case to change both.
    addPair(event, 1, QStringLiteral("Mary"), QStringLiteral("SMYTH"), QStringLiteral("mary"),
            QStringLiteral("Smyth"));
    addName(QStringLiteral("Mary"), QStringLiteral("Smyth"), QString(), 9);
    // The name went straight into the database, so the grid does not have it until it is loaded
    // again.
    names->LoadNamesGrid();
    names->fgNames->setRow(2);  // by surname: O'Brien, Smyth
    // Two answers in the order they are needed: the dialog with the new surname, then Yes to the
    // question whether to change the name elsewhere too.
    ui.answerDialog([](QDialog& d) {
          auto& dialog = static_cast<frmNameEdit&>(d);
          EXPECT_TRUE(dialog.chkGuest->isEnabled());
          dialog.txtSurname->setText(QStringLiteral("Smith"));
          dialog.cmdOK->click();
          return dialog.result();
      }).answerMessage(MsgResult::Yes, QStringLiteral("Do you want to change/correct"));
    names->AddEditName(true);
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("O'Brien"), QStringLiteral("Smith")}));
    auto pair = DbSelect(QStringLiteral("select Sur1, Sur2 from tblPlayers where Event_Key = ?"),
                         ScoreDb, {event});
    ASSERT_TRUE(pair && pair->next());
    // Joining the two surnames checks both at once: if either were left alone, the text would
    // differ from SmithSmith.
    EXPECT_EQ(pair->value(0).toString() + pair->value(1).toString(), QStringLiteral("SmithSmith"));

    // Set just before the click, so that the result does not depend on what earlier steps left in
    // this global.
    gReturnToParent = false;
    names->cmdExit->click();
    EXPECT_TRUE(main.isVisible());
    // Exit brought the main window back, and the program-end hook was not called on the way.
    EXPECT_EQ(programEnds, 0);
}

// An empty register must still give the user a row to work on. Key 0 on that row makes an edit act
// as an add.
TEST_F(frmNamesTest, EmptyRegisterShowsOneBlankRowThatAddsByEdit)
{
    open();
    // The heading plus one blank row.
    EXPECT_EQ(names->fgNames->rows(), 2);
    EXPECT_EQ(names->fgNames->rowData(1), 0);
    EXPECT_EQ(names->fgNames->textMatrix(0, 3), QStringLiteral("EBU No."));
    EXPECT_EQ(names->fgNames->colWidth(4), 0);  // no rank column outside the Irish body
    // The blank row opens the dialog for key 0; Update stores a new name with the box's mark.
    ui.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<frmNameEdit&>(d);
        EXPECT_TRUE(dialog.chkGuest->isEnabled());
        dialog.txtFirstname->setText(QStringLiteral("Ann"));
        dialog.txtSurname->setText(QStringLiteral("Lee"));
        dialog.chkGuest->setChecked(false);
        dialog.cmdOK->click();
        return dialog.result();
    });
    // Runs the edit command, not the add command. The current row has key 0, so the dialog's OK
    // stores a new name.
    names->AddEditName(true);
    EXPECT_EQ(column(0), QStringList{QStringLiteral("Ann")});
    // The box was unticked in the dialog, so the stored mark is 0.
    EXPECT_EQ(GetNames(gCurrentClubKey, QStringLiteral("Surname")).front().Guest, 0);
}

// Rows go by surname, so Kerr is row 1 and Lee is row 2, although Ann Lee was added first.
TEST_F(frmNamesTest, DeleteOneNameOnlyAndTheLastLeavesABlankRow)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2);
    open();
    selectRows(1, 2);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Select one name only."));
    // A range of two rows is refused with a message, and both names stay in the register.
    names->DeleteSelectedName(1, 2);
    EXPECT_EQ(storedNames().size(), 2);

    // The name in brackets is the nickname. None was given for Bob, and his first name appears in
    // its place.
    ui.answerMessage(
        MsgResult::No,
        QStringLiteral("This will delete \"Bob Kerr (Bob)\" from the Names database."));
    names->DeleteSelectedName(1, 1);
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Bob"), QStringLiteral("Ann")}));
    // Each round deletes row 1 and then compares what is left. The first removes Bob and leaves
    // Ann; the second removes Ann and leaves the blank row, whose text is empty.
    for (const char* expected : {"Ann", ""}) {
        ui.answerMessage(MsgResult::Yes,
                         QStringLiteral("NEVER do this to correct / change a name"));
        names->DeleteSelectedName(1, 1);
        EXPECT_EQ(column(0), QStringList{QString::fromLatin1(expected)});
    }
    // Back to the state of an empty register: heading, blank row, key 0.
    EXPECT_EQ(names->fgNames->rows(), 2);
    EXPECT_EQ(names->fgNames->rowData(1), 0);
    EXPECT_TRUE(storedNames().isEmpty());
}

// The grid must not drop a row that the database has kept, so both are checked after the failure.
TEST_F(frmNamesTest, FailedDeleteKeepsTheRowAndSaysSo)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2);
    // With this trigger SQLite aborts a delete on tblNames and undoes what the statement did,
    // which makes the window's own delete fail after the user has said Yes.
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("create trigger keep before delete on tblNames begin select "
                                      "raise(abort, 'locked'); end"),
                       ScoreDb));
    open();
    ui.answerMessage(MsgResult::Yes, QStringLiteral("This will delete"))
        .answerMessage(MsgResult::Ok, QStringLiteral("The name could not be deleted"));
    names->DeleteSelectedName(1, 1);
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Bob"), QStringLiteral("Ann")}));
    EXPECT_EQ(storedNames().size(), 2);
}

// Each row shows the register's values as they are stored: quotes and letters beyond ASCII
// whole, a blank nickname blank, a blank member number as one space, numbers past 16 bits,
// guests, and none of another club's names.
TEST_F(frmNamesTest, TheListShowsTheRegisterAsStored) {
    // The arguments after the nickname are the player number, the handicap and the guest mark. A
    // handicap of -100 stands for none. 40000 is above 32767, the largest signed 16-bit number.
    const qint64 obrien =
        addName(QStringLiteral("Se\u00e1n"), QStringLiteral("O'Brien"), QString(), 40000, -100, 1);
    const qint64 lee = addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 7);
    // The member number is kept as text: 00123 must not lose its zeros on the way to the grid.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblNames set EBU_no = ?, Rank = ? where Names_key = ?"), ScoreDb,
        true, {QStringLiteral("00123"), QStringLiteral("Master"), obrien}));
    // Needed because a name added without a nickname gets its first name there, as O'Brien's row
    // below shows. Only an emptied field tests the blank case.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblNames set Nickname = '' where "
                                              "Names_key = ?"),
                               ScoreDb, true, {lee}));
    // Belongs to the next club key. The row count of 3 below, heading and two names, shows that it
    // stays out.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                         {{QStringLiteral("Club_key"), gCurrentClubKey + 1},
                          {QStringLiteral("Firstname"), QStringLiteral("Other")},
                          {QStringLiteral("Surname"), QStringLiteral("Club")}},
                         ScoreDb));
    open();
    // Lee comes first by surname although O'Brien was added first. Column 4 holds the rank text
    // even when the column has no width.
    const QStringList expected[] = {
        {QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QStringLiteral(" "), QString(),
         QStringLiteral("7"), QString()},
        {QStringLiteral("Se\u00e1n"), QStringLiteral("O'Brien"), QStringLiteral("Se\u00e1n"),
         QStringLiteral("00123"), QStringLiteral("Master"), QStringLiteral("40000"),
         QStringLiteral("Yes")},
    };
    // Stops here on a wrong count, because the loop below would read rows that do not exist.
    ASSERT_EQ(names->fgNames->rows(), 3);
    for (int row = 1; row <= 2; ++row) {
        QStringList cells;
        for (int col = 0; col < 7; ++col) {
            cells << names->fgNames->textMatrix(row, col);
        }
        EXPECT_EQ(cells, expected[row - 1]) << row;
    }
    EXPECT_EQ(names->fgNames->rowData(1), lee);
    EXPECT_EQ(names->fgNames->rowData(2), obrien);
}

// The list opens in the register's own order: by surname and then first name, letters of either
// case alike (ASCII only), other letters by their code points, and names alike by when they
// were added. Names are added out of that order, so the order cannot come from the keys.
TEST_F(frmNamesTest, TheListOpensBySurnameThenFirstNameAsTheRegisterOrdersThem)
{
    const qint64 smithAnn = addName(QStringLiteral("Ann"), QStringLiteral("smith"), QString());
    const qint64 zed = addName(QStringLiteral("bob"), QStringLiteral("Zed"), QString());
    const qint64 smithAnn2 = addName(QStringLiteral("Ann"), QStringLiteral("Smith"), QString());
    const qint64 avila = addName(QStringLiteral("Carl"), QStringLiteral("\u00c1vila"), QString());
    // U+1D49C comes after U+FB01, though its first UTF-16 unit comes before.
    const qint64 script = addName(QStringLiteral("Dee"), QStringLiteral("\U0001D49C"), QString());
    const qint64 ligature = addName(QStringLiteral("Eve"), QStringLiteral("\uFB01sh"), QString());
    const qint64 alan = addName(QStringLiteral("alan"), QStringLiteral("SMITH"), QString());
    const qint64 bea = addName(QStringLiteral("Bea"), QStringLiteral("Smith"), QString());
    const qint64 smithers = addName(QStringLiteral("ann"), QStringLiteral("Smithers"), QString());
    // Holds the keys in the order the list should show, not the order of adding. The four Smiths
    // are alike once case is folded, so first names decide: alan, the two Anns, Bea. The Anns tie
    // as well and stand by key, the earlier one first. Smithers follows as the longer word, and
    // letters beyond ASCII come after Zed.
    const std::vector<qint64> added = {alan, smithAnn, smithAnn2, bea, smithers,
                                       zed,  avila,    ligature,  script};
    // Keys as the register hands them out, one after another, and then spread far apart.
    for (const qint64 spread : {1LL, 1000000007LL}) {
        SCOPED_TRACE(spread);
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblNames set Names_key = Names_key * ?"),
                                   ScoreDb, true, {spread}));
        open();
        EXPECT_EQ(column(1), (QStringList{QStringLiteral("SMITH"), QStringLiteral("smith"),
                                          QStringLiteral("Smith"), QStringLiteral("Smith"),
                                          QStringLiteral("Smithers"), QStringLiteral("Zed"),
                                          QStringLiteral("\u00c1vila"), QStringLiteral("\uFB01sh"),
                                          QStringLiteral("\U0001D49C")}));
        EXPECT_EQ(column(0), (QStringList{QStringLiteral("alan"), QStringLiteral("Ann"),
                                          QStringLiteral("Ann"), QStringLiteral("Bea"),
                                          QStringLiteral("ann"), QStringLiteral("bob"),
                                          QStringLiteral("Carl"), QStringLiteral("Eve"),
                                          QStringLiteral("Dee")}));
        // The loop indexes added by row, so the counts must agree before it runs.
        ASSERT_EQ(names->fgNames->rows(), int(added.size()) + 1);
        for (int row = 1; row < names->fgNames->rows(); ++row) {
            EXPECT_EQ(names->fgNames->rowData(row), added[size_t(row - 1)] * spread) << row;
        }
    }
}

// A national register is longer than the list reads before the window shows: the rest comes a
// slice at a time while the window waits, each slice starting exactly after the last, through
// names alike but for case or wholly alike, empty ones and letters beyond ASCII. The order is
// worked out here as SQLite's NOCASE has it: A-Z folded, then the UTF-8 bytes, then the key.
TEST_F(frmNamesTest, ALongRegisterComesIntoTheListWholeAndInOrderWhileTheWindowWaits) {
    // The first three surnames are one name to NOCASE, as are Ann and ann, so many neighbours in
    // the list differ only by key.
    const QStringList surnames = {QStringLiteral("smith"), QStringLiteral("Smith"),
                                  QStringLiteral("SMITH"), QStringLiteral("\u00c1vila"),
                                  QStringLiteral("avila"), QString(), QStringLiteral("\uFB01sh")};
    const QStringList firstnames = {QStringLiteral("Ann"), QStringLiteral("ann"), QString(),
                                    QStringLiteral("Bob")};
    struct Stored {
        QByteArray surname;
        QByteArray firstname;
        qint64 key;
    };
    // Works on the UTF-8 bytes and changes only A to Z. The bytes of other letters are all above
    // 127, so they are never touched and they sort after ASCII.
    const auto folded = [](const QString& text) {
        QByteArray bytes = text.toUtf8();
        for (char& c : bytes) {
            if (c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
            }
        }
        return bytes;
    };
    std::vector<Stored> stored;
    {
        // One transaction around thousands of inserts saves a commit for each. The block ends it
        // before the window opens, and without the commit the names would be rolled back.
        DbTransaction transaction(ScoreDb);
        for (int i = 0; i < 4321; ++i) {
            // Steps of 5 through 7 surnames reach each of them: 0, 5, 3, 1, 6, 4, 2. The first
            // name changes every 3 rows, so the pattern repeats after 84 names with each of the 28
            // pairings in it 3 times. Over 4321 names each pairing comes at least 153 times, which
            // gives long runs of names that are wholly alike.
            const QString surname = surnames[(i * 5) % surnames.size()];
            const QString firstname = firstnames[(i / 3) % firstnames.size()];
            stored.push_back({folded(surname), folded(firstname), addName(firstname, surname, QStringLiteral("n"))});
        }
        ASSERT_TRUE(transaction.commit());
    }
    // The key comes last in the comparison and is unique, so the expected order leaves nothing
    // open.
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
        return std::tie(a.surname, a.firstname, a.key) < std::tie(b.surname, b.firstname, b.key);
    });
    std::vector<qint64> expected;
    for (const Stored& name : stored) {
        expected.push_back(name.key);
    }
    const auto listed = [this] {
        std::vector<qint64> keys;
        for (int row = 1; row < names->fgNames->rows(); ++row) {
            keys.push_back(names->fgNames->rowData(row));
        }
        return keys;
    };
    // Events until the window has read the register to its end: nothing comes after that.
    const auto waitForTheRest = [this] {
        // Runs the event loop until the window reports the end or two minutes have passed. A
        // timeout counts as a failure, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return names->WholeListRead(); }, 120000));
    };

    open();
    // Fewer rows than names right after opening shows that there is a rest to come; otherwise the
    // test would prove nothing about the slices.
    EXPECT_LT(names->fgNames->rows() - 1, int(expected.size()));
    waitForTheRest();
    EXPECT_EQ(listed(), expected);

    // Sorting, or printing, wants every name: the rest is read first, and nothing comes after.
    open();
    // The count is checked before any event has run, so the sort itself must have read the rest.
    names->SortNamesGrid(6);
    EXPECT_EQ(names->fgNames->rows() - 1, int(expected.size()));
    waitForTheRest();
    // Sorting by the guest column leaves many ties, so only the set of keys is compared: both
    // sides are put in key order. A name missing or listed twice would still show.
    std::vector<qint64> sorted = listed();
    std::sort(sorted.begin(), sorted.end());
    std::vector<qint64> keys = expected;
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(sorted, keys);

    // A name deleted before the rest has come leaves the rest to come whole, and only once.
    open();
    selectRows(1, 1);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("NEVER do this to correct / change a name"));
    names->DeleteSelectedName(1, 1);
    // Row 1 held the first key of the expected order, an empty surname with an empty first name,
    // so that key goes from the front.
    expected.erase(expected.begin());
    waitForTheRest();
    EXPECT_EQ(listed(), expected);

    // A name written while the rest is still to come, and then rolled back, never reaches
    // the list: the slices wait for the write to end.
    open();
    {
        DbTransaction transaction(ScoreDb);
        // The surname zzz sorts after the ASCII surnames and before those that begin with other
        // letters, about five sevenths of the way down, so later slices have to pass its place.
        addName(QStringLiteral("Never"), QStringLiteral("zzz"), QString());
        // Lets the window's pending events run while the write is still open. Leaving the block
        // without a commit then rolls the name back.
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
        }
    }
    waitForTheRest();
    EXPECT_EQ(listed(), expected);
}

// A damaged or foreign file may hold names as bytes rather than text, which sort after every
// text: a long register of them still comes into the list whole, each name once, and ends.
TEST_F(frmNamesTest, NamesStoredAsBytesComeIntoTheListOnceEach) {
    std::vector<qint64> keys;
    {
        DbTransaction transaction(ScoreDb);
        for (int i = 0; i < 4500; ++i) {
            // One name in ten is stored as text and the rest as bytes, 450 against 4050. Only
            // seven surnames exist, B0 to B6, and the first name is the same bytes throughout, so
            // the key has to separate long runs of equals.
            const QByteArray surname = QByteArray("B") + QByteArray::number(i % 7);
            const QVariant stored = i % 10 == 0 ? QVariant(QString::fromLatin1(surname))
                                                : QVariant(surname);
            const auto key = DbInsert(QStringLiteral("tblNames"),
                                      {{QStringLiteral("Club_key"), gCurrentClubKey},
                                       {QStringLiteral("Firstname"), QByteArray("F")},
                                       {QStringLiteral("Surname"), stored}},
                                      ScoreDb);
            ASSERT_TRUE(key);
            keys.push_back(*key);
        }
        ASSERT_TRUE(transaction.commit());
    }
    open();
    // A list that kept reading the same slice would never report its end, so the wait has a limit
    // and the test stops there.
    ASSERT_TRUE(QTest::qWaitFor([this] { return names->WholeListRead(); }, 120000));
    std::vector<qint64> listed;
    for (int row = 1; row < names->fgNames->rows(); ++row) {
        listed.push_back(names->fgNames->rowData(row));
    }
    // The list is in surname order, while keys holds them as they were added, in rising order.
    // Once sorted, the two are equal only if each name is listed exactly once.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, keys);
}

TEST_F(frmNamesTest, SortAsksAndOrdersNumbersAsNumbers)
{
    // The surnames X, Y and Z fix the opening order, so the numbers start as 10, 9, 100. Sorted as
    // text they would give 10, 100, 9; as numbers they give 9, 10, 100.
    addName(QStringLiteral("b"), QStringLiteral("X"), QString(), 10);
    addName(QStringLiteral("B"), QStringLiteral("Y"), QString(), 9);
    addName(QStringLiteral("a"), QStringLiteral("Z"), QString(), 100);
    open();
    // Clicking the heading asks first, and No leaves the order as it was. SortNamesGrid, called
    // directly further down, sorts without asking.
    ui.answerMessage(MsgResult::No, QStringLiteral("Sort by Player No.?"));
    names->HeaderClicked(5);
    EXPECT_EQ(column(5),
              (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")}));
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Sort by Player No.?"));
    names->HeaderClicked(5);
    EXPECT_EQ(column(5),
              (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // Text sorts count case: upper case first.
    names->SortNamesGrid(0);
    EXPECT_EQ(column(0),
              (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
    // Keys travel with their rows.
    EXPECT_EQ(GetName(gCurrentClubKey, names->fgNames->rowData(1)).Surname, QStringLiteral("Y"));
    // The arguments are row and column. A tip belongs to the heading row only, and the rank column
    // has none even there.
    EXPECT_EQ(frmNames::CellToolTip(0, 5), QStringLiteral("Click here to sort by Player Number"));
    EXPECT_EQ(frmNames::CellToolTip(0, 4), QString());
    EXPECT_EQ(frmNames::CellToolTip(2, 0), QString());
}

TEST_F(frmNamesTest, ControlsShownByBodyClubNumberAndWebSite)
{
    // One club set-up and what the window should show for it: the first three fields are the body,
    // its club number and its web site, the others the expected controls.
    struct Case {
        QString body;
        bool clubNumber;
        bool site;
        bool rankColumn;
        bool memberList;
        bool login;
        QString loginCaption;
    };
    // Do-nothing functions, set before any window opens, so that both features count as present
    // and the cases alone decide which buttons show.
    GetNamesHooks().syncMemberList = [](QWidget*) {};
    GetNamesHooks().openMemberLogin = [](QWidget*) { return false; };
    // The second case has a club number but no site: it loses the member list and the upload menu
    // but keeps the login. The third has neither, and is the one with a rank column.
    const Case cases[] = {
        {QStringLiteral("EBU"), true, true, false, true, true, QStringLiteral("EBU Login")},
        {QStringLiteral("SBU"), true, false, false, false, true, QStringLiteral("SBU Login")},
        {QStringLiteral("CBAI"), false, false, true, false, false, QStringLiteral("CBAI Login")},
    };
    for (const Case& c : cases) {
        setUnion(c.body, c.clubNumber);
        UpdateClub({{QStringLiteral("Website_URL"),
                     c.site ? QStringLiteral("club1") : QStringLiteral(" ")},
                    {QStringLiteral("Website_pwd"), QStringLiteral("pw")}},
                   gCurrentClubKey);
        // A new window for each case, opened after the club has been changed, so that it starts
        // from the new settings.
        open();
        names->resize(700, 480);
        // isVisible() is false for everything inside a window that has not been shown, so the
        // checks below need this call.
        names->show();
        EXPECT_EQ(names->fgNames->colWidth(4) > 0, c.rankColumn) << c.body.toStdString();
        EXPECT_EQ(names->cmdMemberList->isVisible(), c.memberList) << c.body.toStdString();
        EXPECT_EQ(names->cmdEBULogin->isVisible(), c.login) << c.body.toStdString();
        EXPECT_EQ(names->cmdEBULogin->text(), c.loginCaption);
        EXPECT_EQ(names->mnuUpload->isVisible(), c.site) << c.body.toStdString();
        EXPECT_FALSE(names->cmdEBUCheck->isVisible());
        EXPECT_FALSE(names->mnuPrint->isEnabled());  // printing comes later
        // the exports end in the export-file dialog, which comes with the web pages
        EXPECT_FALSE(names->mnuExportNames->isEnabled());
        EXPECT_FALSE(names->mnuExportHandicaps->isEnabled());
        EXPECT_EQ(names->fgNames->textMatrix(0, 3), c.body + QStringLiteral(" No."));
    }
}

TEST_F(frmNamesTest, HandicapExportAsksBeforeReplacingTodaysFile)
{
    // The export puts the day in the file name and in its first line, so a fixed clock makes both
    // predictable.
    SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    // A copy of the globals as they stand when the export dialog opens, since a later export can
    // change them.
    struct HandOver {
        QString filePath, subject, kindName, noteText;
    };
    QList<HandOver> handed;
    // Must be set before open(): the export command is enabled here, while in a window opened
    // without this hook it is disabled.
    gShowExportFileDialog = [&handed](QWidget*) {
        handed << HandOver{gExportFilePath, gMailSubject, gExportKindName, gMailNoteText};
    };
    const QString today = gClubFolder + QStringLiteral("/Handicaps/Handicaps2026-03-09.txt");
    QDir().mkpath(gClubFolder + QStringLiteral("/Handicaps"));
    // The same file as today, written by its path below the test's folder.
    writeFile(QStringLiteral("ClubData/testclub/Handicaps/Handicaps2026-03-09.txt"),
              "earlier export");
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, -100);
    open();
    EXPECT_TRUE(names->mnuExportHandicaps->isEnabled());
    // No leaves the earlier file as it was and does not open the export dialog.
    ui.answerMessage(MsgResult::No, QStringLiteral("Export Handicaps to a file?"));
    names->ExportHandicaps();
    EXPECT_EQ(readFile(today), QByteArray("earlier export"));
    EXPECT_TRUE(handed.isEmpty());
    // No name has a handicap: no file, and the export dialog still opens.
    ui.answerMessage(MsgResult::Yes);
    names->ExportHandicaps();
    // The earlier file is gone although nothing replaces it, so an old export cannot be sent as
    // today's.
    EXPECT_FALSE(QFile::exists(today));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].filePath, today);
    EXPECT_EQ(handed[0].subject, QStringLiteral("Velloscribe Handicaps File"));
    EXPECT_EQ(handed[0].kindName, QStringLiteral(" Handicaps "));
    EXPECT_TRUE(handed[0].noteText.startsWith(
        QStringLiteral("Attached to this email is a Velloscribe Handicaps file "
                       "for Test Club. Save it as follows:\r\n\r\nSave attachment "
                       "into your ClubData/testclub folder.AFTER")));
    // Only Bob has a handicap, so Ann, at -100, has no line in the file, and his 4 is written with
    // two decimals.
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, 4);
    ui.answerMessage(MsgResult::Yes);
    names->ExportHandicaps();
    EXPECT_EQ(readFile(today),
              QByteArray("Date= 2026-03-09\r\nVelloscribe - FirstName,Surname,Handicap\r\n"
                         "Bob,Kerr,4.00\r\n"));
}

// A refused file must change nothing, while a good names file takes the place of the register.
TEST_F(frmNamesTest, ImportCommandsRefuseWhatTheyCannotRead)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 3);
    open();
    const QString notHandicaps = writeFile(QStringLiteral("n.txt"), "title\r\nsomething else\r\n");
    // Answers in the order the command asks for them: the question, the file, then the refusal.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you wish to import handicaps from a Handicaps file?"))
        .answerFile(notHandicaps)
        .answerMessage(MsgResult::Ok, QStringLiteral("This is not a Velloscribe handicap file."));
    names->ImportHandicapsCommand();
    EXPECT_EQ(handicapOf(QStringLiteral("Ann"), QStringLiteral("Lee")), 3.0f);

    const QString file = writeFile(QStringLiteral("names.txt"), "header\r\nBob,Kerr\r\n");
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you wish to import names from a text file?"))
        .answerFile(file)
        .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Done!"));
    names->ImportNamesCommand();
    // The first line of the file is a heading and adds no name. Ann is gone, since the import
    // replaces the names and does not add to them.
    EXPECT_EQ(column(0), QStringList{QStringLiteral("Bob")});
}

// A names file of one huge line, as a spreadsheet saved without line ends may give: the window
// refuses it naming the line or the file with its size, before holding it, and the register and
// the grid stay as they were.
TEST_F(frmNamesTest, AFileOfOneHugeLineIsRefusedBySizeAndChangesNothing) {
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 3);
    open();
    const QStringList before = registerSnapshot();
    // A correct heading, so that the refusal can come only from the size and not from the kind of
    // file.
    const QByteArray head = kNamesFileHeader.toLatin1() + "\r\n";
    const struct {
        const char* what;
        qint64 lineBytes;  // of the line after the header, which has no end
        QString told;
    } cases[] = {
        {"a line of 200 MB", 200 * 1024 * 1024 - head.size(),
         QStringLiteral("huge.txt is 209715200 bytes long, more than the 67108864 bytes of a text "
                        "file that Velloscribe reads.")},
        {"a line of 60 MB", 60 * 1024 * 1024,
         QStringLiteral("Line 2 of huge.txt is 62914560 bytes long, more than a line of at most "
                        "4096 characters that Velloscribe reads.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tempPath(QStringLiteral("huge.txt"));
        {
            // The file is closed at the end of this block, so the heading is on disk before the
            // window reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(head);
            // Lengthening the file this way avoids building the huge line in the test's own
            // memory, which would raise the peak measured below.
            ASSERT_TRUE(file.resize(head.size() + c.lineBytes));  // a line of zero bytes
        }
        // The backup notice and the closing Done! come even when the file is refused; the refusal
        // stands between them.
        ui.answerMessage(MsgResult::Yes,
                         QStringLiteral("Do you wish to import names from a text file?"))
            .answerFile(path)
            .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
            .answerMessage(MsgResult::Ok,
                           c.told + QStringLiteral("\r\n\r\nThe names database has been left as "
                                                   "it was."))
            .answerMessage(MsgResult::Ok, QStringLiteral("Done!"));
        // A peak never falls, so the difference afterwards is what the import added to it. The
        // check is skipped where freed memory stays resident, as growth there need not be memory
        // the import held.
        const long peak = PeakMemoryKiB();
        names->ImportNamesCommand();
        if (!kFreedMemoryStaysResident) {
            EXPECT_LT(PeakMemoryKiB() - peak, kBoundedReadKiB);
        }
        // Checked in every round, so an answer left over from one case cannot be taken for the
        // next.
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_TRUE(ui.unexpected().isEmpty())
            << ui.unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(registerSnapshot(), before);
        EXPECT_EQ(column(0), QStringList{QStringLiteral("Ann")});
        QFile::remove(path);
    }
}

// Names with commas, quotes and letters that Windows-1252 lacks keep their handicaps through every
// handicap file the window writes and reads back: the export, which a spreadsheet reads as
// well, and the backup made before each import.
TEST_F(frmNamesTest, EveryHandicapFileOfTheWindowReadsBackToTheSamePlayers) {
    SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    // Makes the export available and lets it end without opening a dialog.
    gShowExportFileDialog = [](QWidget*) {};
    // A comma stands once in a first name and once in a surname, so a wrong split would give a
    // different player. The handicaps are whole quarters, which two decimals and a float both hold
    // exactly, so they can be compared for equality.
    const struct {
        const char* first;
        const char* surname;
        float handicap;
    } players[] = {{"Mary, Ann", "Lee", 1.5f},  {"Ann", "Lee, Jr", 2.25f},
                   {"\"Bud\"", "Jones", -3.5f}, {"Łukasz", "Żółć", 4},
                   {"Иван", "Петров", 5.75f},   {"小明", "王", -6},
                   {"Bob", "Kerr", 7}};
    QStringList rows;  // as a reader of the file should see them
    int number = 0;
    for (const auto& p : players) {
        addName(QString::fromUtf8(p.first), QString::fromUtf8(p.surname), QString(), ++number,
                p.handicap);
        // The bar occurs in none of the names, so joined fields cannot be mistaken for others. A
        // handicap of 2.25 gives 2.25 and one of 7 gives 7.00, as in the file.
        rows << QString::fromUtf8(p.first) + QLatin1Char('|') + QString::fromUtf8(p.surname) +
                    QLatin1Char('|') + QString::number(p.handicap, 'f', 2);
    }
    // Asks the register for each player in the fixed order of the table, so two results can be
    // compared directly.
    const auto handicaps = [&] {
        QStringList list;
        for (const auto& p : players) {
            list << QString::number(
                handicapOf(QString::fromUtf8(p.first), QString::fromUtf8(p.surname)));
        }
        return list;
    };
    const QStringList expected = handicaps();
    // Queues the answers for one whole import and runs it. The closing message must name the given
    // number of updated handicaps.
    const auto importThroughTheWindow = [&](const QString& path, int updated) {
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to import handicaps"))
            .answerFile(path)
            .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
            .answerMessage(MsgResult::Ok,
                           QStringLiteral("%1 handicaps have been updated.").arg(updated));
        names->ImportHandicapsCommand();
    };
    open();

    ui.answerMessage(MsgResult::Yes, QStringLiteral("Export Handicaps to a file?"));
    names->ExportHandicaps();
    const QString exported = TodaysHandicapFilePath();
    QList<QStringList> records = CsvFileRecords(exported);
    // Two lines come before the players, the date and the column names, so seven players give nine
    // records.
    ASSERT_EQ(records.size(), int(std::size(players)) + 2);
    QStringList read;
    for (const QStringList& record : records.mid(2)) {
        read << record.join(QLatin1Char('|'));
    }
    // The file need not list the players in the order of the table, so both sides are sorted.
    std::sort(read.begin(), read.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(read, rows);

    // Clears every handicap, so the values found after the import can only have come from the
    // file.
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblNames set Handicap = -100"), ScoreDb, true));
    importThroughTheWindow(exported, int(std::size(players)));
    EXPECT_EQ(handicaps(), expected);

    // An import of one handicap clears the others, and the backup made before it brings them back.
    const QString one =
        writeFile(QStringLiteral("one.txt"),
                  "Date= 2026-03-09\r\nVelloscribe - FirstName,Surname,Handicap\r\nBob,Kerr,1\r\n");
    importThroughTheWindow(one, 1);
    // Makes sure that the import did change something; otherwise the restore below would prove
    // nothing.
    EXPECT_NE(handicaps(), expected);
    const QString restore = tempPath(QStringLiteral("restore.txt"));
    // The next import makes a backup of its own before it reads, so the old backup is copied out
    // and read from there.
    ASSERT_TRUE(QFile::copy(HandicapBackupPath(), restore));
    importThroughTheWindow(restore, int(std::size(players)));
    EXPECT_EQ(handicaps(), expected);
    // No queued answer is left and no unplanned message came up in any of the steps above.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}
