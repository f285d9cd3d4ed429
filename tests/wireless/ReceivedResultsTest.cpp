// Results the tables sent, read into the travellers: each row on its line in the order written,
// scored by the Laws' table worked out here; rows that cannot be a score set aside and logged;
// a family's reading applied whole or not at all; and a scorer server writing as play goes on.
#include "../results/GameRules.h"
#include "WirelessFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ProcessHelpers.h"
#include "core/ResultCorrections.h"
#include "events/EventHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "support/WaitFor.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WirelessRegistration.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <iterator>
#include <tuple>

namespace {
constexpr int kSection = 1;

// One row as a table scorer writes it into ReceivedData.
struct Received {
    Received(int table, int round, int board, int pairNS, int pairEW, const char* declarer,
             const char* contract, const char* result, const char* lead = "",
             const char* remarks = "", bool erased = false)
        : table(table),
          round(round),
          board(board),
          pairNS(pairNS),
          pairEW(pairEW),
          declarer(QString::fromLatin1(declarer)),
          contract(QString::fromLatin1(contract)),
          result(QString::fromLatin1(result)),
          lead(QString::fromLatin1(lead)),
          remarks(QString::fromLatin1(remarks)),
          erased(erased) {}
    int table;
    int round;
    int board;
    int pairNS;
    int pairEW;
    QString declarer;
    QString contract;
    QString result;
    QString lead;
    QString remarks;
    bool erased;
};

struct Line {
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    int nsScore = -1;
    int ewScore = -1;
    QString average;
};

class ReceivedResultsTest : public WirelessFixture {
protected:
    void SetUp() override {
        WirelessFixture::SetUp();
        gWlRankingDirty = false;
    }
    void TearDown() override {
        for (const QString& name : QSqlDatabase::connectionNames()) {
            if (name.startsWith(QLatin1String("table-scorer"))) {
                QSqlDatabase::database(name).close();
                QSqlDatabase::removeDatabase(name);
            }
        }
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            KillProcessByName(GetScorerFamily(family).program);
        }
        GetScoreEntryHooks() = ScoreEntryHooks{};
        GetEventHooks() = EventHooks{};
        CloseWlDatabase();
        WirelessFixture::TearDown();
    }

    // A Mitchell of 4 tables and 8 boards in section 1 of fresh scorer files.
    qint64 startSection(std::initializer_list<int> families) {
        enableFamilies(families);
        const qint64 eventKey = seedMitchell(4, 4, 2);
        EXPECT_TRUE(UpdateEvent({{QStringLiteral("Bridgepad_section_id"), kSection},
                                 {QStringLiteral("Data_changed"), 0}},
                                eventKey));
        openNewFiles();
        return eventKey;
    }

