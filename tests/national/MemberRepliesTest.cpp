/*
 * Drives the member service's reply readers and the member list sync against a loopback HTTPS
 * server and a seeded register, then checks what reached the register, the user and the server. A
 * test usually seeds the register, sets the server's answers, queues the answers to the message
 * boxes in the order they will appear, and starts the sync from the names window or directly. The
 * queued texts, the request count and the guest marks together show which path the sync took.
 * Later routes for a path replace the seeded ones, so a test seeds first and then changes just the
 * replies it cares about.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/frmNames.h"
#include "platform/ListGrid.h"
#include "national/MemberDetailsReplies.h"
#include "national/MemberListSync.h"
#include "national/UnionLists.h"
#include "platform/Grid.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
// Builds the reply a finished request would have given, so that the readers can be tested without
// the server. The XML must be well formed, because the parse result is dereferenced unchecked.
MemberReply replyOf(const QByteArray& xml) {
    MemberReply reply;
    reply.root = *ParseXml(xml);
    reply.loaded = true;
    return reply;
}

// Holds the register keys, the parent widget and the names window that the tests share. The keys
// are 0 until seedRegister has run, so guestMarks and the lookups by key make sense only after it.
class MemberRepliesTest : public MemberDataFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since the password and the rank table are set on top of
        // what it prepares.
        MemberDataFixture::SetUp();
        storePassword(QStringLiteral("pw"));
        // The rank names and codes the sync translates between: a reply with code 5 leads to the
        // Star Player entry, and one that gives only the name Club Master leads to code 3.
        gRankCodes = {{"Club Master", 3}, {"Star Player", 5}};
    }
    void TearDown() override {
        // The window goes while the base fixture is still up. The QPointer is null when no window
        // was opened or it is already gone, and deleting null does nothing.
        delete names.data();
        MemberDataFixture::TearDown();
    }
    // Ann and Bob are listed members, Cy is not, Dee asked not to be reported. Ann's number
    // was typed with leading zeros, and is listed with more.
    void seedRegister() {
        ann = addName(QStringLiteral("Ann"), QStringLiteral("Smith"), {}, 0, -100, 1);
        bob = addName(QStringLiteral("Bob"), QStringLiteral("Jones"));
        cy = addName(QStringLiteral("Cy"), QStringLiteral("Day"));
        dee = addName(QStringLiteral("Dee"), QStringLiteral("Quiet"));
        // Stored as 00101 while the service lists 00000101, so Ann is found only if leading zeros
        // are left out of the comparison. The ASSERT macros need this helper to return void.
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("00101")}}, ann));
        // Bob gets an old post code so that a test can tell an updated record from one left alone.
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("102")},
                                {QStringLiteral("Post_code"), QStringLiteral("OLD 1")}},
                               bob));
        ASSERT_TRUE(UpdateName({{QStringLiteral("Anon_to_EBU"), 1}}, dee));
        // Four listed members: Ann, Bob with his surname in capitals, and two the register lacks,
        // one of them with no surname. A full sync therefore makes 1 list request and 4 details
        // requests, and counts Ann, Bob and Dee as not guests and Cy as the one guest.
        answerService(
            "GET", "members",
            "<response><Members><EBU>00000101</EBU><Surname>Smith</Surname>"
            "<Forenames>Ann</Forenames></Members>"
            "<Members><EBU>102</EBU><Surname>JONES</Surname><Forenames>Bob</Forenames></Members>"
            "<Members><EBU>999</EBU><Surname>Missing</Surname><Forenames>Mo</Forenames></Members>"
            "<Members><EBU>555</EBU><Surname>{{-NULL-}}</Surname></Members></response>");
        // Answers the details request of a listed member that has no route of its own, because the
        // path matches as a prefix. Ann's 00000101 is served from here unless a test adds a route
        // for it.
        answerService(
            "GET", "members/",
            "<response><Postcode>ZZ9 9ZZ</Postcode><MPRankCode>5</MPRankCode></response>");
        // Bob's reply forces both fallbacks: the null marker in Postcode leaves the partial AB1 to
        // be used, and the code x is no number, so the rank has to come from its name.
        answerService(
            "GET", "members/102",
            "<response><Postcode>{{-NULL-}}</Postcode><Partial_Postcode>AB1</Partial_Postcode>"
            "<MPRankCode>x</MPRankCode><MPRankName>Club Master</MPRankName></response>");
    }
    // Call it after seedRegister, as the tests here do, so that the window opens on the seeded
    // names. The window stays open until TearDown deletes it.
    frmNames& openNames() {
        names = new frmNames(&parent);
        return *names;
    }
    // Reads the Guest field of Ann, Bob, Cy and Dee from the register, one digit each in that
    // order. "0010" means that Cy alone is a guest.
    QString guestMarks() const {
        QString marks;
        for (qint64 key : {ann, bob, cy, dee}) {
            marks += QString::number(GetName(gCurrentClubKey, key).Guest);
        }
        return marks;
    }

    // Ann's details are held back until duringSync has run, so that the sync is still reading
    // them when the stand-in has her request; duringSync runs from the event loop that turns
    // while the sync waits. True when it ran.
    bool whileAnnsDetailsAreRead(const std::function<void()>& duringSync,
                                 const std::function<void()>& startSync) {
        LoopbackHttpsServer::Reply held;
        held.body = "<response><Postcode>ZZ9 9ZZ</Postcode><MPRankCode>5</MPRankCode></response>";
        // A held reply keeps the sync waiting in its event loop until releaseHeld is called, which
        // gives the timer below time to fire.
        held.held = true;
        service().route("GET", kServiceBase + "members/00000101", held);
        bool ran = false;
        // The timer and the flag are locals captured by reference. That works because startSync
        // returns only when the sync has ended, before either goes out of scope.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The timer keeps firing after the hit, also while duringSync runs an event loop of
            // its own, for example for a message box. This check keeps duringSync to a single run.
            if (ran) {
                return;
            }
            for (const LoopbackHttpsServer::Request& request : serviceRequests()) {
                if (request.path() == kServiceBase + "members/00000101") {
                    // Set before duringSync is called, not after, so that a timer tick during the
                    // call already finds it true.
                    ran = true;
                    duringSync();
                    // Without this the sync would go on waiting for Ann's details. It comes after
                    // duringSync so that the request is still open while the callback acts.
                    service().releaseHeld();
                    return;
                }
            }
        });
        // Must be started before startSync, which blocks until the sync is over.
        poll.start();
        startSync();
        return ran;
    }

    qint64 ann = 0;
    qint64 bob = 0;
    qint64 cy = 0;
    qint64 dee = 0;
    QWidget parent;
    QPointer<frmNames> names;
};

TEST_F(MemberRepliesTest, SearchAsksForTheNameAndPutsExactForenamesFirst) {
    answerService("GET", "members/surname",
                  "<response><Records><EBU>00000012</EBU><Surname>Smith</Surname><Forenames>Jo</"
                  "Forenames></Records>"
                  "<Records><EBU>13</EBU><Surname>Smith</Surname><Forenames>John</"
                  "Forenames><Town>Deal</Town></Records>"
                  "<Records><EBU>14</EBU><Surname>Smith</Surname><Forenames>John</Forenames></"
                  "Records></response>");
    std::vector<MemberRecord> found;
    ASSERT_TRUE(
        SearchMembersByName(nullptr, found, QStringLiteral("Smith"), QStringLiteral("John")));
    // The request carries the forename as typed and its initial, so that a member registered under
    // a shorter form or an initial is found too.
    EXPECT_EQ(serviceRequests().constLast().target,
              kServiceBase + "members/surname/Smith?forenames=John,J");
    QStringList order;
    for (const MemberRecord& m : found) {
        order << m.number + QLatin1Char(' ') + m.firstname + QLatin1Char(' ') + m.town;
    }
    // Both Johns come before Jo, and the later of them in the reply comes first: 12, 13, 14 in the
    // reply become 14, 13, 12. The number 00000012 is given without its leading zeros, and a
    // missing town is left empty.
    EXPECT_EQ(order, QStringList({"14 John ", "13 John Deal", "12 Jo "}));

    // Emptied by hand so that the 3 records counted at the end can come only from the second
    // search.
    found.clear();
    ASSERT_TRUE(SearchMembersByName(nullptr, found, QStringLiteral("Smith"), QStringLiteral("J")));
    EXPECT_EQ(found.front().number, QStringLiteral("12")) << "one letter: reply order";

    answerService("GET", "members/surname",
                  "<response><failure>No such member</failure></response>");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("No such member"));
    EXPECT_FALSE(SearchMembersByName(nullptr, found, QStringLiteral("Smith"), QString()));
    // A refused search returns false after showing the service's own text, and must not clear or
    // add to the caller's list.
    EXPECT_EQ(found.size(), 3u) << "left as it was";
}

TEST_F(MemberRepliesTest, DetailsTakeTheFirstUsableElements) {
    // Gives club number 1234 the name Acol, which the second case needs to turn PrimaryClub and
    // Session into names.
    writeReference(QStringLiteral("ebuclubs.csv"), "Acol,Reading,1234\r\n");
    struct Case {
        QByteArray xml;
        const char* postCode;
        const char* area;
        const char* text;
    };
    // A full post code wins over the partial one, which then also stays out of the text, and
    // AreaCode wins over RegionName. PrimaryClub 1234.2 is looked up as 1234. In the first Session
    // the eight leading digits give Acol, followed by a hyphen and the text from the thirteenth
    // character on, so "00001234 x 2026-01" becomes "Acol-026-01"; "Other" has no club number and
    // stays as it is.
    for (const Case& c :
         {Case{"<response><Postcode>{{-NULL-}}</Postcode><Partial_Postcode>AB1</Partial_Postcode></"
               "response>",
               "AB1", "", "?      \r\nPartial_Postcode: AB1"},
          Case{"<response><Postcode>CD2 3EF</Postcode><Partial_Postcode>CD2</Partial_Postcode>"
               "<RegionName>South</RegionName><PrimaryClub>1234.2</PrimaryClub>"
               "<Session>00001234 x 2026-01</Session><Session>Other</Session></response>",
               "CD2 3EF", "South",
               "?      \r\nPostcode: CD2 3EF\r\nRegionName: South\r\nPrimaryClub: Acol"
               "\r\nSession: Acol-026-01\r\nSession: Other"},
          Case{"<response><AreaCode>KEN</AreaCode><RegionName>South</RegionName></response>", "",
               "KEN", "?      \r\nAreaCode: KEN\r\nRegionName: South"},
          Case{"<response><Email>{{-NULL-}}</Email></response>", "", "", "?      "}}) {
        MemberDetails details;
        // A leftover value shows that the reader resets the field: the last two cases have no post
        // code and must end with an empty one.
        details.postCode = QStringLiteral("stale");
        ASSERT_TRUE(ReadMemberDetails(replyOf(c.xml), details, true));
        EXPECT_EQ(details.postCode, QLatin1String(c.postCode));
        EXPECT_EQ(details.countyCode, QLatin1String(c.area));
        EXPECT_EQ(details.detailsText, QLatin1String(c.text));
    }
}

TEST_F(MemberRepliesTest, DetailsWithSessionsListTheLatestFirst) {
    answerService("GET", "members/00000042",
                  "<response><Surname>Lee</Surname><Forenames>Al</Forenames></response>");
    // The older session is sent first and the two have their elements in opposite orders, so
    // neither the order of the sessions nor that of the elements in them can be relied on by the
    // reader.
    answerService(
        "GET", "session/player/00000042",
        "<response><Session><Date>2026-01-05T19:00</Date><ClubName> Acol </ClubName></Session>"
        "<Session><ClubName>Bath</ClubName><Date>2026-02-07</Date></Session></response>");
    MemberDetails details;
    ASSERT_TRUE(GetMemberDetails(nullptr, QStringLiteral("00000042"), details, true, false));
    EXPECT_EQ(details.surname, QStringLiteral("Lee"));
    // 7 February comes before 5 January although the reply has them the other way round. The time
    // of day is dropped, the spaces around Acol are trimmed, and a blank line parts the sessions
    // from the details.
    EXPECT_EQ(details.detailsText,
              QStringLiteral("?      \r\nSurname: Lee\r\nForenames: Al\r\n\r\n"
                             "Club Sessions: \r\n07-02-2026 Bath\r\n05-01-2026 Acol"));
}

TEST_F(MemberRepliesTest, SyncWithRanksSetsMembersGuestsRanksAndPostCodes) {
    seedRegister();
    frmNames& form = openNames();
    ASSERT_TRUE(form.cmdMemberList->isVisibleTo(&form));
    // The answers are used in the order the boxes appear: the question about ranks and post codes,
    // the names missing from the register, then the totals.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Click Yes to update all ranks and post codes."));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("missing from your list of names"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("3 names are on the club member list and 1 are guests."));
    form.cmdMemberList->click();
    EXPECT_EQ(guestMarks(), QStringLiteral("0010"));
    const NameRecord a = GetName(gCurrentClubKey, ann);
    EXPECT_EQ(a.Post_code, QStringLiteral("ZZ9 9ZZ"));
    EXPECT_EQ(a.Rank_code, 5);
    // The rank table says Star Player, while the record is expected to hold the shorter form with
    // an asterisk.
    EXPECT_EQ(a.Rank, QStringLiteral("* Player"));
    const NameRecord b = GetName(gCurrentClubKey, bob);
    EXPECT_EQ(b.Post_code, QStringLiteral("AB1"));
    EXPECT_EQ(b.Rank_code, 3);
    EXPECT_EQ(b.Rank, QStringLiteral("Club Master"));
    EXPECT_EQ(
        ui.messages().value(1),
        QStringLiteral("The following club members are missing from your list of names:\r\n\r\n"
                       "Mo Missing, EBU Number=999\r\nAnonymous , EBU Number=555"));
    // The button must be usable again once the sync has ended.
    EXPECT_TRUE(form.cmdMemberList->isEnabled());
    // One details request per listed member, the unknown ones included.
    EXPECT_EQ(serviceRequests().size(), 5);
    EXPECT_FALSE(logLines().join(QString()).contains(QStringLiteral("ZZ9 9ZZ")))
        << "member details are never logged";
}

// While the sync reads the members' details, its progress window stands over the whole
// program; the NGS import chosen meanwhile sends nothing over the connection in use, and the
// sync ends as it would have.
TEST_F(MemberRepliesTest, NgsImportChosenDuringASyncSendsNothingAndTheSyncEndsWhole) {
    seedRegister();
    frmNames& form = openNames();
    ASSERT_TRUE(form.mnuImportFromNGS->isVisible());
    QString modal;
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    // This box comes second because the import is triggered while the details are being read,
    // before the sync reports the missing names.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("still busy with another request"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("missing from your list of names"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("3 names are on the club member list and 1 are guests."));
    // Asserting the result matters: had the callback never run, the checks on the register would
    // pass without the import having been tried during the sync.
    ASSERT_TRUE(whileAnnsDetailsAreRead(
        [&] {
            // The window's name is stored here and compared after the sync, since the progress
            // window exists only while the sync runs. With no modal window the name stays empty
            // and the comparison fails.
            if (QWidget* over = QApplication::activeModalWidget()) {
                modal = over->objectName();
            }
            form.mnuImportFromNGS->trigger();
        },
        [&] { form.cmdMemberList->click(); }));
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(modal, QStringLiteral("dlgMemberSyncProgress"));
    EXPECT_EQ(guestMarks(), QStringLiteral("0010"));
    EXPECT_EQ(GetName(gCurrentClubKey, ann).Post_code, QStringLiteral("ZZ9 9ZZ"));
    EXPECT_EQ(GetName(gCurrentClubKey, bob).Post_code, QStringLiteral("AB1"));
    EXPECT_EQ(serviceRequests().size(), 5) << "the sync's requests alone";
}

TEST_F(MemberRepliesTest, CancelWhileTheDetailsAreReadEndsTheSyncAndWritesNothing) {
    seedRegister();
    frmNames& form = openNames();
    // Taken after seeding and before the sync, so that any write made by the sync shows up as a
    // difference.
    const QStringList before = registerSnapshot();
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    ASSERT_TRUE(whileAnnsDetailsAreRead(
        [] {
            // The cast gives null when no window is open or when another kind of window is on top.
            // The ASSERT then leaves just this callback, and the held reply is still released so
            // that the test can end.
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(progress, nullptr);
            // The progress dialog's push button is its Cancel button, so this is the same as the
            // user pressing it.
            progress->findChild<QPushButton*>()->click();
        },
        [&] { form.cmdMemberList->click(); }));
    EXPECT_EQ(registerSnapshot(), before);
    // The opening question is the one box shown: after Cancel neither the missing names nor the
    // totals are reported.
    EXPECT_EQ(ui.messages().size(), 1) << ui.messages().join(QStringLiteral("\n")).toStdString();
    // The list and Ann's details, which were already asked for when Cancel was pressed.
    EXPECT_EQ(serviceRequests().size(), 2) << "no member asked for after Cancel";
    EXPECT_TRUE(form.cmdMemberList->isEnabled());
}

TEST_F(MemberRepliesTest, SyncWithoutRanksOnlyMarksGuests) {
    seedRegister();
    // Answering No still applies the list to the guest marks but asks for no details, hence 1
    // request in all and Bob's old post code kept. The two boxes that follow are the missing names
    // and the totals.
    ui.answerMessage(MsgResult::No);
    ui.answerMessage(MsgResult::Ok);
    ui.answerMessage(MsgResult::Ok);
    SyncMemberListCommand(nullptr);
    EXPECT_EQ(guestMarks(), QStringLiteral("0010"));
    EXPECT_EQ(GetName(gCurrentClubKey, bob).Post_code, QStringLiteral("OLD 1"));
    EXPECT_EQ(serviceRequests().size(), 1);
}

TEST_F(MemberRepliesTest, CancelAndWrongPasswordChangeNothing) {
    seedRegister();
    const QStringList before = registerSnapshot();
    frmNames& form = openNames();

    // Cancel differs from No here: No goes on to mark the guests, while Cancel gives up the whole
    // sync.
    ui.answerMessage(MsgResult::Cancel, QStringLiteral("Click Yes"));
    form.cmdMemberList->click();
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_TRUE(form.cmdMemberList->isEnabled());
    EXPECT_TRUE(form.fgNames->isEnabled());

    answerService("GET", "members", "Login unsuccessful", 401);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Login unsuccessful"));
    // Counted just before the click, so that the check below sees the boxes of this attempt alone:
    // the refusal adds one, and the question about ranks must not follow it.
    const qsizetype shown = ui.messages().size();
    form.cmdMemberList->click();
    EXPECT_EQ(ui.messages().size(), shown + 1) << "no question after a refused request";
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_FALSE(everythingWritten().contains("MDAwMDAxMjM6cHc="));
}

// An error page, a reply of another kind or a list without members never makes guests of the
// club's members: neither the names window's sync nor the quiet one before the pay-to-play
// files changes a thing.
TEST_F(MemberRepliesTest, BadMemberListRepliesLeaveTheRegisterAsItWas) {
    seedRegister();
    frmNames& form = openNames();
    const QStringList before = registerSnapshot();
    struct Case {
        QByteArray body;
        int status;
        const char* message;  // the failed request's, or the question about an empty list
        bool empty;
    };
    // The first three are failures: a page that arrives with status 200 but has the wrong root
    // element, then two error statuses, one of them with a body that would be a valid reply on its
    // own. The last two are proper replies without a member; an empty Members element does not
    // count as one.
    for (const Case& c :
         {Case{"<html><head><title>Maintenance</title></head><body><p>Back soon</p></body></html>",
               200, "a reply of another kind (a <html> document)", false},
          Case{"<response/>", 503, "HTTP status 503", false},
          Case{"<error>Service unavailable</error>", 500, "HTTP status 500", false},
          Case{"<response/>", 200, "lists no members", true},
          Case{"<response><Members/></response>", 200, "lists no members", true}}) {
        answerService("GET", "members", c.body, c.status);
        // An empty list is a valid reply, so the question about ranks comes first and the one
        // about the empty list after it. A failed request ends with its own message and asks
        // nothing.
        if (c.empty) {
            ui.answerMessage(MsgResult::No, QStringLiteral("Click Yes"));
        }
        ui.answerMessage(c.empty ? MsgResult::No : MsgResult::Ok, QLatin1String(c.message));
        form.cmdMemberList->click();
        EXPECT_EQ(registerSnapshot(), before) << c.body.constData();

        // The quiet sync, as the pay-to-play files start it through the program's hook.
        ui.answerMessage(MsgResult::Ok,
                         c.empty ? QStringLiteral("listed no members for this club, so the guest "
                                                  "marks were left as they were")
                                 : QLatin1String(c.message));
        MemberReply reply;
        // When the request fails, EbuApiGet has already shown the message and the hook is not
        // called. When it succeeds with an empty list, the hook itself must tell the user and
        // leave the marks alone, without asking.
        if (EbuApiGet(nullptr, QStringLiteral("members"), reply)) {
            GetMemberDataHooks().syncClubMemberList(reply, false, true);
        }
        EXPECT_EQ(registerSnapshot(), before) << c.body.constData();
        EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QStringLiteral("\n")).toStdString();
    }
    EXPECT_TRUE(ui.unexpected().isEmpty());

    // A club that has no members may still say so.
    answerService("GET", "members", "<response/>");
    // No to the ranks, then Yes to marking everyone, which is the one path here on which an empty
    // list changes the register.
    ui.answerMessage(MsgResult::No, QStringLiteral("Click Yes"));
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Mark every name of the register as a guest?"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("1 names are on the club member list and 3 are guests."));
    form.cmdMemberList->click();
    // Ann, Bob and Cy become guests. Dee, who asked not to be reported, keeps 0 and is the 1 name
    // counted as being on the list.
    EXPECT_EQ(guestMarks(), QStringLiteral("1110"));
}

TEST_F(MemberRepliesTest, SurnamesAreMatchedWhateverTheirCaseAndAccents) {
    const qint64 muller = addName(QStringLiteral("J\u00fcrgen"), QStringLiteral("M\u00fcller"));
    const qint64 sean =
        addName(QStringLiteral("Se\u00e1n"), QStringLiteral("\u00d3 S\u00failleabh\u00e1in"));
    const qint64 strauss = addName(QStringLiteral("Eva"), QStringLiteral("Strau\u00df"));
    const qint64 zoe = addName(QStringLiteral("Zo\u00eb"), QStringLiteral("\u0141uczak"));
    const qint64 papa = addName(QStringLiteral("\u039d\u03af\u03ba\u03bf\u03c2"),
                                QStringLiteral("\u03a0\u03b1\u03c0\u03b1\u03b4\u03cc\u03c0"
                                               "\u03bf\u03c5\u03bb\u03bf\u03c2"));
    // The numbers 201 to 205 are given in the order of the loop, and the list below relies on that
    // order. Adding a name in the middle would shift the numbers after it.
    int number = 201;
    for (qint64 key : {muller, sean, strauss, zoe, papa}) {
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QString::number(number++)}}, key));
    }
    // A decomposed accent in capitals, lower case without the accents, the full mapping of a
    // capital sharp s, a letter outside Latin-1, and Greek capitals without the accent and
    // with the capital of the final sigma; a plain L is another letter than the slashed one.
    const QByteArray list =
        "<response>"
        "<Members><EBU>201</EBU><Surname>MU\xcc\x88LLER</Surname><Grade>40</Grade></Members>"
        "<Members><EBU>202</EBU><Surname>o suilleabhain</Surname>"
        "<Grade>45</Grade></Members>"
        "<Members><EBU>203</EBU><Surname>STRAUSS</Surname><Grade>50</Grade></Members>"
        "<Members><EBU>204</EBU><Surname>LUCZAK</Surname></Members>"
        "<Members><EBU>204</EBU><Surname>\xc5\x82uczak</Surname></Members>"
        "<Members><EBU>205</EBU><Surname>\xce\xa0\xce\x91\xce\xa0\xce\x91\xce\x94\xce\x9f"
        "\xce\xa0\xce\x9f\xce\xa5\xce\x9b\xce\x9f\xce\xa3</Surname></Members></response>";
    answerService("GET", "members", list);
    ui.answerMessage(MsgResult::No, QStringLiteral("Click Yes"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("missing from your list of names"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("5 names are on the club member list and 0"));
    SyncMemberListCommand(nullptr);
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QStringLiteral("\n")).toStdString();
    // Only the plain L entry is reported, with a leading space where the forename is missing. The
    // other entry for 204 still keeps that member from becoming a guest, which gives the 5 and 0
    // above.
    EXPECT_EQ(ui.messages().value(1),
              QStringLiteral("The following club members are missing from your list of names:"
                             "\r\n\r\n LUCZAK, EBU Number=204"));
    for (qint64 key : {muller, sean, strauss, zoe, papa}) {
        EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 0) << key;
    }

    NameList graded;
    QString missing;
    QString noGrade;
    MemberReply reply;
    // The same list goes through the grade reader, which has to match surnames by the same rules
    // as the sync.
    reply.root = *ParseXml(list);
    reply.loaded = true;
    ASSERT_TRUE(ReadMembersGrades(reply, graded, missing, noGrade));
    // Six entries give five elements, because the unmatched LUCZAK adds none.
    ASSERT_EQ(graded.size(), 5u);
    // The handicap is 50 less the grade: 40 gives 10, 45 gives 5 and 50 gives 0.
    EXPECT_FLOAT_EQ(graded[0].Handicap, 10);
    EXPECT_FLOAT_EQ(graded[1].Handicap, 5);
    EXPECT_FLOAT_EQ(graded[2].Handicap, 0);
}

// A member whose details cannot be read keeps its post code and rank; the others are updated,
// and the count of those that could not be read is given at the end.
TEST_F(MemberRepliesTest, FailedDetailsAreSkippedAndCounted) {
    seedRegister();
    // Read before the sync, so that the record can be compared with it field by field afterwards.
    const NameRecord bobBefore = GetName(gCurrentClubKey, bob);
    LoopbackHttpsServer::Reply silent;
    // Three kinds of failure are mixed: no answer at all for 102, a proper reply that holds a
    // failure text for 999, and an error status for 555. Ann's request alone succeeds.
    silent.silent = true;
    service().route("GET", kServiceBase + "members/102", silent);
    answerService("GET", "members/999",
                  "<response><failure>No details for this member</failure></response>");
    answerService("GET", "members/555", "<error>Internal</error>", 500);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("missing from your list of names"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The details of 3 of the 4 listed members could not be read"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("3 names are on the club member list and 1 are guests."));
    SyncMemberListCommand(nullptr);
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(guestMarks(), QStringLiteral("0010"));
    const NameRecord a = GetName(gCurrentClubKey, ann);
    EXPECT_EQ(a.Post_code, QStringLiteral("ZZ9 9ZZ"));
    EXPECT_EQ(a.Rank_code, 5);
    const NameRecord b = GetName(gCurrentClubKey, bob);
    EXPECT_EQ(b.Post_code, bobBefore.Post_code);
    EXPECT_EQ(b.Rank_code, bobBefore.Rank_code);
    EXPECT_EQ(b.Rank, bobBefore.Rank);
    // Index 2 is the third box, after the question and the missing names. It gives a line with the
    // reason for each member that failed, and the service's own text where there is one.
    const QString summary = ui.messages().value(2);
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\nEBU Number=102: ")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\nEBU Number=999: No details for this member")));
    EXPECT_TRUE(summary.contains(
        QStringLiteral("\r\nEBU Number=555: The member service is not answering requests just "
                       "now (HTTP status 500).")));
    EXPECT_EQ(serviceRequests().size(), 5) << "every member was asked for";
}

TEST_F(MemberRepliesTest, AServiceThatStopsAnsweringIsNotAskedForEveryMember) {
    seedRegister();
    // Removes the seeded details replies as well. If Bob's route stayed, his request would be
    // answered and the run of silent requests broken.
    service().clearRoutes();
    answerService("GET", "members",
                  "<response>"
                  "<Members><EBU>101</EBU><Surname>Smith</Surname></Members>"
                  "<Members><EBU>102</EBU><Surname>Jones</Surname></Members>"
                  "<Members><EBU>103</EBU><Surname>Other</Surname></Members>"
                  "<Members><EBU>104</EBU><Surname>Other</Surname></Members>"
                  "<Members><EBU>105</EBU><Surname>Other</Surname></Members></response>");
    LoopbackHttpsServer::Reply silent;
    silent.silent = true;
    service().route("GET", kServiceBase + "members/", silent);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("missing from your list of names"));
    // Members who were never asked for are counted as unread too, so the box says 5 of 5 although
    // 3 requests were made.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The details of 5 of the 5 listed members could not be read"));
    ui.answerMessage(MsgResult::Ok);
    SyncMemberListCommand(nullptr);
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QStringLiteral("\n")).toStdString();
    // One request for the list and three for details; after three without an answer the sync gives
    // up on 104 and 105.
    EXPECT_EQ(serviceRequests().size(), 1 + 3);
    EXPECT_TRUE(ui.messages().value(2).contains(
        QStringLiteral("EBU Number=105: not asked for: the member service did not answer")));
    EXPECT_EQ(guestMarks(), QStringLiteral("0010")) << "the list itself is applied";
}

TEST_F(MemberRepliesTest, GradesBecomeHandicapsOfFoundMembers) {
    seedRegister();
    NameList found;
    QString missing;
    QString noGrade;
    ASSERT_TRUE(ReadMembersGrades(
        replyOf(
            "<response><Members><EBU>101</EBU><Surname>Smith</Surname><Forenames>Ann</Forenames>"
            "<Grade>32</Grade></Members>"
            "<Members><EBU>102</EBU><Surname>Jones</Surname><Forenames>Bob</Forenames>"
            "<Grade>{{-NULL-}}</Grade></Members>"
            "<Members><EBU>7</EBU><Surname>Gone</Surname><Forenames>Al</Forenames></Members></"
            "response>"),
        found, missing, noGrade));
    // Al Gone is reported in the missing text alone, and the call still returns true. Bob stays in
    // the result although he has no grade.
    ASSERT_EQ(found.size(), 2u) << "no element for the member the register lacks";
    EXPECT_EQ(found[0].Names_key, ann);
    // 50 less the grade of 32.
    EXPECT_FLOAT_EQ(found[0].Handicap, 18);
    // The null marker is no grade, so Bob has -100 and a line in noGrade instead of a computed
    // handicap.
    EXPECT_FLOAT_EQ(found[1].Handicap, -100);
    EXPECT_EQ(noGrade, QStringLiteral("\r\nEBU No:102, Bob Jones, NGS not available"));
    EXPECT_EQ(missing, QStringLiteral("\r\nEBU No:7, Al Gone"));

    QString failure;
    // Starts with a value to show that the null marker clears the grade rather than leaving what
    // the caller had.
    QString grade = QStringLiteral("kept");
    QString band;
    QString time;
    ReadGradeResponse(
        replyOf("<response><Grade>{{-NULL-}}</Grade><process_time>0.5s</process_time></response>"),
        failure, grade, band, time);
    EXPECT_TRUE(grade.isEmpty());
    EXPECT_EQ(time, QStringLiteral("0.5s"));
    EXPECT_TRUE(failure.isEmpty());
}
}  // namespace
