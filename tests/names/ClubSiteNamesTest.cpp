/*
 * Runs the names window's upload and download commands against a local HTTPS server and checks the
 * posted form, the boxes shown and the register afterwards. The server's reply and the scripted
 * answers are set up before a command is called, because the whole exchange takes place inside
 * that call. server() starts the listener on first use and writes its address and certificate into
 * the settings, so it has to be called before any command that is meant to reach it. The last two
 * tests need neither window nor server: they call the reply conversion and the login prompt
 * directly.
 */
#include "LoopbackHttpsServer.h"
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/Files.h"
#include "core/OutsideServicesPointer.h"
#include "names/ClubSiteNames.h"
#include "names/WebServiceLogin.h"
#include "names/frmNames.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "shell/OutsideServices.h"

#include <QAction>
#include <QFile>
#include <QUrlQuery>

namespace {
class ClubSiteNamesTest : public NamesFixture {
protected:
    void SetUp() override
    {
        NamesFixture::SetUp();
        // The upload's signature carries the current date, so the exact comparison with "9 Mar
        // 2026" only holds under a fixed clock.
        SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        // With both values stored, the commands have no login to ask for. The & and the space in
        // the password test the form encoding: an unescaped & would split the field in two, and
        // fields() would return seven entries instead of six.
        UpdateClub({{QStringLiteral("Website_URL"), QStringLiteral("club7")},
                    {QStringLiteral("Website_pwd"), QStringLiteral("s3cr&t pw")}},
                   gCurrentClubKey);
    }
    void TearDown() override
    {
        // The window is a child of the parent member, which is still alive here; deleting the
        // child first takes it off the parent's list, so it is not deleted twice. In tests that
        // never call names() the pointer is null and the delete does nothing.
        delete window;
        NamesFixture::TearDown();
    }
    // Starts the server and trusts its certificate for this test only.
    LoopbackHttpsServer& server()
    {
        // Each test runs on a new fixture object, so each test that needs a server gets its own
        // port, certificate and empty request list.
        if (!m_server) {
            m_server = std::make_unique<LoopbackHttpsServer>(m_dir.path());
            // An ASSERT would not compile here, as it returns without a value; the test goes on
            // after a failed start.
            EXPECT_TRUE(m_server->isRunning());
            // The certificate is self-signed, so no system authority vouches for it; the client
            // has to be told of it through this setting.
            AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                                  m_server->certificatePath());
            AppSettings::setValue(QStringLiteral("ClubWebService"), QStringLiteral("Address"),
                                  m_server->baseUrl());
        }
        return *m_server;
    }
    frmNames* names()
    {
        // Made on first use, so that a test can fill the register and the settings before the
        // window exists.
        if (!window) {
            window = new frmNames(&parent);
        }
        return window;
    }
    // The form fields of a request, decoded, in their order.
    static QList<std::pair<QString, QString>> fields(const QByteArray& request)
    {
        const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
        // Form encoding writes a space as +, which QUrlQuery leaves as it is. A real plus arrives
        // as %2B and is not touched by the replacement. The password, sent as s3cr%26t+pw, becomes
        // s3cr%26t%20pw and decodes to "s3cr&t pw".
        QUrlQuery query(QString::fromLatin1(body).replace(QLatin1Char('+'), QStringLiteral("%20")));
        return query.queryItems(QUrl::FullyDecoded);
    }
    static QByteArray downloadReply()
    {
        // Lines are separated by ~ and the last heading is the uploader's signature, not a column
        // of data. The three names cover a full line, one with an empty EBU and STATUS N, and one
        // that stops after the surname.
        return "data = FIRSTNAME,SURNAME,EBU,CID,MPRANK,STATUS,PC,MPRANKS,CLUBCODE,HANDICAP,Bo "
               "Scorer on 1 Mar 2026"
               "~Ann,Lee,123,4,,Y,AB1,Master,C1,2.5~Bob,Kerr,,5,7,N,,,,-100~Cy,Dee\r\n";
    }

