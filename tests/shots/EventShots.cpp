// The event list and the event window.
#include "EventFixture.h"
#include "Shots.h"

#include "app/ProgramWindows.h"
#include "core/AppContext.h"
#include "core/HandicapFileReader.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventTransfer.h"
#include "events/frmEvent.h"
#include "events/frmHandicaps.h"
#include "events/frmImport.h"
#include "events/frmMultiSect.h"
#include "events/frmScorer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QPointer>

namespace {

// Pictures the event list and the windows that work on events, each over records seeded by the
// test itself. The windows learn which event or section group to show from globals such as
// gCurrentEventKey, so a test seeds first, sets the key next and only then builds and opens the
// window. Windows are made on the heap under the shared parent widget and stay open until TearDown
// collects the work forms that remain and deletes them. Where a click brings up a file or dialog
// question, its answer is set up before the click.
class EventShots : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        SetProgramEndForTesting([] {});
        RegisterProgramWindows();
        parent.resize(kWorkFormSize);
    }
    void TearDown() override
    {
        // Deleting one window also deletes its child windows, which may be in this list too.
        // QPointer turns null when its widget goes, so the second loop then deletes a null
        // pointer, which does nothing, where a plain pointer would be deleted twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<WorkForm*>(w))
                windows.emplace_back(w);
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        // The hooks are global, so they go back to their defaults here; otherwise whatever was set
        // in them would carry over into the next test.
        GetEventHooks() = EventHooks{};
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    void seedEvents()
    {
        // The first three events differ in kind and flags: pairs with changed data, teams with a
        // long description, and Swiss teams with results only. This gives the list rows of several
        // sorts.
        seedEvent({{"Description", "Tuesday Pairs"}, {"Event_Date", "2026-12-08"}, {"Event_qual", "Pairs"},
                   {"Data_changed", 1}});
        seedEvent({{"Description", "Club Teams of Four Championship, second leg"},
                   {"Event_Date", "2026-12-10"}, {"Event_qual", "TeamsT"}});
        seedEvent({{"Description", "Swiss Teams"}, {"Event_Date", "2026-11-28"}, {"Event_qual", "SwissT"},
                   {"Results_only", 1}});
        // Weekly Mondays counted from 6 July 2026: week 1 is 13 July and week 20 is 23 November,
        // so all twenty are dated before the three events above.
        for (int week = 1; week <= 20; ++week)
            seedEvent({{"Description", QStringLiteral("Monday Pairs %1").arg(week)},
                       {"Event_Date", QDate(2026, 7, 6).addDays(7 * week).toString(Qt::ISODate)},
                       {"Event_qual", "Pairs"}});
    }
    frmScorer& openList()
    {
        // The parent owns the list, so the returned reference stays good after this function ends,
        // until TearDown.
        auto* list = new frmScorer(&parent);
        list->OpenOver();
        return *list;
    }
    QWidget parent;
};

TEST_F(EventShots, EmptyEventList)
{
    Shot(openList(), QStringLiteral("event-list-empty"));
}

TEST_F(EventShots, EventListWithEvents)
{
    seedEvents();
    Shot(openList(), QStringLiteral("event-list"));
}

TEST_F(EventShots, NewEvent)
{
    // No event is seeded and the current event key is left as the fixture has it, unlike in the
    // tests that open a saved event.
    auto* event = new frmEvent(&parent, nullptr);
    event->OpenOver();
    Shot(*event, QStringLiteral("event-window-new"));
}

TEST_F(EventShots, SavedPairsAndTeamsEvents)
{
    gCurrentEventKey = seedEvent({{"Description", "Tuesday Pairs"}, {"Event_Date", "2026-12-08"},
                                  {"Event_qual", "Pairs"}});
    auto* pairs = new frmEvent(&parent, nullptr);
    pairs->OpenOver();
    Shot(*pairs, QStringLiteral("event-window-pairs"));
    // The pairs window goes before gCurrentEventKey moves to the teams event, so it is never open
    // while the global names another event.
    delete pairs;
    gCurrentEventKey = seedEvent({{"Description", "Teams of Four"}, {"Event_Date", "2026-12-10"},
                                  {"Event_qual", "TeamsT"}, {"League", 1}});
    auto* teams = new frmEvent(&parent, nullptr);
    teams->OpenOver();
    Shot(*teams, QStringLiteral("event-window-teams"));
}

// The event's hand-record file chosen, then gone from its folder.
TEST_F(EventShots, HandRecordFileChosenAndGone) {
    QDir().mkpath(gClubFolder + QStringLiteral("/hands"));
    // An empty file is enough, as the test only needs it to exist at first. Its full name is
    // stored in the event record, so the path created and the path recorded cannot differ.
    QFile hands(gClubFolder + QStringLiteral("/hands/tuesday pairs 8 december.pbn"));
    ASSERT_TRUE(hands.open(QIODevice::WriteOnly));
    hands.close();
    gCurrentEventKey = seedEvent({{"Description", "Tuesday Pairs"},
                                  {"Event_Date", "2026-12-08"},
                                  {"Event_qual", "Pairs"},
                                  {"Hand_records_file", hands.fileName()}});
    auto* event = new frmEvent(&parent, nullptr);
    event->OpenOver();
    Shot(*event, QStringLiteral("event-window-hand-records"));
    // The file is removed while the window is hidden, and showing the window again gives it a new
    // show event before the second picture. Without that, the picture would be of a window that
    // had no occasion to look again.
    event->hide();
    ASSERT_TRUE(hands.remove());
    event->show();
    Shot(*event, QStringLiteral("event-window-hand-records-gone"));
}

