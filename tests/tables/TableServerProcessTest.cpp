// The table server as the control panel starts it: its own program on the scorer file, spoken
// to over HTTP. Killed outright and started again, it keeps every result it acknowledged, and
// what it refuses over the wire leaves it running and the file unchanged.
#include "OneSuitDeals.h"
#include "TableServerProcessFixture.h"

#include "support/WaitFor.h"
#include "tables/DirectorCode.h"
#include "tables/RefusedResultsFile.h"
#include "tables/ServerLimits.h"
#include "tables/SqliteFile.h"

#include <httplib.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <random>
#include <thread>

namespace {
TEST_F(TableServerProcessTest, AcknowledgedResultsOutliveAKillAndASecondSendIsStoredOnce) {
    start();
    const QJsonObject first = resultBody(1, QStringLiteral("phone-one-0001"), 1, seatOf(1, 1).low,
                                         4, QStringLiteral("H"), {}, QStringLiteral("S"), 10);
    const QJsonObject second =
        resultBody(2, QStringLiteral("phone-two-0001"), 1, seatOf(2, 1).low, 2,
                   QStringLiteral("NT"), QStringLiteral("x"), QStringLiteral("W"), 7);
    QJsonObject acknowledged;
    ASSERT_EQ(postResult(first, &acknowledged), 200);
    ASSERT_EQ(postResult(second), 200);

    server.kill();  // SIGKILL: no chance to tidy up
    ASSERT_TRUE(HasEnded(server));
    start();
    const QJsonArray kept = state(1).value(QStringLiteral("results")).toArray();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0], acknowledged.value(QStringLiteral("stored")));
    // The phones send again what they never heard acknowledged: nothing is stored twice.
    EXPECT_EQ(postResult(first), 200);
    EXPECT_EQ(postResult(second), 200);
    EXPECT_EQ(fingerprint(), QStringLiteral("2 received, 2 travellers, 0 seats filled"));
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

