/*
 * Drives the players window with key presses, clicks and timers, then compares the grid, the score
 * database, the log and the correction log with what is expected. The fixture puts the event or
 * section key in globals, opens the window over a plain parent and types through the grid's cell
 * editor. Part of the work finishes on later event-loop turns, so tests wait for the editor to
 * open, for its reopening to run or for the window pointer to turn null. Answers to messages and
 * dialogs are queued before the action that raises them. Tear-down deletes leftover windows and
 * resets event hooks, shell hooks and the clock.
 */
#include "PlayersFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmEvent.h"
#include "movements/frmMovement.h"
#include "players/PlayersHooks.h"
#include "players/PlayersRegistration.h"
#include "players/frmNGSExempt.h"
#include "players/frmPlayers.h"
#include "shell/ShellHooks.h"
#include "support/CorrectionLines.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

// The helpers act on the window held in form, so a test calls open(), or sets form itself, before
// it uses them.
class frmPlayersTest : public PlayersFixture {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the windows live and die inside its
        // lifetime.
        PlayersFixture::SetUp();
        // Ending the program is replaced by a counter, so a test can tell leaving the window from
        // quitting, and the test process keeps running.
        SetProgramEndForTesting([this] { ++programEnds; });
        // Windows that exist already, hidden ones included, are noted so that TearDown can tell
        // which ones the test created.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            before << w;
        }
    }
    void TearDown() override
    {
        // Deleting one window can destroy another in this list, such as one it owns. The QPointer
        // then turns null and deleting null does nothing, where a raw pointer would be deleted
        // twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // These two widgets are held by value in the fixture, so delete must not reach them.
            if (!before.contains(w) && w != &parent && w != &mainWindow) {
                windows.emplace_back(w);
            }
        }
        for (const QPointer<QWidget>& w : windows) {
            delete w.data();
        }
        // These settings are global. The program-end lambda holds this fixture, so leaving it set
        // would let it be called after the fixture is gone, and a fixed clock would carry over
        // into the next test.
        GetEventHooks() = EventHooks{};
        GetShellHooks() = ShellHooks{};
        SetProgramEndForTesting({});
        SetClockForTesting(std::nullopt);
        PlayersFixture::TearDown();
    }
    // Opens the window for one event, or for a multi-section view when section is above zero, and
    // keeps it in form until the window is destroyed.
    frmPlayers* open(qint64 event, qint64 section = 0)
    {
        // The constructor receives only the parent, so both keys must be in the globals before it
        // runs.
        gCurrentEventKey = event;
        gCurrentSectionKey = section;
        form = new frmPlayers(&parent);
        form->OpenOver();
        // A multi-section view is read-only and opens no editor, so waiting for one there would
        // end in a failure.
        if (section <= 0) {
            EXPECT_TRUE(WaitFor([this] { return form->fgPlayers->isEditing(); }));  // the first focus opens it
        }
        return form;
    }
    // Gives the first visible top-level window of type T, or null when there is none. Hidden
    // windows of that type are passed over, which matters when one window hides while another is
    // open.
    template <typename T>
    static T* visibleWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }
    QLineEdit* editor() const { return form->fgPlayers->editor(); }
    // Types each character as a key press carrying its text, accented letters included.
    static void keys(QWidget* widget, const QString& text)
    {
        for (QChar ch : text) {
            // Qt's key codes for letters are the codes of the capitals, so 's' is sent as Key_S
            // with the text "s". A letter such as 'ë' lies above 127, so it goes as Key_unknown
            // and its text alone carries it.
            const int key = ch.unicode() < 128 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            // sendEvent returns after the press has been handled, so the event can live on the
            // stack and letters arrive strictly in order.
            QApplication::sendEvent(widget, &press);
        }
    }
    // Types into the open editor and presses Enter, as a scorer does in the Player column.
    void enter(const QString& text)
    {
        // A failed ASSERT in a void helper returns from the helper alone; the calling test goes
        // on.
        ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
        // With the old text selected, the first key replaces it instead of adding to it.
        editor()->selectAll();
        keys(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
        EXPECT_TRUE(reopenRan());
    }
    // After Enter the grid reopens its editor on a later event-loop turn. Waiting until nothing is
    // pending lets the caller read the new row and type again.
    bool reopenRan() const { return WaitFor([this] { return !form->fgPlayers->isReopenPending(); }); }
    QString cell(int row, int col) const { return form->fgPlayers->textMatrix(row, col); }
    // Opens the cell's editor as Space on the grid does, types the text and leaves with Enter.
    void typeInto(int row, int col, const QString& text) {
        Grid& grid = *form->fgPlayers;
        // An editor still open on another cell is closed with its text kept before the current
        // cell moves.
        grid.commitEditor();
        grid.setRow(row);
        grid.setCol(col);
        QTest::keyClick(&grid, Qt::Key_Space);
        ASSERT_TRUE(grid.isEditing()) << row << "," << col;
        enter(text);
    }
    // The event's session finished at a time, and the clock moved on to the next morning.
    static void finishedTheEveningBefore(qint64 event) {
        // The clock is fixed twice: the session is marked at 22:30 on 2 March, and whatever
        // follows happens at 9:40 on 3 March. That second time is the stamp expected in the
        // correction lines, 2026-03-03T09:40:00.
        SetClockForTesting(QDateTime(QDate(2026, 3, 2), QTime(22, 30)));
        ASSERT_TRUE(MarkSessionFinished(event));
        SetClockForTesting(QDateTime(QDate(2026, 3, 3), QTime(9, 40)));
    }
    QString highlighted() const
    {
        // A tree can have a current item that is not selected. Both are required here, so an empty
        // result means that no name is offered for the typed text.
        QTreeWidgetItem* item = form->lstNames->currentItem();
        return item && item->isSelected() ? item->text(0) : QString();
    }

    QWidget parent;
    QWidget mainWindow;
    // Turns null by itself when the window is destroyed, which is how tests see that it has really
    // left.
    QPointer<frmPlayers> form;
    // Used only for comparing addresses, never followed, so a window that has died since does no
    // harm here.
    QList<QWidget*> before;
    int programEnds = 0;
};