    // The line of the board and pairs, played at the table in the round.
    static void addLine(qint64 eventKey, int board, int pairNS, int pairEW, int table, int round) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                             {{QStringLiteral("Event_Key"), eventKey},
                              {QStringLiteral("Board_no"), board},
                              {QStringLiteral("Table_no"), table},
                              {QStringLiteral("Round_no"), round},
                              {QStringLiteral("Pair_NS"), pairNS},
                              {QStringLiteral("Pair_EW"), pairEW}},
                             ScoreDb));
    }

    static Line line(qint64 eventKey, int board, int pairNS, int pairEW) {
        auto query = DbSelect(
            QStringLiteral("select Contract,Declarer,Result_tricks,Lead_card,NS_score,EW_score,"
                           "Average from tblTravellers where Event_Key=? and Board_no=? and "
                           "Pair_NS=? and Pair_EW=?"),
            ScoreDb, {eventKey, board, pairNS, pairEW});
        Line l;
        if (query && query->next()) {
            l = {query->value(0).toString(), query->value(1).toString(), query->value(2).toInt(),
                 query->value(3).toString(), query->value(4).toInt(),    query->value(5).toInt(),
                 query->value(6).toString()};
        }
        return l;
    }

    // The table scorer's own connection to its family's file, as a second writer beside ours.
    static QSqlDatabase tableScorer(int family) {
        const QString name = QStringLiteral("table-scorer-%1").arg(family);
        if (QSqlDatabase::contains(name)) {
            return QSqlDatabase::database(name);
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(WlFilePath(family, QStringLiteral("1.bws")));
        EXPECT_TRUE(db.open());
        return db;
    }

    static void receive(int family, const Received& r) {
        QSqlQuery insert(tableScorer(family));
        insert.prepare(QStringLiteral(
            "insert into ReceivedData ([Section],[Table],Round,Board,PairNS,PairEW,[NS/EW],"
            "Contract,Result,LeadCard,Remarks,Erased) values (?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (const QVariant& value :
             QVariantList{kSection, r.table, r.round, r.board, r.pairNS, r.pairEW, r.declarer,
                          r.contract, r.result, r.lead, r.remarks, r.erased ? 1 : 0}) {
            insert.addBindValue(value);
        }
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }

    int logCount(const QString& text) const {
        int n = 0;
        for (const QString& l : logLines()) {
            n += l.contains(text) ? 1 : 0;
        }
        return n;
    }
};

// Board 1: no one vulnerable; board 2: N/S; board 3: E/W; board 4: all.
TEST_F(ReceivedResultsTest, EachRowReachesItsLineScoredByTheLawsTable) {
    const qint64 eventKey = startSection({BridgepadDb});
    // Boards 1 to 4 at tables 1 to 4 in round 1, boards 5 to 7 at table 1 and 8 at table 2 in
    // round 2, where table 2 also plays board 1 with pairs 2 and 2.
    for (int board = 1; board <= 8; ++board) {
        addLine(eventKey, board, 1, 1, board <= 4 ? board : (board == 8 ? 2 : 1),
                board <= 4 ? 1 : 2);
    }
    addLine(eventKey, 1, 2, 2, 2, 2);

    receive(BridgepadDb, {1, 1, 1, 1, 1, "N", "4S", "=", "SK"});
    int count = -1;
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(gWlRankingDirty);
    const Line fourSpades = line(eventKey, 1, 1, 1);
    EXPECT_EQ(fourSpades.contract, QStringLiteral("4S"));
    EXPECT_EQ(fourSpades.declarer, QStringLiteral("N"));
    EXPECT_EQ(fourSpades.tricks, 10);
    EXPECT_EQ(fourSpades.lead, QStringLiteral("KS"));
    EXPECT_EQ(fourSpades.nsScore, LawsScore(4, QStringLiteral("S"), 0, 10, false));
    EXPECT_EQ(fourSpades.nsScore, 420);
    EXPECT_EQ(fourSpades.ewScore, 0);
    EXPECT_EQ(eventValue(eventKey, QStringLiteral("Data_changed")).toInt(), 0)
        << "a result read from a table leaves the event for the panel to score";

    const Received rows[] = {
        {2, 1, 2, 1, 1, "E", "3NT", "+1"},
        {2, 1, 2, 1, 1, "E", "3NT", "-1", "H10"},  // the table corrects the board
        {3, 1, 3, 1, 1, "S", "4HX", "-3"},
        {3, 1, 3, 1, 1, "", "", "", "", "", true},  // and erases this one
        {4, 1, 4, 1, 1, "", "4S", "=", "", "Not played"},
        {1, 2, 5, 1, 1, "", "", "", "", "40%-60%"},
        {1, 2, 6, 1, 1, "N", "1NT", "13"},
        {1, 2, 7, 1, 1, "X", "4S", "="},
        {2, 2, 1, 2, 2, "N", "4S", "+4"},  // fourteen tricks
        {2, 2, 8, 1, 1, "", "PASS", ""},
        {3, 2, 1, 9, 9, "N", "2C", "="},  // pairs typed wrongly at the table
    };
    for (const Received& r : rows) {
        receive(BridgepadDb, r);
    }
    // The count is the rows taken into the travellers; the four refused below are passed.
    constexpr int kRefused = 4;
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, int(std::size(rows)) - kRefused);
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, eventKey), 1 + qint64(std::size(rows)));

    const Line corrected = line(eventKey, 2, 1, 1);
    EXPECT_EQ(corrected.contract, QStringLiteral("3NT"));
    EXPECT_EQ(corrected.declarer, QStringLiteral("E"));
    EXPECT_EQ(corrected.tricks, 8);
    EXPECT_EQ(corrected.lead, QStringLiteral("10H"));
    EXPECT_EQ(corrected.nsScore, -LawsScore(3, QStringLiteral("NT"), 0, 8, false));
    EXPECT_EQ(corrected.ewScore, 0);

    const Line empty;
    for (int board : {3, 4}) {
        const Line cleared = line(eventKey, board, 1, 1);
        EXPECT_EQ(cleared.contract, empty.contract) << board;
        EXPECT_EQ(cleared.declarer, empty.declarer) << board;
        EXPECT_EQ(cleared.tricks, 0) << board;
        EXPECT_EQ(cleared.nsScore, -1) << board;
        EXPECT_EQ(cleared.ewScore, -1) << board;
    }
    EXPECT_EQ(eventValue(eventKey, QStringLiteral("Data_changed")).toInt(), 1);

    const Line artificial = line(eventKey, 5, 1, 1);
    EXPECT_EQ(artificial.average, QStringLiteral("040060"));
    EXPECT_EQ(artificial.contract, QString());
    EXPECT_EQ(artificial.nsScore, 0);
    EXPECT_EQ(artificial.ewScore, 0);

    const Line passed = line(eventKey, 8, 1, 1);
    EXPECT_EQ(passed.contract, QStringLiteral("passed"));
    EXPECT_EQ(passed.nsScore, 0);
    EXPECT_EQ(passed.ewScore, 0);

    // Rows that cannot be a score stay out of the travellers, each logged with its place.
    const std::tuple<int, int, int> refusedLines[] = {{6, 1, 1}, {7, 1, 1}, {1, 2, 2}};
    for (const auto& [board, ns, ew] : refusedLines) {
        const Line refused = line(eventKey, board, ns, ew);
        EXPECT_EQ(refused.nsScore, -1) << board;
        EXPECT_EQ(refused.ewScore, -1) << board;
        EXPECT_EQ(refused.contract, QString()) << board;
    }
    EXPECT_EQ(logCount(QStringLiteral("refused, Table= 1 Board= 6 PairNS= 1 PairEW= 1")), 1);
    EXPECT_EQ(logCount(QStringLiteral("refused, Table= 1 Board= 7 PairNS= 1 PairEW= 1")), 1);
    EXPECT_EQ(logCount(QStringLiteral("refused, Table= 2 Board= 1 PairNS= 2 PairEW= 2")), 1);
    EXPECT_EQ(logCount(QStringLiteral("refused, Table= 3 Board= 1 PairNS= 9 PairEW= 9")), 1);
    EXPECT_EQ(logCount(QStringLiteral("Why= no traveller line")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("tblTravellers"), eventKey), 9) << "nothing is inserted";

    // Nothing new: nothing written, the last-read id kept.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTravellers set NS_score=450 where Board_no=1 and Pair_NS=1"),
        ScoreDb));
    gWlRankingDirty = false;
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(gWlRankingDirty);
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, 450);
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, eventKey), 1 + qint64(std::size(rows)));

    // Reading everything again puts the tables' results back over a change made since.
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, true, count));
    EXPECT_EQ(count, 1 + int(std::size(rows)) - kRefused);
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, 420);
}

