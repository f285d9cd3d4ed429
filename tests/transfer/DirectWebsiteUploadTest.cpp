// The direct upload to one club's results site against the loopback HTTPS stand-in: the form
// it receives, the site's answers, and the password kept out of sight.
#include "LoopbackHttpsServer.h"
#include "NamesFixture.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/OutsideServicesPointer.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "support/ClosedPort.h"
#include "support/UrlCatcher.h"
#include "transfer/DirectWebsiteUpload.h"

#include <QDir>
#include <QUrl>

namespace {
// Posts a results file through DirectWebsiteUpload to a loopback HTTPS server and checks the form
// that arrives, the messages shown and the addresses handed to the browser. SetUp writes the
// settings, the sealed password and the club and event rows that the form's fields are drawn from.
// A test sets the server's reply and queues its message answers before the upload, because the
// upload uses them while it runs. Afterwards receivedForm() decodes the last request and
// expectPasswordNowhere() searches the shown texts, the log and the settings file.
const QString kWeb = QStringLiteral("DirectUpload");
// The & and the space make faulty encoding visible: sent raw, this value would break at the & and
// leave the password as "tob" with "rum 9" as a further field.
const QString kPassword = QStringLiteral("tob&rum 9");
const QByteArray kPath = "/rurudarezizud/web_admin_resserverD.php";

class DirectWebsiteUploadTest : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        m_site = std::make_unique<LoopbackHttpsServer>(tempPath(QString()));
        ASSERT_TRUE(m_site->isRunning());
        // The server's own certificate is named as the CA file, since no public authority vouches
        // for it and the HTTPS connection would otherwise fail verification.
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                              m_site->certificatePath());
        AppSettings::setValue(kWeb, QStringLiteral("Address"), m_site->baseUrl());
        // Differs from the upload address, so a test can tell which of the two the browser was
        // sent to.
        AppSettings::setValue(kWeb, QStringLiteral("PublicAddress"),
                              QStringLiteral("https://club.example.org/results"));
        WriteSecretSetting(kWeb, QStringLiteral("DirectUploadPassword"), kPassword);
        UpdateClub({{QStringLiteral("Contact_name"), QStringLiteral("Ann Scorer")}},
                   gCurrentClubKey);
        gCurrentEventKey = addEvent(QStringLiteral("2025-03-07"));
        UpdateEvent({{QStringLiteral("Description"), QStringLiteral("Monday Pairs")},
                     {QStringLiteral("BwebEventID"), QStringLiteral("B77")}},
                    gCurrentEventKey);
        m_folder = tempPath(QStringLiteral("NewWeb")) + QLatin1Char('/');
        QDir().mkpath(m_folder);
        // The space in the name and the two-byte letter, &, + and line end in the text would each
        // come out altered if the upload re-encoded or failed to escape them.
        writeFile(QStringLiteral("NewWeb/results 1.json"),
                  QByteArray("{\"a\":\"\xc3\xa9 & +\"}\r\n"));
    }

    // The status is 200 whatever the body says, so a refusal such as a wrong password differs from
    // success by its text alone.
    void answer(const QByteArray& body) { m_site->route("POST", kPath, {200, body}); }

    // The form's fields as (name, raw value) in the order sent.
    QList<std::pair<QByteArray, QByteArray>> receivedForm() const {
        QList<std::pair<QByteArray, QByteArray>> fields;
        const auto requests = m_site->parsedRequests();
        if (requests.isEmpty()) {
            return fields;
        }
        // Splitting comes before decoding, so an & inside a value, which travels as %26, cannot
        // start a new field.
        for (const QByteArray& pair : requests.last().body.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            // fromPercentEncoding leaves a + as it is, so a blank sent as + would show up as a
            // wrong value.
            fields.append({pair.left(eq), QByteArray::fromPercentEncoding(pair.mid(eq + 1))});
        }
        return fields;
    }

    void expectPasswordNowhere(const UiScript& script) const {
        for (const QString& text : script.shownTexts()) {
            EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
        }
        EXPECT_FALSE(logLines().join('\n').contains(kPassword));
        EXPECT_FALSE(
            readFile(tempPath(QStringLiteral("settings.ini"))).contains(kPassword.toLatin1()));
    }

    std::unique_ptr<LoopbackHttpsServer> m_site;
    QString m_folder;
};

