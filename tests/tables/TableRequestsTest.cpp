// The table server's answers to every kind of request, on the scorer file the program wrote:
// a table is reached only with its code, hostile requests change nothing, a result is written
// as the program's poll reads it and scored as the Laws score it, and a result sent again is
// stored once.
#include "TableRequestsFixture.h"

#include "../results/GameRules.h"
#include "platform/ProcessLock.h"
#include "tables/DirectorCode.h"
#include "tables/RequestGate.h"
#include "tables/SqliteFile.h"

#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>
#include <latch>
#include <thread>

namespace {
// Sends requests to the table server's handler and checks both sides of each: the status and JSON
// that come back, and the rows the scorer file then holds, read by SQL. fingerprint() sums up
// received rows, travellers and filled seats in one line, so a refusal can be shown to have
// changed nothing. The order of entries matters in many tests, because which boards a table may
// enter or correct depends on what it and the other tables have entered before. The plain TEST
// cases take the director's code, the rate limiter, the guess budgets and the request gate on
// their own, with a clock moved by hand where time counts.
TEST_F(TableRequestsTest, ATableIsReachedOnlyWithItsOwnCode) {
    const QString own = codeOf(1);
    const QString other = codeOf(2);
    ASSERT_EQ(own.size(), 6);
    // Two equal codes would make the case of another table's code prove nothing.
    ASSERT_NE(own, other);
    EXPECT_EQ(get(QStringLiteral("/api/table"), tableQuery(1, own)).status, 200);
    // The query just accepted is the base: each case departs from it in the code, the table or the
    // section. "01" reads as the same number as "1" and is still refused, so the text itself has
    // to match.
    const std::vector<std::pair<std::map<QString, QString>, const char*>> refused = {
        {tableQuery(1, other), "another table's code"},
        {tableQuery(1, QString()), "no code"},
        {tableQuery(1, own.toLower()), "the code in other letters"},
        {tableQuery(1, own + QLatin1Char('A')), "a longer code"},
        {tableQuery(1, own.left(5)), "a shorter code"},
        {{{QStringLiteral("s"), QStringLiteral("1")},
          {QStringLiteral("t"), QStringLiteral("01")},
          {QStringLiteral("c"), own}},
         "the table written otherwise"},
        {{{QStringLiteral("s"), QStringLiteral("2")},
          {QStringLiteral("t"), QStringLiteral("1")},
          {QStringLiteral("c"), own}},
         "another section"},
        {tableQuery(4, own), "a table the section does not have"},
        {{{QStringLiteral("t"), QStringLiteral("1")}, {QStringLiteral("c"), own}}, "no section"},
    };
    for (const auto& [query, why] : refused) {
        const TableReply answer = get(QStringLiteral("/api/table"), query);
        EXPECT_EQ(answer.status, 403) << why;
        // "rounds" is a key of the table's state, so its absence shows that the refusal carries
        // none of that state.
        EXPECT_FALSE(answer.body.contains("rounds")) << why;
    }
    const RoundSeat seat = seatOf(1, 1);
    // The arguments of resultBody run: table, submission id, round, board, level, strain,
    // doubling, declarer, tricks and, where given, the lead. The body starts as a proper one for
    // table 2, and only its table number is changed afterwards.
    QJsonObject atTableOne = resultBody(2, QStringLiteral("submission-1"), 1, seat.low, 4,
                                        QStringLiteral("S"), {}, QStringLiteral("N"), 10);
    atTableOne[QStringLiteral("t")] = 1;  // table 2's code sent for table 1
    EXPECT_EQ(post(QStringLiteral("/api/result"), atTableOne).status, 403);
    EXPECT_EQ(post(QStringLiteral("/api/players"), {{QStringLiteral("s"), sectionId},
                                                    {QStringLiteral("t"), 1},
                                                    {QStringLiteral("c"), other},
                                                    {QStringLiteral("N"), QStringLiteral("1234")}})
                  .status,
              403);
    // A 403 tells only what the sender sees; the counts show that neither the result nor the
    // player's number was written.
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
}

// Each body case alters one field of a good result or is no JSON object at all. The unaltered
// result is sent last and must be stored, which shows that the refusals came from the altered
// field and not from something wrong in the base.
TEST_F(TableRequestsTest, HostileRequestsAreRefusedAndChangeNothing) {
    const RoundSeat seat = seatOf(1, 1);
    const QJsonObject good = resultBody(1, QStringLiteral("submission-2"), 1, seat.low, 4,
                                        QStringLiteral("S"), {}, QStringLiteral("N"), 10);
    // Works on a copy, so good stays as it is for the next case and for the final send. It returns
    // bytes rather than an object so that altered bodies and broken JSON can stand in one list.
    auto with = [&](const char* field, const QJsonValue& value) {
        QJsonObject body = good;
        body[QLatin1String(field)] = value;
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    };
    // The lead alone is as long as the longest body allowed, so with the other fields around it
    // the whole body is over the limit.
    const QByteArray padded = with("lead", QString(kMostRequestBytes, QLatin1Char(' ')));
    // The statuses tell the kinds of refusal apart: 413 for a body too long, 400 for one that is
    // no JSON object, 422 for a field with a value not accepted, 403 for a section the code does
    // not open, 404 for an unknown path and 405 for a method not served. Types count as well as
    // values: level as the text "4" and a player's number as the bare number 1234 both get 422.
    const std::vector<std::tuple<QString, QString, QByteArray, int>> cases = {
        {"POST", "/api/result", padded, 413},
        {"POST", "/api/result", "{\"s\":1,", 400},
        {"POST", "/api/result", "[1,2,3]", 400},
        {"POST", "/api/result", QByteArray("\xff\xfe{}", 4), 400},
        {"POST", "/api/result", with("level", QStringLiteral("4")), 422},
        {"POST", "/api/result", with("level", 8), 422},
        {"POST", "/api/result", with("tricks", 14), 422},
        {"POST", "/api/result", with("tricks", 9.5), 422},
        {"POST", "/api/result", with("tricks", -1), 422},
        {"POST", "/api/result", with("declarer", QStringLiteral("X")), 422},
        {"POST", "/api/result", with("strain", QStringLiteral("Z")), 422},
        {"POST", "/api/result", with("dbl", QStringLiteral("xxx")), 422},
        {"POST", "/api/result", with("lead", QStringLiteral("ZZ")), 422},
        {"POST", "/api/result", with("lead", QString()), 422},
        {"POST", "/api/result", with("board", seat.high + 1), 422},
        {"POST", "/api/result", with("round", 2), 422},
        {"POST", "/api/result", with("round", 99), 422},
        {"POST", "/api/result", with("id", QStringLiteral("short")), 422},
        {"POST", "/api/result", with("id", QStringLiteral("a' or '1'='1")), 422},
        {"POST", "/api/result", with("s", 1e12), 403},
        {"POST", "/api/players", with("N", QStringLiteral("12a")), 422},
        {"POST", "/api/players", with("S", QStringLiteral("12345678901")), 422},
        {"POST", "/api/players", with("E", 1234), 422},
        {"POST", "/api/nothing", QByteArray(good.isEmpty() ? "" : with("x", 1)), 404},
        {"GET", "/../../etc/passwd", {}, 404},
        {"GET", "/table.js/../index.html", {}, 404},
        {"GET", "/api/table/../../index.html", {}, 404},
        {"GET", "/index.html%00.js", {}, 404},
        {"PUT", "/api/result", with("x", 1), 405},
        {"DELETE", "/api/result", {}, 405},
    };
    for (const auto& [method, path, body, status] : cases) {
        const TableReply answer = postRaw(path, body, method);
        // Only the first 80 bytes of the body go into the message, as the padded one would flood
        // the output.
        EXPECT_EQ(answer.status, status) << method.toStdString() << ' ' << path.toStdString() << ' '
                                         << body.left(80).toStdString();
        // Refusals are JSON too, even for an unknown path or method, so a phone can read every
        // answer here in one way.
        EXPECT_EQ(answer.contentType, QByteArray("application/json")) << path.toStdString();
    }
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
    // The server is still there for the table after all of that.
    EXPECT_EQ(post(QStringLiteral("/api/result"), good).status, 200);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));
}