// A phone sending its results one after another, each until it is acknowledged, as the pages do;
// when the server is gone it waits for the next one to be started, then sends again.
class Phone {
public:
    explicit Phone(std::vector<QJsonObject> plan) : m_plan(std::move(plan)) {}
    ~Phone() { stop(); }
    void run(int port) {
        m_port = port;
        m_thread = std::thread([this] { sendAll(); });
    }
    // The server was started again on this port.
    void serverBack(int port) {
        std::lock_guard guard(m_mutex);
        m_port = port;
        ++m_generation;
        m_changed.notify_all();
    }
    void stop() {
        {
            std::lock_guard guard(m_mutex);
            m_stopping = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    int started() const { return m_started; }
    bool done() const { return m_done; }
    QStringList acknowledged() const {
        std::lock_guard guard(m_mutex);
        return m_acknowledged;
    }
    QStringList faults() const {
        std::lock_guard guard(m_mutex);
        return m_faults;
    }

private:
    void sendAll() {
        for (const QJsonObject& body : m_plan) {
            int unanswered = 0;
            for (;;) {
                int generation = 0;
                int port = 0;
                {
                    std::lock_guard guard(m_mutex);
                    if (m_stopping) {
                        m_done = true;
                        return;
                    }
                    generation = m_generation;
                    port = m_port;
                }
                ++m_started;
                const int status = postResultTo(port, body);
                std::unique_lock lock(m_mutex);
                if (status == 200) {
                    m_acknowledged << body.value(QStringLiteral("id")).toString();
                    break;
                }
                if (status != 0) {
                    m_faults << QStringLiteral("%1 answered %2")
                                    .arg(body.value(QStringLiteral("id")).toString())
                                    .arg(status);
                    break;
                }
                // No answer: the server is gone, or too slow on a loaded machine to answer in
                // time. A phone sends again, to the server started anew or to the same one.
                if (!m_changed.wait_for(lock, std::chrono::milliseconds(500),
                                        [&] { return m_stopping || m_generation != generation; }) &&
                    ++unanswered * 500 > kGenerousWaitMs) {
                    m_faults << QStringLiteral("the server was gone and never came back");
                    m_done = true;
                    return;
                }
            }
        }
        m_done = true;
    }

    std::vector<QJsonObject> m_plan;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_port = 0;
    int m_generation = 0;
    bool m_stopping = false;
    std::atomic<int> m_started{0};
    std::atomic<bool> m_done{false};
    QStringList m_acknowledged;
    QStringList m_faults;
};

// The server killed outright at many moments while a phone sends: before a request is read,
// during a write, between the commit and the answer. Every result it acknowledged is kept, each
// result is in the file once, and the file stays whole.
TEST_F(TableServerProcessTest, KilledAtRandomMomentsItLosesNoAcknowledgedResult) {
    constexpr int kLeastKills = 30;
    const QString code = QStringLiteral("Kill-Test-9");
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), code));
    // The director's corrections: every submission writes, whether its board is in or not.
    std::vector<QJsonObject> plan;
    std::map<std::tuple<int, int, int>, int> lastTricks;  // (table, round, board) -> tricks
    for (int i = 0; i < 4 * kLeastKills; ++i) {
        const int table = i % kTables + 1;
        const int round = i / kTables % kTables + 1;
        const int board = seatOf(table, round).low + i / (kTables * kTables) % 2;
        const int tricks = 6 + i % 8;
        QJsonObject body =
            resultBody(table, QStringLiteral("phone-%1").arg(i, 4, 10, QLatin1Char('0')), round,
                       board, 3, QStringLiteral("NT"), {}, QStringLiteral("N"), tricks);
        body[QStringLiteral("d")] = code;
        plan.push_back(body);
        lastTricks[{table, round, board}] = tricks;
    }
    start();
    Phone phone(plan);
    phone.run(port);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> requests(1, 3);
    int kills = 0;
    while (!phone.done()) {
        const int target = phone.started() + requests(random);
        ASSERT_TRUE(WaitFor([&] { return phone.started() >= target || phone.done(); }));
        server.kill();
        ASSERT_TRUE(HasEnded(server));
        ++kills;
        start();
        ASSERT_FALSE(HasFatalFailure());
        phone.serverBack(port);
    }
    phone.stop();
    EXPECT_GE(kills, kLeastKills);
    EXPECT_TRUE(phone.faults().isEmpty())
        << phone.faults().join(QStringLiteral("; ")).toStdString();
    const QStringList acknowledged = phone.acknowledged();
    EXPECT_EQ(acknowledged.size(), int(plan.size()));

    SqliteFile scorer;
    ASSERT_TRUE(scorer.open(scorerFile()));
    QStringList kept;
    ASSERT_TRUE(scorer.run(QStringLiteral("select SubmissionId from TableServerResults union all "
                                          "select SubmissionId from TableServerCorrections"),
                           {}, [&](const SqliteRow& row) { kept << row.text(0); }));
    for (const QString& id : acknowledged) {
        EXPECT_EQ(kept.count(id), 1) << id.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ReceivedData")).toInt(), int(plan.size()))
        << "each submission is one row for the poll, however often it was sent";
    for (const auto& [place, tricks] : lastTricks) {
        const auto& [table, round, board] = place;
        const RoundSeat seat = seatOf(table, round);
        EXPECT_EQ(scalar(QStringLiteral("select Result_tricks from Travellers where [Section]=? "
                                        "and Board_no=? and Pair_NS=? and Pair_EW=?"),
                         {sectionId, board, seat.ns, seat.ew})
                      .toInt(),
                  tricks)
            << "table " << table << " round " << round << " board " << board;
    }
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

// What a device on the club's network may send that no page sends: each is refused or cut off,
// the server goes on serving, and the scorer file is as it was.
TEST_F(TableServerProcessTest, MalformedAndOversizeRequestsOnTheWireChangeNothing) {
    start();
    QJsonObject otherTable = resultBody(1, QStringLiteral("wrong-table-1"), 1, seatOf(1, 1).low, 1,
                                        QStringLiteral("C"), {}, QStringLiteral("N"), 7);
    otherTable[QStringLiteral("c")] = codeOf(2);
    const QByteArray otherBody = QJsonDocument(otherTable).toJson(QJsonDocument::Compact);
    // Each with the server's own Host, so that what refuses it is what the case is about.
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"no HTTP at all", "GARBAGE\r\n\r\n"},
        {"a header line without end",
         "GET / HTTP/1.1\r\n" + host + "X-Long: " + QByteArray(256 * 1024, 'a') + "\r\n\r\n"},
        {"a body said to be a gigabyte",
         "POST /api/result HTTP/1.1\r\n" + host +
             "Content-Type: application/json\r\nContent-Length: 1000000000\r\n\r\n{"},
        {"a chunked body past the limit",
         "POST /api/result HTTP/1.1\r\n" + host +
             "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n20000\r\n" +
             QByteArray(0x20000, '{') + "\r\n0\r\n\r\n"},
        {"a negative length",
         "POST /api/result HTTP/1.1\r\n" + host +
             "Content-Type: application/json\r\nContent-Length: -5\r\n\r\n"},
        {"another table's result with this table's code",
         "POST /api/result HTTP/1.1\r\n" + host + "Content-Type: application/json\r\n" +
             "Content-Length: " + QByteArray::number(otherBody.size()) + "\r\n\r\n" + otherBody},
        {"a request line a megabyte long",
         "GET /" + QByteArray(1024 * 1024, 'a') + " HTTP/1.1\r\n" + host + "\r\n"},
    };
    for (const auto& [what, bytes] : cases) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        ASSERT_TRUE(socket.waitForConnected(kGenerousWaitMs)) << what;
        socket.write(bytes);
        socket.waitForBytesWritten(kGenerousWaitMs);
        // Either an answer refusing it, or the connection closed on it: never a result taken.
        QByteArray answer;
        while (!answer.contains("\r\n") && socket.state() == QAbstractSocket::ConnectedState &&
               socket.waitForReadyRead(kGenerousWaitMs)) {
            answer += socket.readAll();
        }
        answer += socket.readAll();
        const QByteArray status = answer.left(answer.indexOf("\r\n"));
        EXPECT_TRUE(status.isEmpty() || status.contains(" 4"))
            << what << ": " << status.toStdString();
        EXPECT_EQ(server.state(), QProcess::Running) << what;
    }
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
    httplib::Client client("127.0.0.1", port);
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200) << "the server still serves the tables";
}

