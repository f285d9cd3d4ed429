// The club web-site service upload from the results window against a loopback stand-in of the
// service: the form's fields in order, the replies it judges, a server that is down or silent,
// a second upload while one waits, a login cancelled, the export file alone, and a league event
// while its file cannot be made.
#include "LoopbackHttpsServer.h"
#include "WebFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/Settings.h"
#include "support/WaitFor.h"
#include "web/WebServiceUpload.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>

namespace {

class WebServiceUploadTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        setClub({{"Fullname_pref", 1},
                 {"Hand_diagrams", 0},
                 {"Website_URL", "club7"},
                 {"Website_pwd", "s3cr&t pw"}});
        AppSettings::setValue("ClubWebService", "PublicAddress", "https://www.bridgewebs.example/");
    }
    LoopbackHttpsServer& server() {
        if (!m_server) {
            m_server = std::make_unique<LoopbackHttpsServer>(m_dir.path());
            EXPECT_TRUE(m_server->isRunning());
            AppSettings::setValue("Network", "CaFile", m_server->certificatePath());
            AppSettings::setValue("ClubWebService", "Address", m_server->baseUrl());
        }
        return *m_server;
    }
    void reply(const LoopbackHttpsServer::Reply& r) {
        server().route("POST", "/cgi-bin/upload/exchange.cgi", r);
    }
    frmResults* scoredEventResults() {
        const qint64 event = scoredMitchell("Club Pairs (Monday)", 7);
        EXPECT_TRUE(ExecuteCommand(
            QString::fromUtf8("update tblPlayers set First1='Seán' where Event_Key=? and "
                              "Pair_Number=1 and Pair_direction='N/S'"),
            ScoreDb, true, {event}));
        return openResults(event);
    }
    static QList<std::pair<QString, QString>> fields(const QByteArray& body) {
        return QUrlQuery(QString::fromLatin1(body)).queryItems(QUrl::FullyDecoded);
    }
    const QString question = "Do you wish to upload results to club7 website on BridgeWebs?";
    std::unique_ptr<LoopbackHttpsServer> m_server;
};

TEST_F(WebServiceUploadTest, TheUploadPostsTheFieldsInOrderAndSuccessOffersTheClubsSite) {
    frmResults* w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    reply({200, "message = Upload Successful, event 20250307_3"});
    ui.answerMessage(MsgResult::Yes, question)
        .answerMessage(MsgResult::Yes, "Do you wish to go to the website?");
    w->mnuBridgeWebs->trigger();

    const QList<LoopbackHttpsServer::Request> requests = server().parsedRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    const auto sent = fields(requests[0].body);
    QStringList names;
    for (const auto& [name, value] : sent) {
        names << name;
    }
    EXPECT_EQ(names, QStringList({"club", "type", "password", "username", "filename", "data"}));
    EXPECT_EQ(sent[0].second, "club7");
    EXPECT_EQ(sent[2].second, "s3cr&t pw");
    EXPECT_EQ(sent[3].second, "Licenced user");
    EXPECT_EQ(sent[4].second, "bweb250307clubpairsmonday.csv");
    EXPECT_TRUE(sent[5].second.startsWith("#Version;Velloscribe "));
    EXPECT_TRUE(requests[0].body.contains("Se%E1n"));  // Windows-1252 bytes, encoded
    EXPECT_EQ(browser.opened, QStringList{"https://www.bridgewebs.example/club7"});
    for (const QString& line : logLines()) {
        EXPECT_FALSE(line.contains("s3cr")) << line.toStdString();
    }
}

TEST_F(WebServiceUploadTest, EveryFailedExchangeGivesItsOwnMessage) {
    frmResults* w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    struct Case {
        LoopbackHttpsServer::Reply reply;
        const char* message;
    } cases[] = {{{200, ""}, "No response from Bridgewebs"},
                 {{500, "Internal Server Error"}, "Unexpected response from Bridgewebs. See "},
                 {{200, "message = Invalid password for club7"}, "Invalid password for club7"}};
    for (const Case& c : cases) {
        reply(c.reply);
        ui.answerMessage(MsgResult::Yes, question).answerMessage(MsgResult::Ok, c.message);
        w->mnuBridgeWebs->trigger();
    }
    // A server that is down: nobody listens on the port.
    quint16 port = 0;
    {
        QDir().mkpath(tempPath("gone"));
        LoopbackHttpsServer gone(tempPath("gone"));
        port = gone.port();
    }
    ASSERT_NE(port, 0);
    AppSettings::setValue("ClubWebService", "Address", QString("https://127.0.0.1:%1/").arg(port));
    ui.answerMessage(MsgResult::Yes, question)
        .answerMessage(MsgResult::Ok, "Bridgewebs could not be reached");
    w->mnuBridgeWebs->trigger();
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(server().parsedRequests().size(), 3);
}

