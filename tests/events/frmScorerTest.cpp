/*
 * Drives the event list window against the score database: rows are seeded, the list is opened
 * over a main window, and events are marked, opened and deleted by sending the grid real key
 * events. The marks are cell colours, the open event is tracked in a global key, and the outcome
 * is read back from the grid, the tables and the log. Replies to message boxes are queued on ui,
 * so an answer has to be queued before the step that asks for it. A derived fixture seeds a list
 * long enough to be read in two stages.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "movements/frmMovement.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTest>
#include <set>

// The visible top-level window of the given kind, or null.
template <typename Form>
Form* visibleWindow()
{
    // Hidden windows are in this list too, such as the event list while an event form covers it,
    // so the type alone would not tell which window is on screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}


// Grid rows are numbered with the heading as row 0, so the first event is row 1, and a row's data
// holds its event key, or 0 for the blank row.
class frmScorerTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        // Ending the program is turned into a count, so closing windows cannot stop the test run.
        // The callback captures this fixture and therefore has to be taken back in TearDown.
        SetProgramEndForTesting([this] { ++programEnds; });
    }
    void TearDown() override
    {
        // Collected first: deleting a window also deletes its menus, which are top level too.
        std::vector<QPointer<QWidget>> events;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmEvent*>(w)) {
                events.emplace_back(w);
            }
        }
        // A window that went away along with an earlier one has set its QPointer to null, and
        // deleting null does nothing.
        for (const QPointer<QWidget>& w : events) {
            delete w.data();
        }
        delete list.data();
        // The hooks outlive the fixture, so they go back to their defaults here and the next test
        // does not inherit them.
        GetScorerHooks() = ScorerHooks{};
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    // Replaces any list from an earlier call, so a test can reopen it to see a fresh read. The
    // list is not shown here; tests that need it on screen call show() or OpenOver().
    frmScorer* openList()
    {
        delete list.data();
        list = new frmScorer(&mainWindow);
        return list;
    }
    // Looked up on each call, so it follows the list that openList() made last. A grid pointer
    // kept across openList() would dangle.
    ListGrid* grid() const { return list->findChild<ListGrid*>(QStringLiteral("fgEvents")); }
    // Gives the name column from top to bottom without the heading, so index 0 of the result is
    // grid row 1. Members of a multi-section keep their five leading spaces.
    QStringList names() const
    {
        QStringList result;
        for (int row = 1; row < grid()->rows(); ++row) {
            result << grid()->textMatrix(row, 2);
        }
        return result;
    }
    // A row counts as marked by its background colour, which is set on the current cell only, so
    // the cursor has to visit columns 0 to 5. It ends on the marked row: after mark(1) and mark(2)
    // both rows are marked and the cursor stands on row 2, column 5.
    void mark(int row)
    {
        for (int col = 0; col <= 5; ++col) {
            grid()->setRow(row);
            grid()->setCol(col);
            grid()->setCellBackColor(kMarkColour);
        }
    }
    // sendEvent delivers the key at once, so the question, the delete and the closing message are
    // all over when this returns.
    void pressDelete()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(grid(), &key);
    }
    // Seeds an event with one row in each of three dependent tables, so a test can see which of
    // them a delete clears. The teams row is added whatever the event's type. A section of 0 means
    // the event stands alone; otherwise it is the key that section() returned.
    qint64 event(const char* name, const char* date, const char* qual = "Pairs",
                 qint64 section = 0)
    {
        const qint64 key = seedEvent({{QStringLiteral("Description"), QString::fromLatin1(name)},
                                      {QStringLiteral("Event_Date"), QString::fromLatin1(date)},
                                      {QStringLiteral("Event_qual"), QString::fromLatin1(qual)},
                                      {QStringLiteral("P_Section_Key"), section}});
        DbInsert(QStringLiteral("tblTravellers"), {{QStringLiteral("Event_Key"), key}}, ScoreDb);
        DbInsert(QStringLiteral("tblPlayers"), {{QStringLiteral("Event_Key"), key}}, ScoreDb);
        DbInsert(QStringLiteral("tblTeams"), {{QStringLiteral("Event_key"), key}}, ScoreDb);
        return key;
    }
    // Adds the heading that member events point to. A failed insert gives 0, which event() would
    // store as no section at all.
    qint64 section(const char* name, const char* date)
    {
        return DbInsert(QStringLiteral("tblMSections"),
                        {{QStringLiteral("Club_key"), gCurrentClubKey},
                         {QStringLiteral("Section_Name"), QString::fromLatin1(name)},
                         {QStringLiteral("Section_Date"), QString::fromLatin1(date)}},
                        ScoreDb)
            .value_or(0);
    }

    QWidget mainWindow;
    // Becomes null by itself if the list is deleted elsewhere, which lets openList() and
    // TearDown() delete it without checking.
    QPointer<frmScorer> list;
    int programEnds = 0;
};

TEST_F(frmScorerTest, AnEmptyClubShowsOneBlankRowThatCannotBeOpenedOrDeleted)
{
    openList();
    // The heading and one blank row: the grid keeps a row even with no events, and key 0 is what
    // tells it from a real one.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->rowData(1), 0);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Select/highlight event you want to open/edit"));
    list->OpenMarkedEvent();
    mark(1);
    // A mark on the blank row does not count as a selection, so Delete asks for one just as if no
    // row were marked.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Select/highlight events you want to delete"));
    pressDelete();
    list->OpenMarkedEvent();  // the blank row is marked: nothing opens
    EXPECT_EQ(gCurrentEventKey, 0);
}

// Enter opens the marked event, else the one the cursor stands on; a club's only event comes
// marked.
TEST_F(frmScorerTest, EnterOpensTheOnlyOrTheCurrentEvent) {
    // The opened index follows the order of seeding. The event of 2 March is seeded first and is
    // also the newer, so keys[0] is on row 1 and keys[1] on row 2.
    const struct {
        const char* name;
        int events;
        int cursorRow;  // 0: as the list opened
        int opened;     // index of the event opened
        bool firstMarked;
    } cases[] = {
        {"one event", 1, 0, 0, true},
        {"two events, cursor on the second", 2, 2, 1, false},
        {"two events, as opened", 2, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the events of the case before must go or the row
        // numbers would shift.
        ExecuteCommand(QStringLiteral("delete from tblEvent"), ScoreDb);
        std::vector<qint64> keys;
        for (int i = 0; i < c.events; ++i) {
            keys.push_back(event(i == 0 ? "Monday Pairs" : "Sunday Pairs",
                                 i == 0 ? "2026-03-02" : "2026-03-01"));
        }
        openList();
        list->show();
        // The colour is read from the current cell, so the cursor is put on row 1 first. The cases
        // with cursorRow 0 therefore press Enter there.
        grid()->setRow(1);
        grid()->setCol(5);
        EXPECT_EQ(grid()->cellBackColor() == kMarkColour, c.firstMarked);
        if (c.cursorRow > 0) {
            grid()->setRow(c.cursorRow);
        }
        // Cleared so that the key checked below can only come from this press of Enter.
        gCurrentEventKey = 0;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grid(), &enter);
        EXPECT_EQ(gCurrentEventKey, keys[size_t(c.opened)]);
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmEvent*>(w)) {
                // The loop runs over a copied list that may also hold the form's menus. Deleting
                // the form at once would leave those pointers dangling, so deletion waits for the
                // event loop.
                w->deleteLater();
            }
        }
    }
}

TEST_F(frmScorerTest, ListsEventsAndMultiSectionsInDisplayOrder)
{
    event("Old Pairs", "2026-02-01");
    const qint64 teams = event("League Teams", "2026-03-02", "Teams");
    // These two flags change what the row shows: League replaces Teams in column 3, and column 4
    // gets an X in place of the check mark.
    UpdateEvent({{QStringLiteral("League"), 1}, {QStringLiteral("Data_changed"), 1}}, teams);
    const qint64 multi = section("Spring Sections", "2026-03-02");
    event("Section A", "2026-03-02", "Pairs", multi);
    event("Section B", "2026-03-02", "Pairs", multi);
    openList();
    // Newest date first, with members directly below their heading. On the shared date of 2 March
    // the multi-section comes before the league event.
    EXPECT_EQ(names(), QStringList({"Spring Sections", "     Section A", "     Section B",
                                    "League Teams", "Old Pairs"}));
    EXPECT_EQ(grid()->textMatrix(1, 3), "Multi");
    EXPECT_EQ(grid()->textMatrix(4, 3), "League");
    EXPECT_EQ(grid()->textMatrix(4, 4), "X");
    EXPECT_EQ(grid()->textMatrix(4, 1), "02 Mar 26");
    EXPECT_EQ(grid()->textMatrix(4, 0), "Mon");
    EXPECT_EQ(grid()->textMatrix(1, 5), "2");
    EXPECT_EQ(grid()->rowData(4), teams);
    // Every event whose results are up to date carries the check mark; the changed one does not.
    auto ticked = [this](int row) {
        // The model has no heading row, so grid row 1 is model row 0. A missing check mark reads
        // back as a null icon.
        return !grid()->model()->index(row - 1, 4).data(Qt::DecorationRole).value<QIcon>().isNull();
    };
    EXPECT_EQ(QList<bool>({ticked(1), ticked(2), ticked(3), ticked(4), ticked(5)}),
              QList<bool>({true, true, true, false, true}));
}

TEST_F(frmScorerTest, DeletingAMarkedMemberTakesItsWholeMultiSectionAndNothingElse)
{
    const qint64 keep = event("Keep Me", "2026-03-02");
    const qint64 multi = section("Spring Sections", "2026-03-03");
    const qint64 a = event("Section A", "2026-03-03", "Pairs", multi);
    // Dated six days after its heading, so the delete has to find members by section key and not
    // by date.
    const qint64 b = event("Section B", "2026-03-09", "Pairs", multi);
    const qint64 other = section("Other Sections", "2026-03-05");
    const qint64 c = event("Other A", "2026-03-05", "Pairs", other);
    openList();
    // names() starts at grid row 1, hence the added one.
    const int rowOfA = int(names().indexOf("     Section A")) + 1;
    mark(rowOfA);
    // The three are the heading, Section A and Section B, although only the row of Section A is
    // marked. The question names the heading and its date.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you want to delete 3 events starting with \"Spring "
                                    "Sections 03 Mar 26\"?"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    pressDelete();
    for (qint64 gone : {a, b}) {
        EXPECT_EQ(rowCount("tblEvent where Event_Key = " + QString::number(gone)), 0);
        EXPECT_EQ(rowCount("tblTravellers", gone), 0);
        EXPECT_EQ(rowCount("tblPlayers", gone), 0);
    }
    EXPECT_EQ(rowCount("tblMSections where Section_Key = " + QString::number(multi)), 0);
    for (qint64 kept : {keep, c}) {
        EXPECT_EQ(rowCount("tblPlayers", kept), 1);
        EXPECT_EQ(rowCount("tblTravellers", kept), 1);
    }
    EXPECT_EQ(rowCount("tblTeams", keep), 1);  // a pairs event's teams rows are not its own
    EXPECT_EQ(names(), QStringList({"Other Sections", "     Other A", "Keep Me"}));
}

TEST_F(frmScorerTest, DeletingTheLastEventLeavesOneBlankRowAndNoIsTheDefault)
{
    // A teams type of event, so its tblTeams row has to go with it, as checked below.
    const qint64 only = event("Only", "2026-03-02", "SwissT");
    openList();
    mark(1);
    ui.answerMessage(MsgResult::No, QStringLiteral("Do you want to delete event \"Only 02 Mar 26\"?"));
    pressDelete();
    EXPECT_EQ(rowCount("tblEvent"), 1);
    // Marked again so that the second attempt does not depend on what the refused one left marked.
    mark(1);
    ui.answerMessage(MsgResult::Yes);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    pressDelete();
    EXPECT_EQ(rowCount("tblEvent"), 0);
    EXPECT_EQ(rowCount("tblTeams", only), 0);
    // Deleting the last event brings the grid back to the shape of an empty club: heading, one
    // blank row, key 0.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->rowData(1), 0);
    EXPECT_EQ(grid()->textMatrix(1, 2), "");
    EXPECT_TRUE(logLines().last().contains(" DeleteEventRow Only 02 Mar 26"));
}

TEST_F(frmScorerTest, NewEventSavedAndLeftAppearsInTheList)
{
    mainWindow.show();
    openList();
    list->OpenOver();
    list->findChild<QPushButton*>(QStringLiteral("cmdNewEvent"))->click();
    frmEvent* form = visibleWindow<frmEvent>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(list->isHidden());
    form->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText("Tuesday Pairs");
    form->findChild<QPushButton*>(QStringLiteral("cmdInsert"))->click();
    // Leaving the form shows the list again, freshly read so that it holds the new event, and sets
    // the current event key back to 0.
    form->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(names(), QStringList({"Tuesday Pairs"}));
    EXPECT_EQ(gCurrentEventKey, 0);

    mark(1);
    list->OpenMarkedEvent();
    EXPECT_GT(gCurrentEventKey, 0);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(frmScorerTest, DefineMovementOpensTheMovementWindowOverTheSavedEvent)
{
    RegisterEventWindows();
    mainWindow.show();
    openList();
    list->OpenOver();
    list->findChild<QPushButton*>(QStringLiteral("cmdNewEvent"))->click();
    frmEvent* form = visibleWindow<frmEvent>();
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText("Club Night");
    form->findChild<QPushButton*>(QStringLiteral("cmdInsert"))->click();
    ASSERT_GT(gCurrentEventKey, 0);
    // Kept for the row counts after the movement window has worked. It hides the fixture's event()
    // for the rest of this test.
    const qint64 event = gCurrentEventKey;

    form->findChild<QPushButton*>(QStringLiteral("cmdMovement"))->click();
    frmMovement* movement = visibleWindow<frmMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(form->isHidden());
    movement->txtNoOfTables->setText("7");
    movement->txtNoOfRounds->setText("7");
    movement->txtBoardsPerRound->setText("2");
    movement->lblNoOfBoardsV->setText("14");
    movement->cmdInsertMovement->click();
    // Seven tables seat 14 pairs, one players row for each. Travellers are one per table, round
    // and board: 7 tables x 7 rounds x 2 boards = 98.
    EXPECT_EQ(rowCount("tblPlayers", event), 14);
    EXPECT_EQ(rowCount("tblTravellers", event), 98);

    movement->ExitForm();
    EXPECT_TRUE(form->isVisible());
    // TearDown() resets only the scorer hooks, so the shell and event hooks that
    // RegisterEventWindows() filled are cleared here.
    GetShellHooks() = ShellHooks{};
    GetEventHooks() = EventHooks{};
}

TEST_F(frmScorerTest, TheListKeepsItsWidthAndColumnsWithoutAHorizontalScrollBar)
{
    for (int week = 1; week <= 30; ++week) {  // enough rows for the vertical scroll bar
        event("Monday Pairs", QDate(2026, 1, 5).addDays(7 * week).toString(Qt::ISODate).toLatin1().constData());
    }
    mainWindow.setGeometry(0, 0, kWorkFormSize.width(), kWorkFormSize.height());
    mainWindow.show();
    openList();
    list->OpenOver();
    // Sizes and scroll bars settle only once the pending layout events have run, so nothing is
    // measured before this.
    QApplication::processEvents();
    EXPECT_EQ(list->width(), kWorkFormSize.width());
    ListGrid& g = *grid();
    // True when the visible columns exactly fill the viewport, whose width already leaves out the
    // vertical scroll bar. Hidden columns count as 0.
    const auto fills = [&g] {
        int sum = 0;
        for (int col = 0; col < g.cols(); ++col) {
            sum += g.isColumnHidden(col) ? 0 : g.columnWidth(col);
        }
        return sum == g.viewport()->width();
    };
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(fills());
    const int nameWidth = g.columnWidth(2);
    EXPECT_GT(nameWidth, g.columnWidth(1) * 3);

    // A second load must end with the same widths; a column that grew on reload would bring up the
    // horizontal scroll bar.
    list->LoadEvents();  // as on the way back from an event
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(2), nameWidth);
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(fills());
}

TEST_F(frmScorerTest, TheMainWindowsScorerButtonOpensTheEventList)
{
    RegisterEventWindows();
    ASSERT_TRUE(GetShellHooks().openScorer);
    QWidget* opened = GetShellHooks().openScorer(&mainWindow);
    // The cast gives null if the hook opened some other kind of window. Keeping the result in list
    // lets TearDown() delete it.
    list = qobject_cast<frmScorer*>(opened);
    EXPECT_NE(list.data(), nullptr);
    GetShellHooks() = ShellHooks{};
}

// A second connection on the score database, as another program would hold one.
class OtherConnection {
public:
    OtherConnection()
    {
        // SQLite locks apply between connections even inside one process, so a second named
        // connection is enough to block the program's writes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(ScoreDatabasePath());
        db.open();
    }
    ~OtherConnection()
    {
        // The false argument keeps database() from reopening the connection. The handle is a
        // temporary that is gone before removeDatabase(), which expects no handle still in use.
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool exec(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        return query.exec(sql);
    }

private:
    static inline const QString kName = QStringLiteral("other_program");
};

TEST_F(frmScorerTest, ADeleteThatCannotWriteIsReportedAndKeepsTheRows)
{
    const qint64 first = event("First", "2026-03-02");
    event("Second", "2026-03-03");
    openList();
    mark(1);
    mark(2);
    {
        OtherConnection other;
        // An immediate transaction takes the write lock at once, while other connections can still
        // read. The list can therefore ask its question, but its delete cannot write.
        ASSERT_TRUE(other.exec(QStringLiteral("begin immediate")));
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete 2 events"));
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Nothing was deleted."));
        pressDelete();
        other.exec(QStringLiteral("rollback"));
    }
    EXPECT_EQ(rowCount("tblEvent"), 2);
    EXPECT_EQ(rowCount("tblTravellers", first), 1);
    EXPECT_EQ(names(), QStringList({"Second", "First"}));
    EXPECT_FALSE(logLines().join('\n').contains(" DeleteEventRow "));
}

TEST_F(frmScorerTest, MarkedEventsAreDeletedAllOrNothing)
{
    const qint64 first = event("First", "2026-03-02");
    event("Refused", "2026-03-01");
    // The second delete fails after the first has gone through.
    ExecuteCommand(QStringLiteral("create trigger keep_refused before delete on tblEvent "
                                  "when old.Description = 'Refused' begin select raise(abort, 'kept'); end"),
                   ScoreDb);
    openList();
    mark(1);
    mark(2);
    ui.answerMessage(MsgResult::Yes);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Nothing was deleted."));
    pressDelete();
    EXPECT_EQ(rowCount("tblEvent"), 2);
    EXPECT_EQ(rowCount("tblPlayers", first), 1);
    EXPECT_EQ(names(), QStringList({"First", "Refused"}));

    ExecuteCommand(QStringLiteral("drop trigger keep_refused"), ScoreDb);
    mark(1);
    mark(2);
    ui.answerMessage(MsgResult::Yes);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    pressDelete();
    EXPECT_EQ(rowCount("tblEvent"), 0);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->rowData(1), 0);
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 2);
    // One log line per event in the order of the rows, so First is next to last. The refused
    // attempt is not what these lines come from, as they are read after the second one.
    EXPECT_TRUE(log[log.size() - 2].contains(" DeleteEventRow First 02 Mar 26"));
    EXPECT_TRUE(log.last().contains(" DeleteEventRow Refused 01 Mar 26"));
}

// A club whose list is longer than its first screen: one event a day, the newest first.
class frmScorerLongListTest : public frmScorerTest {
protected:
    static constexpr int kEvents = 230;
    void SetUp() override
    {
        frmScorerTest::SetUp();
        // Each event takes four inserts, 920 in all for 230 events. One transaction spares a
        // commit for each of them.
        DbTransaction seeding(ScoreDb);
        for (int day = 0; day < kEvents; ++day) {
            event(QStringLiteral("Night %1").arg(day).toLatin1().constData(),
                  kFirst.addDays(day).toString(Qt::ISODate).toLatin1().constData());
        }
        ASSERT_TRUE(seeding.commit());
    }
    // The names of the days' events from the newest, less those of the days left out.
    static QStringList nights(const std::set<int>& leftOut = {})
    {
        QStringList result;
        for (int day = kEvents - 1; day >= 0; --day) {
            if (!leftOut.count(day)) {
                result << QStringLiteral("Night %1").arg(day);
            }
        }
        return result;
    }
    static inline const QDate kFirst{2025, 1, 1};
};

TEST_F(frmScorerLongListTest, TheRestComesAfterTheFirstScreen)
{
    openList();
    // No event loop has run since the list was opened, so only the first part is there, and it
    // must match the start of the full order.
    ASSERT_FALSE(list->WholeListRead());
    EXPECT_EQ(names(), nights().mid(0, grid()->rows() - 1));
    EXPECT_LT(grid()->rows() - 1, kEvents);
    // Waiting runs the event loop, which is what lets the rest be read. The limit is two minutes.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->WholeListRead(); }, 120000));
    EXPECT_EQ(names(), nights());
    // The rows added at the end must not move the cursor from the first event.
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_EQ(grid()->textMatrix(kEvents, 1), "01 Jan 25");
}

// A key pressed before the rest has come acts on the whole list, and what it deletes does not
// come back with the rest.
TEST_F(frmScorerLongListTest, AKeyPressedBeforeTheRestHasComeActsOnTheWholeList)
{
    openList();
    ASSERT_FALSE(list->WholeListRead());
    mark(1);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete event \"Night 229"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    pressDelete();
    EXPECT_TRUE(list->WholeListRead());
    // Gives a read still pending from the opening its chance to run, as that could bring the
    // deleted Night 229 back.
    QApplication::processEvents();
    EXPECT_EQ(names(), nights({kEvents - 1}));

    openList();
    ASSERT_FALSE(list->WholeListRead());
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid(), &end);
    EXPECT_TRUE(list->WholeListRead());
    // 229 events are left after the delete, so the last row is 229, and it holds the oldest night.
    EXPECT_EQ(grid()->row(), kEvents - 1);
    EXPECT_EQ(grid()->textMatrix(grid()->row(), 2), "Night 0");
}