// The table that has just played the high board of its last-round set has finished.
TEST_F(ReceivedResultsTest, TheLastBoardOfTheLastRoundEndsTheTable) {
    const qint64 eventKey = startSection({BridgepadDb});
    const std::tuple<int, int, int> highBoards[] = {{5, 8, 24}, {5, 7, 21}, {4, 8, 21}, {1, 1, 3}};
    for (const auto& [table, round, high] : highBoards) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into RoundData ([Section],[Table],Round,"
                                                  "LowBoard,HighBoard) values (?,?,?,?,?)"),
                                   BridgepadDb, true, {kSection, table, round, high - 2, high}));
    }
    struct Case {
        int table;
        int round;
        int board;
        bool ends;
    };
    const Case cases[] = {{5, 8, 24, true},
                          {5, 8, 23, false},
                          {5, 7, 21, false},
                          {4, 8, 21, true},
                          {4, 8, 24, false}};
    for (const Case& c : cases) {
        receive(BridgepadDb, {c.table, c.round, c.board, 1, 2, "N", "4S", "="});
        int count = 0;
        EXPECT_EQ(ReadWlReceivedData(eventKey, kSection, false, count), c.ends)
            << "table " << c.table << " round " << c.round << " board " << c.board;
        EXPECT_EQ(count, 0) << "no traveller line here takes the row";
    }
}