TEST_F(DirectWebsiteUploadTest, TenFieldsInOrderAndSuccessOffersTheSite) {
    // The length 8 counts d, e, a, l, the bytes 01 and FF, and the line end; the two odd bytes
    // show that deal data is not passed through a text conversion.
    writeFile(QStringLiteral("NewWeb/deals.gib"), QByteArray("deal\x01\xff\r\n", 8));
    // Without a deal file the dealfile and dealdata fields are still sent, but empty, so the form
    // keeps its ten fields. The answers No and Yes cover both ways out of the closing question.
    const struct {
        const char* dealFile;
        QByteArray dealData;
        MsgResult answer;
    } cases[] = {{"", QByteArray(), MsgResult::No},
                 {"deals.gib", QByteArray("deal\x01\xff\r\n", 8), MsgResult::Yes}};
    for (const auto& c : cases) {
        UrlCatcher browser;
        answer("Results Successfully Uploaded. ");
        UiScript script;
        // The reply's own trailing blank separates it from the question appended to it.
        script.answerMessage(
            c.answer,
            QStringLiteral("Results Successfully Uploaded. Do you wish to go to the website?"));
        DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"),
                            QString::fromLatin1(c.dealFile));
        const auto form = receivedForm();
        QList<QByteArray> names;
        for (const auto& field : form) {
            names << field.first;
        }
        EXPECT_EQ(names,
                  (QList<QByteArray>{"filetype", "scorer", "password", "resdescr", "resdate",
                                     "filename", "data", "dealfile", "bwebeventid", "dealdata"}));
        ASSERT_EQ(form.size(), 10);
        EXPECT_EQ(form[0].second, "results");
        EXPECT_EQ(form[1].second, "Ann Scorer");
        EXPECT_EQ(form[2].second, kPassword.toLatin1());
        EXPECT_EQ(form[3].second, "Monday Pairs");
        EXPECT_EQ(form[4].second, "07-Mar-2025");
        EXPECT_EQ(form[5].second, "results 1.json");
        EXPECT_EQ(form[6].second, QByteArray("{\"a\":\"\xc3\xa9 & +\"}\r\n"))
            << "the file's bytes as they are";
        EXPECT_EQ(form[7].second, QByteArray(c.dealFile));
        EXPECT_EQ(form[8].second, "B77");
        EXPECT_EQ(form[9].second, c.dealData);
        const QByteArray body = m_site->parsedRequests().last().body;
        // Checked on the raw body: "results 1.json" must travel as results%201%2Ejson. Even the
        // full stop is escaped, which ordinary URL encoding leaves alone.
        EXPECT_FALSE(body.contains(' ') || body.contains('.') || body.contains('+'))
            << "everything but letters and digits is percent-encoded";
        EXPECT_EQ(m_site->parsedRequests().last().header("Content-Type"),
                  "application/x-www-form-urlencoded");
        EXPECT_TRUE(script.unexpected().isEmpty());
        expectPasswordNowhere(script);
        EXPECT_EQ(browser.urls,
                  c.answer == MsgResult::Yes
                      ? QList<QUrl>{QUrl(QStringLiteral("https://club.example.org/results"))}
                      : QList<QUrl>{});
    }
}

// A letter the service's code page lacks is sent as its nearest letter, never as "?", and the
// scorer is told which names changed; letters the page has travel as its bytes. A password so
// changed is said without showing it.
TEST_F(DirectWebsiteUploadTest, LettersTheServiceCannotTakeAreSentAsTheNearestAndTold) {
    // The tail "ata 9" is the same in the stored and the sent form, so the search at the end
    // catches a message that shows either.
    const QString password = QStringLiteral("\u0141ata 9");
    WriteSecretSetting(kWeb, QStringLiteral("DirectUploadPassword"), password);
    UpdateEvent({{QStringLiteral("Description"), QStringLiteral("\u0141\u00f3d\u017a Pairs")}},
                gCurrentEventKey);
    // Both special letters exist in the code page, as EB and 8C, so this name must not appear in
    // the list of changed ones.
    UpdateClub({{QStringLiteral("Contact_name"), QStringLiteral("Zo\u00eb \u0152uvre")}},
               gCurrentClubKey);
    answer("Wrong password for this club");
    // The queue is in the order the messages must come: changed names, then the password, then the
    // site's reply. Only the changed word is listed, so "Pairs" is absent, and the ó stays because
    // the page has it.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The results site cannot take every letter of these names, "
                                    "so they are sent as shown:\r\n\r\n\u0141\u00f3d\u017a "
                                    "\u2192 L\u00f3dz"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("The results site cannot take every letter of the "
                                      "password, so each such letter is sent as its nearest "
                                      "plain letter."))
        .answerMessage(MsgResult::Ok, QStringLiteral("Wrong password for this club"));
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
    const auto form = receivedForm();
    ASSERT_EQ(form.size(), 10);
    EXPECT_EQ(form[1].second, QByteArray("Zo\xeb \x8cuvre"));
    EXPECT_EQ(form[2].second, QByteArray("Lata 9"));
    // The literal is cut after F3 because d is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(form[3].second, QByteArray("L\xf3"
                                         "dz Pairs"));
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join('|').toStdString();
    for (const QString& said : ui.messages()) {
        EXPECT_FALSE(said.contains(QStringLiteral("ata 9"))) << said.toStdString();
    }
}

