// The two "Wireless Options" windows, driven headless.
#include "WirelessFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "support/ProgramRegistration.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/frmWirelessOptions.h"
#include "wireless/frmWirelessOptionsClub.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Drives the options window of an event and that of the club by clicking their controls, then
// reads back what was stored. For an event, eventInSession prepares scorer files and a matching
// event, open shows the window, and the checks cover the event's row and the device settings in
// each file. Opened with key 0 the window has no event and works on the club's defaults. The files
// are closed before the window opens, and deviceSetting opens them again when needed.
class frmWirelessOptionsTest : public WirelessFixture {
protected:
    void TearDown() override {
        // The window is deleted before the fixture is taken down; if it is already gone the
        // pointer is null and nothing happens.
        delete window.data();
        WirelessFixture::TearDown();
    }
    // The date and name passed here are what the proposed hand record file name is built from.
    frmWirelessOptions* open(qint64 eventKey, const QString& name = QStringLiteral("Club Pairs!")) {
        gCurrentEventKey = eventKey;
        window = new frmWirelessOptions(&parent, QStringLiteral("2026-03-05"), name);
        window->OpenOver();
        return window;
    }
    // An event in session 1, section 1, of Bridgemate and smartphone files.
    qint64 eventInSession(const ColumnValues& extra = {}) {
        enableFamilies({BridgemateDb, SmartphoneDb});
        openNewFiles();
        // Each family's file gets a row for section 1, the one the event claims; the path of the
        // hand record file is later read from that row.
        for (int family : {int(BridgemateDb), int(SmartphoneDb)}) {
            EXPECT_TRUE(
                ExecuteCommand(QStringLiteral("insert into [Section] (ID) values (1)"), family));
        }
        CloseWlDatabase();
        ColumnValues columns{{QStringLiteral("Bridgepad_file_no"), 1},
                             {QStringLiteral("Bridgepad_section_id"), 1}};
        // The extra columns follow the two that place the event in file 1, section 1.
        columns.insert(columns.end(), extra.begin(), extra.end());
        return seedMitchell(3, 3, 2, columns);
    }
    int deviceSetting(int family, const char* column) {
        // Saving may leave the files open or closed, so they are opened only if needed, and then
        // stay open for the next query.
        if (!gWlDatabaseOpen) {
            EXPECT_TRUE(OpenWlDatabase(QStringLiteral("1.bws")));
        }
        // The column is put into the text because SQL cannot bind a column name as a parameter.
        return scalar(family, QStringLiteral("select %1 from Settings where [Section]=1")
                                  .arg(QLatin1String(column)))
            .toInt();
    }
    QWidget parent;
    QPointer<frmWirelessOptions> window;
};

// The event starts with all three switches on and only the view switch is clicked. The other two
// must go to 0 on their own, in the event and in both families' files.
TEST_F(frmWirelessOptionsTest, UncheckingViewClearsTheDependentSwitchesInTheEventAndTheDevices) {
    const qint64 event = eventInSession({{QStringLiteral("View_hand_records"), 1},
                                         {QStringLiteral("Enter_hand_records"), 1},
                                         {QStringLiteral("Play_hands"), 1}});
    open(event);
    EXPECT_TRUE(window->chkEnterHandRecords->isEnabled());
    // isVisibleTo asks whether the button itself has been hidden, whatever the state of the window
    // around it. Save and Exit trade places: Save appears with the first change and Exit goes.
    EXPECT_FALSE(window->cmdSave->isVisibleTo(window));
    window->chkViewHandRecords->click();
    EXPECT_FALSE(window->chkEnterHandRecords->isChecked());
    EXPECT_FALSE(window->chkPlayHands->isEnabled());
    EXPECT_TRUE(window->cmdSave->isVisibleTo(window));
    EXPECT_FALSE(window->cmdExit->isVisibleTo(window));
    window->cmdSave->click();
    for (const char* column : {"View_hand_records", "Enter_hand_records", "Play_hands"}) {
        EXPECT_EQ(eventValue(event, QLatin1String(column)).toInt(), 0) << column;
    }
    EXPECT_EQ(eventValue(event, QStringLiteral("Data_changed")).toInt(), 1);
    for (int family : {int(BridgemateDb), int(SmartphoneDb)}) {
        EXPECT_EQ(deviceSetting(family, "BM2ViewHandRecord"), 0);
        EXPECT_EQ(deviceSetting(family, "BM2EnterHandRecord"), 0);
        EXPECT_EQ(deviceSetting(family, "BSOLPlayHand"), 0);
    }
}