    std::unique_ptr<LoopbackHttpsServer> m_server;
    QWidget parent;
    // Null until names() is called.
    frmNames* window = nullptr;
};
}  // namespace

TEST_F(ClubSiteNamesTest, UploadPostsTheFieldsOverHttps)
{
    // The empty nicknames go out as the first names, the last argument 0 or 1 as STATUS Y or N,
    // and the handicap as it stands. Ann is sent as Ann,Lee,Ann,,1,0,Y,,,,2.5 and follows Bob,
    // although she was added first.
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2.5f, 0);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, -100, 1);
    server().answer("xxxxxxxxx message = Upload Successful");
    // The answers are scripted in the order the boxes appear: the question before anything is
    // sent, then the outcome read from the reply.
    ui.answerMessage(
          MsgResult::Yes,
          QStringLiteral("Do you wish to upload your names database TO club7 Bridgewebs website?"))
        .answerMessage(MsgResult::Ok, QStringLiteral("message = Upload Successful"));
    EXPECT_TRUE(names()->mnuUpload->isVisible());
    names()->UploadNames();
    // Must be an ASSERT: first() below may not be called on an empty list.
    ASSERT_EQ(server().requests().size(), 1);
    const QByteArray request = server().requests().first();
    EXPECT_TRUE(request.startsWith("POST /cgi-bin/upload/exchange.cgi HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("Content-Type: application/x-www-form-urlencoded"));
    const auto sent = fields(request);
    // The indexes below rely on this count, and their order is checked as well as their names.
    ASSERT_EQ(sent.size(), 6);
    const QStringList names{sent[0].first, sent[1].first, sent[2].first,
                            sent[3].first, sent[4].first, sent[5].first};
    EXPECT_EQ(names, (QStringList{"club", "type", "password", "transfer", "filename", "data"}));
    EXPECT_EQ(sent[0].second, QStringLiteral("club7"));
    EXPECT_EQ(sent[1].second, QStringLiteral("upload"));
    EXPECT_EQ(sent[2].second, QStringLiteral("s3cr&t pw"));
    EXPECT_EQ(sent[3].second, QStringLiteral("pdb"));
    EXPECT_EQ(sent[4].second, QStringLiteral("namesBweb.csv"));
    EXPECT_EQ(sent[5].second,
              QStringLiteral(
                  "FIRSTNAME,SURNAME,NICKNAME,EBU,CID,MPRANK,STATUS,PC,MPRANKS,CLUBCODE,HANDICAP,"
                  "Ann Scorer on "
                  "9 Mar 2026\r\nBob,Kerr,Bob,,2,0,N,,,,-100\r\nAnn,Lee,Ann,,1,0,Y,,,,2.5\r\n"));
    // The password never reaches the log.
    for (const QString& line : logLines()) {
        // Only the part before the & is searched for, so the password would be found in plain and
        // in percent-encoded form alike.
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr"))) << line.toStdString();
    }
}

TEST_F(ClubSiteNamesTest, UploadRepliesWithoutSuccessWarn)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // The server sends status 200 with every reply, so the text of the body alone has to tell
    // failure from success.
    server().answer("0123456789Password incorrect");
    ui.answerMessage(MsgResult::Yes)
        .answerMessage(MsgResult::Ok, QStringLiteral("Unexpected response from Bridgewebs. See "));
    names()->UploadNames();
    // The box ends with the whole reply, behind a file path that differs from run to run, hence
    // endsWith. The same reply is kept in the work file read next.
    EXPECT_TRUE(ui.messages().last().endsWith(QStringLiteral(": 0123456789Password incorrect")));
    EXPECT_TRUE(ReadFileText(ClubSiteWorkPath(QStringLiteral("bwebresponse.txt")))
                    .contains(QStringLiteral("incorrect")));
}

