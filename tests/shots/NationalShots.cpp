// The national member services' windows: the transfer credentials, the club number and county
// dialogs, the member lookup (list and online, with a member's details) and the check's findings.
#include "NationalFixture.h"
#include "Shots.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/frmNames.h"
#include "national/ListDownloads.h"
#include "national/NationalRegistration.h"
#include "national/frmCountyCodes.h"
#include "national/frmEBUClubs.h"
#include "national/frmEBUMemberLookup.h"
#include "national/frmNZBCredentials.h"
#include "national/frmScanEBUDb.h"
#include "platform/ListGrid.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

// Pictures the windows that deal with national member services, using a small member list,
// replaced hooks and a local test server. Most tests fill globals or hooks first, because the
// windows read their input from there, and then build the window and picture it. The two progress
// tests work differently: the call under test blocks while its progress box is up, so a timer set
// going beforehand takes the picture, presses Cancel and lets the server's held reply go.
class NationalShots : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        // Three Smiths with the forenames Robert, Rob and Bob, two in Kent and one in Surrey, give
        // the lookup and the scan close matches to tell apart.
        useMemberList(
            {Member("00012345", "Robert", "Smith", "KEN", "Tunbridge Wells", 7),
             Member("00012346", "Rob", "Smith", "SUR", "Guildford", 3),
             Member("00067890", "Bob", "Smith", "KEN", "Canterbury", 0),
             Member("00055501", "Bartholomew", "Featherstonehaugh-Smythe", "KEN", "Sevenoaks", 12),
             Member("00012999", "Ann", "Jonas", "SUR", "Dorking", 5)},
            {{"BER", "Berks & Bucks"},
             {"KEN", "Kent"},
             {"SUR", "Surrey"},
             {"SXC", "Sussex"},
             {"YOR", "Yorkshire"},
             {"WAR", "Warwickshire"},
             {"NOR", "Northamptonshire"}});
    }
    // Call before building the lookup window, which is given nothing through its constructor. The
    // results handed over are the fixture's whole member list, not just those matching Rob Smith,
    // and online sets the flag for a lookup begun from the name dialog.
    void fillLookup(bool online) {
        gLookupFirstname = QStringLiteral("Rob");
        gLookupSurname = QStringLiteral("Smith");
        gLookupScope = QStringLiteral("ALL");
        gLookupApiScope = {QStringLiteral("ALL"), QStringLiteral("ALL")};
        gLookupFromNameEdit = online;
        gLookupResults = m_members;
    }
};

TEST_F(NationalShots, NzbCredentials) {
    frmNZBCredentials dialog;
    dialog.setWindowTitle(QStringLiteral("Set NZB FTP Credentials"));
    dialog.txtHost->setText(QStringLiteral("ftp.nzbridge.example"));
    dialog.txtUser->setText(QStringLiteral("club0421"));
    dialog.txtPassword->setText(QStringLiteral("typed"));
    Shot(dialog, QStringLiteral("national-nzb-credentials"));
}

TEST_F(NationalShots, ClubNumber) {
    std::vector<ClubRecord> clubs;
    for (const auto& [name, town, number] : std::vector<std::tuple<QString, QString, QString>>{
             {"Acol Bridge Club of Greater Tunbridge Wells", "Tunbridge Wells", "4711"},
             {"Canterbury BC", "Canterbury", "205"},
             {"Deal & Walmer Bridge Club", "Deal", "1234"}}) {
        ClubRecord club;
        club.Club_name = name;
        club.Club_town = town;
        club.Club_union_id = number;
        clubs.push_back(club);
    }
    // The list is captured by copy, so the hook holds its own clubs and can be called any number
    // of times. It has to be in place before LoadNBOClubs.
    GetMemberDataHooks().ebuClubs = [clubs] { return clubs; };
    frmEBUClubs dialog;
    dialog.LoadNBOClubs();
    Shot(dialog, QStringLiteral("national-club-number"));
}

TEST_F(NationalShots, Counties) {
    // The club's county is stored before the dialog is built, so that the dialog can start from
    // it.
    UpdateClub({{QStringLiteral("Club_county"), 1}}, gCurrentClubKey);
    frmCountyCodes dialog;
    Shot(dialog, QStringLiteral("national-counties"));
}

TEST_F(NationalShots, MemberLookup) {
    for (const bool online : {false, true}) {
        fillLookup(online);
        frmEBUMemberLookup lookup;
        // The grid may fill after the constructor returns, so the test waits for a second row;
        // more than 1 means there is something beyond the heading row.
        ASSERT_TRUE(WaitFor([&] { return lookup.fgEBUMemberLookup->rows() > 1; }));
        Shot(lookup, online ? QStringLiteral("national-lookup-online")
                            : QStringLiteral("national-lookup-list"));
        if (online) {
            // Answers with the same details whatever member number it is asked for, so the picture
            // does not depend on which row comes first.
            GetMemberDataHooks().getMemberDetails = [](const QString&, MemberDetails& details, bool,
                                                       bool) {
                details.town = QStringLiteral("Tunbridge Wells");
                details.postCode = QStringLiteral("TN1 1AA");
                details.rankCode = QStringLiteral("7");
                details.rankName = QStringLiteral("Premier Life Master");
                details.detailsText = QStringLiteral(
                    "?      EBU: 00012345\nSurname: Smith\nForenames: Robert\n"
                    "Town: Tunbridge Wells\nPrimaryClub: Acol Bridge Club\n"
                    "Club Sessions: \n14-03-2026 Acol Bridge Club");
                return true;
            };
            // The handler is called directly, without a mouse, so the cell it is to act on, row 1
            // and column 11, must be made current first.
            lookup.fgEBUMemberLookup->setRow(1);
            lookup.fgEBUMemberLookup->setCol(11);
            lookup.fgEBUMemberLookup_DblClick();
            Shot(lookup, QStringLiteral("national-lookup-details"));
        }
        // The flag is global, and the last pass sets it to true, so it is cleared before another
        // test can see it.
        gLookupFromNameEdit = false;
    }
}