// Without the site's public address the upload's success is told without a question that
// would lead nowhere, and the missing setting is named.
TEST_F(DirectWebsiteUploadTest, SuccessWithoutThePublicAddressNamesItAndAsksNothing) {
    AppSettings::setValue(kWeb, QStringLiteral("PublicAddress"), QString());
    answer("Results Successfully Uploaded. ");
    UrlCatcher browser;
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Results Successfully Uploaded. \r\n\r\nThe results site "
                                    "public address (on the Results site page) is not set. ") +
                         kSetInOutsideServices);
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join('|').toStdString();
    EXPECT_TRUE(browser.urls.isEmpty());
}

TEST_F(DirectWebsiteUploadTest, OtherAnswersAreShownAndSilenceIsNoResponse) {
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    const QString closedAddress = QStringLiteral("https://127.0.0.1:%1/").arg(closed.port());
    const struct {
        QByteArray reply;
        bool silent;
        QString server;  // empty: the stand-in
        const char* shown;
    } cases[] = {
        {"Wrong password for this club", false, QString(), "Wrong password for this club"},
        {"", false, QString(), "No response from website"},
        {"", true, QString(), "No response from website"},
        {"", false, closedAddress, "No response from website"},
    };
    // Route and address are set afresh for each case, so the closed address of one cannot carry
    // over to another. An empty body, no reply at all and a refused connection must end in the
    // same text.
    for (const auto& c : cases) {
        LoopbackHttpsServer::Reply reply{200, c.reply};
        reply.silent = c.silent;
        m_site->route("POST", kPath, reply);
        AppSettings::setValue(kWeb, QStringLiteral("Address"),
                              c.server.isEmpty() ? m_site->baseUrl() : c.server);
        UiScript script;
        script.answerMessage(MsgResult::Ok);
        DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
        EXPECT_EQ(script.messages(), QStringList{QString::fromLatin1(c.shown)});
        expectPasswordNowhere(script);
    }
}

// A file to send that cannot be read is named in words; the routine goes to the log alone.
TEST_F(DirectWebsiteUploadTest, AFileThatCannotBeReadSendsNothingAndIsNamedInWords) {
    // The results file exists and only none.gib is missing, so an empty request list shows that
    // both files are read before anything is posted.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Nothing was sent to the results site: a file "
                                                   "to send could not be read ("));
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QStringLiteral("none.gib"));
    EXPECT_TRUE(m_site->requests().isEmpty());
    EXPECT_TRUE(ui.allAnswersUsed());
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("none.gib")));
    EXPECT_FALSE(ui.messages().last().contains(QStringLiteral("DirectWebsiteUpload")));
    EXPECT_FALSE(ui.messages().last().contains(QStringLiteral("Number:")));
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("DirectWebsiteUpload")));
}

TEST_F(DirectWebsiteUploadTest, PlainHttpAddressIsRefusedBeforeAnythingIsSent) {
    // The port is the running server's own and only the scheme differs, so the refusal cannot come
    // from a dead address.
    AppSettings::setValue(kWeb, QStringLiteral("Address"),
                          QStringLiteral("http://127.0.0.1:%1/").arg(m_site->port()));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("must begin with https://. ") + kSetInOutsideServices);
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
    EXPECT_TRUE(m_site->requests().isEmpty());
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(DirectWebsiteUploadTest, MissingPasswordIsAskedMaskedAndStoredSealed) {
    AppSettings::setValue(kWeb, QStringLiteral("DirectUploadPassword"), QString());
    answer("Successfully uploaded");
    // The typed password must serve twice: in this upload's form and, sealed, in the settings.
    ui.answerInput(kPassword).answerMessage(MsgResult::No);
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
    ASSERT_EQ(receivedForm().size(), 10);
    EXPECT_EQ(receivedForm()[2].second, kPassword.toLatin1());
    EXPECT_TRUE(SecretStore::isSealed(
        AppSettings::value(kWeb, QStringLiteral("DirectUploadPassword")).toString()));
    EXPECT_TRUE(ui.unexpected().isEmpty());
    expectPasswordNowhere(ui);

    // The first half stored the typed password, so it is cleared again; otherwise no prompt would
    // appear to be cancelled.
    AppSettings::setValue(kWeb, QStringLiteral("DirectUploadPassword"), QString());
    // The server still holds the first upload's request, so the count is compared rather than
    // expected to be zero.
    const int sent = int(m_site->requests().size());
    ui.cancelInput();
    DirectWebsiteUpload(m_folder, QStringLiteral("results 1.json"), QString());
    EXPECT_EQ(int(m_site->requests().size()), sent) << "a cancelled password sends nothing";
}
}  // namespace