TEST_F(WebServiceUploadTest, ASilentServiceIsGivenUpAtTheStallTimeOut) {
    frmResults* w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    LoopbackHttpsServer::Reply silent;
    silent.delayMs = 120000;  // reads the post, then says nothing until the test ends
    reply(silent);
    AppSettings::setValue("Network", "StallTimeout", 1);
    ui.answerMessage(MsgResult::Yes, question)
        .answerMessage(MsgResult::Ok, "Bridgewebs could not be reached: no answer came in time.");
    // The silence the setting limits starts at the post at the earliest, and a starved stand-in
    // may record the post late: the lower bound is timed from the click, the upper from the
    // post reaching the service. The upper bound is half the 60 s the program waits when the
    // setting is not read, which leaves a loaded machine ample time.
    QElapsedTimer sinceClick;
    QElapsedTimer sincePost;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!sincePost.isValid() && !server().requests().isEmpty()) {
            sincePost.start();
        }
    });
    poll.start(10);
    sinceClick.start();
    w->mnuBridgeWebs->trigger();
    poll.stop();
    ASSERT_TRUE(sincePost.isValid());
    EXPECT_EQ(server().requests().size(), 1);
    EXPECT_GE(sinceClick.elapsed(), 950);  // a coarse timer may fire 5 % early
    EXPECT_LT(sincePost.elapsed(), kGenerousWaitMs);
}

TEST_F(WebServiceUploadTest, ASecondUploadWhileOneWaitsIsRefusedAndClosingWaitsForTheFirst) {
    QPointer<frmResults> w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    LoopbackHttpsServer::Reply silent;
    silent.delayMs = 120000;
    reply(silent);
    AppSettings::setValue("Network", "StallTimeout", 2);
    const QString results = gClubFolder + "/BridgeWebs/bweb250307clubpairsmonday.csv";
    // Once the service holds the post: the window's commands are off, a second upload and the
    // close box come in while the first waits.
    bool whileWaiting = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (whileWaiting || server().requests().isEmpty()) {
            return;
        }
        whileWaiting = true;
        EXPECT_TRUE(w->IsUploading());
        for (const QMenu* menu : {w->mnuPrint, w->mnuPrefer, w->mnuMake, w->mnuUpload}) {
            EXPECT_FALSE(menu->isEnabled()) << menu->objectName().toStdString();
        }
        EXPECT_FALSE(w->cmdExit->isEnabled());
        EXPECT_TRUE(QFile::remove(results));  // a second run would write it again
        w->mnuBridgeWebs->trigger();
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(programEnds, 0);
    });
    poll.start(20);
    ui.answerMessage(MsgResult::Yes, question)
        .answerMessage(MsgResult::Ok, "An upload is still waiting for its reply.")
        .answerMessage(MsgResult::Ok, "Bridgewebs could not be reached");
    w->mnuBridgeWebs->trigger();
    poll.stop();
    EXPECT_TRUE(whileWaiting);
    EXPECT_EQ(server().requests().size(), 1);
    EXPECT_FALSE(QFile::exists(results));
    // The close asked for during the wait is carried out after it: the close box ends the program.
    ASSERT_FALSE(w.isNull());  // deleted only once the event loop takes over again
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(programEnds, 1);
}

TEST_F(WebServiceUploadTest, ACancelledLoginOrTheExportAloneSendsNothing) {
    frmResults* w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    server();
    ui.answerMessage(MsgResult::Ok, "Go to JS PairsScorer or EBU Score Pairs and Import it there.");
    w->mnuBridgewebsExport->trigger();
    QFile exported(gClubFolder + "/BridgeWebs/bweb250307clubpairsmondayExport.csv");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readAll().contains("\r\n#Travellers\r\n"));

    ASSERT_TRUE(UpdateClub({{"Website_pwd", QString()}}, gCurrentClubKey));
    ui.answerMessage(MsgResult::Yes, question).cancelInput();
    w->mnuBridgeWebs->trigger();
    EXPECT_TRUE(server().parsedRequests().isEmpty());
}

// Nothing stored and no address: the missing address is named, with where to set it, before
// anything is asked (the upload question, the club code, the password).
TEST_F(WebServiceUploadTest, NoAddressIsSaidBeforeTheLoginIsAskedFor) {
    frmResults* w = scoredEventResults();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(
        UpdateClub({{"Website_URL", QString()}, {"Website_pwd", QString()}}, gCurrentClubKey));
    ui.answerMessage(MsgResult::Ok,
                     "The web-site service address (on the Club web site page) is not set. Please "
                     "set it in Outside Services on the Club Admin screen.");
    w->mnuBridgeWebs->trigger();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty());
    for (const UiScript::Shown& shown : ui.shown()) {
        EXPECT_NE(shown.kind, UiScript::Kind::Input) << shown.text.toStdString();
    }
}

TEST_F(WebServiceUploadTest, ALeagueEventSaysItsFileCannotBeMadeYet) {
    server();
    gCurrentEventKey = teamsEvent("Teams", 4, {{"League", 1}});
    ui.answerMessage(MsgResult::Ok, "cannot make yet");
    WebServiceUpload(false);
}

TEST_F(WebServiceUploadTest, TheEventIdIsTakenFromEightCharactersBeforeTheFirstUnderscore) {
    EXPECT_EQ(BwebEventIdOf("Upload Successful 20240115_3"), "20240115_3");
    EXPECT_EQ(BwebEventIdOf("ab_c"), "ab_c");
    EXPECT_EQ(BwebEventIdOf("no id here"), "");
    EXPECT_EQ(BwebEventIdOf("xxxx12345678_9_1"), "12345678_9_1");
}

}  // namespace