TEST_F(frmWirelessOptionsTest, EscLeavesWithoutSavingAndShowsTheEventWindowAgain) {
    // Starts from 0 so that the click makes it 1 on screen; a 0 read back at the end then proves
    // nothing was stored.
    const qint64 event = eventInSession({{QStringLiteral("View_hand_records"), 0}});
    open(event);
    window->chkViewHandRecords->click();  // a change that Esc does not save
    // The key goes to the checkbox, so it has to find its way from a child control to the window.
    QTest::keyClick(window->chkViewHandRecords, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(parent.isVisible());
    EXPECT_EQ(eventValue(event, QStringLiteral("View_hand_records")).toInt(), 0);
}

TEST_F(frmWirelessOptionsTest, PlayHandsAloneReachesTheDevicesAndEnteringProposesTheEventsFile) {
    const ProgramRegistration registration;  // the event's file reaches the devices through it
    // View is on from the start, since the two switches clicked below depend on it.
    const qint64 event = eventInSession({{QStringLiteral("View_hand_records"), 1}});
    open(event);
    shot(*window, QStringLiteral("wireless-options-event"));
    window->chkPlayHands->click();
    window->chkEnterHandRecords->click();
    shot(*window, QStringLiteral("wireless-options-event-changed"));
    // Traced from the values given to open: 2026-03-05 becomes 260305, and "Club Pairs!" becomes
    // clubpairs, in lower case without the space and the exclamation mark.
    EXPECT_EQ(window->lblLoadFileName->text(), QStringLiteral("hands260305clubpairs.pbn"));
    EXPECT_EQ(window->lblLoadFilePath->text(), gClubFolder + QStringLiteral("/hands_entered/"));
    window->cmdSave->click();
    EXPECT_EQ(deviceSetting(BridgemateDb, "BSOLPlayHand"), 1);
    EXPECT_EQ(deviceSetting(SmartphoneDb, "BM2EnterHandRecord"), 1);
    EXPECT_EQ(eventValue(event, QStringLiteral("Hand_records_file")).toString(),
              gClubFolder + QStringLiteral("/hands_entered/hands260305clubpairs.pbn"));
    // The full path, folder and name joined, must be the same in the event and in the section row
    // the smartphone server reads.
    EXPECT_EQ(
        scalar(SmartphoneDb, QStringLiteral("select HandRecordFilePath from [Section] where ID=1"))
            .toString(),
        gClubFolder + QStringLiteral("/hands_entered/hands260305clubpairs.pbn"));
}

TEST_F(frmWirelessOptionsTest, ACancelledFileChoiceEmptiesTheFile) {
    const qint64 event =
        eventInSession({{QStringLiteral("Allow_validation"), 1},
                        {QStringLiteral("Hand_records_file"), QStringLiteral("/old/hands.pbn")}});
    open(event);
    EXPECT_EQ(window->lblLoadFileName->text(), QStringLiteral("hands.pbn"));
    // An empty name is what a cancelled file dialog returns.
    ui.answerFile(QString());
    window->cmdLoadFileClick();
    EXPECT_EQ(window->lblLoadFileName->text(), QString());
    // The file belongs to the event alone, so changing it does not offer to save a club default.
    EXPECT_FALSE(window->cmdSaveAsDefault->isVisibleTo(window));
    window->cmdSave->click();
    // The emptied name replaces the old path on saving; cancelling does not keep the former file.
    EXPECT_EQ(eventValue(event, QStringLiteral("Hand_records_file")).toString(), QString());
}

TEST_F(frmWirelessOptionsTest, SaveAsDefaultWritesOnlyTheChangedSwitchIntoTheClub) {
    setClub({{QStringLiteral("View_hand_records"), 1}, {QStringLiteral("Play_hands"), 1}});
    // With no event there is no file to load, and the switches show the club's values.
    open(0);
    EXPECT_FALSE(window->cmdLoadFile->isEnabled());
    EXPECT_TRUE(window->chkPlayHands->isChecked());
    shot(*window, QStringLiteral("wireless-options-no-event"));
    window->chkValidateHands->click();
    shot(*window, QStringLiteral("wireless-options-no-event-changed"));
    EXPECT_FALSE(window->cmdSave->isVisibleTo(window));
    ASSERT_TRUE(window->cmdSaveAsDefault->isVisibleTo(window));
    // Changes the club behind the open window, which still shows View as on. If the save wrote
    // every switch, View would go back to 1; it has to stay 0 while only Allow_validation becomes
    // 1.
    setClub({{QStringLiteral("View_hand_records"), 0}});  // not touched by the window
    window->cmdSaveAsDefault->click();
    EXPECT_EQ(clubValue(QStringLiteral("Allow_validation")).toInt(), 1);
    EXPECT_EQ(clubValue(QStringLiteral("View_hand_records")).toInt(), 0);
    EXPECT_FALSE(window->cmdSaveAsDefault->isVisibleTo(window));
}

// Method 0 is the up/down choice and 1 the number of tricks. Each click is stored at once, without
// a Save button, and both starting values are tried so that the window is seen reading each of
// them.
TEST_F(frmWirelessOptionsTest, TheClubWindowShowsAndStoresHowResultsAreEntered) {
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        setClub({{QStringLiteral("Enter_Results_Method"), method}});
        // Lives on the stack although it has a parent: it is destroyed at the end of each round,
        // before the parent, and takes itself off the parent's list of children.
        frmWirelessOptionsClub club(&parent);
        shot(club, QStringLiteral("wireless-options-club-%1").arg(method));
        EXPECT_EQ(club.optUpDown->isChecked(), method == 0);
        EXPECT_EQ(club.optNoOfTricks->isChecked(), method == 1);
        club.optUpDown->click();
        EXPECT_EQ(clubValue(QStringLiteral("Enter_Results_Method")).toInt(), 0);
        club.optNoOfTricks->click();
        EXPECT_EQ(clubValue(QStringLiteral("Enter_Results_Method")).toInt(), 1);
    }
}

TEST_F(frmWirelessOptionsTest, EscLeavesTheClubWindowAsExitDoes) {
    // Made with new, as the window is expected to delete itself once closed; the pointer turning
    // null is the proof.
    QPointer<frmWirelessOptionsClub> club = new frmWirelessOptionsClub(&parent);
    club->show();
    club->optUpDown->setFocus();
    QTest::keyClick(club->optUpDown, Qt::Key_Escape);
    EXPECT_FALSE(club->isVisible());
    // A deferred deletion waits for an event loop, and none is running here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(club.isNull()) << "the window is left open behind";
}
}  // namespace