// Each result sent as a phone sends it is shown and stored with the score the Laws give, in the
// row and columns the program's poll reads (the browser test runs the poll on them).
TEST_F(TableRequestsTest, AResultIsScoredAsTheLawsScoreItAndWrittenAsThePollReadsIt) {
    // One hand and what the row should hold for it. Level 0 stands for a passed-out board, whose
    // strain, declarer and lead are empty.
    struct Case {
        int table, round, level;
        const char* strain;
        // Its length is the count of doublings given to LawsScore: "" is 0, "x" is 1 and "xx" is
        // 2.
        const char* doubling;
        const char* declarer;
        int tricks;
        const char* lead;
        const char* contract;  // as the row holds it
        const char* result;
    };
    // A contract needs six tricks more than its level, and result is the difference: 4S with 10
    // tricks is "=", 3NT with 8 of the 9 needed is "-1", 6D with all 13 is "+1", and 7NT with 5 is
    // "-8". The leads are written both ways round, "SK" and "10h", and both forms have to be
    // accepted.
    const Case cases[] = {
        {1, 1, 4, "S", "", "N", 10, "SK", "4S", "="},
        {2, 1, 3, "NT", "x", "E", 8, "10h", "3NTx", "-1"},
        {3, 1, 2, "H", "xx", "S", 9, "CA", "2Hxx", "+1"},
        {1, 2, 6, "D", "", "W", 13, "2S", "6D", "+1"},
        {2, 2, 7, "NT", "x", "N", 5, "DQ", "7NTx", "-8"},
        {3, 2, 0, "", "", "", 0, "", "PASS", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each table's two boards of round 1: "round" here is the first or the second.
        const RoundSeat seat = seatOf(c.table, 1);
        const int board = c.round == 1 ? seat.low : seat.high;
        const QJsonObject body =
            resultBody(c.table, QStringLiteral("submission-%1").arg(++n), 1, board, c.level,
                       QLatin1String(c.strain), QLatin1String(c.doubling),
                       QLatin1String(c.declarer), c.tricks, QLatin1String(c.lead));
        // An empty text is found in any text, so the second condition is what keeps a passed-out
        // board from counting as declared by N/S.
        const bool ns = QByteArray("NS").contains(c.declarer) && *c.declarer;
        // The expected score comes from the separate rules in GameRules.h, not from the server, so
        // the two are worked out apart. It is counted from the declarer's side: above zero when
        // the contract is made, below zero when it goes down.
        const int laws =
            c.level == 0 ? 0
                         : LawsScore(c.level, QLatin1String(c.strain), int(qstrlen(c.doubling)),
                                     c.tricks, LawsVulnerable(board, QLatin1String(c.declarer)));
        // The score goes to one side and the other gets 0. 4S made by N on board 1 gives 420 and
        // 0; when E goes down in 3NTx, laws is negative, so N/S get the penalty as a positive
        // number and E/W get 0.
        const int nsScore = ns ? std::max(laws, 0) : std::max(-laws, 0);
        const int ewScore = ns ? std::max(-laws, 0) : std::max(laws, 0);
        SCOPED_TRACE(c.contract);
        // The preview is asked for before the result is stored and with the same body, so the
        // score the players confirm must be the score that is then written.
        const QJsonObject preview = reply(post(QStringLiteral("/api/score"), body));
        // The default of -1 makes a missing key fail; with a default of 0 it would pass for a
        // score of 0, as on the passed-out board.
        EXPECT_EQ(preview.value(QStringLiteral("nsScore")).toInt(-1), nsScore);
        EXPECT_EQ(preview.value(QStringLiteral("ewScore")).toInt(-1), ewScore);
        const TableReply answer = post(QStringLiteral("/api/result"), body);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const QJsonObject stored = reply(answer).value(QStringLiteral("stored")).toObject();
        EXPECT_EQ(stored.value(QStringLiteral("nsScore")).toInt(-1), nsScore);
        EXPECT_EQ(stored.value(QStringLiteral("ewScore")).toInt(-1), ewScore);

        // The values are bound by position, so their order must follow the question marks in
        // where.
        const QVariantList row = {sectionId, c.table, 1, board};
        const QString where = QStringLiteral("[Section]=? and [Table]=? and Round=? and Board=?");
        // In SQL, joining a null with || gives null, so this comparison also shows that none of
        // the five columns was left null. For the first case the text begins "4S|=|N|", followed
        // by the two pair numbers.
        EXPECT_EQ(
            scalar(QStringLiteral("select Contract||'|'||Result||'|'||[NS/EW]"
                                  "||'|'||PairNS||'|'||PairEW from ReceivedData where ") +
                       where,
                   row)
                .toString(),
            QStringLiteral("%1|%2|%3|%4|%5")
                .arg(QLatin1String(c.contract), QLatin1String(c.result), QLatin1String(c.declarer))
                .arg(seat.ns)
                .arg(seat.ew));
        // The traveller row is found by board and N/S pair, not by table, and keeps both sides'
        // scores.
        EXPECT_EQ(scalar(QStringLiteral("select NS_score||'/'||EW_score from Travellers where "
                                        "[Section]=? and Board_no=? and Pair_NS=?"),
                         {sectionId, board, seat.ns})
                      .toString(),
                  QStringLiteral("%1/%2").arg(nsScore).arg(ewScore));
    }
}

// The submission id decides what a repeated board means. A known id gets 200 and the stored
// result, as when a phone missed the first answer; a new id on a board already entered gets 409,
// with the stored result to show.
TEST_F(TableRequestsTest, AResultSentAgainIsStoredOnceAndASecondDeviceIsShownTheFirst) {
    const RoundSeat seat = seatOf(1, 1);
    const QJsonObject first = resultBody(1, QStringLiteral("device-a-0001"), 1, seat.low, 4,
                                         QStringLiteral("S"), {}, QStringLiteral("N"), 10);
    const TableReply sent = post(QStringLiteral("/api/result"), first);
    const TableReply again = post(QStringLiteral("/api/result"), first);
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(reply(again).value(QStringLiteral("stored")),
              reply(sent).value(QStringLiteral("stored")));

    // A different contract under a new id, so an answer that echoed the sender's own result would
    // be noticed.
    const QJsonObject second = resultBody(1, QStringLiteral("device-b-0001"), 1, seat.low, 3,
                                          QStringLiteral("NT"), {}, QStringLiteral("E"), 9);
    const TableReply clash = post(QStringLiteral("/api/result"), second);
    EXPECT_EQ(clash.status, 409);
    EXPECT_EQ(reply(clash).value(QStringLiteral("stored")),
              reply(sent).value(QStringLiteral("stored")))
        << "the second device is shown the result stored";

    // The same submission id from another table is not that table's result.
    QJsonObject elsewhere = resultBody(2, QStringLiteral("device-a-0001"), 1, seatOf(2, 1).low, 1,
                                       QStringLiteral("C"), {}, QStringLiteral("S"), 7);
    // The board is table 2's own and resultBody is asked for table 2, so the id already used at
    // table 1 is the one thing wrong here.
    EXPECT_EQ(post(QStringLiteral("/api/result"), elsewhere).status, 422);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));

    const QJsonObject state = reply(get(QStringLiteral("/api/table"), tableQuery(1, codeOf(1))));
    ASSERT_EQ(state.value(QStringLiteral("results")).toArray().size(), 1);
    // The table's state lists a result in the same form as the answer to the send that stored it,
    // so the two can be compared whole.
    EXPECT_EQ(state.value(QStringLiteral("results")).toArray()[0],
              reply(sent).value(QStringLiteral("stored")));
}

