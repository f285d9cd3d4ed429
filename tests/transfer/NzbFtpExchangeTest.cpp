// The New Zealand file transfer against a loopback FTP server that requires TLS on its control
// connection, with a listener that never answers and a closed port for the failures.
#include "LoopbackFtpServer.h"
#include "NamesFixture.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "national/StoredPasswords.h"
#include "platform/FtpClient.h"
#include "platform/Settings.h"
#include "support/ClosedPort.h"
#include "transfer/NzbFtpExchange.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

namespace {
// The tests that upload successfully log in as this user. The login lists further down are
// compared with literal text such as "club plain" and "club tls", so a change of the name here has
// to be made there too.
const QString kUser = QStringLiteral("club");
const QString kPassword = QStringLiteral("s3cret pw");
// The settings group shared by the tests: CaFile, ConnectTimeout, StallTimeout and NzbFtpPlain are
// all stored under it.
const QString kNetwork = QStringLiteral("Network");

// GoogleTest builds a new fixture object for each test, so each test has its own server and starts
// with that server's certificate trusted. Tests that need another kind of server create it locally
// and leave this one running.
class NzbFtpExchangeTest : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        m_server = std::make_unique<LoopbackFtpServer>(tempPath(QStringLiteral("ftp")));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a server that did not start.
        ASSERT_TRUE(m_server->isRunning());
        trust(*m_server);
    }

    // There is one CaFile setting, so trusting a second server replaces the path stored for the
    // first.
    static void trust(const LoopbackFtpServer& server) {
        AppSettings::setValue(kNetwork, QStringLiteral("CaFile"), server.certificatePath());
    }

    // The credentials as the credentials dialog stores them.
    void storeCredentials(const QString& host, const QString& user, const QString& password) {
        // Only UploadNZBResultFile needs these stored values. FtpPutFile and FtpGetFile are given
        // host, user and password as arguments, so the tests that call them directly skip this
        // step.
        UpdateClub({{QStringLiteral("NZB_ftphost"), host}}, gCurrentClubKey);
        StoreProtectedClubValue(QStringLiteral("NZB_ftpusername"), user);
        StoreProtectedClubValue(QStringLiteral("NZB_ftppassword"), password);
    }

    // Reads the file from the server's folder on disk, not through the FTP client, so a fault in
    // the client's download cannot hide one in its upload.
    QByteArray remoteFile(const QString& name) const {
        return readFile(m_server->clubFolder() + QLatin1Char('/') + name);
    }

    void expectNoCredentialsLogged() const {
        const QString log = logLines().join(QLatin1Char('\n'));
        EXPECT_FALSE(log.contains(kPassword));
        // The part before the space is looked for on its own, so a log line with the space
        // encoded, such as "s3cret%20pw", or with the password cut at the space is caught as well.
        EXPECT_FALSE(log.contains(QStringLiteral("s3cret")));
    }

    std::unique_ptr<LoopbackFtpServer> m_server;
};

TEST(FtpClientAddress, HostPrefixIsKeptInAnyCaseAndAddedWhenMissing) {
    // The prefix keeps the case it was written in, a slash at the end of the host is not doubled,
    // a port stays in place, and the space in the file name becomes %20.
    const struct {
        const char* host;
        const char* url;
    } cases[] = {
        {"ftp.example.org", "ftp://ftp.example.org/a%20b.txt"},
        {"FTP://ftp.example.org", "FTP://ftp.example.org/a%20b.txt"},
        {"ftp://ftp.example.org/", "ftp://ftp.example.org/a%20b.txt"},
        {"Ftp://10.0.0.1:2121", "Ftp://10.0.0.1:2121/a%20b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FtpClient::fileUrl(QString::fromLatin1(c.host), QStringLiteral("a b.txt")),
                  QString::fromLatin1(c.url))
            << c.host;
    }
}