TEST_F(TableServerProcessTest, RefusalsOverTheWireLeaveTheServerRunningAndLogNoCode) {
    start();
    httplib::Client client("127.0.0.1", port);
    const auto huge = client.Post("/api/result", std::string(64 * 1024, '{'), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos);
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
    const auto file = client.Get("/..%2f..%2fetc%2fpasswd");
    ASSERT_TRUE(file);
    EXPECT_NE(file->status, 200);
    QJsonObject wrong = resultBody(1, QStringLiteral("phone-one-0002"), 1, seatOf(1, 1).low, 1,
                                   QStringLiteral("C"), {}, QStringLiteral("N"), 7);
    wrong[QStringLiteral("c")] = codeOf(2);
    EXPECT_EQ(postResult(wrong), 403);
    EXPECT_EQ(postResult(resultBody(1, QStringLiteral("phone-one-0003"), 1, seatOf(1, 1).low, 1,
                                    QStringLiteral("C"), {}, QStringLiteral("N"), 7)),
              200);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));

    QFile log(dataFolder() + QStringLiteral("velloscribe-tables.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("stored section %1 table 1").arg(sectionId)))
        << text.toStdString();
    for (const auto& [table, code] : ReadTableCodes(scorerFile())) {
        EXPECT_FALSE(text.contains(code)) << "the log shows table " << table.second << "'s code";
    }
}
// A burst of reloads from one phone runs into the server's limit on requests from an address:
// its data is refused with 429, which the pages wait out, but the pages' own files are always
// served, so that no page is left at "Loading" without its script or style.
TEST_F(TableServerProcessTest, APagesOwnFilesAreServedWhenABurstOfReloadsIsRefused) {
    start();
    const std::vector<std::pair<const char*, const char*>> pageFiles = {
        {"/", "text/html"},          {"/table.js", "text/javascript"},
        {"/table.css", "text/css"},  {"/pair", "text/html"},
        {"/room", "text/html"},      {"/live.js", "text/javascript"},
        {"/director", "text/html"},  {"/director.js", "text/javascript"}};
    const std::string tableData = QStringLiteral("/api/table?s=%1&t=1&c=%2")
                                      .arg(sectionId)
                                      .arg(codeOf(1))
                                      .toStdString();
    httplib::Client client("127.0.0.1", port);
    // Reloads until the data is refused, then one more: far more than the limit allows at once.
    int refused = 0;
    for (int reload = 0; reload < 50 * kRequestBurst && refused < 2; ++reload) {
        for (const auto& [path, type] : pageFiles) {
            const auto file = client.Get(path);
            ASSERT_TRUE(file) << path;
            ASSERT_EQ(file->status, 200) << path << " on reload " << reload;
            EXPECT_FALSE(file->body.empty()) << path;
            EXPECT_EQ(file->get_header_value("Content-Type").rfind(type, 0), 0u) << path;
        }
        const auto data = client.Get(tableData.c_str());
        ASSERT_TRUE(data);
        if (data->status == 429) {
            ++refused;
        } else {
            ASSERT_EQ(data->status, 200) << "reload " << reload;
        }
    }
    EXPECT_EQ(refused, 2) << "the burst never reached the limit";
}

// The director's page and a played board's hand record in headless chromium, as a phone and the
// director open them (tests/tables/check_pages.py), each page checked by axe-core.
TEST_F(TableServerProcessTest, TheDirectorsPageAndAPlayedBoardsHandRecordInABrowser) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    const QString pbn = m_dir.filePath(QStringLiteral("hands.pbn"));
    QFile hands(pbn);
    ASSERT_TRUE(hands.open(QIODevice::WriteOnly));
    hands.write(OneSuitPbn(2 * kTables).toLatin1());
    hands.close();
    showHandRecords(pbn, true);
    const QString director = QStringLiteral("Slam-2026");
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), director));
    const QString why = QStringLiteral("no traveller line of these pairs on this board");
    ASSERT_TRUE(
        WriteRefusedResults(dataFolder(), {{sectionId, QStringLiteral("2"), QStringLiteral("1"),
                                            QStringLiteral("99"), QStringLiteral("4S = N"), why}}));
    start();

    // Table 1 plays its first round, both boards passed out: tables 2 and 3 are then behind.
    const RoundSeat first = seatOf(1, 1);
    QJsonArray played;
    for (int board = first.low; board <= first.high; ++board) {
        played.append(
            QJsonObject{{"round", 1}, {"board", board}, {"level", 0}, {"ns", 0}, {"ew", 0}});
    }
    QJsonObject shown;
    for (int seat = 0; seat < 4; ++seat) {
        shown[QString(QLatin1Char("NESW"[seat]))] = OneSuitHandShown(first.low, seat);
    }
    QJsonArray tables;
    for (int table = 1; table <= kTables; ++table) {
        tables.append(
            QJsonObject{{"section", sectionId}, {"table", table}, {"code", codeOf(table)}});
    }
    const QJsonObject plan{{"base", QStringLiteral("http://127.0.0.1:%1/").arg(port)},
                           {"axe", VS_AXE_SCRIPT},
                           {"tables", tables},
                           {"played", played},
                           {"hands", shown},
                           {"tricks", OneSuitNorthRowShown(first.low)},
                           {"unplayed", seatOf(1, 2).low},
                           {"director", director},
                           {"late", QStringLiteral("Running late: table 2, 3")},
                           {"refused", why},
                           {"shots", qEnvironmentVariable("VS_TABLE_SHOTS", m_dir.path())}};
    EXPECT_EQ(runBrowserScript("check_pages.py", plan, QStringLiteral("pages.json")), QString());
}

// The pages on a browser of 2017 (the newer calls taken out): a reload keeps what was tapped,
// a result agreed while the server cannot be reached is kept and sent once it can (its traveller
// shown then), and the suits in four colours stay chosen on the phone
// (tests/tables/old_browser.py).
TEST_F(TableServerProcessTest, ThePagesRunOnABrowserOf2017AndLoseNoTapNorResult) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    start();
    const RoundSeat first = seatOf(1, 1);
    const QJsonObject plan{{"base", QStringLiteral("http://127.0.0.1:%1/").arg(port)},
                           {"axe", VS_AXE_SCRIPT},
                           {"section", sectionId},
                           {"table", 1},
                           {"code", codeOf(1)},
                           {"board", QJsonObject{{"round", 1},
                                                 {"board", first.low},
                                                 {"level", 4},
                                                 {"strain", "D"},
                                                 {"dbl", ""},
                                                 {"declarer", "N"},
                                                 {"rank", "K"},
                                                 {"suit", "H"},
                                                 {"tricks", 10}}}};
    ASSERT_EQ(runBrowserScript("old_browser.py", plan, QStringLiteral("old-browser.json")),
              QString());
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));
}
}  // namespace