// Sends that arrive together are written together: each result is still stored once, a send
// repeated in the same moment is the same result, and a second device's board is refused with
// the first device's result, whichever thread's write takes them.
TEST_F(TableRequestsTest, ResultsSentAtTheSameMomentAreEachStoredOnce) {
    struct Send {
        int table;
        int board;
        QString id;
        int level;
    };
    // Three sends for each board: with three tables of two boards that makes 18 sends, of which 6
    // may be stored.
    std::vector<Send> sends;
    for (int table = 1; table <= kTables; ++table) {
        const RoundSeat seat = seatOf(table, 1);
        for (int board = seat.low; board <= seat.high; ++board) {
            const QString device = QStringLiteral("t%1-b%2-").arg(table).arg(board);
            // the first device twice with one id (a double tap), the second device once
            sends.push_back({table, board, device + QStringLiteral("first"), 4});
            // The level tells the devices apart later: 4 for the first device and 3 for the
            // second, so the contract in the file shows whose send was stored.
            sends.push_back({table, board, device + QStringLiteral("first"), 4});
            sends.push_back({table, board, device + QStringLiteral("second"), 3});
        }
    }
    // Sized before the threads start, so each thread writes only its own element: nothing is moved
    // in memory while they run, and no lock is needed.
    std::vector<TableReply> replies(sends.size());
    // Holds every thread until all have arrived. Without it the first threads could be finished
    // before the last were started, and the sends would not meet.
    std::latch together(std::ptrdiff_t(sends.size()));
    std::vector<std::thread> phones;
    for (size_t i = 0; i < sends.size(); ++i) {
        // i is taken by value because the loop changes it while the threads run. The rest is taken
        // by reference, which holds because all threads are joined before those variables go out
        // of scope.
        phones.emplace_back([&, i] {
            const Send& send = sends[i];
            // Built before the wait, so that only the request itself is left to do once the latch
            // opens.
            const QJsonObject body = resultBody(send.table, send.id, 1, send.board, send.level,
                                                QStringLiteral("S"), {}, QStringLiteral("N"), 10);
            together.arrive_and_wait();
            replies[i] = post(QStringLiteral("/api/result"), body);
        });
    }
    // The replies and the file may be read only after every thread has ended; from here on the
    // test runs on one thread.
    for (std::thread& phone : phones) {
        phone.join();
    }
    const int boards = kTables * 2;
    // Both %1 marks take the same number: each board has one received row and one traveller,
    // though three sends came for it.
    EXPECT_EQ(fingerprint(),
              QStringLiteral("%1 received, %1 travellers, 0 seats filled").arg(boards));
    for (size_t i = 0; i < sends.size(); ++i) {
        const Send& send = sends[i];
        SCOPED_TRACE(send.id.toStdString());
        ASSERT_TRUE(replies[i].status == 200 || replies[i].status == 409) << replies[i].body.data();
        // Every answer that shows a result shows the one the file holds for the board (a second
        // device is not shown it once its table's round is in: the next pairs may be seated).
        const QJsonObject answer = reply(replies[i]);
        const QString contract =
            scalar(QStringLiteral("select Contract from ReceivedData where [Table]=? and Board=?"),
                   {send.table, send.board})
                .toString();
        // An accepted send always shows the stored result; a refused one may leave it out.
        EXPECT_TRUE(replies[i].status == 409 || answer.contains(QStringLiteral("stored")));
        if (answer.contains(QStringLiteral("stored"))) {
            EXPECT_EQ(answer[QStringLiteral("stored")][QStringLiteral("contract")].toString(),
                      contract);
        }
        // Which device wins is left open. If 4S is stored, both sends of the first device get 200
        // and the second device gets 409; if 3S is stored, it is the other way round. Comparing
        // the two conditions covers both outcomes.
        EXPECT_EQ(replies[i].status == 200, contract == QStringLiteral("%1S").arg(send.level));
    }
}

// While the lock is held, both kinds of write must answer 503 and leave the file alone. The same
// bodies are sent again afterwards and go through, so a send turned away by the lock does not use
// up its submission id.
TEST_F(TableRequestsTest, EveryWriteWaitsForTheLockFileTheProgramHolds) {
    // With no waiting a write gives up at once. This thread holds the lock itself and could not
    // release it while a request of its own was waiting.
    store.setLockWait(std::chrono::milliseconds(0));
    const RoundSeat seat = seatOf(1, 1);
    const QJsonObject body = resultBody(1, QStringLiteral("locked-out-01"), 1, seat.low, 4,
                                        QStringLiteral("S"), {}, QStringLiteral("N"), 10);
    const QJsonObject players = {{QStringLiteral("s"), sectionId},
                                 {QStringLiteral("t"), 1},
                                 {QStringLiteral("c"), codeOf(1)},
                                 {QStringLiteral("N"), QStringLiteral("1001")}};
    const int held = LockFileExclusive(lockFile(), nullptr);
    ASSERT_GE(held, 0);
    EXPECT_EQ(post(QStringLiteral("/api/result"), body).status, 503);
    EXPECT_EQ(post(QStringLiteral("/api/players"), players).status, 503);
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
    UnlockFile(held);
    // The players go before the result, because once the table's first board is in a change of
    // players is refused without the director's code.
    EXPECT_EQ(post(QStringLiteral("/api/players"), players).status, 200);
    EXPECT_EQ(post(QStringLiteral("/api/result"), body).status, 200);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 1 seats filled"));
}