TEST_F(NzbFtpExchangeTest, ResultFileArrivesWholeAndCompleteIsShown) {
    // Twelve bytes of header and 256 more make 268. Among them are a zero byte and a CR and LF in
    // varied company, which a text-mode transfer or a zero-terminated string would alter or cut
    // short.
    QByteArray content("Club,Event\r\n");
    for (int i = 0; i < 256; ++i) {
        content.append(char(i));  // every byte value: the transfer is binary
    }
    const QString folder = tempPath(QStringLiteral("NZB files/"));
    QDir().mkpath(folder);
    writeFile(QStringLiteral("NZB files/club 12 results.csv"), content);
    // The upper-case prefix takes the stored host through the same case-blind check as the address
    // test above, this time in a real transfer.
    storeCredentials(QStringLiteral("FTP://") + m_server->host(), kUser, kPassword);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Upload Complete"));

    UploadNZBResultFile(nullptr, folder, QStringLiteral("club 12 results.csv"));

    EXPECT_EQ(remoteFile(QStringLiteral("club 12 results.csv")), content);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().front().title, QStringLiteral("Done"));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('|')).toStdString();
    expectNoCredentialsLogged();
}

TEST_F(NzbFtpExchangeTest, MissingResultFileSendsAndShowsNothing) {
    storeCredentials(m_server->host(), kUser, kPassword);
    UploadNZBResultFile(nullptr, tempPath(QString()) + QLatin1Char('/'),
                        QStringLiteral("absent.csv"));
    EXPECT_TRUE(ui.shown().empty());
    // The server's folder is empty at the start of the test, so an empty folder afterwards shows
    // that no file was created under any name.
    EXPECT_TRUE(QDir(m_server->clubFolder()).isEmpty());
}

TEST_F(NzbFtpExchangeTest, DownloadThenUploadOnTheSameClient) {
    const QByteArray members("1,Ann,Smith\r\n2,Bob,Jones\r\n");
    QFile remote(m_server->clubFolder() + QStringLiteral("/nzb_master_player.txt"));
    ASSERT_TRUE(remote.open(QIODevice::WriteOnly));
    remote.write(members);
    // QFile buffers what is written, so the file must be closed before the server can be relied on
    // to send all of it.
    remote.close();
    const QString local = tempPath(QStringLiteral("nzb master player.txt"));

    ASSERT_TRUE(FtpGetFile(QStringLiteral("nzb_master_player.txt"), local, m_server->host(), kUser,
                           kPassword));
    EXPECT_EQ(readFile(local), members);
    ASSERT_TRUE(
        FtpPutFile(local, QStringLiteral("copy back.txt"), m_server->host(), kUser, kPassword));
    EXPECT_EQ(remoteFile(QStringLiteral("copy back.txt")), members);
    // Neither direct call shows a message on success; the "Done" box belongs to
    // UploadNZBResultFile.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(NzbFtpExchangeTest, RefusalsShowTheServersTextAndAnswerFalse) {
    writeFile(QStringLiteral("r.csv"), "x\r\n");
    // The two rounds fail at different stages: "reader" gets in and is refused the store with 550,
    // while the wrong password is refused at login with 530. The space after each code makes sure
    // that reply text follows it.
    const struct {
        const char* user;
        const char* password;
        const char* reply;
    } cases[] = {
        {"reader", "readonly", "550 "},  // may read, not write
        {"club", "wrong", "530 "},
    };
    for (const auto& c : cases) {
        // Each round has its own script, so the count of one box below covers that round alone.
        UiScript script;
        script.answerMessage(MsgResult::Ok);
        storeCredentials(m_server->host(), QString::fromLatin1(c.user),
                         QString::fromLatin1(c.password));
        UploadNZBResultFile(nullptr, tempPath(QString()) + QLatin1Char('/'),
                            QStringLiteral("r.csv"));
        ASSERT_EQ(script.shown().size(), 1u) << c.user;
        EXPECT_TRUE(script.shown().front().text.startsWith(QLatin1String(c.reply)))
            << script.shown().front().text.toStdString();
        // A refusal by the server is shown under the program's title with the server's own reply,
        // unlike the "Upload Error" box for a connection that fails.
        EXPECT_EQ(script.shown().front().title, kProgramTitle);
        EXPECT_FALSE(QFile::exists(m_server->clubFolder() + QStringLiteral("/r.csv")));
    }
    expectNoCredentialsLogged();
}

