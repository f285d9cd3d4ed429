/*
 * Drives the member service client against a loopback HTTPS server and checks what is sent as well
 * as what becomes of the reply. A typical test sets a route, queues the answer to the message it
 * expects, makes the call, and then reads the recorded requests, the messages shown or the reply
 * file. Answers have to be queued before the call, because the message appears while the call is
 * running. The set-up stores a password and points the settings at the loopback server, so tests
 * that need something else change those settings afterwards.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/OutsideServicesPointer.h"
#include "national/MemberServiceClient.h"
#include "platform/Settings.h"
#include "support/ClosedPort.h"

#include <QFile>
#include <QFileInfo>

namespace {
class MemberServiceClientTest : public NationalFixture {
protected:
    // The base set-up comes first because it gives the club its number and clears the password
    // held in memory. The bare call to service() is made for its side effect: it starts the server
    // and writes the host and certificate settings, so even a test without a route talks to the
    // loopback address.
    void SetUp() override {
        NationalFixture::SetUp();
        storePassword(QStringLiteral("pw"));
        service();
    }
    // The count is only an EXPECT, so the helper goes on when it fails. value(0) then gives a
    // default request for an empty list instead of reading past its end.
    LoopbackHttpsServer::Request onlyRequest() const {
        const auto requests = serviceRequests();
        EXPECT_EQ(requests.size(), 1);
        return requests.value(0);
    }
    // Googletest builds a new fixture for each test, so this starts empty. Within a test it is
    // carried from call to call, which lets a test check what a failed call leaves in it.
    MemberReply reply;
};

// The text {{-NULL-}} stands for a missing value and is read back as an empty string, as the first
// test checks on GradeBand.
const QByteArray kOk = "<response><Grade>32</Grade><GradeBand>{{-NULL-}}</GradeBand></response>";

TEST_F(MemberServiceClientTest, RequestCarriesTheClubsAuthorisationAndAsksForXml) {
    answerService("GET", "session", kOk);
    ASSERT_TRUE(EbuApiGet(nullptr, QStringLiteral("session?from=lastyear"), reply));
    const auto request = onlyRequest();
    EXPECT_EQ(request.target, kServiceBase + "session?from=lastyear");
    // Base64 of "00000123:pw" (RFC 4648).
    EXPECT_EQ(request.header("Authorization"), "Basic MDAwMDAxMjM6cHc=");
    EXPECT_EQ(request.header("Accept"), "application/xml");
    EXPECT_EQ(reply.root.value(QStringLiteral("Grade")), QStringLiteral("32"));
    EXPECT_TRUE(reply.root.value(QStringLiteral("GradeBand")).isEmpty());
}

TEST_F(MemberServiceClientTest, EveryMethodGoesWithoutABody) {
    // The "*" route serves the three methods of the loop with one answer.
    answerService("*", "members", kOk);
    using Call = bool (*)(QWidget*, const QString&, MemberReply&);
    // The first entry spells out its pair type because the element type of the braced list is
    // deduced from it. The later entries are bare braces converted to that type.
    for (const auto& [call, method] : {std::pair<Call, QByteArray>{&EbuApiGet, "GET"},
                                       {&EbuApiPost, "POST"},
                                       {&EbuApiDelete, "DELETE"}}) {
        EXPECT_TRUE(call(nullptr, QStringLiteral("members/00000042/add"), reply));
        // Requests pile up over the loop, so the newest is the one this pass sent. onlyRequest()
        // would fail from the second pass on.
        const auto request = serviceRequests().constLast();
        EXPECT_EQ(request.method, method);
        EXPECT_TRUE(request.body.isEmpty());
        EXPECT_TRUE(request.header("Content-Length").isEmpty() ||
                    request.header("Content-Length") == "0");
        EXPECT_TRUE(request.header("Content-Type").isEmpty()) << method.constData();
    }
}

TEST_F(MemberServiceClientTest, TokenReplacesThePasswordInTheAuthorisation) {
    answerService("GET", "members", kOk);
    ASSERT_TRUE(EbuApiGetToken(nullptr, QStringLiteral("members"), reply, QStringLiteral("t1")));
    const auto request = onlyRequest();
    EXPECT_EQ(request.target, kServiceBase + "members?token=t1");
    // The token goes into the query, and the authorisation holds just the club number, padded from
    // "123" to eight digits, with no colon or password after it.
    EXPECT_EQ(request.header("Authorization"), "Basic " + QByteArray("00000123").toBase64());
}

// Typed characters that have a meaning in a URL are percent-encoded: "/" becomes %2F, "?" becomes
// %3F and "&" becomes %26, so the first name stays inside the query. The comma before the initial
// is added by the function and stays literal, as in "John,J". Without a first name the whole query
// part is left off.
TEST_F(MemberServiceClientTest, TypedNamesNeverChangeThePathOrQuery) {
    answerService("GET", "members/surname", kOk);
    ASSERT_TRUE(EbuApiGet(
        nullptr, SurnameSearchResource(QStringLiteral("O'Neil & Co"), QStringLiteral("Ann/../x?y")),
        reply));
    EXPECT_EQ(onlyRequest().target,
              kServiceBase + "members/surname/O%27Neil%20%26%20Co?forenames=Ann%2F..%2Fx%3Fy,A");
    EXPECT_EQ(SurnameSearchResource(QStringLiteral("Smith"), QStringLiteral("John")),
              QStringLiteral("members/surname/Smith?forenames=John,J"));
    EXPECT_EQ(SurnameSearchResource(QStringLiteral("Smith"), QString()),
              QStringLiteral("members/surname/Smith"));
}

TEST_F(MemberServiceClientTest, MemberNumberMustBeOneToEightDigits) {
    // Outer blanks are dropped before the digits are counted and padded, so " 42 " gives
    // "00000042". Nine digits, a sign, a letter or an empty text give no number at all, which
    // keeps such input out of a request path.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"123", "00000123"},         {" 42 ", "00000042"}, {"12345678", "12345678"},
        {"123456789", std::nullopt}, {"", std::nullopt},   {"12a", std::nullopt},
        {"1/../x", std::nullopt},    {"-1", std::nullopt}};
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(MemberApiNumber(typed), expected) << typed.toStdString();
    }
}

TEST_F(MemberServiceClientTest, FailureElementStillCountsAsAReply) {
    answerService("POST", "members",
                  "<response><failure>Player already belongs to club</failure></response>");
    ASSERT_TRUE(EbuApiPost(nullptr, QStringLiteral("members/00000042/add"), reply));
    // The starting text shows that a failure overwrites the variable, while the second half of the
    // test shows that a good reply leaves it alone.
    QString failure = QStringLiteral("before");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Player already belongs to club"));
    // With false as the last argument the failure is also shown to the user, hence the answer
    // queued above. The refusal case further down passes true and queues none.
    EXPECT_TRUE(IsXmlFailure(reply, failure, false));
    EXPECT_EQ(failure, QStringLiteral("Player already belongs to club"));

    MemberReply fine;
    // This reply is built by hand, so both the parsed root and the loaded flag have to be set as a
    // successful request would leave them.
    fine.root = *ParseXml(kOk);
    fine.loaded = true;
    EXPECT_FALSE(IsXmlFailure(fine, failure, true));
    EXPECT_EQ(failure, QStringLiteral("Player already belongs to club")) << "left as it was";
}

TEST_F(MemberServiceClientTest, ReplyIsKeptOwnerOnlyInTheWorkFolder) {
    answerService("GET", "members", kOk);
    ASSERT_TRUE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    QFile file(MemberReplyFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The body is stored as received with one line break added after it.
    EXPECT_EQ(file.readAll(), kOk + "\r\n");
    EXPECT_TRUE(MemberReplyFilePath().startsWith(WorkFolder()));
    // Masking with the group and other read bits must leave nothing, so the file is readable by
    // its owner alone.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

TEST_F(MemberServiceClientTest, RunOfRequestsSharesOneConnectionAndKeepsItsLastReply) {
    // The server has to hold connections open here, or the count of one below could not be reached
    // whatever the client did.
    service().keepConnectionsAlive();
    const QByteArray last = "<response><Grade>40</Grade></response>";
    QString failure;
    {
        // The lifetime of this object marks the run. Its end at the closing brace is what writes
        // the reply file, so the file is checked as absent inside the block and read after it.
        const MemberServiceConnection connection;
        // The same route is answered anew on each pass, and the last body differs from the first
        // two, so Grade 40 and the file's content prove that the final reply was kept.
        for (const QByteArray& body : {kOk, kOk, last}) {
            answerService("GET", "members", body);
            ASSERT_TRUE(
                EbuApiGetQuietly(nullptr, QStringLiteral("members/00000042"), reply, failure));
        }
        EXPECT_EQ(reply.root.value(QStringLiteral("Grade")), QStringLiteral("40"));
        EXPECT_FALSE(QFile::exists(MemberReplyFilePath())) << "kept once, when the run ends";
    }
    EXPECT_EQ(serviceRequests().size(), 3);
    EXPECT_EQ(service().connections(), 1);
    QFile file(MemberReplyFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), last + "\r\n");

    ASSERT_TRUE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    EXPECT_EQ(service().connections(), 2) << "a request on its own has a connection of its own";
}

TEST_F(MemberServiceClientTest, UnsuccessfulSendsTheUserToClearThePassword) {
    answerService("GET", "members", kOk);
    // A good request comes first so that there is a reply in memory and one on disk. The refused
    // request after it must leave both untouched, which the last checks of the test confirm.
    ASSERT_TRUE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    answerService("GET", "members", "Login unsuccessful", 401);
    ui.answerMessage(MsgResult::Ok);
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    EXPECT_EQ(ui.messages().constLast(),
              QStringLiteral(
                  "Login unsuccessful\r\n\r\nClear EBU member area password via \r\n\r\n"
                  "Velloscribe front screen - Club - Clear EBU Password\r\n\r\nand try again."));
    QFile file(MemberReplyFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kOk + "\r\n") << "the reply file is left as it was";
    EXPECT_EQ(reply.root.value(QStringLiteral("Grade")), QStringLiteral("32"));
}

TEST_F(MemberServiceClientTest, RepliesThatAreNotXmlAreReported) {
    // The three bodies are HTML with an unclosed tag, XML with a document type that declares an
    // external entity, and nothing at all. They get the same message, so a document type is
    // refused just like text that cannot be parsed.
    for (const QByteArray& body :
         {QByteArray("<html><body><h1>Down for maintenance</h1><br></body></html>"),
          QByteArray("<!DOCTYPE response [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                     "<response>&x;</response>"),
          QByteArray()}) {
        answerService("GET", "members", body);
        ui.answerMessage(MsgResult::Ok, QStringLiteral("The member service sent a reply that "
                                                       "could not be read. Please try again "
                                                       "later."));
        EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply)) << body.constData();
    }
}

// Only a "response" with a success status is a reply; with any other status only a refusal the
// service explains counts, so that a caller can still take "not a member" as done.
TEST_F(MemberServiceClientTest, ErrorStatusOrForeignRootIsAFailedRequest) {
    struct Case {
        QByteArray body;
        int status;
        // A part of the message expected on screen, looked for in the last one shown.
        const char* message;  // empty: taken as a refusal
    };
    // The root name decides at status 200, and the status decides otherwise: an empty response
    // with 503 still fails, while a 404 carrying a failure element counts as a reply. "Login
    // Unsuccessful" with a capital U gets the general status message, unlike the lower-case
    // wording tested above.
    for (const Case& c :
         {Case{"<html><body><p>Down for maintenance</p></body></html>", 200,
               "a reply of another kind (a <html> document)"},
          Case{"<error>Service unavailable</error>", 200, "(a <error> document)"},
          Case{"<response/>", 503, "not answering requests just now (HTTP status 503)."},
          Case{"<error>Internal</error>", 500, "(HTTP status 500)"},
          Case{"<html><body><h1>Bad gateway</h1><br></body></html>", 502, "(HTTP status 502)"},
          Case{"Login Unsuccessful", 401, "(HTTP status 401)"},
          Case{"<response><failure>Player is not a member</failure></response>", 404, ""}}) {
        answerService("DELETE", "members", c.body, c.status);
        // Starting each pass from an empty reply makes the check on the loaded flag speak for this
        // request alone.
        reply = MemberReply();
        if (*c.message == 0) {
            ASSERT_TRUE(EbuApiDelete(nullptr, QStringLiteral("members/00000042"), reply));
            QString failure;
            EXPECT_TRUE(IsXmlFailure(reply, failure, true));
            EXPECT_EQ(failure, QStringLiteral("Player is not a member"));
            continue;
        }
        // This queued text matches just the common start of the messages. The part that tells the
        // cases apart is checked after the call.
        ui.answerMessage(MsgResult::Ok, QStringLiteral("The member service"));
        EXPECT_FALSE(EbuApiDelete(nullptr, QStringLiteral("members/00000042"), reply))
            << c.body.constData();
        EXPECT_TRUE(ui.messages().constLast().contains(QLatin1String(c.message)))
            << ui.messages().constLast().toStdString();
        EXPECT_TRUE(ui.messages().constLast().endsWith(QStringLiteral("Please try again later.")));
        EXPECT_FALSE(ui.messages().constLast().contains(QStringLiteral("SendreqToEBUApi3")));
        EXPECT_FALSE(reply.loaded);
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MemberServiceClientTest, OversizedOrDeeplyNestedRepliesAreRefused) {
    QByteArray big = "<response>";
    // The loop stops once the unclosed text alone is over the limit, so the size test does not
    // hang on the few bytes of the closing tag.
    while (big.size() <= kMaxMemberReplyBytes) {
        big += "<Members><EBU>1</EBU><Surname>Padding padding padding</Surname></Members>";
    }
    answerService("GET", "members", big + "</response>");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("sent a reply larger than 4 MB"));
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));

    // 50,000 nested elements: about 350 KB.
    const QByteArray deep = "<response>" + QByteArray("<a>").repeated(50000) +
                            QByteArray("</a>").repeated(50000) + "</response>";
    answerService("GET", "members", deep);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("a reply that could not be read"));
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));

    // Nesting of exactly kMaxXmlDepth levels is accepted. Wrapping the same text in one more
    // element goes one level past the limit and must fail with the reason for depth.
    const QByteArray sixteen =
        QByteArray("<a>").repeated(kMaxXmlDepth) + QByteArray("</a>").repeated(kMaxXmlDepth);
    EXPECT_TRUE(ParseXml(sixteen));
    XmlParseError error;
    EXPECT_FALSE(ParseXml("<b>" + sixteen + "</b>", &error));
    EXPECT_TRUE(error.reason.contains(QStringLiteral("nested deeper")));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MemberServiceClientTest, ADeepTreeIsDestroyedWithoutRecursion) {
    // Far deeper than a stack could take one call per level.
    XmlElement root;
    // Each pass puts the tree built so far under a new parent, moving it so that no level is
    // copied.
    for (int i = 0; i < 400000; ++i) {
        XmlElement parent;
        parent.name = QStringLiteral("a");
        parent.children.push_back(std::move(root));
        root = std::move(parent);
    }
    // The real check comes after this line, when root goes out of scope: the test passes only if
    // the whole chain is destroyed without exhausting the stack.
    EXPECT_EQ(root.children.size(), 1u);
}

TEST_F(MemberServiceClientTest, StallOrClosedPortIsAFailedRequest) {
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceTimeout"), 1);
    LoopbackHttpsServer::Reply stall;
    stall.body = kOk;
    // Four seconds is well past the one-second time-out set above, so the client gives up before
    // the answer is sent.
    stall.delayMs = 4000;
    service().route("GET", kServiceBase + "members", stall);
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The member service could not be reached: no answer within "
                                    "the time-out of 1 s."));
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));

    const ClosedPort closed;
    const quint16 port = closed.port();
    ASSERT_NE(port, 0);
    // This replaces the host that service() stored in the set-up. service() writes the setting
    // only when it creates the server, so the new value stays.
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                          QStringLiteral("127.0.0.1:%1").arg(port));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The member service could not be reached: the "
                                                   "connection was refused."));
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    // What happened and what to do reach the scorer; the routine and libcurl's words the log.
    for (const QString& said : ui.messages()) {
        EXPECT_FALSE(said.contains(QStringLiteral("SendreqToEBUApi3"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Number:"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Couldn't connect"))) << said.toStdString();
    }
    EXPECT_TRUE(ui.messages().last().endsWith(
        QStringLiteral("Its address is set in Outside Services on the Club Admin screen.")));
    EXPECT_TRUE(logLines().join('\n').contains(
        QStringLiteral("SendreqToEBUApi3 - error in setRequestHeader")));
    // Neither the password nor the authorisation made from it is kept anywhere.
    EXPECT_FALSE(everythingWritten().contains("MDAwMDAxMjM6cHc="));
    EXPECT_FALSE(ui.shownTexts().join(QString()).contains(QStringLiteral("MDAwMDAxMjM6cHc=")));
}

TEST_F(MemberServiceClientTest, NoPasswordSendsNothing) {
    // Removes the password the set-up stored, so the client has to ask for one. The empty input
    // queued next is the user giving none, and no request may follow.
    UpdateClub({{QStringLiteral("EBU_password"), QString()}}, gCurrentClubKey);
    ui.answerInput(QString());
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    EXPECT_TRUE(serviceRequests().isEmpty());
}

TEST_F(MemberServiceClientTest, NoHostSendsNothingAndPointsToTheOutsideServicesWindow) {
    // Emptied after the set-up has filled it, so the password is in place and the missing host is
    // the one thing that stops the request.
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                          QString());
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The member service host (on the National bodies page) is "
                                    "not set. ") +
                         kSetInOutsideServices);
    EXPECT_FALSE(EbuApiGet(nullptr, QStringLiteral("members"), reply));
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty());
    EXPECT_TRUE(serviceRequests().isEmpty());
}
}  // namespace