// The server adds its record of acknowledged results to the scorer file when it opens it: a
// write like any other, so not while the program holds the lock file.
TEST_F(TableRequestsTest, TheServerAddsItsOwnTablesToTheScorerFileOnlyUnderTheLockFile) {
    // A second scorer file that no server has opened yet; the fixture's own store is already open
    // on the other one.
    const QString fresh = m_dir.filePath(QStringLiteral("nimbalinkdb2.bws"));
    QString why;
    ASSERT_TRUE(MakePhoneScorerFile(fresh, QStringLiteral(VS_WIRELESS_DDL), kSession, why))
        << why.toStdString();
    // Opens the file anew at each call and closes it on return, so it lists what is in the file at
    // that moment and keeps no connection open between the steps.
    const auto tableNames = [&] {
        SqliteFile file;
        QStringList names;
        EXPECT_TRUE(file.open(fresh));
        file.run(
            QStringLiteral("select name from sqlite_master where type = 'table' order by name"), {},
            [&](const SqliteRow& row) { names << row.text(0); });
        return names;
    };
    const QStringList before = tableNames();
    const int held = LockFileExclusive(lockFile(), nullptr);
    ASSERT_GE(held, 0);
    TableStore locked;
    locked.setLockWait(std::chrono::milliseconds(0));
    EXPECT_FALSE(locked.open(fresh, lockFile(), why));
    // The reason is checked word for word, since open could also fail for something that has
    // nothing to do with the lock.
    EXPECT_EQ(why, QStringLiteral("the scorer file is busy"));
    EXPECT_EQ(tableNames(), before);
    UnlockFile(held);
    TableStore opened;
    ASSERT_TRUE(opened.open(fresh, lockFile(), why)) << why.toStdString();
    QStringList added = tableNames();
    // Taking away the names that were there before leaves only what open added. The query sorts by
    // name and removal keeps that order, so the list below has to be alphabetical.
    for (const QString& name : before) {
        added.removeOne(name);
    }
    EXPECT_EQ(added, QStringList({QStringLiteral("TableServerCorrections"),
                                  QStringLiteral("TableServerDirectorBoards"),
                                  QStringLiteral("TableServerResults")}));
}

// Anyone who may read the scorer file (the program, a backup) learns no table's code: the codes
// are kept in a file of the server's own that only its owner reads.
TEST_F(TableRequestsTest, TheTablesCodesAreKeptOutOfTheScorerFile) {
    // A result is stored first, so that the file searched also holds what the server writes for an
    // entered board.
    const RoundSeat seat = seatOf(1, 1);
    ASSERT_EQ(post(QStringLiteral("/api/result"),
                   resultBody(1, QStringLiteral("codes-out-01"), 1, seat.low, 4,
                              QStringLiteral("S"), {}, QStringLiteral("N"), 10))
                  .status,
              200);
    QFile scorer(scorerFile());
    ASSERT_TRUE(scorer.open(QIODevice::ReadOnly));
    // The raw bytes are searched instead of the tables, so a code would be found in whatever table
    // or column it stood.
    const QByteArray bytes = scorer.readAll();
    for (int table = 1; table <= kTables; ++table) {
        ASSERT_EQ(codeOf(table).size(), 6);
        EXPECT_FALSE(bytes.contains(codeOf(table).toUtf8())) << "table " << table;
    }
    // The permissions are masked to reading by the group and by others, and nothing may remain;
    // what the owner may do is not checked.
    EXPECT_EQ(
        QFile::permissions(TableStateFile(scorerFile())) & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
}

TEST_F(TableRequestsTest, PlayersAreWrittenWithTheirNamesUntilTheFirstBoardIsIn) {
    // Only 1001 gets a name here. The number 2002, sent for E, has none in this test, so the name
    // shown for N has to come from this row.
    ASSERT_TRUE(QSqlQuery(m_db).exec(QStringLiteral(
        "insert into PlayerNames (ID, Name, strID) values (1001, 'Ann Able', '1001')")));
    const QJsonObject players = {{QStringLiteral("s"), sectionId},
                                 {QStringLiteral("t"), 2},
                                 {QStringLiteral("c"), codeOf(2)},
                                 {QStringLiteral("N"), QStringLiteral("1001")},
                                 {QStringLiteral("E"), QStringLiteral("2002")}};
    ASSERT_EQ(post(QStringLiteral("/api/players"), players).status, 200);
    // group_concat joins the rows as the inner query hands them over, so the inner order by puts E
    // before N. Seats without a number are left out.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(Direction||'='||[Number], ' ') from "
                                    "(select * from PlayerNumbers where [Section]=? and "
                                    "[Table]=2 and [Number]<>'' order by Direction)"),
                     {sectionId})
                  .toString(),
              QStringLiteral("E=2002 N=1001"));
    const QJsonArray seats = reply(get(QStringLiteral("/api/table"), tableQuery(2, codeOf(2))))
                                 .value(QStringLiteral("seats"))
                                 .toArray();
    QStringList shown;
    for (const QJsonValue& seat : seats) {
        shown << seat[QStringLiteral("direction")].toString() + QLatin1Char(':') +
                     seat[QStringLiteral("name")].toString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("N:Ann Able"))) << shown.join(' ').toStdString();

    // Storing this one board is what closes the players to the table; up to here it could write
    // them with its own code alone.
    const RoundSeat seat = seatOf(2, 1);
    ASSERT_EQ(post(QStringLiteral("/api/result"),
                   resultBody(2, QStringLiteral("first-board-1"), 1, seat.low, 1,
                              QStringLiteral("C"), {}, QStringLiteral("S"), 7))
                  .status,
              200);
    QJsonObject changed = players;
    changed[QStringLiteral("N")] = QStringLiteral("3003");
    const TableReply refused = post(QStringLiteral("/api/players"), changed);
    EXPECT_EQ(refused.status, 403);
    // The director flag tells the phone that the director's code would open this, unlike a 403 for
    // a wrong table code.
    EXPECT_TRUE(reply(refused).value(QStringLiteral("director")).toBool());
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 2 seats filled"));

    // The director changes them, with the code the scorer set.
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), kDirectorCode));
    // Capitals count in the director's code: the same letters in lower case are refused.
    changed[QStringLiteral("d")] = kDirectorCode.toLower();
    EXPECT_EQ(post(QStringLiteral("/api/players"), changed).status, 403);
    changed[QStringLiteral("d")] = kDirectorCode;
    EXPECT_EQ(post(QStringLiteral("/api/players"), changed).status, 200);
    EXPECT_EQ(scalar(QStringLiteral("select [Number] from PlayerNumbers where [Section]=? and "
                                    "[Table]=2 and Direction='N'"),
                     {sectionId})
                  .toString(),
              QStringLiteral("3003"));
}