TEST_F(NzbFtpExchangeTest, FailedDownloadLeavesNoFileAndKeepsAnEarlierOne) {
    const QString fresh = tempPath(QStringLiteral("fresh.txt"));
    const QString earlier = writeFile(QStringLiteral("earlier.txt"), "old list");
    // Two answers are queued because each of the two downloads shows its own refusal.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("550"))
        .answerMessage(MsgResult::Ok, QStringLiteral("550"));
    EXPECT_FALSE(
        FtpGetFile(QStringLiteral("missing.txt"), fresh, m_server->host(), kUser, kPassword));
    EXPECT_FALSE(
        FtpGetFile(QStringLiteral("missing.txt"), earlier, m_server->host(), kUser, kPassword));
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(readFile(earlier), QByteArray("old list"));
    // The pattern has a star after the extension too, so a leftover named like "fresh.txt.part"
    // would be listed and fail the comparison.
    EXPECT_EQ(QDir(tempPath(QString())).entryList({QStringLiteral("*.txt*")}, QDir::Files),
              QStringList{QStringLiteral("earlier.txt")})
        << "no temporary file left";
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(NzbFtpExchangeTest, ClosedPortGivesTheShortUploadError) {
    const QString local = writeFile(QStringLiteral("r.csv"), "x");
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    ui.answerMessage(MsgResult::Ok);
    EXPECT_FALSE(FtpPutFile(local, QStringLiteral("r.csv"),
                            QStringLiteral("127.0.0.1:") + QString::number(closed.port()), kUser,
                            kPassword));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().front().title, QStringLiteral("Upload Error"));
    // Only the start and end of the text are compared; what stands between them is left open.
    EXPECT_TRUE(ui.shown().front().text.startsWith(QStringLiteral("Error uploading files. \r\n")));
    EXPECT_TRUE(ui.shown().front().text.endsWith(QStringLiteral("\r\nPlease try again.")));
}

TEST_F(NzbFtpExchangeTest, SilentServerTimesOutWhileTheProgramRunsAndRefusesASecondStart) {
    // The connection itself succeeds, but an FTP client must wait for the server's greeting, which
    // never comes, so the transfer can end only by a timeout.
    QTcpServer silent;  // takes connections and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    AppSettings::setValue(kNetwork, QStringLiteral("ConnectTimeout"), 2);
    AppSettings::setValue(kNetwork, QStringLiteral("StallTimeout"), 2);
    const QString local = writeFile(QStringLiteral("r.csv"), "x");
    int ticks = 0;
    // Starts as true so that the check for false below also proves that the timer's call was made
    // and returned.
    bool secondStart = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Only the first tick tries a second transfer. The counter goes up before the call, so a
        // tick that arrives while the call is still busy cannot start another, which would show a
        // box with no answer queued.
        if (++ticks == 1) {
            // This goes to the fixture's working server, so the refusal comes from the transfer
            // already running and not from a bad connection.
            secondStart = FtpGetFile(QStringLiteral("r.csv"), tempPath(QStringLiteral("g.txt")),
                                     m_server->host(), kUser, kPassword);
        }
    });
    timer.start(100);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("still running"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Please try again."));

    EXPECT_FALSE(FtpPutFile(local, QStringLiteral("r.csv"),
                            QStringLiteral("127.0.0.1:") + QString::number(silent.serverPort()),
                            kUser, kPassword));
    EXPECT_GT(ticks, 1) << "the event loop ran during the wait";
    EXPECT_FALSE(secondStart);
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("g.txt"))));
    ASSERT_EQ(ui.shown().size(), 2u);
    // The second start is refused during the wait, so its box comes first and the timeout's box is
    // the last one shown.
    const QString timedOut = ui.shown().back().text;
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Upload Error"));
    EXPECT_TRUE(timedOut.startsWith(QStringLiteral("Error 28 uploading files \r\n'") + local +
                                    QStringLiteral("' to 'r.csv' and \r\n'")))
        << timedOut.toStdString();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(NzbFtpExchangeTest, PasswordNeverTravelsWithoutTlsUnlessTheSettingAllowsIt) {
    // The second argument gives a server without TLS, so the first upload below must fail and the
    // same upload must pass once NzbFtpPlain is set.
    LoopbackFtpServer plain(tempPath(QStringLiteral("plain")), false);
    ASSERT_TRUE(plain.isRunning());
    const QString local = writeFile(QStringLiteral("r.csv"), "plain");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Please try again."));
    EXPECT_FALSE(FtpPutFile(local, QStringLiteral("r.csv"), plain.host(), kUser, kPassword));
    EXPECT_EQ(ui.shown().front().title, QStringLiteral("Upload Error"));
    EXPECT_FALSE(QFile::exists(plain.clubFolder() + QStringLiteral("/r.csv")));

    AppSettings::setValue(kNetwork, QStringLiteral("NzbFtpPlain"), true);
    EXPECT_TRUE(FtpPutFile(local, QStringLiteral("r.csv"), plain.host(), kUser, kPassword));
    EXPECT_EQ(readFile(plain.clubFolder() + QStringLiteral("/r.csv")), QByteArray("plain"));
    // One login for two attempts shows that the first was given up before the user logged in.
    EXPECT_EQ(plain.logins(), QStringList{QStringLiteral("club plain")});
}

