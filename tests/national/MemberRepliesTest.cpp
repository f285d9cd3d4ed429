#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/frmNames.h"
#include "platform/ListGrid.h"
#include "national/MemberDetailsReplies.h"
#include "national/MemberListSync.h"
#include "national/UnionLists.h"
#include "platform/Grid.h"

#include <QPointer>
#include <QPushButton>

namespace {
MemberReply replyOf(const QByteArray& xml) {
    MemberReply reply;
    reply.root = *ParseXml(xml);
    reply.loaded = true;
    return reply;
}

class MemberRepliesTest : public MemberDataFixture {
protected:
    void SetUp() override {
        MemberDataFixture::SetUp();
        storePassword(QStringLiteral("pw"));
        gRankCodes = {{"Club Master", 3}, {"Star Player", 5}};
    }
    void TearDown() override {
        delete names.data();
        MemberDataFixture::TearDown();
    }
    // Ann and Bob are listed members, Cy is not, Dee asked not to be reported.
    void seedRegister() {
        ann = addName(QStringLiteral("Ann"), QStringLiteral("Smith"), {}, 0, -100, 1);
        bob = addName(QStringLiteral("Bob"), QStringLiteral("Jones"));
        cy = addName(QStringLiteral("Cy"), QStringLiteral("Day"));
        dee = addName(QStringLiteral("Dee"), QStringLiteral("Quiet"));
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("101")}}, ann));
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("102")},
                                {QStringLiteral("Post_code"), QStringLiteral("OLD 1")}},
                               bob));
        ASSERT_TRUE(UpdateName({{QStringLiteral("Anon_to_EBU"), 1}}, dee));
        answerService(
            "GET", "members",
            "<response><Members><EBU>00000101</EBU><Surname>Smith</Surname>"
            "<Forenames>Ann</Forenames></Members>"
            "<Members><EBU>102</EBU><Surname>JONES</Surname><Forenames>Bob</Forenames></Members>"
            "<Members><EBU>999</EBU><Surname>Missing</Surname><Forenames>Mo</Forenames></Members>"
            "<Members><EBU>555</EBU><Surname>{{-NULL-}}</Surname></Members></response>");
        answerService(
            "GET", "members/",
            "<response><Postcode>ZZ9 9ZZ</Postcode><MPRankCode>5</MPRankCode></response>");
        answerService(
            "GET", "members/102",
            "<response><Postcode>{{-NULL-}}</Postcode><Partial_Postcode>AB1</Partial_Postcode>"
            "<MPRankCode>x</MPRankCode><MPRankName>Club Master</MPRankName></response>");
    }
    frmNames& openNames() {
        names = new frmNames(&parent);
        return *names;
    }
    QString guestMarks() const {
        QString marks;
        for (qint64 key : {ann, bob, cy, dee}) {
            marks += QString::number(GetName(gCurrentClubKey, key).Guest);
        }
        return marks;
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
    EXPECT_EQ(serviceRequests().constLast().target,
              kServiceBase + "members/surname/Smith?forenames=John,J");
    QStringList order;
    for (const MemberRecord& m : found) {
        order << m.number + QLatin1Char(' ') + m.firstname + QLatin1Char(' ') + m.town;
    }
    EXPECT_EQ(order, QStringList({"14 John ", "13 John Deal", "12 Jo "}));

    found.clear();
    ASSERT_TRUE(SearchMembersByName(nullptr, found, QStringLiteral("Smith"), QStringLiteral("J")));
    EXPECT_EQ(found.front().number, QStringLiteral("12")) << "one letter: reply order";

    answerService("GET", "members/surname",
                  "<response><failure>No such member</failure></response>");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("No such member"));
    EXPECT_FALSE(SearchMembersByName(nullptr, found, QStringLiteral("Smith"), QString()));
    EXPECT_EQ(found.size(), 3u) << "left as it was";
}

