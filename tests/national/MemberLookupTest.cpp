/*
 * Drives the member number search of the name dialog, from the button click to the filled fields.
 * A click on cmdGetEBUNo searches online through the member data hooks or, for the Scottish and
 * Welsh bodies here, in the loaded member list; the lookup window shows the candidates, and the
 * chosen row goes back into the name dialog. The click returns after these windows have closed, so
 * answers, hooks and the service address must be set before it. The last tests cover the guest
 * box's requests and an aborted request.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/NamesHooks.h"
#include "names/frmNameEdit.h"
#include "national/MemberServiceClient.h"
#include "national/NationalRegistration.h"
#include "national/UnionLists.h"
#include "national/frmEBUMemberLookup.h"
#include "platform/ListGrid.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Holds one name dialog at a time over a stored name, Rob Smith, whose key lets a test read the
// record back.
class MemberLookupTest : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        RegisterNationalServices();
        storePassword(QStringLiteral("pw"));
        key = addName(QStringLiteral("Rob"), QStringLiteral("Smith"));
        // The typed postcode shows whether a lookup replaced the field: one test expects LS1 1AA,
        // another expects it untouched.
        ASSERT_TRUE(UpdateName({{QStringLiteral("Post_code"), QStringLiteral("TYPED 1")}}, key));
    }
    void TearDown() override {
        // The dialog goes first, while the globals and the base fixture it was made with are still
        // in place.
        dialog.reset();
        gNameEditMode = 0;
        gNameEditKey = 0;
        NationalFixture::TearDown();
    }
    frmNameEdit& edit() {
        // Mode and key are set before the dialog is made, and the name is loaded before the loaded
        // flag is raised. A second call replaces the dialog, so a reference from an earlier call
        // must not be used after it.
        gNameEditMode = 1;
        gNameEditKey = key;
        dialog = std::make_unique<frmNameEdit>();
        dialog->LoadNamesData(key);
        dialog->dbNamEditFormLoaded = true;
        return *dialog;
    }
    // The lookup window, once its grid is filled, is handed to the test's hand.
    void answerLookup(const std::function<void(frmEBUMemberLookup&)>& hand) {
        // The cast relies on the next dialog being a frmEBUMemberLookup. Row 0 holds the headings,
        // so more than one row means that candidates have arrived.
        ui.answerDialog([hand](QDialog& d) {
            auto& lookup = static_cast<frmEBUMemberLookup&>(d);
            EXPECT_TRUE(WaitFor([&] { return lookup.fgEBUMemberLookup->rows() > 1; }));
            hand(lookup);
            return QDialog::Accepted;
        });
    }
    static QStringList listedNames(const ListGrid& grid) {
        QStringList names;
        for (int row = 1; row < grid.rows(); ++row) {
            names << grid.textMatrix(row, 2);
        }
        return names;
    }
    static void doubleClick(frmEBUMemberLookup& lookup, int row, int col) {
        // The handler is given no cell, so the current row and column are set first.
        lookup.fgEBUMemberLookup->setRow(row);
        lookup.fgEBUMemberLookup->setCol(col);
        lookup.fgEBUMemberLookup_DblClick();
    }
    qint64 key = 0;
    std::unique_ptr<frmNameEdit> dialog;
};

TEST_F(MemberLookupTest, OnlineSearchFetchesDetailsOnceAndSelectFillsTheDialog) {
    std::vector<MemberRecord> found = {Member("00012345", "Robert", "Smith", "", "Leeds"),
                                       Member("00067890", "Bob", "Smith", "", "York")};
    QStringList searched;
    int detailRequests = 0;
    MemberDataHooks& hooks = GetMemberDataHooks();
    // The hook takes the surname before the first name; the entry noted in searched puts them back
    // in reading order.
    hooks.searchMembersByName = [&](QWidget*, std::vector<MemberRecord>& results,
                                    const QString& sur, const QString& first) {
        searched << first + QLatin1Char(' ') + sur;
        results = found;
        return true;
    };
    hooks.getMemberDetails = [&](const QString& number, MemberDetails& details, bool withSessions,
                                 bool) {
        // Counted to show that the second look below is served from the details already fetched.
        ++detailRequests;
        EXPECT_EQ(number, QStringLiteral("00012345"));
        EXPECT_TRUE(withSessions);
        details.town = QStringLiteral("Leeds");
        details.postCode = QStringLiteral("LS1 1AA");
        details.rankCode = QStringLiteral("7");
        details.rankName = QStringLiteral("Master");
        // The question mark and the spaces before EBU are gone when the window shows this text.
        details.detailsText = QStringLiteral("?      EBU: 00012345\nSurname: Smith");
        return true;
    };
    answerLookup([&](frmEBUMemberLookup& lookup) {
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("EBU Member Lookup"));
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(0, 10), QStringLiteral("EBU Rank"));
        EXPECT_TRUE(lookup.lblQ->isVisibleTo(&lookup));
        EXPECT_EQ(listedNames(*lookup.fgEBUMemberLookup),
                  QStringList({"Robert Smith", "Bob Smith"}));
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(1, 11), QStringLiteral("?"));
        for (int look = 0; look < 2; ++look) {
            doubleClick(lookup, 1, 11);
            EXPECT_EQ(lookup.txtDetails->toPlainText(),
                      QStringLiteral("EBU: 00012345\nSurname: Smith"));
            EXPECT_FALSE(lookup.cmdSelHigh->isEnabled());
            lookup.cmdCloseText->click();
            EXPECT_TRUE(lookup.cmdSelHigh->isEnabled());
        }
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(1, 7), QStringLiteral("Leeds (LS1 1AA)"));
        lookup.fgEBUMemberLookup->setRow(1);
        lookup.cmdSelHigh->click();
    });
    service();  // the member service's address is set
    frmNameEdit& name = edit();
    name.cmdGetEBUNo->click();
    EXPECT_EQ(searched, QStringList{QStringLiteral("Rob Smith")});
    EXPECT_EQ(detailRequests, 1) << "fetched once";
    // The lookup's 00012345 enters the dialog without its leading zeros, and the postcode fetched
    // with the details replaces TYPED 1.
    EXPECT_EQ(name.txtEBUNumber->text(), QStringLiteral("12345"));
    EXPECT_EQ(name.txtPostCode->text(), QStringLiteral("LS1 1AA"));
    EXPECT_EQ(name.lblEBURankCode->text(), QStringLiteral("7"));
    EXPECT_TRUE(name.cmdCancel->isEnabled());
    EXPECT_FALSE(gLookupFromNameEdit);
}

TEST_F(MemberLookupTest, ClosingWhileDetailsAreFetchedWritesNothing) {
    GetMemberDataHooks().searchMembersByName = [](QWidget*, std::vector<MemberRecord>& results,
                                                  const QString&, const QString&) {
        results = {Member("00012345", "Robert", "Smith", "", "Leeds")};
        return true;
    };
    frmEBUMemberLookup* open = nullptr;
    // The hook closes the window first and then fills in a town and reports success, so the caller
    // resumes with good details for a window that is already closed.
    GetMemberDataHooks().getMemberDetails = [&](const QString&, MemberDetails& details, bool,
                                                bool) {
        static_cast<QDialog*>(open)->reject();  // the close box, while the reply is awaited
        details.town = QStringLiteral("Elsewhere");
        return true;
    };
    answerLookup([&](frmEBUMemberLookup& lookup) {
        open = &lookup;
        doubleClick(lookup, 1, 11);
        // Still Leeds and not Elsewhere: the late details did not reach the grid.
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(1, 7), QStringLiteral("Leeds"));
        EXPECT_FALSE(lookup.txtDetails->isVisibleTo(&lookup));
    });
    service();
    frmNameEdit& name = edit();
    name.cmdGetEBUNo->click();
    EXPECT_TRUE(name.txtEBUNumber->text().isEmpty());
    EXPECT_EQ(name.txtPostCode->text(), QStringLiteral("TYPED 1"));
}

// The online search needs both names and the service's address: each is checked before the
// member-area password is asked for, which then comes once they are there.
TEST_F(MemberLookupTest, TheOnlineSearchChecksNamesAndAddressBeforeAskingThePassword) {
    storePassword(QString());
    GetMemberDataHooks().searchMembersByName = [](QWidget*, std::vector<MemberRecord>&,
                                                  const QString&, const QString&) {
        ADD_FAILURE() << "no search without a password";
        return false;
    };
    const struct {
        const char* firstname;
        const char* surname;
        bool addressSet;
        const char* message;  // nullptr: the password is asked for
    } cases[] = {
        {"", "", false, "Name entry is blank - please enter First Name and Surname"},
        {"Rob", "", true, "Name entry is blank - please enter First Name and Surname"},
        {"Rob", "Smith", false, "The member service host (on the National bodies page) is not set"},
        {"Rob", "Smith", true, nullptr},
    };
    service();
    // service() has set the address; it is kept here so that one case can blank the setting and a
    // later one restore it.
    const QVariant host =
        AppSettings::value(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstname) + "/" + c.surname);
        // A script per case, so shown() holds just the one prompt of this click.
        UiScript script;
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                              c.addressSet ? host : QVariant(QString()));
        frmNameEdit& name = edit();
        // The typed boxes are what is checked: the first case blanks them although the stored name
        // is Rob Smith.
        name.txtFirstname->setText(QLatin1String(c.firstname));
        name.txtSurname->setText(QLatin1String(c.surname));
        // Cancelling the password ends the click before a search, which the hook above would
        // report as a failure.
        if (c.message)
            script.answerMessage(MsgResult::Ok, QLatin1String(c.message));
        else
            script.cancelInput();
        name.cmdGetEBUNo->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind,
                  c.message ? UiScript::Kind::Message : UiScript::Kind::Input);
        EXPECT_TRUE(script.unexpected().isEmpty());
    }
}

// The agreeing first name comes first, the other follows at once: no blank row between them.
TEST_F(MemberLookupTest, ListSearchWidensOnYesAndSelectTakesTheRowChosen) {
    setUnion(QStringLiteral("SBU"), true);
    // Both members belong to EDN and the club's county is set to 0, so the first search finds none
    // and the offer to widen comes up.
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_county"), 0}}, gCurrentClubKey));
    MemberRecord robert = Member("501", "Robert", "Smith", "EDN", "Leith", 3);
    robert.clubCode = QStringLiteral("C9");
    robert.rankText = QStringLiteral("Tournament Master");
    useMemberList({robert, Member("502", "Bob", "Smith", "EDN")},
                  {{"GLA", "Glasgow"}, {"EDN", "Edinburgh"}});
    // C9 leads to the club name Leith BC, in the grid and later in lblClubName.
    gUnionClubs = {{"Leith BC", "C9", "C9", "Edinburgh", "EDN"}};
    answerLookup([](frmEBUMemberLookup& lookup) {
        EXPECT_FALSE(lookup.lblQ->isVisibleTo(&lookup));
        EXPECT_EQ(listedNames(*lookup.fgEBUMemberLookup),
                  QStringList({"Robert Smith", "Bob Smith"}));
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(1, 6), QStringLiteral("Leith BC"));
        EXPECT_EQ(lookup.fgEBUMemberLookup->textMatrix(0, 10), QStringLiteral("SBU Rank"));
        // Row 2 is Bob, 502, which shows that the selected row is taken and not simply the first.
        lookup.fgEBUMemberLookup->setRow(2);
        lookup.cmdSelHigh->click();
    });
    ui.answerMessage(
        MsgResult::Yes,
        QStringLiteral("No SBU number found for Rob Smith.\r\n\r\n"
                       "Do you wish to widen the search to all regions/areas/counties?"));
    frmNameEdit& name = edit();
    name.cmdGetEBUNo->click();
    EXPECT_EQ(name.txtEBUNumber->text(), QStringLiteral("502"));

    answerLookup([](frmEBUMemberLookup& lookup) {
        lookup.fgEBUMemberLookup->setRow(1);
        lookup.cmdSelHigh->click();
    });
    ui.answerMessage(MsgResult::Yes);
    name.cmdGetEBUNo->click();
    EXPECT_EQ(name.txtEBUNumber->text(), QStringLiteral("501"));
    EXPECT_EQ(name.lblEBURankText->text(), QStringLiteral("Tournament Master"));
    EXPECT_EQ(name.lblClubName->text(), QStringLiteral("Leith BC"));
    // Robert's town from the list, Leith, ends up in the postcode box.
    EXPECT_EQ(name.txtPostCode->text(), QStringLiteral("Leith"));
}

TEST_F(MemberLookupTest, NoCandidateAnywhereEndsWithTheMessage) {
    setUnion(QStringLiteral("WBU"), true);
    useMemberList({Member("1", "Ann", "Jones", "GLA")}, {{"GLA", "Glamorgan"}});
    // No button is pressed here: with no Smith in the list the window hides itself as accepted,
    // and its own result is passed on.
    ui.answerDialog([](QDialog& d) {
        EXPECT_TRUE(WaitFor([&] { return d.isHidden() && d.result() == QDialog::Accepted; }));
        return d.result();
    });
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to widen"))
        .answerMessage(MsgResult::Ok, QStringLiteral("No WBU number found for Rob Smith"));
    frmNameEdit& name = edit();
    name.cmdGetEBUNo->click();
    EXPECT_TRUE(name.txtEBUNumber->text().isEmpty());
}

TEST_F(MemberLookupTest, GuestBoxAsksTheServiceAndAcceptsAnAlreadyDoneReply) {
    // Ticking the box sends DELETE with the number padded to eight digits, 123 to 00000123. The
    // reply says that the player is not a member, which is the state wanted, so the message is
    // shown and Guest still becomes 1. Clearing the box sends the add request and brings Guest
    // back to 0.
    answerService("DELETE", "members/00000123",
                  "<response><failure>Player is not a member of this club</failure></response>");
    answerService("POST", "members/00000123/add", "<response><done/></response>");
    frmNameEdit& name = edit();
    name.txtEBUNumber->setText(QStringLiteral("123"));
    // click() does nothing on a disabled check box.
    name.chkGuest->setEnabled(true);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("not a member"));
    name.chkGuest->click();
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 1);
    EXPECT_FALSE(name.cmdCancel->isEnabled());
    name.chkGuest->click();
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 0);
    const auto requests = serviceRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method + ' ' + requests[0].target,
              "DELETE " + kServiceBase + "members/00000123");
    EXPECT_EQ(requests[1].method + ' ' + requests[1].target,
              "POST " + kServiceBase + "members/00000123/add");
}

TEST_F(MemberLookupTest, AbortedRequestEndsQuietly) {
    LoopbackHttpsServer::Reply stall;
    stall.body = "<response/>";
    stall.held = true;  // only the abort ends the request, however slow the machine
    service().route("GET", kServiceBase + "members", stall);
    // Started before the call, which does not return until the request ends. The timer fires from
    // the event loop that runs while EbuApiGet waits.
    QTimer::singleShot(200, [] { AbortMemberServiceRequest(); });
    MemberReply reply;
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members/00000001"), reply));
    service().releaseHeld();
    EXPECT_TRUE(ui.messages().isEmpty());
}
}  // namespace