TEST_F(NzbFtpExchangeTest, AllowingPlainFtpStillTakesTlsWhenTheServerOffersIt) {
    AppSettings::setValue(kNetwork, QStringLiteral("NzbFtpPlain"), true);
    LoopbackFtpServer offering(tempPath(QStringLiteral("offering")),
                               LoopbackFtpServer::Tls::Offered);
    ASSERT_TRUE(offering.isRunning());
    // From here on CaFile names this server's certificate in place of the fixture's.
    trust(offering);
    const QString local = writeFile(QStringLiteral("r.csv"), "offered");
    EXPECT_TRUE(FtpPutFile(local, QStringLiteral("r.csv"), offering.host(), kUser, kPassword));
    EXPECT_EQ(readFile(offering.clubFolder() + QStringLiteral("/r.csv")), QByteArray("offered"));
    EXPECT_EQ(offering.logins(), QStringList{QStringLiteral("club tls")})
        << "the server saw TLS before the user name";

    // The certificate is still checked: an untrusted one is refused, not passed over for plain.
    AppSettings::setValue(kNetwork, QStringLiteral("CaFile"), QString());
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Please try again."));
    // A new remote name is needed because r.csv is already there from the first upload, and the
    // check for a missing file would fail on it.
    EXPECT_FALSE(FtpPutFile(local, QStringLiteral("s.csv"), offering.host(), kUser, kPassword));
    EXPECT_FALSE(QFile::exists(offering.clubFolder() + QStringLiteral("/s.csv")));
    // The count is still one, so the refused attempt ended before a login.
    EXPECT_EQ(offering.logins().size(), 1);
}

TEST_F(NzbFtpExchangeTest, UntrustedCertificateIsRefused) {
    // Replaces the certificate path stored by SetUp, so the fixture's server is running as before
    // but nothing vouches for its certificate.
    AppSettings::setValue(kNetwork, QStringLiteral("CaFile"), QString());
    const QString local = writeFile(QStringLiteral("r.csv"), "x");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Please try again."));
    EXPECT_FALSE(FtpPutFile(local, QStringLiteral("r.csv"), m_server->host(), kUser, kPassword));
    EXPECT_FALSE(QFile::exists(m_server->clubFolder() + QStringLiteral("/r.csv")));
    EXPECT_TRUE(ui.unexpected().isEmpty());
}
}  // namespace