// A table corrects a result of its round until the round is over (it has entered a board of the
// next, or every table has finished the round); after that only with the director's code. The
// correction is a new row for the poll, which takes the last row of a board.
TEST_F(TableRequestsTest, ATableCorrectsItsRoundUntilTheRoundIsOverThenOnlyTheDirector) {
    const RoundSeat seat = seatOf(1, 1);
    // Every body is for the same board and contract, 4S by N; only the id, the tricks and the wish
    // to correct differ. The correct key is left out, not sent as false, when nothing is to be
    // corrected.
    auto body = [&](const QString& id, int tricks, bool correct) {
        QJsonObject b =
            resultBody(1, id, 1, seat.low, 4, QStringLiteral("S"), {}, QStringLiteral("N"), tricks);
        if (correct) {
            b[QStringLiteral("correct")] = true;
        }
        return b;
    };
    // The traveller is read apart from the received rows because the two behave differently: a
    // correction changes the board's one traveller and adds a received row.
    auto travellerScore = [&] {
        return scalar(QStringLiteral("select NS_score||'/'||EW_score from Travellers where "
                                     "[Section]=? and Board_no=? and Pair_NS=?"),
                      {sectionId, seat.low, seat.ns})
            .toString();
    };
    // The highest ID is the row written last, the one the poll goes by.
    auto lastRow = [&] {
        return scalar(QStringLiteral("select Contract||Result from ReceivedData where "
                                     "[Section]=? and Board=? order by ID desc limit 1"),
                      {sectionId, seat.low})
            .toString();
    };
    // Board 1 is not vulnerable: 4S made is 420, one down 50.
    ASSERT_EQ(
        post(QStringLiteral("/api/result"), body(QStringLiteral("entered-0001"), 10, false)).status,
        200);
    EXPECT_EQ(
        post(QStringLiteral("/api/result"), body(QStringLiteral("retyped-0001"), 9, false)).status,
        409)
        << "a board entered again without asking to correct it is not a correction";
    const TableReply corrected =
        post(QStringLiteral("/api/result"), body(QStringLiteral("corrected-01"), 9, true));
    ASSERT_EQ(corrected.status, 200) << corrected.body.toStdString();
    // Nine tricks in 4S are one short of ten, so E/W get 50 and N/S nothing.
    EXPECT_EQ(travellerScore(), QStringLiteral("0/50"));
    EXPECT_EQ(lastRow(), QStringLiteral("4S-1"));
    // Either submission sent again brings the board's result as it now is, and no new row.
    for (const char* id : {"entered-0001", "corrected-01"}) {
        // Both ids are known by now, so the 11 tricks sent here are ignored even though the body
        // asks to correct; the answer still shows the 9 tricks stored by the correction.
        const TableReply again =
            post(QStringLiteral("/api/result"), body(QLatin1String(id), 11, true));
        EXPECT_EQ(again.status, 200) << id;
        EXPECT_EQ(reply(again).value(QStringLiteral("stored")),
                  reply(corrected).value(QStringLiteral("stored")))
            << id;
    }
    // Two received rows, with 10 and with 9 tricks, and one traveller: the refused send and the
    // two repeated ones left nothing behind.
    EXPECT_EQ(fingerprint(), QStringLiteral("2 received, 1 travellers, 0 seats filled"));

    // Table 1 finishes round 1 and goes on to round 2: round 1 is over for it, though the other
    // tables play on, and the next pairs see nothing of it.
    ASSERT_EQ(post(QStringLiteral("/api/result"),
                   resultBody(1, QStringLiteral("round-one-02"), 1, seat.high, 0))
                  .status,
              200);
    const RoundSeat next = seatOf(1, 2);
    // This first board of round 2 is what ends round 1 for table 1; tables 2 and 3 have entered
    // nothing yet.
    ASSERT_EQ(post(QStringLiteral("/api/result"),
                   resultBody(1, QStringLiteral("round-two-01"), 2, next.low, 0))
                  .status,
              200);
    const QJsonArray shown = reply(get(QStringLiteral("/api/table"), tableQuery(1, codeOf(1))))
                                 .value(QStringLiteral("results"))
                                 .toArray();
    ASSERT_EQ(shown.size(), 1);
    // The one result shown is the new one of round 2; the two boards of round 1 are gone from the
    // table's view.
    EXPECT_EQ(shown[0][QStringLiteral("round")].toInt(), 2);
    const QString before = fingerprint();
    const TableReply late =
        post(QStringLiteral("/api/result"), body(QStringLiteral("too-late-001"), 11, true));
    EXPECT_EQ(late.status, 403);
    EXPECT_TRUE(reply(late).value(QStringLiteral("director")).toBool());
    // A body with a d field goes through the check of the director's code. It is refused both
    // before a code exists and after one is set that does not match.
    QJsonObject guessed = body(QStringLiteral("guessed-0001"), 11, true);
    guessed[QStringLiteral("d")] = QStringLiteral("anything");
    EXPECT_EQ(post(QStringLiteral("/api/result"), guessed).status, 403)
        << "no director's code is set: none opens the director's functions";
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), kDirectorCode));
    EXPECT_EQ(post(QStringLiteral("/api/result"), guessed).status, 403);
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(travellerScore(), QStringLiteral("0/50"));

    QJsonObject byDirector = body(QStringLiteral("director-001"), 11, true);
    byDirector[QStringLiteral("d")] = kDirectorCode;
    ASSERT_EQ(post(QStringLiteral("/api/result"), byDirector).status, 200);
    // Eleven tricks are one more than 4S needs: 420 and 30 for the overtrick make 450, which
    // replaces the 50 to E/W.
    EXPECT_EQ(travellerScore(), QStringLiteral("450/0"));
    EXPECT_EQ(lastRow(), QStringLiteral("4S+1"));
}