// An address that cannot take the password, or none, is refused before the club code and
// password are asked for, in both directions; a missing one is named as the scorer finds it.
TEST_F(ClubSiteNamesTest, AnUnusableAddressIsRefusedBeforeTheLoginIsAskedFor) {
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // With code and password blank, a command that got as far as the login would have to open an
    // input box, and the count of boxes below would show it.
    UpdateClub(
        {{QStringLiteral("Website_URL"), QString()}, {QStringLiteral("Website_pwd"), QString()}},
        gCurrentClubKey);
    const QString notHttps =
        QStringLiteral("must be set to an https:// address. ") + kSetInOutsideServices;
    const QString notSet = ServiceSettingNotSetText(QStringLiteral("txtClubWebServiceAddress"));
    // The said member is a reference to one of the two strings above, which outlive the table.
    const struct {
        const char* address;
        void (frmNames::*command)();
        const QString& said;
    } cases[] = {
        {"http://127.0.0.1:9/", &frmNames::UploadNames, notHttps},
        {"", &frmNames::UploadNames, notSet},
        {"", &frmNames::DownloadNames, notSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // A new script for each case, so that shown() counts the boxes of this case alone.
        UiScript script;
        AppSettings::setValue(QStringLiteral("ClubWebService"), QStringLiteral("Address"),
                              QLatin1String(c.address));
        script.answerMessage(MsgResult::Ok, c.said);
        (names()->*c.command)();
        // One box is the refusal itself; a login prompt would be a second one.
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.unexpected().isEmpty());
    }
}

TEST_F(ClubSiteNamesTest, DownloadReplacesTheRegisterOnlyAfterYes)
{
    addName(QStringLiteral("Old"), QStringLiteral("Name"), QString(), 1, 3);
    const QStringList before = registerSnapshot();
    server().answer(downloadReply());
    // The uploader's name and date come out of the reply, so the second question can only be asked
    // after the request was sent. Answering No there must leave the register as it was, though the
    // server has already been contacted.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you wish to import/download names database FROM club7"))
        .answerMessage(
            MsgResult::No,
            QStringLiteral("The names were uploaded by Bo Scorer on 1 Mar 2026. Do you wish "
                           "to proceed?"));
    names()->DownloadNames();
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_FALSE(QFile::exists(ClubSiteWorkPath(QStringLiteral("bwebresponse1.txt"))));
    ASSERT_EQ(server().requests().size(), 1);
    EXPECT_TRUE(
        server().requests().first().startsWith("POST /cgi-bin/bwx/api.cgi?club=club7 HTTP/1.1"));
    // One field fewer than an upload sends; the club code also stands in the address.
    EXPECT_EQ(fields(server().requests().first()).size(), 5);

    // The server keeps its reply until another is set, so the second download gets the same names
    // without a new call of answer().
    ui.answerMessage(MsgResult::Yes)
        .answerMessage(MsgResult::Yes, QStringLiteral("uploaded by Bo Scorer"))
        .answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Download Complete"));
    names()->DownloadNames();
    const NameList got = GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"));
    // Three rows and not four: the name "Old Name" from before the download is gone.
    ASSERT_EQ(got.size(), 3u);
    // No NICKNAME column: the first name serves; Y makes a member, anything else a guest.
    EXPECT_EQ(got[0].Nickname, QStringLiteral("Ann"));
    EXPECT_EQ(got[0].Guest, 0);
    EXPECT_EQ(got[0].EBU_no, QStringLiteral("123"));
    EXPECT_EQ(got[0].Rank_code, 0);  // an empty MPRANK
    EXPECT_EQ(got[0].Handicap, 2.5f);
    EXPECT_EQ(got[1].Guest, 1);
    EXPECT_EQ(got[1].Rank_code, 7);
    // The reply ends in a line break right after this surname, which must not become part of it.
    EXPECT_EQ(got[2].Firstname + got[2].Surname, QStringLiteral("CyDee"));
    EXPECT_EQ(got[2].Guest, 1);  // a piece too short for STATUS
    // The window has been open since the first, refused download, so its grid must have been
    // refilled: one row more than the three names.
    EXPECT_EQ(names()->fgNames->rows(), 4);
}

