/*
 * Tests the window that joins several pairs events into one group of sections, from the grids on
 * screen down to the rows in the score database. The fixture inserts an empty group, section()
 * adds events to it or leaves them free, and open() shows the window over an event list.
 * Neighbouring windows are replaced by lambdas in the global hooks, which a test sets before
 * open(). Prompts and messages are answered from a queue in ui that is filled before the click.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/PairLoader.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmMultiSect.h"
#include "events/frmScorer.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "shell/ShellHooks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmMultiSectTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        SetProgramEndForTesting([this] { ++programEnds; });
        // The key of the new group is kept for the tests. A failed insert gives 0, the same value
        // that marks an event as belonging to no group.
        group = DbInsert(QStringLiteral("tblMSections"),
                         {{QStringLiteral("Club_key"), gCurrentClubKey},
                          {QStringLiteral("Section_Name"), QStringLiteral("Spring Sections")},
                          {QStringLiteral("Section_Date"), QStringLiteral("2026-03-02")}},
                         ScoreDb)
                    .value_or(0);
    }
    void TearDown() override
    {
        // The window was opened over the list, so it is deleted first. Both pointers turn null if
        // their window is already gone.
        delete window.data();
        delete list.data();
        // The hooks are global and hold lambdas that refer to local variables of the finished
        // test, so they must be emptied before the next one runs.
        GetEventHooks() = EventHooks{};
        GetScorerHooks() = ScorerHooks{};
        GetShellHooks() = ShellHooks{};
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    // A five-table pairs section with its ten pairs and one traveller row.
    qint64 section(const QString& name, const QString& date, const QString& letter = QString(), qint64 parent = 0)
    {
        const qint64 key = seedEvent({{QStringLiteral("Description"), name},
                                      {QStringLiteral("Event_Date"), date},
                                      {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                      {QStringLiteral("No_of_tables"), 5},
                                      {QStringLiteral("P_Section_Key"), parent},
                                      {QStringLiteral("Section_letter"), letter}});
        for (int pair = 1; pair <= 5; ++pair) {
            for (const char* direction : {"N/S", "E/W"}) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), key}, {QStringLiteral("Pair_Number"), pair},
                          {QStringLiteral("Pair_Direction"), QString::fromLatin1(direction)}},
                         ScoreDb);
            }
        }
        DbInsert(QStringLiteral("tblTravellers"), {{QStringLiteral("Event_Key"), key}}, ScoreDb);
        return key;
    }
    frmMultiSect* open()
    {
        list = new frmScorer(&mainWindow);
        // The constructor is given only the list, so the group to show is passed through this
        // global and has to be set before the window is created.
        gCurrentSectionKey = group;
        window = new frmMultiSect(list);
        window->OpenOver();
        return window;
    }
    void choose(Grid& grid, int row)
    {
        // Row 0 is the heading, so the first section or event is row 1. The selection then runs
        // from column 0 to column 3 of that row.
        grid.setRow(row);
        grid.setCol(0);
        grid.setColSel(3);
    }

    QWidget mainWindow;
    QPointer<frmScorer> list;
    QPointer<frmMultiSect> window;
    qint64 group = 0;
    int programEnds = 0;
};

TEST_F(frmMultiSectTest, ThreeSectionsReachPlayersAndResultsTogether)
{
    const qint64 a = section(QStringLiteral("Section A"), QStringLiteral("2026-03-02"), QStringLiteral("A"), group);
    section(QStringLiteral("Section B"), QStringLiteral("2026-03-02"), QStringLiteral("B"), group);
    section(QStringLiteral("Section C"), QStringLiteral("2026-03-02"), QStringLiteral("C"), group);
    // The start value -1 tells a hook that was not called from one that found no pairs.
    int pairsSeen = -1;
    int resultsShown = 0;
    GetEventHooks().showPlayers = [&](QWidget*) {
        // Passing the group key loads the pairs of its sections together: 3 sections with 10 pairs
        // each give the 30 expected below.
        pairsSeen = int(LoadEventPlayers(gCurrentEventKey, gCurrentSectionKey, QStringLiteral("Two")).size());
    };
    // 1 means the results were asked for with the group as current section, -1 with another key,
    // and 0 that the hook was not called.
    GetEventHooks().showResults = [&](QWidget*) { resultsShown = gCurrentSectionKey == group ? 1 : -1; };
    open();
    ASSERT_EQ(window->fgSections->rows() - 1, 3);
    EXPECT_EQ(window->fgSections->textMatrix(1, 2), "A");
    EXPECT_FALSE(window->cmdPlayers->isHidden());
    EXPECT_FALSE(window->cmdScoreAndDisplay->isHidden());
    shot(*window, QStringLiteral("multisect-normal"));
    window->cmdPlayers->click();
    EXPECT_EQ(pairsSeen, 30);
    EXPECT_FALSE(window->isVisible());
    // Opening the players hid this window, so the test shows it again before the next click.
    window->show();
    window->cmdScoreAndDisplay->click();
    EXPECT_EQ(resultsShown, 1);
    window->show();

    // a section without pairs or travellers stops Score/Display and is named
    ExecuteCommand(QStringLiteral("delete from tblPlayers where Event_Key = ?"), ScoreDb, true, {a});
    ExecuteCommand(QStringLiteral("delete from tblTravellers where Event_Key = ?"), ScoreDb, true, {a});
    // Set back to 0, since the earlier successful click left a 1 here.
    resultsShown = 0;
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Travellers and Players must be defined for \"Section A\""));
    window->cmdScoreAndDisplay->click();
    EXPECT_EQ(resultsShown, 0);
}

TEST_F(frmMultiSectTest, ButtonsToWindowsNotBuiltYetAreDisabled)
{
    // The section has its pairs and a traveller, so missing data is not the reason for the
    // disabled buttons; here no hook is set for either of them.
    section(QStringLiteral("Section A"), QStringLiteral("2026-03-02"), QStringLiteral("A"), group);
    open();
    EXPECT_FALSE(window->cmdPlayers->isEnabled());
    EXPECT_FALSE(window->cmdScoreAndDisplay->isEnabled());
}

TEST_F(frmMultiSectTest, AddingAFreeEventAsksForAFreeLetterAndDatesTheGroup)
{
    // The group starts with the date 2 March, this section has 1 March and the free event 9 March,
    // so the date checked at the end can only come from the joining event.
    section(QStringLiteral("Section A"), QStringLiteral("2026-03-01"), QStringLiteral("A"), group);
    const qint64 free = section(QStringLiteral("Late Section"), QStringLiteral("2026-03-09"));
    // This event is left out of the free list for being a teams event, and the next one for having
    // results only, although it is a pairs event.
    seedEvent({{QStringLiteral("Description"), QStringLiteral("Teams Night")},
               {QStringLiteral("Event_qual"), QStringLiteral("Teams")}});
    seedEvent({{QStringLiteral("Description"), QStringLiteral("Results Only")},
               {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
               {QStringLiteral("Results_only"), 1}});
    open();
    // The first click switches to the editing mode, and the button then serves to close it.
    window->cmdAddClose->click();
    EXPECT_EQ(window->cmdAddClose->text(), "Close");
    ASSERT_EQ(window->fgFreeEvents->rows() - 1, 1) << "only free pairs events that are scored may join";
    shot(*window, QStringLiteral("multisect-editing"));
    choose(*window->fgFreeEvents, 1);
    ui.answerInput(QStringLiteral("1"));   // not a letter: asked again
    ui.cancelInput();                       // cancel: asked again
    // One click on cmdRight uses up the four inputs. Of a longer word the first letter counts, in
    // upper case, so "apple" becomes A and is refused, while " b " loses its spaces and becomes B.
    ui.answerInput(QStringLiteral("apple"));  // the A is taken
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This section letter is already used . Please enter another letter."));
    ui.answerInput(QStringLiteral(" b "));
    window->cmdRight->click();
    EXPECT_EQ(eventValue(free, "P_Section_Key").toLongLong(), group);
    EXPECT_EQ(eventValue(free, "Section_letter").toString(), "B");
    EXPECT_EQ(eventValue(free, "Data_changed").toInt(), 1);
    EXPECT_EQ(DbScalar(QStringLiteral("select Section_Date from tblMSections where Section_Key = ?"), ScoreDb, {group})
                  ->toString(),
              "2026-03-09");
    // The joined section stands above Section A, which has the earlier date.
    EXPECT_EQ(window->fgSections->textMatrix(1, 1), "Late Section");
    // The last free event has moved, yet the grid keeps one blank row below the heading. Its row
    // data of 0 marks it as no event.
    EXPECT_EQ(window->fgFreeEvents->rows(), 2);
    EXPECT_EQ(window->fgFreeEvents->rowData(1), 0);
    window->cmdRight->click();  // the empty row adds nothing
    EXPECT_EQ(window->fgSections->rows() - 1, 2);
}

TEST_F(frmMultiSectTest, RemovedSectionKeepsItsEventAndTheEmptiedGroupGoesOnExit)
{
    const qint64 a = section(QStringLiteral("Section A"), QStringLiteral("2026-03-02"), QStringLiteral("A"), group);
    const qint64 b = section(QStringLiteral("Section B"), QStringLiteral("2026-03-01"), QStringLiteral("B"), group);
    // Data_changed is cleared on both events so that a 1 found later must come from the removal.
    // Only this event gets a Bridgepad_file_no, and the hook is expected to be called for it.
    UpdateEvent({{QStringLiteral("Bridgepad_file_no"), 2}, {QStringLiteral("Data_changed"), 0}}, a);
    UpdateEvent({{QStringLiteral("Data_changed"), 0}}, b);
    std::vector<std::pair<qint64, QVariant>> scorerKeys;
    // Records the event key and the first SQL parameter, the new Section_key, which is 0 once the
    // event has left the group.
    GetEventHooks().wlStatement = [&](qint64 key, const QString& sql, const SqlParams& params) {
        EXPECT_TRUE(sql.contains(QStringLiteral("Section_key=?")));
        scorerKeys.emplace_back(key, params.value(0));
    };
    open();
    choose(*window->fgSections, 1);
    window->cmdLeft->click();  // only in the editing mode
    EXPECT_EQ(eventValue(a, "P_Section_Key").toLongLong(), group);

    window->cmdAddClose->click();
    choose(*window->fgSections, 1);
    window->cmdLeft->click();
    EXPECT_EQ(eventValue(a, "P_Section_Key").toLongLong(), 0);
    EXPECT_EQ(eventValue(a, "Section_letter").toString(), "");
    EXPECT_EQ(rowCount(QStringLiteral("tblPlayers"), a), 10);
    EXPECT_EQ(eventValue(b, "Data_changed").toInt(), 1) << "the group is scored again";
    ASSERT_EQ(scorerKeys.size(), 1u);
    EXPECT_EQ(scorerKeys[0].first, a);
    EXPECT_EQ(scorerKeys[0].second.toLongLong(), 0);

    // Section A is gone, so row 1 is now Section B. Taking it out leaves the group empty, with
    // just the blank row.
    choose(*window->fgSections, 1);
    window->cmdLeft->click();
    EXPECT_EQ(window->fgSections->rowData(1), 0);
    // Exit deletes the group without sections and clears the current section key, but both events
    // stay and the program goes on.
    window->cmdExit->click();
    EXPECT_EQ(rowCount(QStringLiteral("tblMSections")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 2);
    EXPECT_EQ(gCurrentSectionKey, 0);
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(list->findChild<ListGrid*>(QStringLiteral("fgEvents"))->textMatrix(1, 2),
              "Section A");
}

TEST_F(frmMultiSectTest, NameIsCheckedWhenTheBoxIsLeft)
{
    open();
    struct Case {
        QString typed;
        QString stored;
        bool warned;
    };
    // The cases share one group row and depend on their order. The refused name leaves the stored
    // one as it was, so the third case expects the three spaces saved by the second. The é lies
    // above 'z', while the apostrophe is within the valid range.
    const std::vector<Case> cases = {
        {QStringLiteral("O'Neill's Sections"), QStringLiteral("O'Neill's Sections"), false},
        {QStringLiteral("   "), QStringLiteral("   "), false},
        {QStringLiteral("Caf\u00e9 Sections"), QStringLiteral("   "), true},
    };
    for (const Case& c : cases) {
        if (c.warned) {
            ui.answerMessage(MsgResult::Ok, QStringLiteral("is invalid. Valid characters are from 'space' up to lower case 'z'."));
        }
        window->txtMultiSectName->setText(c.typed);
        // Setting the text does not leave the box, so the loss of focus is sent by hand to start
        // the check and the saving.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(window->txtMultiSectName, &out);
        EXPECT_EQ(DbScalar(QStringLiteral("select Section_Name from tblMSections where Section_Key = ?"), ScoreDb, {group})
                      ->toString(),
                  c.stored)
            << c.typed.toStdString();
    }
}

TEST_F(frmMultiSectTest, EventListOpensTheGroupAndTheCloseBoxEndsTheProgram)
{
    section(QStringLiteral("Section A"), QStringLiteral("2026-03-02"), QStringLiteral("A"), group);
    // The real windows are registered here in place of test lambdas, and open() is not used,
    // because the list itself has to open the group.
    RegisterEventWindows();
    list = new frmScorer(&mainWindow);
    ListGrid* events = list->findChild<ListGrid*>(QStringLiteral("fgEvents"));
    // The group's row carries "2" in column 5, the same value that is passed to LoadEvent below.
    ASSERT_EQ(events->textMatrix(1, 5), "2");
    events->setRow(1);
    list->LoadEvent(QStringLiteral("2"));
    // The list created the window, so it is looked up among the top-level widgets. Keeping it in
    // the member lets TearDown delete it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<frmMultiSect*>(w)) {
            window = found;
        }
    }
    ASSERT_TRUE(window);
    EXPECT_EQ(window->txtMultiSectName->text(), "Spring Sections");
    window->close();
    EXPECT_EQ(programEnds, 1);
}