// A table enters only the boards of the round it is at, and the boards of an earlier round it has
// not finished: a later round's board is refused with its score and deal; a table that is behind
// catches up; a board the director entered ahead is the director's to correct.
TEST_F(TableRequestsTest, ATableEntersOnlyTheBoardsOfTheRoundItIsAt) {
    const RoundSeat later = seatOf(1, 3);
    // Table 1 has entered nothing, so it stands at round 1 and this board lies two rounds ahead.
    const QJsonObject planted = resultBody(1, QStringLiteral("planted-0001"), 3, later.low, 4,
                                           QStringLiteral("S"), {}, QStringLiteral("N"), 10);
    const TableReply refused = post(QStringLiteral("/api/result"), planted);
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(reply(refused).value(QStringLiteral("error")).toString(),
              QStringLiteral("this table has not reached this round yet"));
    const TableReply score = post(QStringLiteral("/api/score"), planted);
    EXPECT_EQ(score.status, 422);
    // A score depends on the board's vulnerability and the contract only, yet it is held back too:
    // the preview follows the same rule on rounds as the entry.
    EXPECT_FALSE(score.body.contains("nsScore"));
    showHandRecords(m_dir.filePath(QStringLiteral("hands.pbn")), true);
    EXPECT_EQ(post(QStringLiteral("/api/hand"), {{QStringLiteral("s"), sectionId},
                                                 {QStringLiteral("t"), 1},
                                                 {QStringLiteral("c"), codeOf(1)},
                                                 {QStringLiteral("board"), later.low}})
                  .status,
              403);
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));

    // Enters a passed-out board, the shortest result there is, and returns only the status; it is
    // enough to count the board as entered.
    const auto enter = [&](int table, int round, int board, const char* id) {
        return post(QStringLiteral("/api/result"),
                    resultBody(table, QLatin1String(id), round, board, 0))
            .status;
    };
    // At this moment no table has entered anything, so there is nothing yet that opens round 2 to
    // table 1.
    EXPECT_EQ(enter(1, 2, seatOf(1, 2).low, "early-second"), 422)
        << "round 2 waits until round 1 is in";
    // Both boards of round 1 have to be in before the board of round 2 is accepted from table 1.
    ASSERT_EQ(enter(1, 1, seatOf(1, 1).low, "t1-r1-low"), 200);
    ASSERT_EQ(enter(1, 1, seatOf(1, 1).high, "t1-r1-high"), 200);
    ASSERT_EQ(enter(1, 2, seatOf(1, 2).low, "t1-r2-low"), 200);
    // The room has gone on to round 2: table 2, with nothing in, enters round 2 and catches up on
    // round 1, but not round 3.
    EXPECT_EQ(enter(2, 2, seatOf(2, 2).low, "t2-r2-low"), 200);
    // One table at round 2 opens round 2 to the others, but no table has reached round 3 by its
    // own entries.
    EXPECT_EQ(enter(2, 3, seatOf(2, 3).low, "t2-r3-low"), 422);
    EXPECT_EQ(enter(2, 1, seatOf(2, 1).low, "t2-r1-low"), 200);

    ASSERT_TRUE(WriteDirectorCode(dataFolder(), kDirectorCode));
    // This carries the id that was refused at the start: a refused send leaves its id free, and
    // the director's code lifts the limit on rounds.
    QJsonObject ahead = planted;
    ahead[QStringLiteral("d")] = kDirectorCode;
    ASSERT_EQ(post(QStringLiteral("/api/result"), ahead).status, 200);
    // This finishes round 2 for table 1 and brings it to round 3. The correction below is then
    // refused because the director entered the board, not because the table has yet to reach the
    // round.
    ASSERT_EQ(enter(1, 2, seatOf(1, 2).high, "t1-r2-high"), 200);
    QJsonObject correction = resultBody(1, QStringLiteral("over-planted"), 3, later.low, 3,
                                        QStringLiteral("NT"), {}, QStringLiteral("N"), 9);
    correction[QStringLiteral("correct")] = true;
    const QString before = fingerprint();
    const TableReply corrected = post(QStringLiteral("/api/result"), correction);
    EXPECT_EQ(corrected.status, 403) << corrected.body.toStdString();
    EXPECT_TRUE(reply(corrected).value(QStringLiteral("director")).toBool());
    EXPECT_EQ(fingerprint(), before);
    // The last row still holds the director's 4S and not the 3NT the table tried to put over it.
    EXPECT_EQ(scalar(QStringLiteral("select Contract from ReceivedData where Board = ? order by "
                                    "ID desc limit 1"),
                     {later.low})
                  .toString(),
              QStringLiteral("4S"));
}

// The round is over for everyone once every table has finished it, even for a table that has
// not begun the next.
TEST_F(TableRequestsTest, ARoundEveryTableHasFinishedIsClosedToCorrections) {
    int n = 0;
    for (int table = 1; table <= kTables; ++table) {
        const RoundSeat seat = seatOf(table, 1);
        for (int board = seat.low; board <= seat.high; ++board) {
            const QJsonObject state =
                reply(get(QStringLiteral("/api/table"), tableQuery(1, codeOf(1))));
            // Before the first entry there are no results to look at, so an empty list passes as
            // well.
            EXPECT_TRUE(state.value(QStringLiteral("results")).toArray().isEmpty() ||
                        state.value(QStringLiteral("results"))
                            .toArray()[0][QStringLiteral("open")]
                            .toBool())
                << "open while a table still plays";
            // The ids are padded to four digits, "finish-0001" to "finish-0006", so each board is
            // a submission of its own.
            ASSERT_EQ(post(QStringLiteral("/api/result"),
                           resultBody(table,
                                      QStringLiteral("finish-%1").arg(++n, 4, 10, QLatin1Char('0')),
                                      1, board, 0))
                          .status,
                      200);
        }
    }
    QJsonObject correction = resultBody(1, QStringLiteral("after-round-1"), 1, seatOf(1, 1).low, 1,
                                        QStringLiteral("C"), {}, QStringLiteral("N"), 7);
    correction[QStringLiteral("correct")] = true;
    // No table has begun round 2, so the refusal can come only from the round being finished in
    // the whole room.
    EXPECT_EQ(post(QStringLiteral("/api/result"), correction).status, 403);
    EXPECT_EQ(fingerprint(), QStringLiteral("6 received, 6 travellers, 0 seats filled"));
}