TEST_F(MemberRepliesTest, DetailsTakeTheFirstUsableElements) {
    writeReference(QStringLiteral("ebuclubs.csv"), "Acol,Reading,1234\r\n");
    struct Case {
        QByteArray xml;
        const char* postCode;
        const char* area;
        const char* text;
    };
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
    answerService(
        "GET", "session/player/00000042",
        "<response><Session><Date>2026-01-05T19:00</Date><ClubName> Acol </ClubName></Session>"
        "<Session><ClubName>Bath</ClubName><Date>2026-02-07</Date></Session></response>");
    MemberDetails details;
    ASSERT_TRUE(GetMemberDetails(nullptr, QStringLiteral("00000042"), details, true, false));
    EXPECT_EQ(details.surname, QStringLiteral("Lee"));
    EXPECT_EQ(details.detailsText,
              QStringLiteral("?      \r\nSurname: Lee\r\nForenames: Al\r\n\r\n"
                             "Club Sessions: \r\n07-02-2026 Bath\r\n05-01-2026 Acol"));
}

TEST_F(MemberRepliesTest, SyncWithRanksSetsMembersGuestsRanksAndPostCodes) {
    seedRegister();
    frmNames& form = openNames();
    ASSERT_TRUE(form.cmdMemberList->isVisibleTo(&form));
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
    EXPECT_EQ(a.Rank, QStringLiteral("* Player"));
    const NameRecord b = GetName(gCurrentClubKey, bob);
    EXPECT_EQ(b.Post_code, QStringLiteral("AB1"));
    EXPECT_EQ(b.Rank_code, 3);
    EXPECT_EQ(b.Rank, QStringLiteral("Club Master"));
    EXPECT_EQ(
        ui.messages().value(1),
        QStringLiteral("The following club members are missing from your list of names:\r\n\r\n"
                       "Mo Missing, EBU Number=999\r\nAnonymous , EBU Number=555"));
    EXPECT_TRUE(form.cmdMemberList->isEnabled());
    // One details request per listed member, the unknown ones included.
    EXPECT_EQ(serviceRequests().size(), 5);
    EXPECT_FALSE(logLines().join(QString()).contains(QStringLiteral("ZZ9 9ZZ")))
        << "member details are never logged";
}

TEST_F(MemberRepliesTest, SyncWithoutRanksOnlyMarksGuests) {
    seedRegister();
    ui.answerMessage(MsgResult::No);
    ui.answerMessage(MsgResult::Ok);
    ui.answerMessage(MsgResult::Ok);
    SyncMemberListCommand(nullptr);
    EXPECT_EQ(guestMarks(), QStringLiteral("0010"));
    EXPECT_EQ(GetName(gCurrentClubKey, bob).Post_code, QStringLiteral("OLD 1"));
    EXPECT_EQ(serviceRequests().size(), 1);
}

TEST_F(MemberRepliesTest, CancelWrongPasswordAndAFailureHalfWayChangeNothing) {
    seedRegister();
    const QStringList before = registerSnapshot();
    frmNames& form = openNames();

    ui.answerMessage(MsgResult::Cancel, QStringLiteral("Click Yes"));
    form.cmdMemberList->click();
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_TRUE(form.cmdMemberList->isEnabled());
    EXPECT_TRUE(form.fgNames->isEnabled());

    // The details of the second member never come: one message, and the register as it was.
    LoopbackHttpsServer::Reply silent;
    silent.silent = true;
    service().route("GET", kServiceBase + "members/102", silent);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Click Yes"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("SendreqToEBUApi3"));
    form.cmdMemberList->click();
    EXPECT_EQ(registerSnapshot(), before);

    answerService("GET", "members", "Login unsuccessful", 401);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Login unsuccessful"));
    const qsizetype shown = ui.messages().size();
    form.cmdMemberList->click();
    EXPECT_EQ(ui.messages().size(), shown + 1) << "no question after a refused request";
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_FALSE(everythingWritten().contains("MDAwMDAxMjM6cHc="));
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
    ASSERT_EQ(found.size(), 2u) << "no element for the member the register lacks";
    EXPECT_EQ(found[0].Names_key, ann);
    EXPECT_FLOAT_EQ(found[0].Handicap, 18);
    EXPECT_FLOAT_EQ(found[1].Handicap, -100);
    EXPECT_EQ(noGrade, QStringLiteral("\r\nEBU No:102, Bob Jones, NGS not available"));
    EXPECT_EQ(missing, QStringLiteral("\r\nEBU No:7, Al Gone"));

    QString failure;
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