// Once the session is finished, a result a table sends over a stored one is in the correction
// log as coming from a table, with the line before and after; before that, and for a result the
// table only sends again unchanged, nothing is logged.
TEST_F(ReceivedResultsTest, ATablesChangeAfterFinishingIsLoggedAsComingFromATable) {
    const qint64 eventKey = startSection({BridgepadDb});
    addLine(eventKey, 1, 3, 4, 2, 1);
    int count = 0;
    receive(BridgepadDb, {2, 1, 1, 3, 4, "N", "4S", "="});
    ReadWlReceivedData(eventKey, kSection, false, count);
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(ReadCorrections(eventKey).empty()) << "the session is still being played";

    SetClockForTesting(QDateTime(QDate(2026, 12, 16), QTime(22, 40)));
    ASSERT_TRUE(MarkSessionFinished(eventKey));
    receive(BridgepadDb, {2, 1, 1, 3, 4, "N", "4S", "="});
    ReadWlReceivedData(eventKey, kSection, false, count);
    EXPECT_TRUE(ReadCorrections(eventKey).empty()) << "the same result again changes nothing";

    receive(BridgepadDb, {2, 1, 1, 3, 4, "N", "4S", "-1", "H10"});
    ReadWlReceivedData(eventKey, kSection, false, count);
    SetClockForTesting(std::nullopt);
    const std::vector<CorrectionEntry> log = ReadCorrections(eventKey);
    ASSERT_EQ(log.size(), 1u);
    const CorrectionEntry& e = log[0];
    EXPECT_EQ(e.origin, CorrectionOrigin::Table);
    EXPECT_EQ(CorrectionOriginText(e.origin), "a table");
    EXPECT_EQ(e.changedAt, "2026-12-16T22:40:00");
    EXPECT_EQ(std::make_tuple(e.board, e.table, e.round, e.pairNS, e.pairEW),
              std::make_tuple(1, 2, 1, 3, 4));
    EXPECT_EQ(DescribeStoredResult(e.before),
              QStringLiteral("4S by N, 10 tricks, N-S +%1")
                  .arg(LawsScore(4, QStringLiteral("S"), 0, 10, false)));
    EXPECT_EQ(DescribeStoredResult(e.after),
              QStringLiteral("4S by N, 9 tricks, lead 10H, E-W +%1")
                  .arg(-LawsScore(4, QStringLiteral("S"), 0, 9, false)));
}

// Each family keeps its own last-read id; the count and the answer are those of the family
// that had new rows.
TEST_F(ReceivedResultsTest, EachFamilyIsReadFromItsOwnLastRow) {
    const qint64 eventKey = startSection({BridgepadDb, SmartphoneDb});
    addLine(eventKey, 1, 1, 1, 1, 1);
    addLine(eventKey, 2, 2, 2, 2, 1);
    receive(BridgepadDb, {1, 1, 1, 1, 1, "N", "4S", "="});
    receive(BridgepadDb, {1, 1, 2, 1, 1, "N", "4S", "-1"});
    int count = 0;
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 1) << "board 2's pairs have no line of their own";
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, eventKey), 2);
    EXPECT_EQ(GetWlLastReadId(SmartphoneDb, eventKey), 0);

    receive(SmartphoneDb, {2, 1, 2, 2, 2, "W", "2H", "+1"});
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GetWlLastReadId(SmartphoneDb, eventKey), 1);
    EXPECT_EQ(line(eventKey, 2, 2, 2).ewScore, LawsScore(2, QStringLiteral("H"), 0, 9, false));
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, 420);
}