// Walks the whole path from the list of events through a new event and its movement to the players
// window, then opens that window again to read back what was saved.
TEST_F(frmPlayersTest, ScorerTypesAMitchellsPlayersFromTheEventWindow)
{
    setClub({{"Nick_sur", 0}});
    addName("John", "Smith", "Johnny");
    addName("Ann", "Smythe", "Annie");
    addName("Bob", "Brown", "Bob");
    RegisterEventWindows();
    RegisterPlayersWindows();
    mainWindow.show();
    QWidget* list = GetShellHooks().openScorer(&mainWindow);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(qobject_cast<WorkForm*>(list), nullptr);
    qobject_cast<WorkForm*>(list)->OpenOver();
    list->findChild<QPushButton*>("cmdNewEvent")->click();
    frmEvent* event = visibleWindow<frmEvent>();
    ASSERT_NE(event, nullptr);
    event->findChild<QLineEdit*>("txtDescription")->setText("Club Night");
    event->findChild<QPushButton*>("cmdInsert")->click();
    // Inserting the event makes it the current one, so its key is read from the global for the
    // database checks below.
    const qint64 key = gCurrentEventKey;
    event->findChild<QPushButton*>("cmdMovement")->click();
    frmMovement* movement = visibleWindow<frmMovement>();
    ASSERT_NE(movement, nullptr);
    movement->txtNoOfTables->setText("7");
    movement->txtNoOfRounds->setText("7");
    movement->txtBoardsPerRound->setText("2");
    movement->lblNoOfBoardsV->setText("14");
    movement->cmdInsertMovement->click();
    movement->ExitForm();
    // Seven tables of a Mitchell give 7 N/S and 7 E/W pairs, so 14 stored rows before any name is
    // typed.
    ASSERT_EQ(rowCount("tblPlayers", key), 14);

    event->findChild<QPushButton*>("cmdPlayers")->click();
    form = visibleWindow<frmPlayers>();
    ASSERT_NE(form.data(), nullptr);
    EXPECT_TRUE(event->isHidden());
    // 14 pairs of two players make 28 rows, and the heading is row 0, so 29 in all.
    ASSERT_EQ(form->fgPlayers->rows(), 29);
    ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
    // Three letters are needed to part Smith from Smythe. Enter then takes the highlighted entry,
    // and the cell gets the nickname, not the typed letters.
    keys(editor(), "smi");
    EXPECT_TRUE(form->lstNames->isVisible());
    EXPECT_EQ(highlighted(), QStringLiteral("Smith"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_TRUE(reopenRan());
    EXPECT_EQ(cell(1, PlayerCol::Player), QStringLiteral("Johnny"));
    EXPECT_EQ(cell(1, PlayerCol::FullName), QStringLiteral("John Smith"));
    // Row 1 is already filled. The row is compared before each entry because Enter must have moved
    // down by itself; the loop never sets it. The apostrophe tries quoting in the database
    // commands and the accents try text beyond ASCII.
    for (int row = 2; row <= 28; ++row) {
        ASSERT_EQ(form->fgPlayers->row(), row);
        enter(row == 3 ? QStringLiteral("O'Brien") : row == 4 ? QStringLiteral("Zoë Müller")
                                                               : QStringLiteral("Player%1").arg(row));
    }
    form->cmdExit->click();
    // The window destroys itself a little after the click, so the event window and the database
    // are looked at only once the pointer is null.
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_TRUE(event->isVisible());

    // Rows 1 and 2 are N/S pair 1 and rows 3 and 4 are E/W pair 1, so the name typed in row 3 is
    // Nick1 of the E/W pair.
    EXPECT_EQ(pairValue(key, 1, "N/S", "Sur1").toString(), QStringLiteral("Smith"));
    EXPECT_EQ(pairValue(key, 1, "N/S", "Nick1").toString(), QStringLiteral("Johnny"));
    EXPECT_EQ(pairValue(key, 1, "E/W", "Nick1").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(pairValue(key, 1, "E/W", "Nick2").toString(), QStringLiteral("Zoë Müller"));
    EXPECT_EQ(DbScalar("select count(*) from tblPlayers where Event_Key=? and Nick1<>'' and Nick2<>''", ScoreDb,
                       {key})
                  .value_or(0)
                  .toInt(),
              14);

    // A second window has nothing left from the first, so what it shows was read back from the
    // database.
    event->findChild<QPushButton*>("cmdPlayers")->click();
    form = visibleWindow<frmPlayers>();
    ASSERT_NE(form.data(), nullptr);
    EXPECT_EQ(cell(1, PlayerCol::Player), QStringLiteral("Johnny"));
    EXPECT_EQ(cell(3, PlayerCol::Player), QStringLiteral("O'Brien"));
    EXPECT_EQ(cell(4, PlayerCol::Player), QStringLiteral("Zoë Müller"));
    EXPECT_EQ(cell(28, PlayerCol::Player), QStringLiteral("Player28"));
}

TEST_F(frmPlayersTest, TypingSearchesTheRegisterAndMarksTheEventChanged)
{
    setClub({{"Nick_sur", 0}});
    addName("John", "Smith", "Johnny");
    addName("Ann", "Smythe", "Annie");
    const qint64 event = pairsEvent(2);
    storeMitchell(event, 2);
    // The stored players came from the register: only what is typed here can be missing from it.
    ASSERT_TRUE(
        ExecuteCommand("update tblPlayers set First1 = Nick1, Sur1 = 'S', "
                       "First2 = Nick2, Sur2 = 'S' where Event_Key = ?",
                       ScoreDb, true, {event}));
    open(event);
    // Nick_sur 0 means the search goes by surname, and opening the window leaves that setting as
    // it was.
    ASSERT_TRUE(form->optSur->isChecked());
    EXPECT_EQ(clubValue("Nick_sur").toInt(), 0);
    EXPECT_FALSE(form->lblNotInRegister->isVisible());

    // Opening and leaving a cell without typing changes nothing.
    ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
    form->fgPlayers->commitEditor();
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    // Delete on the grid is not a printing key and must not open the editor.
    QTest::keyClick(form->fgPlayers, Qt::Key_Delete);
    EXPECT_FALSE(form->fgPlayers->isEditing());

    // With the editor closed, a letter typed on the grid opens it and becomes its whole text; the
    // name that stood there is not kept in front.
    keys(form->fgPlayers, "s");
    ASSERT_TRUE(form->fgPlayers->isEditing());
    EXPECT_EQ(editor()->text(), QStringLiteral("s"));
    EXPECT_TRUE(form->lstNames->isVisible());
    keys(editor(), "my");
    EXPECT_EQ(highlighted(), QStringLiteral("Smythe"));
    EXPECT_TRUE(form->cmdAddName->isHidden());
    // "smyx" matches no name, so the highlight goes and the button for adding a name appears.
    keys(editor(), "x");
    EXPECT_EQ(highlighted(), QString());
    EXPECT_FALSE(form->cmdAddName->isHidden());
    EXPECT_FALSE(form->cmdAddName->isEnabled());  // the register's dialog is not there

    // Backspace brings back "smy" and with it Smythe; Up then moves to Smith. Enter must take the
    // highlighted name even though the typed text fits the other one.
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Up);  // moves in the list, not the grid
    EXPECT_EQ(highlighted(), QStringLiteral("Smith"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_TRUE(reopenRan());
    EXPECT_EQ(cell(1, PlayerCol::Player), QStringLiteral("Johnny"));
    EXPECT_EQ(cell(1, PlayerCol::First), QStringLiteral("John"));
    EXPECT_EQ(cell(1, PlayerCol::Status), kRowChanged);
    EXPECT_EQ(form->fgPlayers->row(), 2);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);
    EXPECT_FALSE(form->lblNotInRegister->isVisible());

    // A name the register does not know keeps the typed text and no full name, and the window
    // warns, naming it with its pair and seat; nothing is asked or refused.
    enter(QStringLiteral("Zed"));
    EXPECT_EQ(cell(2, PlayerCol::Player), QStringLiteral("Zed"));
    // A single space, not an empty text, marks a row whose name was typed without a match in the
    // register.
    EXPECT_EQ(cell(2, PlayerCol::FullName), QStringLiteral(" "));
    EXPECT_TRUE(form->lblNotInRegister->isVisible());
    EXPECT_TRUE(form->lblNotInRegister->text().startsWith(
        QStringLiteral("Not in the names register: Zed (1 S). They are kept as typed")))
        << form->lblNotInRegister->text().toStdString();
    EXPECT_TRUE(ui.messages().isEmpty());

    // Chosen from the register after all: the warning goes.
    typeInto(2, PlayerCol::Player, QStringLiteral("smy"));
    EXPECT_EQ(cell(2, PlayerCol::FullName), QStringLiteral("Ann Smythe"));
    EXPECT_FALSE(form->lblNotInRegister->isVisible());
}

// Measures the list with one very long surname and twenty more under the same first letter.
TEST_F(frmPlayersTest, TheNamesListIsWideEnoughForItsNamesWithoutAScrollBarAcross)
{
    setClub({{"Nick_sur", 0}});
    addName("Bartholomew", "Featherstonehaugh-Smythe", "Barty");
    for (int i = 1; i <= 20; ++i) {
        addName(QStringLiteral("Player%1").arg(i), QStringLiteral("Smallwood%1").arg(i), QStringLiteral("P%1").arg(i));
    }
    const qint64 event = pairsEvent(7);
    storeMitchell(event, 7);
    open(event);
    ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
    keys(editor(), "s");
    QTreeWidget* list = form->lstNames;
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int col = 0; col < list->columnCount(); ++col) {
        columns += list->columnWidth(col);
    }
    // The viewport leaves out any scroll bar down the side, so the columns must fit in what
    // remains beside it.
    EXPECT_LE(columns, list->viewport()->width());
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance("Featherstonehaugh-Smythe"));
    EXPECT_TRUE(form->rect().contains(list->geometry())) << "the list stays inside the window";
    // Whole lines only: the list's inside is a multiple of its line height.
    EXPECT_EQ(list->viewport()->height() % list->sizeHintForRow(0), 0);
}

TEST_F(frmPlayersTest, AddNameTakesTheNamesTheRegisterDialogEndsWith)
{
    const qint64 event = pairsEvent(1);
    storeMitchell(event, 1);
    QStringList asked;
    // Stands in for the register's dialog. The names come in by reference, so what it leaves in
    // them is what the window uses; it also stores the name, as the real list is reloaded from the
    // register afterwards.
    GetPlayersHooks().addName = [&](QWidget*, const QString& caption, const QString& ok, QString& first,
                                    QString& sur, QString& nick) {
        asked << caption << ok << first << sur << nick;
        // The spaces around the nickname are there to be trimmed: the cell is expected to hold
        // "JD".
        nick = QStringLiteral(" JD ");
        addName(first, sur, QStringLiteral("JD"));
        return true;
    };
    open(event);
    ASSERT_TRUE(form->optNick->isChecked());
    // This count hides the fixture's member of the same name within the test.
    const int before = form->lstNames->topLevelItemCount();
    ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
    keys(editor(), "Jane Doe");
    ASSERT_TRUE(form->cmdAddName->isEnabled());
    ASSERT_FALSE(form->cmdAddName->isHidden());
    form->cmdAddName->click();
    // "Jane Doe" is split at the space into first name and surname, and the first name is also
    // proposed as the nickname.
    EXPECT_EQ(asked, QStringList({"Add Name to Database", "Add", "Jane", "Doe", "Jane"}));
    EXPECT_EQ(cell(1, PlayerCol::Player), QStringLiteral("JD"));
    EXPECT_EQ(cell(1, PlayerCol::FullName), QStringLiteral("Jane Doe"));
    EXPECT_EQ(form->lstNames->topLevelItemCount(), before + 1);
    EXPECT_TRUE(form->cmdAddName->isHidden());
}

TEST_F(frmPlayersTest, TheCloseBoxSavesFirstAndARefusedSaveKeepsTheWindow)
{
    // No movement is stored for this event, so the pair numbers are empty and the first cell to
    // fill is in the Number column.
    const qint64 event = pairsEvent(2);
    open(event);
    EXPECT_EQ(form->fgPlayers->col(), PlayerCol::Number);
    // Ok to this message means going back to the window, Cancel means leaving without saving. Both
    // ways are tried in turn.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Some pair numbers are missing."));
    form->close();
    // Carries out any deletion the close may have put off. Without it a window already due to be
    // destroyed would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(programEnds, 0);

    ui.answerMessage(MsgResult::Cancel, QStringLiteral("Some pair numbers are missing."));
    form->close();
    // Leaving by the close box ends the program, unlike the exit button, and after Cancel nothing
    // has been written.
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(rowCount("tblPlayers", event), 0);
}

TEST_F(frmPlayersTest, IdleWindowSavesAndLeavesWhileTheControlPanelIsOpen)
{
    // Must be set before the window opens, since the timer is expected to be running as soon as it
    // is open.
    GetEventHooks().isControlPanelOpen = [] { return true; };
    const qint64 event = pairsEvent(1);
    storeMitchell(event, 1);
    open(event);
    ASSERT_TRUE(form->timWirelessMonitor.isActive());
    // Leaves one count to go, so the timer's next beat runs out the wait instead of the full idle
    // time.
    form->idleCountDown = 1;
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_TRUE(parent.isVisible());
    const QString log = logLines().join(QLatin1Char('\n'));
    const qsizetype expired = log.indexOf("Players - Wireless monitor timer expired, user timed out");
    const qsizetype saved = log.indexOf(QStringLiteral(" SavePlayers, Event Key=%1 Event Name=Club Pairs").arg(event));
    const qsizetype resumed = log.indexOf("Players - Wireless scoring resumed - cmdExit_click, Event Name=Club Pairs");
    const qsizetype exited = log.indexOf("Players - cmdExit_click, Event Name=Club Pairs");
    // indexOf gives -1 for text that is absent. The first entry must be at 0 or later and every
    // other one after the entry before it, so a missing line fails as surely as a wrong order.
    EXPECT_GE(expired, 0);
    EXPECT_GT(saved, expired);
    EXPECT_GT(resumed, saved);
    EXPECT_GT(exited, resumed);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(frmPlayersTest, WithoutTheControlPanelTheWindowNeverLeavesByItself)
{
    const qint64 event = pairsEvent(1);
    storeMitchell(event, 1);
    open(event);
    EXPECT_FALSE(form->timWirelessMonitor.isActive());
}

TEST_F(frmPlayersTest, NgsOmitIsOfferedOnlyToEnglishClubsWithANumber)
{
    const struct {
        const char* body;
        bool number;
        int resultsOnly;
        bool shown;
    } cases[] = {{"ABF", true, 0, false}, {"EBU", false, 0, false}, {"EBU", true, 1, false}, {"EBU", true, 0, true}};
    for (const auto& c : cases) {
        setUnion(QString::fromLatin1(c.body), c.number);
        const qint64 event = pairsEvent(1, {{"Results_only", c.resultsOnly}});
        storeMitchell(event, 1);
        open(event);
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // above it.
        EXPECT_EQ(!form->cmdNGSExempt->isHidden(), c.shown) << c.body << c.number << c.resultsOnly;
        EXPECT_EQ(!form->cmdAddMpt->isHidden(), c.resultsOnly == 1);
        // Destroys the window at once and clears the pointer, so the next case starts with a new
        // one.
        delete form.data();
    }
}

TEST_F(frmPlayersTest, NgsOmitMarksAtMostTwoNamedPlayers)
{
    setUnion(QStringLiteral("EBU"), true);
    const qint64 event = pairsEvent(1);
    storePair(event, 1, "N/S", "N", 1, {{"First1", "Al"}, {"Sur1", "A"}, {"First2", "Bo"}, {"Sur2", "B"}});
    storePair(event, 1, "E/W", "E", 1, {{"First1", "Cy"}, {"Sur1", "C"}, {"First2", "Di"}, {"Sur2", "D"}});
    open(event);
    // Row 2 is Bo. With a blank full name he must be left out of the dialog, which then lists Al,
    // Cy and Di.
    form->fgPlayers->setTextMatrix(2, PlayerCol::FullName, QStringLiteral(" "));  // typed without a name
    // Queued before the click, since the dialog runs inside it. The first exit, with three names
    // ticked, is refused with a message; after Al is unticked the second one goes through.
    ui.answerDialog([this](QDialog& d) {
        auto& dialog = static_cast<frmNGSExempt&>(d);
        EXPECT_EQ(dialog.lstNGSexempt->count(), 3);
        EXPECT_EQ(dialog.lstNGSexempt->item(1)->text(), QStringLiteral("Cy C"));
        for (int i = 0; i < 3; ++i) {
            dialog.lstNGSexempt->item(i)->setCheckState(Qt::Checked);
        }
        dialog.cmdExit->click();
        EXPECT_EQ(ui.messages().size(), 1);
        dialog.lstNGSexempt->item(0)->setCheckState(Qt::Unchecked);
        dialog.cmdExit->click();
        return dialog.result();
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("More than two players selected"));
    form->cmdNGSExempt->click();
    EXPECT_EQ(cell(1, PlayerCol::Exempt), QStringLiteral("0"));
    // Rows whose mark did not change keep their loaded status; only Cy and Di, in rows 3 and 4,
    // become changed.
    EXPECT_EQ(cell(1, PlayerCol::Status), kRowLoaded);
    EXPECT_EQ(cell(2, PlayerCol::Status), kRowLoaded);
    EXPECT_EQ(cell(3, PlayerCol::Exempt), QStringLiteral("1"));
    EXPECT_EQ(cell(3, PlayerCol::Status), kRowChanged);
    EXPECT_EQ(cell(4, PlayerCol::Exempt), QStringLiteral("1"));
    EXPECT_TRUE(form->cmdNGSExempt->styleSheet().contains("255,0,255"));
}

TEST_F(frmPlayersTest, AwardsGoToThePairOfTheirOwnNumber)
{
    const qint64 event = pairsEvent(2, {{"Results_only", 1}, {"Scoring", 0}});
    storeMitchell(event, 2);
    open(event);
    // With no hook for awarding points there is nothing to call, so the button is shown but
    // disabled.
    EXPECT_FALSE(form->cmdAddMpt->isEnabled());
    delete form.data();

    GetPlayersHooks().addMasterPoints = [](qint64, qint64, const QString& winners) {
        EXPECT_EQ(winners, QStringLiteral("Two"));
        // The awards come in another order than the rows and leave out N/S pair 2, so filling the
        // grid from top to bottom would put points on the wrong pairs.
        return std::vector<MasterPointAward>{{2, "E/W", 150}, {1, "N/S", 0}, {1, "E/W", 3}};
    };
    open(event);
    // An old value that the award of 0 for N/S pair 1 must replace with an empty cell.
    form->fgPlayers->setTextMatrix(1, PlayerCol::Mpt, QStringLiteral("9"));
    form->cmdAddMpt->click();
    // Stored order: 1 N/S, 1 E/W, 2 N/S, 2 E/W, two rows each.
    EXPECT_EQ(cell(1, PlayerCol::Mpt), QString());
    EXPECT_EQ(cell(3, PlayerCol::Mpt), QStringLiteral("3"));
    EXPECT_EQ(cell(5, PlayerCol::Mpt), QString());
    EXPECT_EQ(cell(7, PlayerCol::Mpt), QStringLiteral("150"));
    EXPECT_EQ(cell(7, PlayerCol::Status), kRowChanged);
    form->cmdExit->click();
    EXPECT_EQ(pairValue(event, 2, "E/W", "Master_points").toInt(), 150);
    EXPECT_EQ(pairValue(event, 1, "E/W", "Master_points").toInt(), 3);
}

TEST_F(frmPlayersTest, MultiSectionViewShowsEveryMemberReadOnly)
{
    const qint64 section = multiSectionOfTwoMitchells();
    open(0, section);
    // Twenty player rows and the heading: five tables of four players over the two sections.
    ASSERT_EQ(form->fgPlayers->rows(), 21);
    int tableThrees = 0;
    for (int r = 1; r < 21; ++r) {
        tableThrees += cell(r, PlayerCol::Table) == QLatin1String("3") ? 1 : 0;
    }
    // Only one section reaches a table 3, and its number stands on one of the four rows of that
    // table.
    EXPECT_EQ(tableThrees, 1);
    // A letter and Space both open the editor for a single event; here neither may.
    keys(form->fgPlayers, "a");
    QTest::keyClick(form->fgPlayers, Qt::Key_Space);
    EXPECT_FALSE(form->fgPlayers->isEditing());
    form->cmdExit->click();
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(frmPlayersTest, ClosingWithAnEditStillOpenDoesNotReachAGoneWindow)
{
    const qint64 event = pairsEvent(1);
    storeMitchell(event, 1);
    open(event);
    ASSERT_TRUE(WaitFor([&] { return form->fgPlayers->isEditing(); }));
    keys(editor(), "Zed");
    // The window goes while its editor holds "Zed" and before Enter, so the stored name must stay
    // as it was.
    delete form.data();
    EXPECT_EQ(pairValue(event, 1, "N/S", "Nick1").toString(), QStringLiteral("P1Na"));
}

// An event scored without travellers keeps its results in this window: once its session is
// finished, a typed total or award changed here is in the correction log with the pair or team,
// the result before and after and that it was typed; a name changed alone is no correction.
TEST_F(frmPlayersTest, ATypedTotalChangedAfterFinishingIsInTheCorrectionLog) {
    const qint64 event = pairsEvent(2, {{"Results_only", 1}, {"Scoring", 0}});
    storeMitchell(event, 2);
    // The condition names the number alone, so both N/S pair 1 and E/W pair 1 start at 56.2 with 6
    // points.
    ASSERT_TRUE(
        ExecuteCommand("update tblPlayers set Total_percent = 56.2, Total_MPs = 56.2, "
                       "Master_points = 6 where Event_Key = ? and Pair_Number = 1",
                       ScoreDb, true, {event}));
    finishedTheEveningBefore(event);
    open(event);
    typeInto(1, PlayerCol::Score, QStringLiteral("58.5"));  // N-S 1
    typeInto(3, PlayerCol::Mpt, QStringLiteral("4"));       // E-W 1
    typeInto(5, PlayerCol::Player, QStringLiteral("Zed"));  // N-S 2, a name alone
    form->cmdExit->click();
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_EQ(pairValue(event, 2, "N/S", "Nick1").toString(), QStringLiteral("Zed"));
    // Each line repeats the whole result, so the part that did not change shows the same on both
    // sides. The new name of pair 2 was saved, as the line above proves, yet adds no line here.
    EXPECT_EQ(CorrectionLines(event),
              QStringList({"2026-03-03T09:40:00 N-S 1: 56.20%, 6 masterpoints -> 58.50%, 6 "
                           "masterpoints (typed)",
                           "2026-03-03T09:40:00 E-W 1: 56.20%, 6 masterpoints -> 56.20%, 4 "
                           "masterpoints (typed)"}));

    const qint64 teams = teamsEvent(QStringLiteral("Teams"), 2, {{"Results_only", 1}});
    storeTeam(teams, 1, {{"Total_vimps", -3}});
    storeTeam(teams, 2, {{"Total_vimps", 3}});
    finishedTheEveningBefore(teams);
    open(teams);
    // A team takes four rows, so rows 1 to 4 are team 1 and row 5 is the first of team 2. Team 1
    // keeps its -3 and gets no line.
    typeInto(5, PlayerCol::Score, QStringLiteral("12"));  // team 2
    form->cmdExit->click();
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_EQ(CorrectionLines(teams),
              QStringList({"2026-03-03T09:40:00 Team 2: +3 IMPs -> +12 IMPs (typed)"}));
}

TEST_F(frmPlayersTest, TotalsTypedBeforeTheSessionIsFinishedAreNoCorrection) {
    const qint64 event = pairsEvent(1, {{"Results_only", 1}, {"Scoring", 0}});
    storeMitchell(event, 1);
    open(event);
    typeInto(1, PlayerCol::Score, QStringLiteral("61.5"));
    form->cmdExit->click();
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    // Shows that the total was really saved; otherwise an empty correction log would prove
    // nothing.
    EXPECT_FLOAT_EQ(pairValue(event, 1, "N/S", "Total_percent").toFloat(), 61.5f);
    EXPECT_TRUE(ReadCorrections(event).empty());
}
