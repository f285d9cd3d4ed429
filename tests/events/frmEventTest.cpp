/*
 * Drives the event window through its own widgets, found by object name, and checks what ends up
 * in the event row, the club row and the global event key. The usual path is to set the union and
 * club, seed an event, open() the window on its key, act on a widget and read the column back. Key
 * 0 opens a new event, which has no row until it is saved, while settings on a saved event are
 * written as they are made. EventHooks and gCurrentEventKey are shared by the whole program, so
 * the fixture sets and resets them around the tests. Hooks are filled before the window that needs
 * them is opened, and answers to messages and file dialogs are queued before the action that
 * raises them.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "national/UnionLists.h"
#include "platform/Settings.h"
#include "support/ProgramRegistration.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

// Holds one window at a time. The tests reach it through form and c(), and replace the rest of the
// program with hooks that count or record calls.
class frmEventTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        // Closing the window can end the program, so the end is replaced by a counter. It is
        // installed after the base set-up and captures this, which is why TearDown has to take it
        // out again.
        SetProgramEndForTesting([this] { ++programEnds; });
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the base fixture's data it may use still
        // exist. If a test has already lost its window, form is null and the delete does nothing.
        delete form.data();
        // Hooks set by the tests often capture locals by reference. Those locals are gone by now,
        // so a hook left behind would be called with dangling references in the next test.
        GetEventHooks() = EventHooks{};
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    // Replaces the current window with one on eventKey and leaves it hidden; a test that needs
    // real geometry or show events calls show() itself. The old window is deleted before the key
    // changes, so it never runs with the new window's key. The new one is built after, because it
    // learns its event from gCurrentEventKey.
    frmEvent* open(qint64 eventKey)
    {
        delete form.data();
        gCurrentEventKey = eventKey;
        form = new frmEvent(&parent, nullptr);
        return form;
    }
    // Looks a widget or action up by object name and type. A miss is reported with the name but
    // does not stop the test, since ASSERT_NE cannot be used in a function that returns a value;
    // the caller then holds a null pointer.
    template <typename T>
    T* c(const char* name) const
    {
        T* control = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Asks isHidden() and not isVisible(), which is false for every child as long as the window
    // itself has not been shown. This reads the widget's own state, so it works on windows that
    // open() left hidden.
    bool shown(const char* name) const { return !c<QWidget>(name)->isHidden(); }
    // Stands in for the user tabbing out of a box, without needing an active window or real focus.
    // sendEvent delivers the event before it returns, so the row can be checked on the next line.
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    // Resets the flag so that a 1 read afterwards can only come from the step under test. It has
    // to run after anything that sets the flag itself, or right before an opening that is expected
    // to set it.
    void clearChanged(qint64 key) { UpdateEvent({{QStringLiteral("Data_changed"), 0}}, key); }
    // Seeds a saved pairs event and returns its key. Columns in extra are added to these values or
    // take the place of those with the same name.
    qint64 savedPairs(const ColumnValues& extra = {})
    {
        ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Pairs")},
                            {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                            {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                            {QStringLiteral("P2P_charge_rate"), 1}};
        return seedEvent(mergedColumns(values, extra));
    }
    // The same for teams. Scoring 3 is the number the window shows as IMPs, and Event_ovimps set
    // to IMPs means the event is not ranked by VPs; tests override either one to start from
    // another state.
    qint64 savedTeams(const ColumnValues& extra = {})
    {
        ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Teams")},
                            {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                            {QStringLiteral("Event_qual"), QStringLiteral("Teams")},
                            {QStringLiteral("Scoring"), 3},
                            {QStringLiteral("Event_ovimps"), QStringLiteral("IMPs")},
                            {QStringLiteral("P2P_charge_rate"), 1}};
        return seedEvent(mergedColumns(values, extra));
    }

    // Qt parent of each window and the window that OpenOver hides. It is never shown unless a test
    // does so.
    QWidget parent;
    // A QPointer because the window may be deleted behind the test's back, for example on exit; it
    // then turns null instead of dangling.
    QPointer<frmEvent> form;
    int programEnds = 0;
};

TEST_F(frmEventTest, SavingANewEventWritesItsRowAndLocksTheKind)
{
    setUnion("EBU", true);
    open(0);
    EXPECT_TRUE(shown("cmdInsert"));
    EXPECT_FALSE(shown("cmdCheckScores"));
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentText(), "10 - Normal Club Session");
    c<QLineEdit>("txtDescription")->setText("Monday Pairs");
    c<QDateEdit>("ctlEventDate")->setDate(QDate(2026, 3, 2));
    c<QPushButton>("cmdInsert")->click();
    // Saving puts the new row's key into the global. The test stops here on failure, since the
    // reads below would otherwise look for key 0.
    ASSERT_GT(gCurrentEventKey, 0);
    const qint64 key = gCurrentEventKey;
    EXPECT_EQ(rowCount("tblEvent"), 1);
    EXPECT_EQ(eventValue(key, "Description").toString(), "Monday Pairs");
    EXPECT_EQ(eventValue(key, "Event_Date").toString(), "2026-03-02");
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 1);
    // The column holds the position in the list and not the number in the text: "10 - Normal Club
    // Session" is stored as 1.
    EXPECT_EQ(eventValue(key, "P2P_charge_rate").toInt(), 1);
    EXPECT_EQ(eventValue(key, "Event_qual").toString(), "Pairs");
    EXPECT_FALSE(shown("cmdInsert"));
    // Once the row exists the kind can no longer be changed, so the whole group is disabled.
    EXPECT_FALSE(c<QGroupBox>("fraEventQual")->isEnabled());
    EXPECT_TRUE(form->dbReloadList);
}

TEST_F(frmEventTest, SwissEventStoresVictoryPointsWhateverRankByVPsSays)
{
    open(0);
    // Choosing the kind alone has to move the scoring to VPs. The test never touches chkRankByVPs,
    // yet both the ivimps and the ovimps column must come out as VPs.
    c<QRadioButton>("optSwissT")->setChecked(true);
    EXPECT_EQ(c<QComboBox>("cboScoring")->currentText(), "VPs");
    c<QLineEdit>("txtDescription")->setText("Swiss");
    c<QPushButton>("cmdInsert")->click();
    ASSERT_GT(gCurrentEventKey, 0);
    EXPECT_EQ(eventValue(gCurrentEventKey, "Event_ivimps").toString(), "VPs");
    EXPECT_EQ(eventValue(gCurrentEventKey, "Event_ovimps").toString(), "VPs");
    EXPECT_EQ(eventValue(gCurrentEventKey, "Scoring").toInt(), 4);
    EXPECT_FALSE(shown("cmdMovement"));
}

TEST_F(frmEventTest, EscapeOnANewEventSavesIt)
{
    open(0);
    c<QLineEdit>("txtDescription")->setText("By Escape");
    // The key goes straight to the window, so the result does not depend on which box has the
    // focus. Escape leaves the window, and the typed event must not be lost by it.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_GT(gCurrentEventKey, 0);
}

TEST_F(frmEventTest, AFailedInsertKeepsTheWindowOnItsNewEvent)
{
    // Seeded before the trigger exists, because the trigger would refuse this row as well.
    const qint64 other = savedPairs();
    ExecuteCommand(QStringLiteral("create trigger refuse before insert on tblEvent "
                                  "begin select raise(abort, 'refused'); end"),
                   ScoreDb);
    open(0);
    c<QLineEdit>("txtDescription")->setText("Lost");
    // Queued before the click, since the message comes up while click() is still running.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("AddEvent - the following Error occurred:"));
    c<QPushButton>("cmdInsert")->click();
    // The failed insert must leave the key at 0 and the window in its new-event state, with the
    // save button shown and the kind still open to change, so that the user can try again.
    EXPECT_EQ(gCurrentEventKey, 0);
    EXPECT_TRUE(shown("cmdInsert"));
    EXPECT_TRUE(c<QGroupBox>("fraEventQual")->isEnabled());
    // Editing now must not reach the other event.
    c<QComboBox>("cboMPScale")->setCurrentIndex(4);
    // The seeded event has no scale set, so a 0 here shows that choosing index 4 was not written
    // to its row.
    EXPECT_EQ(eventValue(other, "MP_scale").toInt(), 0);
}

TEST_F(frmEventTest, ReopeningShowsEverySettingAsSaved)
{
    setUnion("EBU", true);
    // The values differ from what a new event would show, so a control that is left at its default
    // instead of being loaded fails its check.
    const qint64 teams = savedTeams({{QStringLiteral("Event_ovimps"), QStringLiteral("VPs")},
                                     {QStringLiteral("Event_vpscale"), 2},
                                     {QStringLiteral("MP_scale"), 3},
                                     {QStringLiteral("MP_colour"), 1},
                                     {QStringLiteral("P2P_charge_rate"), 5},
                                     {QStringLiteral("League"), 1},
                                     {QStringLiteral("NGS_event_exempt"), 1}});
    open(teams);
    EXPECT_EQ(c<QLineEdit>("txtDescription")->text(), "Teams");
    EXPECT_EQ(c<QDateEdit>("ctlEventDate")->date(), QDate(2026, 3, 2));
    EXPECT_TRUE(c<QRadioButton>("optTeams")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chkLeague")->isChecked());
    EXPECT_TRUE(shown("chkLeague"));
    EXPECT_TRUE(c<QCheckBox>("chkRankByVPs")->isChecked());
    EXPECT_TRUE(shown("cboVPScale"));
    EXPECT_EQ(c<QComboBox>("cboVPScale")->currentIndex(), 2);
    EXPECT_EQ(c<QComboBox>("cboMPScale")->currentIndex(), 3);
    EXPECT_EQ(c<QComboBox>("cboMPColour")->currentIndex(), 1);
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentIndex(), 5);
    // Ranking by VPs does not change the scoring choice: a teams event with Scoring 3 still reads
    // IMPs here, and the VPs show only in the tick and the scale.
    EXPECT_EQ(c<QComboBox>("cboScoring")->currentText(), "IMPs");
    EXPECT_TRUE(shown("lblNGSEventExempt"));
    EXPECT_FALSE(shown("cmdInsert"));
    EXPECT_FALSE(shown("cmdMovement"));

    // Scoring 1 is Butler, the scoring that shows the number of omitted scores. The factor of 0
    // must appear as an empty box and not as "0".
    const qint64 butler = savedPairs({{QStringLiteral("Scoring"), 1},
                                      {QStringLiteral("Scores_omitted"), 2},
                                      {QStringLiteral("Master_factor"), 0}});
    open(butler);
    EXPECT_EQ(c<QComboBox>("cboScoring")->currentText(), "Butler");
    EXPECT_TRUE(shown("udScoreOmit"));
    EXPECT_EQ(c<QSpinBox>("udScoreOmit")->value(), 2);
    EXPECT_EQ(c<QLineEdit>("txtMasterFactor")->text(), "");
    // Choosing Butler works out a number to omit, but loading it must not: the saved 2 has to
    // survive the opening.
    EXPECT_EQ(eventValue(butler, "Scores_omitted").toInt(), 2);
}

TEST_F(frmEventTest, ATeamsEventStoredWithMatchpointScoringIsRepairedOnOpening)
{
    const qint64 key = savedTeams({{QStringLiteral("Scoring"), 0}});
    // Seeding may leave the flag set, so it is cleared before the window opens. The 1 expected
    // below then proves that the repair from 0 to 3 marked the event as changed.
    clearChanged(key);
    open(key);
    EXPECT_EQ(eventValue(key, "Scoring").toInt(), 3);
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 1);
}

TEST_F(frmEventTest, EachSettingWritesItsOwnColumnAtOnce)
{
    setUnion("EBU", true);
    // The remembered scale starts at 0, so the checks at the end can tell a scale that was
    // remembered from one that was not.
    setClub({{QStringLiteral("Last_mp_scale"), 0}});
    const qint64 key = savedPairs();
    open(key);
    // One user action, the column it must write, the value expected there and whether the event
    // must be marked as changed. The text in what only labels a failure.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* column;
        QVariant value;
        int dataChanged;
    };
    // The steps run in this order on one window and build on each other: "same scale" is a
    // non-change only because the step before it chose 3. Name and date are written but leave
    // Data_changed at 0, while the other real changes set it to 1.
    const std::vector<Step> steps = {
        {"scale", [&] { c<QComboBox>("cboMPScale")->setCurrentIndex(3); }, "MP_scale", 3, 1},
        {"same scale", [&] { c<QComboBox>("cboMPScale")->setCurrentIndex(3); }, "MP_scale", 3, 0},
        {"colour", [&] { c<QComboBox>("cboMPColour")->setCurrentIndex(1); }, "MP_colour", 1, 1},
        {"charge", [&] { c<QComboBox>("cboP2PFee")->setCurrentIndex(2); }, "P2P_charge_rate", 2, 1},
        {"restricted", [&] { c<QCheckBox>("chkRestricted")->setChecked(true); },
         "Restricted_event", 1, 1},
        {"name",
         [&] {
             // The spaces around the name are there to be trimmed; the column must hold "Renamed".
             // Nothing is expected in the row before the box is left.
             c<QLineEdit>("txtDescription")->setText("  Renamed ");
             leave(c<QLineEdit>("txtDescription"));
         },
         "Description", "Renamed", 0},
        {"date",
         [&] {
             c<QDateEdit>("ctlEventDate")->setDate(QDate(2026, 4, 1));
             leave(c<QDateEdit>("ctlEventDate"));
         },
         "Event_Date", "2026-04-01", 0},
        {"factor",
         [&] {
             // Typed key by key, because setText() does not emit textEdited and so is not the same
             // as a user's edit.
             QTest::keyClicks(c<QLineEdit>("txtMasterFactor"), "1.5");
             leave(c<QLineEdit>("txtMasterFactor"));
         },
         "Master_factor", 1.5, 1},
        {"scoring", [&] { c<QComboBox>("cboScoring")->setCurrentIndex(2); }, "Scoring", 2, 1},
        {"omitted", [&] { c<QSpinBox>("udScoreOmit")->setValue(3); }, "Scores_omitted", 3, 1},
    };
    for (const Step& step : steps) {
        // Without this the flag from an earlier step would hide a step that fails to set it, and
        // would make the steps expecting 0 fail.
        clearChanged(key);
        step.act();
        EXPECT_EQ(eventValue(key, step.column), step.value) << step.what;
        EXPECT_EQ(eventValue(key, "Data_changed").toInt(), step.dataChanged) << step.what;
    }
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 0);  // County is not remembered
    // Index 1 is remembered for the club, in contrast to index 3 above, which left the club's
    // value at 0.
    c<QComboBox>("cboMPScale")->setCurrentIndex(1);
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 1);
}

// A missing pair takes one table out of play before the count is compared with ten. So 12 tables
// with a missing pair leave 11 and omit 2 scores, while 11 with a missing pair leave 10 and omit
// 1.
TEST_F(frmEventTest, ButlerOmitsTwoScoresAboveTenTablesInPlay)
{
    struct Case {
        int tables;
        int missingPair;
        int omitted;
    };
    for (const Case& t : {Case{11, 0, 2}, Case{12, 1, 2}, Case{10, 0, 1}, Case{11, 1, 1}}) {
        // A fresh event for each case, so that choosing Butler below is a real change every time
        // and works the number out anew.
        const qint64 key = savedPairs({{QStringLiteral("No_of_tables"), t.tables},
                                       {QStringLiteral("Miss_rover_no"), t.missingPair ? 3 : 0},
                                       {QStringLiteral("Miss_or_rover"), t.missingPair}});
        open(key);
        c<QComboBox>("cboScoring")->setCurrentIndex(1);
        EXPECT_EQ(eventValue(key, "Scoring").toInt(), 1);
        EXPECT_EQ(eventValue(key, "Scores_omitted").toInt(), t.omitted) << t.tables;
        EXPECT_EQ(c<QSpinBox>("udScoreOmit")->value(), t.omitted);
        EXPECT_TRUE(shown("udScoreOmit"));
    }
}

TEST_F(frmEventTest, ScoringChoicesThatChangeNothingWriteNothing)
{
    std::vector<std::tuple<qint64, QString, QString>> sent;
    // Set before the window opens, so statements sent during the opening are caught too and would
    // fail the check for an empty list.
    GetEventHooks().wlStatement = [&](qint64 key, const QString& sql, const SqlParams&) {
        sent.emplace_back(key, sql, QString());
    };
    const qint64 key = savedTeams({{QStringLiteral("Event_ovimps"), QStringLiteral("VPs")},
                                   {QStringLiteral("Event_vpscale"), 3}});
    open(key);
    clearChanged(key);
    // An index of -1 is a list with no choice, as while it is being refilled. It must not be
    // written as a scoring, and going back to IMPs afterwards must count as no change.
    c<QComboBox>("cboScoring")->setCurrentIndex(-1);
    c<QComboBox>("cboScoring")->setCurrentIndex(0);  // IMPs again
    c<QComboBox>("cboVPScale")->setCurrentIndex(3);
    EXPECT_EQ(eventValue(key, "Data_changed").toInt(), 0);
    EXPECT_TRUE(sent.empty());

    // Leaving VP ranking also drops the scale, from 3 to 0, and marks the wireless ranking as out
    // of date so that it can be worked out again.
    c<QCheckBox>("chkRankByVPs")->setChecked(false);
    EXPECT_EQ(eventValue(key, "Event_ovimps").toString(), "IMPs");
    EXPECT_EQ(eventValue(key, "Event_vpscale").toInt(), 0);
    EXPECT_FALSE(shown("cboVPScale"));
    EXPECT_TRUE(gWlRankingDirty);
}

TEST_F(frmEventTest, MatchpointChangeReachesTheScorerDatabasesThroughTheWirelessEntry)
{
    std::vector<SqlParams> sent;
    GetEventHooks().wlStatement = [&](qint64, const QString& sql, const SqlParams& params) {
        EXPECT_EQ(sql, "update [Section] set ScoringType=?  where [ID]=?");
        sent.push_back(params);
    };
    // An event without tables loses its scorer ids on opening, so this one has tables.
    const qint64 key = savedPairs(
        {{QStringLiteral("Bridgepad_section_id"), 4}, {QStringLiteral("No_of_tables"), 5}});
    open(key);
    c<QComboBox>("cboScoring")->setCurrentIndex(2);
    // The test stops here unless exactly one statement was sent, since the next line reads the
    // first one. The hook itself checks the SQL text, so any other statement fails there.
    ASSERT_EQ(sent.size(), 1u);
    // Choice 2 goes out as ScoringType 3, and the 4 is the section id seeded above, which picks
    // the row to update.
    EXPECT_EQ(sent[0], SqlParams({3, 4}));
}

TEST_F(frmEventTest, LeagueMovesTheChargeCodeAndTheColour)
{
    setUnion("EBU", true);
    const ProgramRegistration registration;
    // Starts with colour 1 so that the switch to 0 when League is ticked can be seen.
    const qint64 key = savedTeams({{QStringLiteral("MP_colour"), 1}});
    open(key);
    c<QCheckBox>("chkLeague")->setChecked(true);
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentText(), "21 - League/Knockout Event");
    EXPECT_EQ(eventValue(key, "League").toInt(), 1);
    // Again the list position is stored: the entry whose text starts with 21 is number 4.
    EXPECT_EQ(eventValue(key, "P2P_charge_rate").toInt(), 4);
    EXPECT_EQ(eventValue(key, "MP_colour").toInt(), 0);
    c<QCheckBox>("chkLeague")->setChecked(false);
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentText(), "10 - Normal Club Session");
    EXPECT_EQ(eventValue(key, "League").toInt(), 0);
    // The link also runs from the charge to the colour: position 7 moves it from 0 to 1, and both
    // the row and the list on screen must follow.
    c<QComboBox>("cboP2PFee")->setCurrentIndex(7);
    EXPECT_EQ(eventValue(key, "MP_colour").toInt(), 1);
    EXPECT_EQ(c<QComboBox>("cboMPColour")->currentText(), "blue");
}

// Both ends of the range are accepted: 0.2 and 2 are stored, 0.19 and 2.01 are refused with a
// message. Text that is no number is refused in the same way, and an empty box is stored as 0.
TEST_F(frmEventTest, MasterFactorMustLieFromPointTwoToTwo)
{
    setUnion("ABF", true);
    const qint64 key = savedPairs({{QStringLiteral("Master_factor"), 1.0}});
    open(key);
    EXPECT_TRUE(shown("txtMasterFactor"));
    EXPECT_TRUE(shown("chkRestricted"));
    auto* box = c<QLineEdit>("txtMasterFactor");
    for (const char* refused : {"0.19", "2.01", "abc"}) {
        // Each refusal raises its own message, so an answer is queued on every pass. The stored
        // factor has to stay at 1.0 throughout.
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Master factor has to be between 0.2 and 2.0"));
        box->clear();
        QTest::keyClicks(box, refused);
        leave(box);
        EXPECT_DOUBLE_EQ(eventValue(key, "Master_factor").toDouble(), 1.0) << refused;
    }
    for (const auto& [typed, stored] : {std::pair{"0.2", 0.2}, {"2", 2.0}, {"", 0.0}}) {
        box->clear();
        // clear() does not count as typing, so for the empty case a 1 is typed and deleted again.
        // The box has then been edited and still ends up empty when it is left.
        QTest::keyClicks(box, QString(typed).isEmpty() ? "1" : typed);
        if (QString(typed).isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        leave(box);
        EXPECT_NEAR(eventValue(key, "Master_factor").toDouble(), stored, 1e-6) << typed;
    }
}

TEST_F(frmEventTest, AnEmptyNameIsRefusedAndTheStoredNameKept)
{
    const qint64 key = savedPairs();
    open(key);
    c<QLineEdit>("txtDescription")->setText("");
    leave(c<QLineEdit>("txtDescription"));
    // Reads the row and not the box, because what matters is that the blank text never reached the
    // database.
    EXPECT_EQ(eventValue(key, "Description").toString(), "Pairs");
}

// The club's last scale is written only when it changes: a write on opening would make every
// opening wait on the disk.
TEST_F(frmEventTest, OpeningAnEventWritesNothing)
{
    // A club that last chose a scale and has since lost its national body: the scale is not
    // offered, and a new event takes the first.
    setUnion("", false);
    setClub({{QStringLiteral("Last_mp_scale"), 1}});
    const qint64 key = savedPairs();
    // SQLite's total_changes() counts every row this connection has inserted, updated or deleted.
    // It also rises when an update writes the value already there, which comparing columns would
    // miss.
    const auto changes = [] {
        return DbScalar(QStringLiteral("SELECT total_changes()")).value_or(-1).toLongLong();
    };
    // Taken after the seeding, whose own writes must not count. The openings below cover a saved
    // event twice and a new one.
    const qint64 before = changes();
    open(key);
    open(key);
    open(0);
    EXPECT_EQ(changes(), before);
    EXPECT_EQ(c<QComboBox>("cboMPScale")->currentIndex(), 0);
    c<QLineEdit>("txtDescription")->setText("New");
    c<QPushButton>("cmdInsert")->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "MP_scale").toInt(), 0);
    // Saving, unlike opening, does bring the club's value into line: the remembered 1 is replaced
    // by the 0 the new event took.
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 0);
}

TEST_F(frmEventTest, LayoutFollowsTheNationalBody)
{
    setUnion("", false);
    open(0);
    EXPECT_FALSE(shown("cboP2PFee"));
    EXPECT_FALSE(shown("cboMPScale"));
    EXPECT_FALSE(shown("cboMPColour"));
    c<QLineEdit>("txtDescription")->setText("No body");
    c<QPushButton>("cmdInsert")->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "MP_scale").toInt(), 0);
    EXPECT_EQ(clubValue("Last_mp_scale").toInt(), 0);
    // The charge list is hidden without a national body, but the new row still gets the normal
    // charge.
    EXPECT_EQ(eventValue(gCurrentEventKey, "P2P_charge_rate").toInt(), 1);

    setUnion("SBU", true);
    const ProgramRegistration registration;
    // The list is global. It is emptied before filling so that the positions are known, and again
    // after use so that later windows do not pick up these types.
    gSbuEventTypes.clear();
    // Twelve entries, numbered 0 to 11, so that the expected default at position 10 exists.
    for (int i = 0; i < 12; ++i) {
        gSbuEventTypes.push_back(
            {QString::number(i), QStringLiteral("Type %1").arg(i), QStringLiteral("All Clubs")});
    }
    open(0);
    EXPECT_EQ(c<QLabel>("lblP2PFee")->text(), "SBU Event Id");
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentIndex(), 10);
    gSbuEventTypes.clear();

    setUnion("EBU", true);
    // The club folder ties the club to its settings group: the exemption below is looked up under
    // Clubs/ followed by this name.
    setClub({{QStringLiteral("Club_folder"), QStringLiteral("oldcharges")}});
    AppSettings::setValue(QStringLiteral("Clubs/oldcharges"),
                          QStringLiteral("ExemptStandardChargesBefore2011"), true);
    // The last day on which the exemption applies. Rate 0 then shows as "Standard", while an event
    // dated one day later, 2011-07-01, gets the list of eight charges.
    const qint64 old = savedPairs({{QStringLiteral("Event_Date"), QStringLiteral("2011-06-30")},
                                   {QStringLiteral("P2P_charge_rate"), 0}});
    open(old);
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->currentText(), "Standard");
    const qint64 later = savedPairs({{QStringLiteral("Event_Date"), QStringLiteral("2011-07-01")}});
    open(later);
    EXPECT_EQ(c<QComboBox>("cboP2PFee")->count(), 8);
}

TEST_F(frmEventTest, WirelessClubNewEventsLeaveOutScorecardTeamsAndSwiss)
{
    setClub({{QStringLiteral("Club_scoring"), 1}, {QStringLiteral("Enable_smartphones"), 1}});
    open(0);
    EXPECT_TRUE(c<QCheckBox>("chkUseWireless")->isChecked());
    EXPECT_FALSE(c<QRadioButton>("optTeams")->isEnabled());
    EXPECT_FALSE(c<QRadioButton>("optSwissT")->isEnabled());
    EXPECT_FALSE(shown("chkResultsOnly"));
    // Turning wireless off makes Swiss available. Turning it on again with Swiss chosen must not
    // keep a kind that wireless events leave out, so the choice falls back to pairs.
    c<QCheckBox>("chkUseWireless")->setChecked(false);
    c<QRadioButton>("optSwissT")->setChecked(true);
    c<QCheckBox>("chkUseWireless")->setChecked(true);
    EXPECT_TRUE(c<QRadioButton>("optPairs")->isChecked());

    c<QRadioButton>("optTeamsT")->setChecked(true);
    auto* cross = c<QAction>("mnuShowCrossImps");
    auto* travellers = c<QAction>("mnuShowTravellers");
    EXPECT_TRUE(cross->isVisible());
    EXPECT_TRUE(travellers->isChecked());
    // Cross IMPs need the travellers. Switching cross IMPs on switches the travellers on with it,
    // and switching the travellers off takes cross IMPs off too; the triggers below go through
    // both directions.
    travellers->trigger();
    EXPECT_FALSE(travellers->isChecked());
    cross->trigger();
    EXPECT_TRUE(cross->isChecked());
    EXPECT_TRUE(travellers->isChecked());
    travellers->trigger();
    EXPECT_FALSE(cross->isChecked());
}

TEST_F(frmEventTest, PlayersAndScoresOpenTheirEnquiriesOnlyWhenThePartAllows)
{
    int enquiries = 0;
    int boardCounts = 0;
    int scoreWindows = 0;
    // The enquiries return false, as if the user had cancelled, so the window they lead to must
    // not open.
    GetEventHooks().playersEnquiry = [&](QWidget*) { ++enquiries; return false; };
    GetEventHooks().boardCountEnquiry = [&](QWidget*) { ++boardCounts; return false; };
    GetEventHooks().showScoreEntry = [&](QWidget*, EventKind) { ++scoreWindows; };
    // Does nothing, but it has to be set: without it cmdPlayers is disabled, and click() on a
    // disabled button has no effect.
    GetEventHooks().showPlayers = [](QWidget*) {};

    // A wireless event skips the players enquiry; the same click on the manual event below must
    // raise it once.
    const qint64 wireless = savedPairs({{QStringLiteral("Use_wireless"), 1}});
    open(wireless);
    c<QPushButton>("cmdPlayers")->click();
    EXPECT_EQ(enquiries, 0);
    const qint64 manual = savedPairs();
    open(manual);
    c<QPushButton>("cmdPlayers")->click();
    EXPECT_EQ(enquiries, 1);

    c<QPushButton>("cmdEnterScores")->click();  // no pairs yet
    EXPECT_EQ(boardCounts, 0);
    // Added behind the open window, which must look for pairs when the button is clicked and not
    // rely on what it found on opening.
    DbInsert(QStringLiteral("tblPlayers"),
             {{QStringLiteral("Event_Key"), manual}, {QStringLiteral("Pair_Number"), 1}}, ScoreDb);
    c<QPushButton>("cmdEnterScores")->click();
    EXPECT_EQ(boardCounts, 1);
    // The board count enquiry answered false, so score entry stays closed although its hook is
    // there.
    EXPECT_EQ(scoreWindows, 0);
}

TEST_F(frmEventTest, ButtonsOfWindowsNotInTheProgramAreDisabled)
{
    // No hook is set yet. Buttons and menu entries that lead to other windows must be disabled,
    // while Exit needs no hook and stays usable.
    const qint64 key = savedPairs();
    open(key);
    for (const char* name : {"cmdMovement", "cmdPlayers", "cmdEnterScores", "cmdScoreAndDisplay",
                             "cmdLoadHandRecords"})
        EXPECT_FALSE(c<QPushButton>(name)->isEnabled()) << name;
    for (const char* name : {"mnuHandicap", "mnuSuspiciousScores", "mnuFinishSession"})
        EXPECT_FALSE(c<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(c<QPushButton>("cmdExit")->isEnabled());

    EventHooks& hooks = GetEventHooks();
    hooks.showMovement = [](QWidget*) {};
    hooks.showPlayers = [](QWidget*) {};
    hooks.showScoreEntry = [](QWidget*, EventKind) {};
    hooks.showResults = [](QWidget*) {};
    hooks.findOppositeDeclarers = [](qint64) { return QString(); };
    hooks.showHandRecords = [](QWidget*, const QString&, const QString&) {};
    hooks.showHandicaps = [](QWidget*) {};
    hooks.showSuspiciousScores = [](QWidget*) {};
    hooks.showFinishSession = [](QWidget*) {};
    // Opened anew, now that the hooks are filled, so that the window decides again which buttons
    // to enable.
    open(key);
    for (const char* name : {"cmdMovement", "cmdPlayers", "cmdEnterScores", "cmdScoreAndDisplay",
                             "cmdLoadHandRecords"})
        EXPECT_TRUE(c<QPushButton>(name)->isEnabled()) << name;
    for (const char* name : {"mnuHandicap", "mnuSuspiciousScores", "mnuFinishSession"})
        EXPECT_TRUE(c<QAction>(name)->isEnabled()) << name;
    // no placeholder entry that stays greyed for good
    const auto* bar = qobject_cast<QMenuBar*>(c<QAction>("mnuHandicap")->parent());
    ASSERT_NE(bar, nullptr);
    for (const QAction* entry : bar->actions())
        EXPECT_NE(entry->text(), QStringLiteral("...")) << "placeholder";
}

TEST_F(frmEventTest, ANewEventLeadsNowhereUntilSavedAndKeepsItsLayout) {
    // The hooks are filled so that the buttons can be disabled for one reason only, that the event
    // has no row yet.
    EventHooks& hooks = GetEventHooks();
    hooks.showMovement = [](QWidget*) {};
    hooks.showPlayers = [](QWidget*) {};
    hooks.showScoreEntry = [](QWidget*, EventKind) {};
    hooks.showResults = [](QWidget*) {};
    const char* const leading[] = {"cmdMovement", "cmdPlayers", "cmdEnterScores",
                                   "cmdScoreAndDisplay"};
    // Shown for real, because a window that was never shown has not been laid out and its geometry
    // would mean nothing.
    open(0)->show();
    for (const char* name : leading) EXPECT_FALSE(c<QPushButton>(name)->isEnabled()) << name;
    const QRect settings = c<QWidget>("fraEventQual")->geometry();
    const QRect resultsOnly = c<QWidget>("chkResultsOnly")->geometry();

    c<QLineEdit>("txtDescription")->setText("Monday Pairs");
    c<QPushButton>("cmdInsert")->click();
    ASSERT_GT(gCurrentEventKey, 0);
    // Layout changes are posted as events. They have to run before the geometry is compared, or a
    // shift would go unnoticed.
    QApplication::processEvents();
    for (const char* name : leading) EXPECT_TRUE(c<QPushButton>(name)->isEnabled()) << name;
    EXPECT_EQ(c<QWidget>("fraEventQual")->geometry(), settings);
    EXPECT_EQ(c<QWidget>("chkResultsOnly")->geometry(), resultsOnly);
}

TEST_F(frmEventTest, CheckScoresIsShownOnlyWithContractsAndTheWirelessService) {
    const qint64 contracts = savedPairs({{QStringLiteral("Show_contract"), 1}});
    open(contracts)->show();
    // Measured while the button is hidden. The same rectangle is expected once it appears, so
    // showing it must not move the rest of the window.
    const QRect settings = c<QWidget>("fraEventQual")->geometry();
    EXPECT_FALSE(shown("cmdCheckScores"));  // the service that checks them is not in the program

    GetEventHooks().findOppositeDeclarers = [](qint64) { return QString(); };
    open(contracts)->show();
    EXPECT_TRUE(shown("cmdCheckScores"));
    EXPECT_EQ(c<QWidget>("fraEventQual")->geometry(), settings);
    // The hook is still set here, so the button stays hidden only because this event does not show
    // contracts.
    open(savedPairs())->show();
    EXPECT_FALSE(shown("cmdCheckScores"));
}

TEST_F(frmEventTest, LeagueSitsBesideTheChosenTeamsKind) {
    // Finds the grid row of a widget in the group box. Rows are compared with each other and never
    // with fixed numbers, so the kinds can be rearranged without touching the test.
    auto rowOf = [this](const char* name) {
        auto* kinds = qobject_cast<QGridLayout*>(c<QGroupBox>("fraEventQual")->layout());
        int row = -1, column = 0, rowSpan = 0, columnSpan = 0;
        kinds->getItemPosition(kinds->indexOf(c<QWidget>(name)), &row, &column, &rowSpan,
                               &columnSpan);
        return row;
    };
    open(0);
    // click() and not setChecked(), so that clicked is emitted as it is for a user.
    c<QRadioButton>("optTeamsT")->click();
    EXPECT_EQ(rowOf("chkLeague"), rowOf("optTeamsT"));
    c<QRadioButton>("optTeams")->click();
    EXPECT_EQ(rowOf("chkLeague"), rowOf("optTeams"));

    // A saved event must put the tick box in the right row while loading, without anyone clicking
    // a kind.
    open(savedTeams({{QStringLiteral("Event_qual"), QStringLiteral("TeamsT")}}));
    EXPECT_TRUE(shown("chkLeague"));
    EXPECT_EQ(rowOf("chkLeague"), rowOf("optTeamsT"));
}

TEST_F(frmEventTest, TheCloseBoxEndsTheProgramUnlessWirelessScoringIsKept)
{
    bool keep = true;
    // False means that the user wants to keep wireless scoring, which must stop the close. keep is
    // captured by reference, so changing it below changes the answer for the window that is
    // already open.
    GetEventHooks().stopWlScoring = [&] { return !keep; };
    open(savedPairs());
    form->show();
    form->close();
    EXPECT_EQ(programEnds, 0);
    ASSERT_FALSE(form.isNull());
    keep = false;
    form->close();
    EXPECT_EQ(programEnds, 1);
    // Only the end of the line is compared, since what comes before it can differ from run to run.
    EXPECT_TRUE(logLines().last().endsWith(" Velloscribe frmEvent close form - Form_Unload"));
}

TEST_F(frmEventTest, ExitGoesBackToTheParentAndForgetsTheEvent)
{
    parent.show();
    open(savedPairs());
    // OpenOver hides the parent, and Exit has to bring it back. Unlike the close box, Exit must
    // not end the program, so the counter stays at 0.
    form->OpenOver();
    EXPECT_TRUE(parent.isHidden());
    c<QPushButton>("cmdExit")->click();
    EXPECT_EQ(gCurrentEventKey, 0);
    EXPECT_FALSE(parent.isHidden());
    EXPECT_EQ(programEnds, 0);
    // Either outcome is fine, a deleted window or a hidden one. The null check comes first because
    // the pointer may be gone.
    EXPECT_TRUE(form.isNull() || form->isHidden());
}

TEST_F(frmEventTest, TheHandRecordFileIsChosenClearedAndShownWithWhetherItIsStillThere) {
    // Writes a small deal file into the club's hands folder and returns its full path, which is
    // also what the event row is expected to hold.
    auto writeFile = [](const char* name) {
        QDir().mkpath(gClubFolder + "/hands");
        QFile file(gClubFolder + "/hands/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Board \"1\"]\n");  // line ends as an editor on another system left them
        return file.fileName();
    };
    const qint64 key = savedPairs();
    open(key)->show();
    QLineEdit* file = c<QLineEdit>("txtHandRecordsFile");
    EXPECT_TRUE(shown("cmdBrowseHandRecords"));
    EXPECT_FALSE(shown("cmdClearHandRecords"));  // nothing to clear
    EXPECT_EQ(file->text(), QString());
    EXPECT_EQ(file->placeholderText(), "None");

    // A cancelled choice keeps what the event had.
    const QString monday = writeFile("monday.pbn");
    // An empty path is the answer of a cancelled dialog.
    ui.answerFile(QString());
    c<QPushButton>("cmdBrowseHandRecords")->click();
    EXPECT_EQ(eventValue(key, "Hand_records_file").toString(), QString());
    ui.answerFile(monday);
    c<QPushButton>("cmdBrowseHandRecords")->click();
    // Both dialogs must have come up, the cancelled one and the one that chose the file.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown().back().kind, UiScript::Kind::File);
    EXPECT_EQ(ui.shown().back().text, "Select the Deal File");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(eventValue(key, "Hand_records_file").toString(), monday);
    EXPECT_EQ(file->text(), "monday.pbn");
    EXPECT_TRUE(shown("cmdClearHandRecords"));
    QFile chosen(monday);
    // Opened without the Text flag, which on Windows would turn \r\n into \n and hide the
    // difference. Choosing the file must have rewritten it on disk, from \n to \r\n.
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    EXPECT_EQ(chosen.readAll(), "[Board \"1\"]\r\n");  // as the table scorers read it

    // Gone from the folder: the row says so when the window is shown again.
    ASSERT_TRUE(QFile::remove(monday));
    // The same window is hidden and shown again, so the check for the file has to run each time it
    // is shown and not just when it is built.
    form->hide();
    form->show();
    EXPECT_EQ(file->text(), "monday.pbn (not found)");
    EXPECT_TRUE(file->toolTip().contains("is not there")) << file->toolTip().toStdString();

    // Clearing must also work for a file that no longer exists.
    c<QPushButton>("cmdClearHandRecords")->click();
    EXPECT_EQ(eventValue(key, "Hand_records_file").toString(), QString());
    EXPECT_EQ(file->text(), QString());
    EXPECT_FALSE(shown("cmdClearHandRecords"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmEventTest, OnlyASavedEventScoredFromTravellersHasAHandRecordFile) {
    open(0)->show();
    EXPECT_FALSE(shown("cmdBrowseHandRecords"));
    c<QLineEdit>("txtDescription")->setText("Monday Pairs");
    c<QPushButton>("cmdInsert")->click();
    ASSERT_GT(gCurrentEventKey, 0);
    // The row appears as soon as the event is saved, without opening the window again.
    EXPECT_TRUE(shown("cmdBrowseHandRecords"));

    // The kind decides first, as the three teams cases show. A pairs event would qualify, but one
    // that keeps results only does not.
    const struct {
        qint64 key;
        bool shown;
    } cases[] = {
        {savedTeams({{QStringLiteral("Event_qual"), QStringLiteral("TeamsT")}}), true},
        {savedTeams(), false},  // match scores from scorecards: no deals are played over
        {savedTeams({{QStringLiteral("Event_qual"), QStringLiteral("SwissT")}}), false},
        {savedPairs({{QStringLiteral("Results_only"), 1}}), false},
    };
    for (const auto& each : cases) {
        open(each.key)->show();
        EXPECT_EQ(shown("cmdBrowseHandRecords"), each.shown) << each.key;
        EXPECT_EQ(shown("txtHandRecordsFile"), each.shown) << each.key;
    }
}