// A write the score database refuses part-way leaves the whole reading undone, and the same
// rows are read again once the database takes them.
TEST_F(ReceivedResultsTest, AFailedWriteLeavesTheReadingWholeForTheNextCall) {
    const qint64 eventKey = startSection({BridgepadDb});
    addLine(eventKey, 1, 1, 1, 1, 1);
    addLine(eventKey, 3, 1, 1, 1, 1);
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger refuse_board_3 before update on tblTravellers "
                       "when new.Board_no = 3 begin select raise(abort, 'disk trouble'); end"),
        ScoreDb));
    receive(BridgepadDb, {1, 1, 1, 1, 1, "N", "4S", "="});
    receive(BridgepadDb, {1, 1, 3, 1, 1, "E", "3NT", "="});
    int count = -1;
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, eventKey), 0);
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, -1) << "board 1 was undone with board 3";
    EXPECT_GE(logCount(QStringLiteral("ReadWlReceivedDataEachDb failed")), 1);

    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger refuse_board_3"), ScoreDb));
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, 420);
    // Board 3: E/W vulnerable, 3NT made by E.
    EXPECT_EQ(line(eventKey, 3, 1, 1).ewScore, LawsScore(3, QStringLiteral("NT"), 0, 9, true));
}

// The smartphone server, a process of its own, writes results as play goes on and at one point
// keeps its file locked: that reading fails, and the next one takes every row.
TEST_F(ReceivedResultsTest, AServerWritingAsPlayGoesOnLosesNoRow) {
    const qint64 eventKey = startSection({SmartphoneDb});
    addLine(eventKey, 1, 1, 1, 1, 1);
    addLine(eventKey, 3, 2, 2, 2, 1);
    addLine(eventKey, 4, 3, 3, 3, 1);
    const QString server = installStandIn(SmartphoneDb);
    QFile script(server + QStringLiteral(".script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "result 1 1 1 1 1 1 4S = N SK\n"
        "wait more\n"
        "result 1 2 1 3 2 2 3NT +1 E\n"
        "busy\n"
        "result 1 3 1 4 3 3 6DX -2 S\n");
    script.close();
    const QString file = WlFilePath(SmartphoneDb, QStringLiteral("1.bws"));
    ASSERT_TRUE(QProcess::startDetached(server, {QStringLiteral("/f:[%1]").arg(file)}));
    const auto waiting = [&] {
        QFile f(server + QStringLiteral(".waiting"));
        return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "more";
    };
    ASSERT_TRUE(WaitFor(waiting));

    int count = 0;
    ReadWlReceivedData(eventKey, kSection, false, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(line(eventKey, 1, 1, 1).nsScore, 420);

    QFile(server + QStringLiteral(".more")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".busy")); }));
    EXPECT_FALSE(ReadWlReceivedData(eventKey, kSection, false, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetWlLastReadId(SmartphoneDb, eventKey), 1);
    EXPECT_EQ(line(eventKey, 3, 2, 2).ewScore, -1);

    QFile(server + QStringLiteral(".release")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    ReadWlReceivedData(eventKey, kSection, false, count);
    EXPECT_EQ(count, 2);
    // Board 3: E/W vulnerable, 3NT+1 by E; board 4: all vulnerable, 6DX two down by S.
    EXPECT_EQ(line(eventKey, 3, 2, 2).ewScore, LawsScore(3, QStringLiteral("NT"), 0, 10, true));
    EXPECT_EQ(line(eventKey, 4, 3, 3).ewScore, -LawsScore(6, QStringLiteral("D"), 1, 10, true));

    KillProcessByName(GetScorerFamily(SmartphoneDb).program);
    CloseWlDatabase();
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, QStringLiteral("PRAGMA integrity_check")});
    ASSERT_TRUE(sqlite.waitForFinished(kGenerousWaitMs));
    EXPECT_EQ(sqlite.readAllStandardOutput().trimmed(), QByteArray("ok"));
}

