/*
 * Checks downloads, URL encoding and form requests against a server inside the test process. A
 * test first tells the server what to answer, then runs the client, and finally looks at the
 * returned text, the saved file or the raw request the server recorded. The server's thread runs
 * during the whole test, so no outside network is needed. Failures come from error statuses,
 * cut-off bodies and silence, and short timeouts keep the silent case brief.
 */
#include "LoopbackHttpServer.h"
#include "core/Downloads.h"
#include "core/HTTPClass.h"
#include "platform/Settings.h"
#include "support/TestEnvironment.h"

#include <QFile>

namespace {
class NetworkTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // This override replaces the base class's SetUp, so that one has to be called here or the
        // environment would not be prepared.
        TestEnvironment::SetUp();
        // A stalled server is given up after one second.
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("StallTimeout"), 1);
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("ConnectTimeout"), 5);
    }

    QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // The marker text keeps a missing file apart from an empty one, since an empty download is
        // a valid result.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Opens an exchange with the loopback server the way the windows do.
    HTTPClass& open()
    {
        // EXPECT is used because ASSERT can only stand in a function that returns nothing.
        EXPECT_TRUE(http.OpenHTTP(QStringLiteral("127.0.0.1"), server.port(), QString(), QString()));
        return http;
    }

    LoopbackHttpServer server;
    HTTPClass http;
};

// Gives what follows the blank line after the headers; the 4 skips the two line ends. The request
// must contain that blank line.
QByteArray bodyOf(const QByteArray& request)
{
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}
}  // namespace

TEST_F(NetworkTest, DownloadSavesTheWholeBodyAndAsksFromTheFirstByte)
{
    QByteArray body;
    for (int i = 0; i < 5000; ++i) {
        body += char('a' + i % 26);
    }
    server.answer(200, body);
    const QString target = tempPath("list.csv");
    ASSERT_TRUE(DownloadFile(server.url("members.csv"), target));
    EXPECT_EQ(readFile(target), body);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().startsWith("GET /members.csv HTTP/1.1"));
    EXPECT_TRUE(server.requests().first().contains("Range: bytes=0-\r\n"));

    // The target still holds the 5000 bytes from above, so this also checks that an empty reply
    // replaces the old content.
    server.answer(200, QByteArray());
    EXPECT_TRUE(DownloadFile(server.url("empty.csv"), target));
    EXPECT_EQ(readFile(target), QByteArray());
}

TEST_F(NetworkTest, FailedDownloadsLeaveNoFileAtTheTarget)
{
    struct Case {
        const char* what;
        int status;
        LoopbackHttpServer::Mode mode;
    };
    const Case cases[] = {
        {"missing page", 404, LoopbackHttpServer::Mode::Reply},
        {"server error", 500, LoopbackHttpServer::Mode::Reply},
        {"dropped connection", 200, LoopbackHttpServer::Mode::Drop},
        {"stalled server", 200, LoopbackHttpServer::Mode::Stall},
    };
    const QString target = tempPath("list.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // An old file lies at the target before each attempt. A failed download must remove it
            // too, so that nobody takes the old list for the new one. The inner block closes the
            // file before the download starts.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("yesterday's list");
        }
        server.answer(c.status, "partial body", c.mode);
        EXPECT_FALSE(DownloadFile(server.url("members.csv"), target));
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_FALSE(DownloadFile(server.url("members.csv"), tempPath("no-such-folder/list.csv")));
}

TEST_F(NetworkTest, UrlEncodeTable)
{
    const std::pair<QString, QString> cases[] = {
        {"a b&c=d", "a%20b%26c%3Dd"},
        {QString(QChar(252)), "%FC"},
        {"", ""},
        {"-_.~*", "%2D%5F%2E%7E%2A"},
        {"Ab9\n", "Ab9%0A"},
        {QString(QChar(0x20AC)), "%80"},  // the euro sign's Windows-1252 byte
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(HTTPClass::URLEncode(text), encoded) << text.toStdString();
    }
}

TEST_F(NetworkTest, FieldsKeepTheirFirstNameAndOrder)
{
    http.Fields("Club", "1");
    // Setting a field again under another spelling changes its value but keeps the first spelling
    // and its place, so the body below starts with Club=2.
    http.Fields("club", "2");
    EXPECT_EQ(http.Fields("CLUB"), "2");
    EXPECT_EQ(http.Fields("never"), "");
    http.Fields("type", "results file");
    http.Fields("password", "p&w");
    for (int i = 0; i < 9; ++i) {
        http.Fields(QStringLiteral("f%1").arg(i), QString::number(i));
    }
    EXPECT_EQ(http.Fields("f8"), "8");  // twelve fields, none lost

    server.answer(200, "OK");
    // The fields were set before the exchange was opened and must survive that. The method is
    // given in small letters and has to go out as POST.
    EXPECT_EQ(open().SendRequest("upload.php", "post", QString(), true), "OK");
    const QByteArray request = server.requests().last();
    EXPECT_TRUE(request.startsWith("POST /upload.php HTTP/1.1"));
    EXPECT_TRUE(request.contains("Content-Type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(bodyOf(request).startsWith("Club=2&type=results%20file&password=p%26w&f0=0"));
}

TEST_F(NetworkTest, GetCarriesTheFieldsInTheQueryAndPostWithoutFieldsSendsNoBody)
{
    server.answer(200, "reply");
    open();
    EXPECT_EQ(http.SendRequest("page", "GET", QString(), false), "reply");
    EXPECT_TRUE(server.requests().last().startsWith("GET /page HTTP/1.1"));

    EXPECT_EQ(http.SendRequest("page", "POST", QString(), false), "reply");
    EXPECT_FALSE(server.requests().last().toLower().contains("content-type"));
    EXPECT_TRUE(bodyOf(server.requests().last()).isEmpty());

    // The same exchange serves several requests, and a field added between them shows up in the
    // next query.
    http.Fields("name", "value");
    http.SendRequest("page", "GET", QString(), false);
    EXPECT_TRUE(server.requests().last().startsWith("GET /page?name=value HTTP/1.1"));
}

TEST_F(NetworkTest, ErrorStatusIsReportedWithItsBodyAndTheQueryIsNeverLogged)
{
    QByteArray longReply(3000, 'x');
    server.answer(200, longReply);
    open();
    EXPECT_EQ(http.SendRequest("long", "GET", QString(), false).size(), 3000);
    EXPECT_EQ(http.StatusCode(), 200);

    server.answer(500, "server trouble");
    // With GET the field travels in the query, so logging the full address would reveal its value;
    // the page name alone must appear in the log.
    http.Fields("password", "secret");
    EXPECT_EQ(http.SendRequest("login", "GET", QString(), false), "server trouble");
    EXPECT_EQ(http.StatusCode(), 500);
    const QString log = logLines().join('\n');
    EXPECT_TRUE(log.contains("login")) << log.toStdString();
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(NetworkTest, NoServerNoRequest)
{
    EXPECT_FALSE(http.OpenHTTP(QString(), 80, QString(), QString()));
    // After a failed opening the request gives an empty reply, and the running server must not
    // have received anything.
    EXPECT_EQ(http.SendRequest("page", "POST", QString(), true), "");
    EXPECT_TRUE(server.requests().isEmpty());
}
