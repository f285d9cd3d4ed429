// The wireless options windows of the event and of the club.
#include "EventFixture.h"
#include "Shots.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "wireless/frmWirelessOptions.h"
#include "wireless/frmWirelessOptionsClub.h"

#include <QCheckBox>
#include <QPointer>

namespace {

class WirelessShots : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        SetProgramEndForTesting([] {});
        parent.resize(kWorkFormSize);
    }
    void TearDown() override {
        // The pointer is null when a test opened no event window, as in ClubOptions, and deleting
        // null does nothing. An open window is deleted here, ahead of its parent and while the
        // do-nothing program end still holds.
        delete window.data();
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    frmWirelessOptions& open(qint64 eventKey) {
        // The event goes to the window through this global, so it is set before the window is
        // built. A key of 0 means no event, while the date and title passed below stay the same.
        gCurrentEventKey = eventKey;
        window = new frmWirelessOptions(&parent, QStringLiteral("2026-12-08"),
                                        QStringLiteral("Tuesday Pairs"));
        window->OpenOver();
        return *window;
    }
    QWidget parent;
    QPointer<frmWirelessOptions> window;
};

TEST_F(WirelessShots, EventOptionsWithAnEventAndItsFile) {
    const qint64 event =
        seedEvent({{"Description", "Tuesday Pairs"},
                   {"Event_Date", "2026-12-08"},
                   {"Event_qual", "Pairs"},
                   {"Use_wireless", 1},
                   {"View_hand_records", 1},
                   {"Play_hands", 1},
                   {"Allow_validation", 1},
                   {"Hand_records_file", gClubFolder + "/hands/tuesday081226.pbn"}});
    frmWirelessOptions& form = open(event);
    Shot(form, QStringLiteral("frmWirelessOptions-event"));
    // The click changes the form that is already open, so the second picture shows the same window
    // after an edit.
    form.chkEnterHandRecords->click();
    Shot(form, QStringLiteral("frmWirelessOptions-event-changed"));
}

TEST_F(WirelessShots, EventOptionsWithoutAnEventShowTheClubDefaults) {
    setClub({{"View_hand_records", 1}});
    // The club's values are stored before this call, so they are there when the window opens
    // without an event.
    frmWirelessOptions& form = open(0);
    Shot(form, QStringLiteral("frmWirelessOptions-no-event"));
    form.chkValidateHands->click();
    Shot(form, QStringLiteral("frmWirelessOptions-no-event-changed"));
}

TEST_F(WirelessShots, ClubOptions) {
    setClub({{"Enter_Results_Method", 0}});
    frmWirelessOptionsClub club(&parent);
    Shot(club, QStringLiteral("frmWirelessOptionsClub"));
}

}  // namespace