TEST_F(ClubSiteNamesTest, DownloadRepliesThatAreNoNames)
{
    // Neither reply gets as far as the question about who uploaded the names, so a single Yes is
    // scripted for each. A text without names and an empty body lead to different messages.
    server().answer("Login failed");
    ui.answerMessage(MsgResult::Yes)
        .answerMessage(MsgResult::Ok, QStringLiteral("Unexpected response from Bridgewebs"));
    names()->DownloadNames();
    server().answer("");
    ui.answerMessage(MsgResult::Yes)
        .answerMessage(MsgResult::Ok, QStringLiteral("No response from Bridgewebs"));
    names()->DownloadNames();
}

TEST_F(ClubSiteNamesTest, ConversionWithoutSignatureNamesAnUnknownScorer)
{
    ui.answerMessage(MsgResult::Yes, QStringLiteral("The names were uploaded by unknown scorer."));
    // The conversion puts the question itself, and the caller learns the answer from confirmed.
    // The last heading here is STATUS, so there is no signature to take a name or date from.
    const DownloadedNames converted = ConvertDownloadedNames(
        QStringLiteral("data = FIRSTNAME,SURNAME,NICKNAME,STATUS~\"Ann\",Lee,Annie,Y"));
    ASSERT_TRUE(converted.confirmed);
    // Values are placed by their headings, not by their position in the reply: the quotes are
    // dropped, and columns the reply lacks are filled with blanks or 0 up to the fixed number of
    // fields.
    EXPECT_EQ(converted.lines.value(1), QStringLiteral("Ann,Lee,Annie,,,,,0,,,0,,,,"));
}

TEST_F(ClubSiteNamesTest, LoginAsksForBlanksAndStoresThem)
{
    UpdateClub(
        {{QStringLiteral("Website_URL"), QString()}, {QStringLiteral("Website_pwd"), QString()}},
        gCurrentClubKey);
    QString code;
    QString password;
    // One cancel is enough: the call must give up at the club code without going on to ask for the
    // password.
    ui.cancelInput();
    EXPECT_FALSE(GetWebServiceLogin(code, password, QStringLiteral("BridgeWebs club code"),
                                    QStringLiteral("BridgeWebs Club Code"),
                                    QStringLiteral("BridgeWebs password"),
                                    QStringLiteral("BridgeWebs Password"), false));
    // The spaces around the code are trimmed, and the apostrophe has to survive being written to
    // the database.
    ui.answerInput(QStringLiteral(" o'club ")).answerInput(QStringLiteral("pw"));
    EXPECT_TRUE(GetWebServiceLogin(code, password, QStringLiteral("BridgeWebs club code"),
                                   QStringLiteral("BridgeWebs Club Code"),
                                   QStringLiteral("BridgeWebs password"),
                                   QStringLiteral("BridgeWebs Password"), false));
    EXPECT_EQ(code, QStringLiteral("o'club"));
    EXPECT_EQ(GetClubValue(gCurrentClubKey, QStringLiteral("Website_URL")),
              QStringLiteral("o'club"));
    const QString storedPassword = GetClubValue(gCurrentClubKey, QStringLiteral("Website_pwd"));
    // Unlike the club code, the password is stored sealed, so a test or caller must open it before
    // comparing.
    EXPECT_TRUE(SecretStore::isSealed(storedPassword));
    EXPECT_EQ(SecretStore::open(storedPassword), QStringLiteral("pw"));
    // Index 0 is the prompt cancelled in the first call; 1 and 2 are the code and password prompts
    // of the second.
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Enter BridgeWebs club code:"));
    EXPECT_EQ(ui.shown()[2].title, QStringLiteral("BridgeWebs Password"));
}