// In a league match the home and away seats of two tables are exchanged once all eight players
// of the match are in: the first result from either table does it, and only once.
TEST_F(ReceivedResultsTest, ALeagueMatchExchangesItsSeatsOnItsFirstResult) {
    const qint64 eventKey = startSection({BridgepadDb});
    ASSERT_TRUE(UpdateEvent({{QStringLiteral("League"), 1}}, eventKey));
    const std::tuple<int, const char*, const char*> seats[] = {
        {3, "N", "11"}, {3, "S", "12"}, {3, "E", "31"}, {3, "W", "32"},
        {4, "N", "41"}, {4, "S", "42"}, {4, "E", "21"}, {4, "W", "22"}};
    for (const auto& [table, direction, number] : seats) {
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("insert into PlayerNumbers ([Section],[Table],"
                           "[Direction],[Number],Processed) "
                           "values (?,?,?,?,1)"),
            BridgepadDb, true,
            {kSection, table, QString::fromLatin1(direction), QString::fromLatin1(number)}));
    }
    for (int table : {3, 4}) {
        ASSERT_TRUE(
            ExecuteCommand(QStringLiteral("insert into [Tables] ([Section],[Table]) values (?,?)"),
                           BridgepadDb, true, {kSection, table}));
    }
    const auto number = [&](int table, const char* direction) {
        return scalar(BridgepadDb,
                      QStringLiteral("select [Number] from PlayerNumbers where [Table]=? and "
                                     "[Direction]=?"),
                      {table, QString::fromLatin1(direction)})
            .toString();
    };
    int read = 0;
    receive(BridgepadDb, {4, 1, 1, 4, 3, "N", "4S", "="});
    ReadWlReceivedData(eventKey, kSection, false, read);
    EXPECT_EQ(number(4, "N"), QStringLiteral("31"));
    EXPECT_EQ(number(3, "E"), QStringLiteral("41"));
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("[Tables]"), QStringLiteral("Swapped=1")), 2);

    receive(BridgepadDb, {3, 1, 2, 3, 4, "N", "4S", "="});
    ReadWlReceivedData(eventKey, kSection, false, read);
    EXPECT_EQ(number(4, "N"), QStringLiteral("31")) << "exchanged once only";
}

// A line corrected in the traveller window goes back to the smartphone server's Travellers in
// the form that server shows: no result as "NP" by N, a passed board as "passed", an artificial
// score as its percentages.
TEST_F(ReceivedResultsTest, ALineSavedByHandIsMirroredToTheSmartphoneServer) {
    const qint64 eventKey = startSection({SmartphoneDb});
    ASSERT_TRUE(ExecuteWlCommand(QStringLiteral("insert into [Events] (ID,Event_key) values (1,?)"),
                                 {eventKey}));
    // The table server as the program starts it: one of another start is no session's.
    const QString server = installStandIn(SmartphoneDb);
    ASSERT_TRUE(RunProgram(server, {QStringLiteral("/f:none")}));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    gCurrentEventKey = eventKey;
    RegisterWireless();
    const auto& mirror = GetScoreEntryHooks().updateWlTraveller;
    ASSERT_TRUE(mirror);

    struct Case {
        QStringList saved;  // contract, declarer, tricks, lead, average, N/S, E/W
        QStringList sent;   // contract, declarer, tricks, lead, N/S, E/W, average
    };
    const Case cases[] = {
        {{"", "", "0", "", "", "-1", "-1"}, {"NP", "N", "0", "", "-1", "-1", ""}},
        {{"passed", "", "0", "", "", "0", "0"}, {"passed", "", "0", "", "0", "0", ""}},
        {{"", "", "0", "", "040060", "0", "0"}, {"", "", "0", "", "0", "0", "40%-60%"}},
        {{"4S", "N", "10", "KS", "", "420", "0"}, {"4S", "N", "10", "KS", "420", "0", ""}},
    };
    int board = 0;
    for (const Case& c : cases) {
        ++board;
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into Travellers ([Section],Board_no,"
                                                  "Pair_NS,Pair_EW) values (?,?,1,2)"),
                                   SmartphoneDb, true, {kSection, board}));
        WlTravellerLine saved;
        saved.contract = c.saved[0];
        saved.declarer = c.saved[1];
        saved.tricks = c.saved[2];
        saved.lead = c.saved[3];
        saved.average = c.saved[4];
        saved.nsScore = c.saved[5];
        saved.ewScore = c.saved[6];
        saved.eventKey = eventKey;
        saved.boardNo = board;
        saved.pairNS = 1;
        saved.pairEW = 2;
        mirror(saved);
        auto query = DbSelect(QStringLiteral("select Contract,Declarer,Result_tricks,Lead_card,"
                                             "NS_score,EW_score,Average from Travellers where "
                                             "Board_no=?"),
                              SmartphoneDb, {board});
        ASSERT_TRUE(query && query->next());
        QStringList sent;
        for (int i = 0; i < 7; ++i) {
            sent << query->value(i).toString();
        }
        EXPECT_EQ(sent, c.sent) << board;
    }
    EXPECT_EQ(PendingWlStatementCount(), 0);
}

}  // namespace