// Follows a code through its life in a folder of its own: none set, set, tried with near misses,
// and cleared by writing an empty one.
TEST(DirectorCodeTest, TheDigestFileHoldsNoCodeAndOpensOnlyForTheCode) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString code = QStringLiteral("Ruff-2024");
    EXPECT_FALSE(DirectorCodeMatches(folder.path(), code)) << "nothing opens before a code is set";
    ASSERT_TRUE(WriteDirectorCode(folder.path(), code));
    QFile file(DirectorCodeFile(folder.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_FALSE(kept.contains(code.toUtf8()));
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The near misses differ in one capital, lack the last character or have one too many. The
    // last one is the content of the file itself: whoever reads the digest cannot use it as the
    // code.
    for (const QString& wrong : {QString(), QStringLiteral("ruff-2024"), QStringLiteral("Ruff-202"),
                                 QStringLiteral("Ruff-20245"), QString::fromUtf8(kept.trimmed())}) {
        EXPECT_FALSE(DirectorCodeMatches(folder.path(), wrong)) << wrong.toStdString();
    }
    EXPECT_TRUE(DirectorCodeMatches(folder.path(), code));
    ASSERT_TRUE(WriteDirectorCode(folder.path(), QString()));
    EXPECT_FALSE(DirectorCodeMatches(folder.path(), code)) << "an empty code closes it again";
}

// The move after each round, as the movement in the scorer file has it: in a two-winner
// Mitchell the N/S pair stays and the E/W pair goes to the next table.
TEST_F(TableRequestsTest, TheMoveAfterEachRoundFollowsTheMovementInTheScorerFile) {
    const QJsonObject state = reply(get(QStringLiteral("/api/table"), tableQuery(2, codeOf(2))));
    EXPECT_EQ(state.value(QStringLiteral("current")).toInt(), 1);
    const QJsonArray moves = state.value(QStringLiteral("moves")).toArray();
    // There are as many rounds as tables here, and the last round has an entry as well.
    ASSERT_EQ(moves.size(), kTables) << "after each round";
    for (const QJsonValue& after : moves) {
        const int round = after[QStringLiteral("after")].toInt();
        const RoundSeat now = seatOf(2, round);
        // One move for each pair at the table, N/S and E/W.
        ASSERT_EQ(after[QStringLiteral("moves")].toArray().size(), 2);
        for (const QJsonValue& move : after[QStringLiteral("moves")].toArray()) {
            const bool ns = move[QStringLiteral("from")].toString() == QLatin1String("N/S");
            const int table = move[QStringLiteral("table")].toInt();
            if (round == kTables) {
                // After the last round nobody moves on, which is shown as round 0. Its table and
                // boards are not checked, and seatOf is not asked for a round that does not exist.
                EXPECT_EQ(move[QStringLiteral("round")].toInt(), 0) << "the last round";
                continue;
            }
            ASSERT_GT(table, 0);
            EXPECT_EQ(move[QStringLiteral("round")].toInt(), round + 1);
            // The move is checked from the other end: the table it names is looked up in the next
            // round, and the same pair has to be sitting there on the same side, with the same
            // lowest board.
            const RoundSeat next = seatOf(table, round + 1);
            EXPECT_EQ(move[QStringLiteral("pair")].toInt(), ns ? now.ns : now.ew);
            EXPECT_EQ(ns ? next.ns : next.ew, move[QStringLiteral("pair")].toInt());
            EXPECT_EQ(move[QStringLiteral("low")].toInt(), next.low);
        }
    }
}

// The server keeps the sections and the movement in memory; what the program changes in the
// scorer file between two requests still reaches the second.
TEST_F(TableRequestsTest, WhatTheProgramChangesInTheScorerFileReachesTheNextRequest) {
    // Each call sends a fresh request to the same handler, so anything the server remembers from
    // the first is still there at the second.
    const auto table = [&] {
        return reply(get(QStringLiteral("/api/table"), tableQuery(2, codeOf(2))));
    };
    const QJsonObject before = table();
    const bool askedLead = before[QStringLiteral("section")][QStringLiteral("askLead")].toBool();
    const RoundSeat first = seatOf(2, 1);
    EXPECT_EQ(before[QStringLiteral("rounds")][0][QStringLiteral("high")].toInt(), first.high);

    // Written through the test's own connection, past the server, as another program would do it.
    // The setting is turned to the opposite of what it was, so the check holds whatever it starts
    // from.
    scalar(QStringLiteral("update Settings set LeadCard = ?"), {askedLead ? 0 : 1});
    // Round 1 of table 2 gets one board more; the result further down is for exactly that board,
    // which lay outside the round before this change.
    scalar(QStringLiteral("update RoundData set HighBoard = ? where [Section] = ? and "
                          "[Table] = 2 and Round = 1"),
           {first.high + 1, sectionId});
    const QJsonObject after = table();
    EXPECT_EQ(after[QStringLiteral("section")][QStringLiteral("askLead")].toBool(), !askedLead);
    EXPECT_EQ(after[QStringLiteral("rounds")][0][QStringLiteral("high")].toInt(), first.high + 1);
    // and a result is checked against the movement as it now stands
    const TableReply stored =
        post(QStringLiteral("/api/result"),
             resultBody(2, QStringLiteral("submission-moved"), 1, first.high + 1, 3,
                        QStringLiteral("NT"), {}, QStringLiteral("N"), 9));
    EXPECT_EQ(stored.status, 200) << stored.body.constData();
}

TEST(RateLimiterTest, AnAddressGetsItsBurstThenWaitsWhileOthersAreServed) {
    qint64 now = 0;
    // The numbers are a burst of 5, 2 tokens a second and 3 addresses remembered. Time is the
    // variable now, in milliseconds, so nothing here has to sleep.
    RateLimiter limiter(5, 2, 3, [&] { return now; });
    const QString phone = QStringLiteral("10.0.0.1");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(limiter.allow(phone)) << i;
    }
    EXPECT_FALSE(limiter.allow(phone));
    // This address uses three of its five tokens and so stays busy as the second of the three
    // remembered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.allow(QStringLiteral("10.0.0.2"))) << "another phone is not held up";
    }
    // At two a second, 499 ms bring back 0.998 of a token, which is not enough; the next
    // millisecond makes it whole.
    now += 499;
    EXPECT_FALSE(limiter.allow(phone)) << "one token comes back every 500 ms";
    now += 1;
    EXPECT_TRUE(limiter.allow(phone));
    // The one token earned went to the call before, so the bucket is empty again.
    EXPECT_FALSE(limiter.allow(phone));
    // No more than three addresses are remembered while they are busy: a fourth waits until one
    // has been idle long enough to fill its bucket again.
    EXPECT_TRUE(limiter.allow(QStringLiteral("10.0.0.3")));
    // The fourth address is turned away although it has asked for nothing before, because the
    // three places are taken by addresses whose buckets are not full.
    EXPECT_FALSE(limiter.allow(QStringLiteral("10.0.0.4")));
    // An empty bucket of 5 fills in 2.5 seconds, so after 10 seconds all three are full and a
    // place can be given to the new address.
    now += 10000;
    EXPECT_TRUE(limiter.allow(QStringLiteral("10.0.0.4")));
}
// Other programs write the scorer file too: one whose schema would run code of its own (a view
// of endless rounds, say) is refused when the server opens it.
TEST_F(TableRequestsTest, AScorerFileThatWouldRunCodeOfItsOwnIsNotOpened) {
    QSqlQuery change(m_db);
    // The view takes the name and the columns of the table it replaces, so a query on RoundData
    // would look the same as before. Its recursion has no end, so reading it through would not
    // return; the refusal has to come from the schema alone.
    ASSERT_TRUE(change.exec(QStringLiteral("drop table RoundData")));
    ASSERT_TRUE(change.exec(QStringLiteral(
        "create view RoundData as with recursive n(i) as (select 1 union all select i + 1 from "
        "n) select 1 as [Section], i as [Table], i as [Round], 1 as NSPair, 2 as EWPair, 1 as "
        "LowBoard, 2 as HighBoard from n")));
    // The fixture's store has the file open already, so the check made on opening needs a new one.
    TableStore reopened;
    QString why;
    EXPECT_FALSE(reopened.open(scorerFile(), lockFile(), why));
    EXPECT_TRUE(why.contains(QStringLiteral("is refused: it holds the view \"RoundData\"")))
        << why.toStdString();
}