TEST_F(EventShots, ImportWindowWithTheEventsOfAFile) {
    std::vector<qint64> keys;
    // The keys are kept because the transfer file is written from them; the same three events
    // therefore stand both in the database and in the file to be imported.
    keys.push_back(seedEvent({{"Description", "Tuesday Pairs"},
                              {"Event_Date", "2026-12-08"},
                              {"Event_qual", "Pairs"},
                              {"No_of_tables", 7}}));
    keys.push_back(seedEvent({{"Description", "Club Teams of Four Championship, second leg"},
                              {"Event_Date", "2026-12-10"},
                              {"Event_qual", "TeamsT"},
                              {"No_of_tables", 4}}));
    keys.push_back(seedEvent({{"Description", "Swiss Teams"},
                              {"Event_Date", "2026-11-28"},
                              {"Event_qual", "SwissT"},
                              {"No_of_tables", 6}}));
    const QString file = tempPath(QStringLiteral("events.otx"));
    AppError error;
    ASSERT_TRUE(WriteEventTransferFile(keys, file, &error)) << error.description.toStdString();
    frmScorer& list = openList();
    // Importing asks for a file and then opens a dialog, all within the click at the end of the
    // test, so both answers have to be waiting by then.
    ui.answerFile(file);
    ui.answerDialog([](QDialog& dialog) {
        // The cast to a reference throws if some other dialog turns up, so the wrong window cannot
        // be pictured under this name.
        auto& window = dynamic_cast<frmImport&>(dialog);
        Shot(window, QStringLiteral("import-events"));
        window.cmdExit->click();
        return int(QDialog::Rejected);
    });
    // The button is found by its object name; findChild gives null when nothing has that name, so
    // renaming cmdImport means changing this line too.
    list.findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
}

TEST_F(EventShots, HandicapsWithAFileChosen)
{
    gCurrentEventKey = seedEvent({{"Description", "Handicap Pairs"}, {"Event_Date", "2026-12-08"},
                                  {"Event_qual", "Pairs"}});
    const QString folder = tempPath(QStringLiteral("ClubData/club/Handicaps/O'Neill's handicaps"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("club handicaps december.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three lines ending in CR LF: a title, the column header and one player, Ann Able with 2.5.
    // The header comes from the constant in HandicapFileReader.h, so the file follows any change
    // made there.
    file.write("Handicaps\r\n" + kHandicapFileHeader.toUtf8() + "\r\nAnn,Able,2.5\r\n");
    file.close();
    auto* window = new frmHandicaps(&parent);
    window->OpenOver();
    // The box is ticked before the file is loaded, and the file answer is set up before the load
    // button asks for it.
    window->chkUseHandicaps->click();
    ui.answerFile(file.fileName());
    window->cmdLoadFile->click();
    Shot(*window, QStringLiteral("handicaps-file-chosen"));
}

TEST_F(EventShots, MultiSectionEventWithItsSectionsAndFreeEvents)
{
    // The insert yields an optional key, with 0 standing for a failed insert. The key ties the
    // sections below to this group and later selects the group for the window.
    const qint64 group = DbInsert(QStringLiteral("tblMSections"),
                                  {{QStringLiteral("Club_key"), gCurrentClubKey},
                                   {QStringLiteral("Section_Name"), QStringLiteral("Spring Sections")},
                                   {QStringLiteral("Section_Date"), QStringLiteral("2026-03-02")}},
                                  ScoreDb)
                             .value_or(0);
    // Sections A and B carry the group's key and a letter. The two events after the loop have
    // neither, so they belong to no group; one shares the group's date and the other is a day
    // later.
    for (const char* letter : {"A", "B"}) {
        seedEvent({{"Description", QStringLiteral("Spring Pairs %1").arg(QLatin1String(letter))},
                   {"Event_Date", "2026-03-02"}, {"Event_qual", "Pairs"}, {"No_of_tables", 5},
                   {"P_Section_Key", group}, {"Section_letter", QLatin1String(letter)}});
    }
    seedEvent({{"Description", "Spring Pairs C"}, {"Event_Date", "2026-03-02"}, {"Event_qual", "Pairs"}});
    seedEvent({{"Description", "Tuesday Pairs"}, {"Event_Date", "2026-03-03"}, {"Event_qual", "Pairs"}});
    frmScorer& list = openList();
    // Set before the window is built, since the constructor is given only the list and not the
    // group.
    gCurrentSectionKey = group;
    auto* window = new frmMultiSect(&list);
    window->OpenOver();
    Shot(*window, QStringLiteral("multi-section-sections"));
    window->cmdAddClose->click();  // the free events beside the sections
    Shot(*window, QStringLiteral("multi-section"));
    // Puts the global back to 0 so that the next test does not start with this group selected.
    gCurrentSectionKey = 0;
}

}  // namespace