TEST_F(NationalShots, ScanFindings) {
    // Each name meets the member list differently: R Smith has only an initial, Ann Jones carries
    // the number of a member called Ann Jonas, Bartholomew matches in full, and Zoë Müller is not
    // in the list at all.
    addName(QStringLiteral("R"), QStringLiteral("Smith"));
    const qint64 ann = addName(QStringLiteral("Ann"), QStringLiteral("Jones"));
    UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("00012999")}}, ann);
    addName(QStringLiteral("Bartholomew"), QStringLiteral("Featherstonehaugh-Smythe"));
    addName(QStringLiteral("Zoë"), QStringLiteral("Müller"));
    // Read after the number has been stored on Ann's record, as the scan works from this copy of
    // the names.
    gScanNames = GetNamesWhere(gCurrentClubKey);
    gSelectedCounties = {{QStringLiteral("ALL"), QStringLiteral("ALL")}};
    frmScanEBUDb scan;
    ASSERT_TRUE(scan.ScanNamesAgainstMembers());
    Shot(scan, QStringLiteral("national-scan"));
}

TEST_F(NationalShots, NamesWindowWithMemberButtons) {
    // The services are registered before the window is built, so that the window can include their
    // buttons.
    RegisterNationalServices();
    addName(QStringLiteral("Robert"), QStringLiteral("Smith"), {}, 12);
    addName(QStringLiteral("Ann"), QStringLiteral("Jones"), {}, 14, -100, 1);
    QWidget parent;
    frmNames names(&parent);
    Shot(names, QStringLiteral("national-names-member-buttons"));
}
// A list download that takes a while: its progress and Cancel over the window the user works in.
TEST_F(NationalShots, ListDownloadProgress) {
    LoopbackHttpsServer::Reply held;
    held.body = "No,First,Sur,Club,x,Town\r\n";
    // A held reply is not sent until releaseHeld, which keeps the download unfinished for as long
    // as the picture needs.
    held.held = true;
    service().route("GET", "/MembershipCurrent/WBUMembersList.csv", held);
    bool drawn = false;
    QTimer poll;
    poll.setInterval(5);
    // RefreshListFile does not return until the download ends, but it keeps events running
    // meanwhile, so this timer still fires every 5 ms and can find the progress box.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // Taking the picture may itself run events and let the timer fire again; drawn is set
        // before Shot so that a second tick returns here. The cast gives null when there is no
        // modal widget or it is some other kind.
        if (drawn || !progress || !progress->isVisible()) {
            return;
        }
        drawn = true;
        Shot(*progress, QStringLiteral("national-list-download"));
        // Cancel comes before the release. The other way round, the reply could arrive first and
        // the download finish instead of being cancelled.
        progress->cancel();
        service().releaseHeld();
    });
    poll.start();
    EXPECT_EQ(RefreshListFile(service().baseUrl() + "MembershipCurrent/WBUMembersList.csv",
                              QStringLiteral("WBUMembersList.csv"), true)
                  .outcome,
              ListRefresh::Outcome::Cancelled);
    // Without this the test could pass with no picture taken, should the progress box never
    // appear.
    EXPECT_TRUE(drawn);
}

// A sync with ranks while a member's details are on their way: its progress and Cancel over the
// whole program.
TEST_F(NationalShots, MemberSyncProgress) {
    RegisterNationalServices();
    storePassword(QStringLiteral("pw"));
    addName(QStringLiteral("Robert"), QStringLiteral("Smith"), {}, 12);
    addName(QStringLiteral("Ann"), QStringLiteral("Jones"), {}, 14);
    // The two members carry the numbers 12 and 14 and the surnames of the names just added, so the
    // sync has a match for each and goes on to ask for details.
    answerService("GET", "members",
                  "<response><Members><EBU>12</EBU><Surname>Smith</Surname></Members>"
                  "<Members><EBU>14</EBU><Surname>Jones</Surname></Members></response>");
    LoopbackHttpsServer::Reply held;
    held.body = "<response><Postcode>TN1</Postcode></response>";
    held.held = true;
    // The details have their own path, ending in a slash, and only they are held; the member list
    // itself is answered at once.
    service().route("GET", kServiceBase + "members/", held);
    QWidget parent;
    frmNames names(&parent);
    names.show();
    bool drawn = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // The first request is for the member list and the second for a member's details, so
        // waiting for two means the picture shows the sync while details are on their way.
        if (drawn || !progress || serviceRequests().size() < 2) {
            return;
        }
        drawn = true;
        Shot(*progress, QStringLiteral("national-member-sync"));
        progress->cancel();
        service().releaseHeld();
    });
    poll.start();
    // The click below runs the whole sync before it returns, so both this answer and the timer
    // must be ready beforehand.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    names.cmdMemberList->click();
    EXPECT_TRUE(drawn);
}

}  // namespace