// Wrong codes are counted for each code and for all codes together, whatever address each comes
// from; a right one costs nothing and lets its address in past a guesser's waiting.
TEST(CodeGuessesTest, WrongGuessesWaitPerCodeAndInAllWhileAKnownAddressGoesOn) {
    qint64 now = 0;
    // Each code may be guessed wrong 2 times and wins back 1 a second; all codes together 3 times,
    // winning back 0.5 a second.
    CodeGuesses guesses({2, 1}, {3, 0.5}, [&] { return now; });
    int address = 0;
    // A guess from an address not seen before; the time to wait when it is not judged.
    const auto guess = [&](const QString& code, bool right = false,
                           const QString& from = QString()) -> qint64 {
        const QString sender = from.isEmpty() ? QStringLiteral("10.0.0.%1").arg(++address) : from;
        const GuessTicket ticket = guesses.admit(code, sender);
        // Only an admitted guess is judged. One told to wait is not compared with the code and
        // takes nothing from the budgets.
        if (ticket.admitted) {
            guesses.judged(ticket, code, sender, right);
        }
        return ticket.admitted ? 0 : ticket.waitMs;
    };
    const QString a = QStringLiteral("table 1/1");
    const QString b = QStringLiteral("table 1/2");
    EXPECT_EQ(guess(a), 0);
    EXPECT_EQ(guess(a), 0);
    // Two wrong guesses have used up this code's 2, and at 1 a second the next takes 1000 ms. The
    // guess turned away here is not counted, which is why the one for the other code still finds
    // the third of the overall 3.
    EXPECT_EQ(guess(a), 1000) << "the code's own budget is spent, from new addresses too";
    EXPECT_EQ(guess(b), 0);
    // This code has one guess of its own left, but the overall budget is empty and needs 2000 ms
    // for one at 0.5 a second. The director's code waits just as long, though it has not been
    // guessed at all.
    EXPECT_EQ(guess(b), 2000) << "all codes' budget is spent";
    EXPECT_EQ(guess(QStringLiteral("director")), 2000);
    // Two seconds bring back one guess overall and both guesses of the first code. The right code
    // leaves that one untouched, and the wrong guess after it takes it.
    now += 2000;
    const QString seated = QStringLiteral("10.0.1.1");
    EXPECT_EQ(guess(a, true, seated), 0) << "a right code is judged once the budget allows";
    EXPECT_EQ(guess(b), 0) << "and costs none of it";
    EXPECT_GT(guess(a), 0);
    // The overall budget is empty here, so it is the right code given earlier from this address
    // that lets it in.
    EXPECT_EQ(guess(a, true, seated), 0) << "its address goes on while guessers wait";
    EXPECT_EQ(guess(a, false, seated), 0) << "until it too guesses wrong";
    // The wrong guess before this took away the address's standing, so it waits like any other,
    // even with the right code in hand.
    EXPECT_GT(guess(a, true, seated), 0);
}

// What reaches the handler: few headers, the server's own address as Host (with its port, or
// bare on port 80), and POSTs of JSON from its own pages or none.
TEST(RequestGateTest, OnlyTheOwnHostAndJsonPostsFromTheOwnOriginPass) {
    using Headers = std::vector<std::pair<QByteArray, QByteArray>>;
    // Three gates for the three ways a Host is written: an address with its port, an IPv6 address
    // in brackets, and port 80, where the port may be left out.
    const RequestGate gate(QStringLiteral("192.168.1.5"), 8080);
    const RequestGate v6(QStringLiteral("fe80::1"), 8080);
    const RequestGate web(QStringLiteral("10.0.0.2"), 80);
    // The header names are written with and without capitals on purpose, since HTTP does not tell
    // them apart.
    const Headers json{{"host", "192.168.1.5:8080"}, {"Content-Type", "application/json"}};
    Headers many = json;
    // The loop adds one header more than the limit, on top of the two already there.
    for (int i = 0; i <= kMostHeaders; ++i) {
        many.emplace_back("X-" + QByteArray::number(i), "v");
    }
    // The right Host comes first and a foreign one second; the request is refused and not judged
    // by the first alone.
    Headers twice = json;
    twice.emplace_back("Host", "evil.example");
    const struct {
        const char* what;
        // A reference, so the gates have to outlive the list; they are declared before it in the
        // same function.
        const RequestGate& gate;
        QByteArray method;
        Headers headers;
        int status;  // 0: passes
    } cases[] = {
        {"a page", gate, "GET", {{"Host", "192.168.1.5:8080"}}, 0},
        {"a result", gate, "POST", json, 0},
        {"from its own page", gate, "POST",
         {json[0], json[1], {"Origin", "http://192.168.1.5:8080"}}, 0},
        {"JSON with its character set", gate, "POST",
         {json[0], {"Content-Type", "Application/JSON; charset=utf-8"}}, 0},
        {"an IPv6 address", v6, "GET", {{"Host", "[fe80::1]:8080"}}, 0},
        {"port 80 bare", web, "GET", {{"Host", "10.0.0.2"}}, 0},
        {"port 80 named", web, "GET", {{"Host", "10.0.0.2:80"}}, 0},
        {"no Host", gate, "GET", {}, 421},
        {"a Host twice", gate, "POST", twice, 421},
        {"a name", gate, "GET", {{"Host", "tables.club"}}, 421},
        {"bare on another port", gate, "GET", {{"Host", "192.168.1.5"}}, 421},
        {"too many headers", gate, "GET", many, 431},
        {"no type", gate, "POST", {json[0]}, 415},
        {"a form", gate, "POST", {json[0], {"Content-Type", "text/plain"}}, 415},
        {"another site", gate, "POST", {json[0], json[1], {"Origin", "http://evil.example"}}, 403},
        {"an https page", gate, "POST",
         {json[0], json[1], {"Origin", "https://192.168.1.5:8080"}}, 403},
    };
    for (const auto& c : cases) {
        const std::optional<TableReply> refused = c.gate.refusal({c.method, c.headers});
        // No answer at all means the request passes. That is compared as 0, which is no HTTP
        // status and cannot be mistaken for a refusal.
        EXPECT_EQ(refused ? refused->status : 0, c.status) << c.what;
        if (refused) {
            // The gate's refusals are JSON objects, like the answers of the handler behind it.
            EXPECT_TRUE(QJsonDocument::fromJson(refused->body).isObject()) << c.what;
        }
    }
}
// The code the program offers is strong, and another each time.
TEST(DirectorCodeStrengthTest, TheMadeCodeIsStrongAndWeakOnesAreKnown) {
    const QString made = MakeDirectorCode();
    EXPECT_TRUE(DirectorCodeIsStrong(made)) << made.toStdString();
    // Two codes made one after the other must differ, so a fixed code would fail here even if it
    // were strong.
    EXPECT_NE(made, MakeDirectorCode());
    // Length alone does not make a code strong: "abababababab" is longer than the accepted
    // "Tourney-58" but uses only two letters.
    for (const char* weak : {"", "Slam-2026", "abababababab", "0000011111"}) {
        EXPECT_FALSE(DirectorCodeIsStrong(QLatin1String(weak))) << weak;
    }
    EXPECT_TRUE(DirectorCodeIsStrong(QStringLiteral("Tourney-58")));
}
}  // namespace
