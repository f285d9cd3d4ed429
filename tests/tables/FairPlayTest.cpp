// Movements lived round by round through the server, as a club plays them: a two-winner
// Mitchell in which N/S pair 5 is missing (each E/W pair sits out a round at table 5), the
// program's own share-and-relay and skip Mitchells for six tables, a one-winner four-table Howell
// and the same Howell with pair 8 a phantom (whoever meets it sits out). At the change of every
// round and in its middle, every pair is checked against every page it can open with the code of
// the table it sits at, or has just left: the table's page, the pages of every pair that table
// offers, every board's hand record and the room's screen show no board the pair has not played;
// and every pair is told where it plays next, or that it sits out, or that it has played its last
// round.
#include "OneSuitDeals.h"
#include "PhoneScorerFile.h"

#include "game/GameTables.h"
#include "movements/MovementGenerators.h"
#include "tables/LiveResultsFile.h"
#include "tables/SqliteFile.h"
#include "tables/TableRequests.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <set>

namespace {
constexpr int kBoardsPerRound = 2;

// A Howell for eight pairs: in round r pair 8 meets pair r and pair r+k meets r-k (mod 7), each
// table playing the set of boards that keeps every pair off a board it has played.
constexpr int kHowellSets[7][4] = {{0, 1, 2, 3}, {3, 4, 5, 1}, {1, 2, 6, 4}, {4, 5, 0, 2},
                                   {2, 6, 3, 5}, {5, 0, 1, 6}, {6, 3, 4, 0}};

RoundSeat boardsOfSet(int round, int ns, int ew, int set) {
    return {round, ns, ew, set * kBoardsPerRound + 1, (set + 1) * kBoardsPerRound};
}

Movement sitOutMitchell() {
    return {5, 5, true, [](int table, int round) {
                RoundSeat seat = PhoneSeatOf({1, 5, kBoardsPerRound}, table, round);
                if (table == 5) {
                    seat.ns = 0;  // N/S 5 is missing: the E/W pair here sits out
                }
                return seat;
            }};
}

Movement howell() {
    return {4, 7, false, [](int table, int round) {
                const int r = round - 1;
                const int k = table - 1;
                const int ns = k == 0 ? 8 : (r + k) % 7 + 1;
                const int ew = k == 0 ? round : (r - k + 7) % 7 + 1;
                return boardsOfSet(round, ns, ew, kHowellSets[r][k]);
            }};
}

// Pair 8 missing: the pair that would meet it at table 1 sits out the round there.
Movement phantomHowell() {
    Movement movement = howell();
    const auto full = movement.seat;
    movement.seat = [full](int table, int round) {
        RoundSeat seat = full(table, round);
        seat.ns = seat.ns == 8 ? 0 : seat.ns;
        seat.ew = seat.ew == 8 ? 0 : seat.ew;
        return seat;
    };
    return movement;
}

// A six-table Mitchell as the program generates it: share-and-relay (tables 3 and 4 around the
// relay stand, two tables sharing a set each round) over six rounds, or skip (the E/W pairs skip
// a table after round 3) over five.
Movement generatedMitchell(const QString& skipOrShare) {
    constexpr int kTables = 6;
    MitchellArgs args;
    args.tables = kTables;
    args.rounds = skipOrShare == kSkip ? kTables - 1 : kTables;
    args.skipRelay = 3;
    args.skipOrShare = skipOrShare;
    const MovementArray array = GetMitchellMovement(args);
    return {kTables, args.rounds, true, [array](int table, int round) {
                const MovementCell cell = array.at(round, table);
                return cell.Set_no > 0
                           ? boardsOfSet(round, cell.Pair_NS, cell.Pair_EW, cell.Set_no - 1)
                           : RoundSeat{round, cell.Pair_NS, cell.Pair_EW, 0, 0};
            }};
}

Movement movementNamed(const std::string& name) {
    if (name == "SitOutMitchell") {
        return sitOutMitchell();
    }
    if (name == "RelayMitchell") {
        return generatedMitchell(kShareAndRelay);
    }
    if (name == "SkipMitchell") {
        return generatedMitchell(kSkip);
    }
    return name == "PhantomHowell" ? phantomHowell() : howell();
}

// A pair as the players know it: in a two-winner movement by number and side.
struct Pair {
    int number = 0;
    bool northSouth = true;
};

class FairPlayTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BuildGameTables();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        movement = movementNamed(GetParam());
        QString why;
        ASSERT_TRUE(
            MakeScorerFileOf(scorerFile(), QStringLiteral(VS_WIRELESS_DDL), movement, 1, why))
            << why.toStdString();
        for (int round = 1; round <= movement.rounds; ++round) {
            for (int table = 1; table <= movement.tables; ++table) {
                boards = std::max(boards, movement.seat(table, round).high);
            }
        }
        // Every deal viewable, and the running ranking off at the control panel.
        const QString pbn = m_dir.filePath(QStringLiteral("hands.pbn"));
        QFile hands(pbn);
        ASSERT_TRUE(hands.open(QIODevice::WriteOnly));
        hands.write(OneSuitPbn(boards).toLatin1());
        hands.close();
        SqliteFile file;
        ASSERT_TRUE(file.open(scorerFile()));
        ASSERT_TRUE(file.run(QStringLiteral("update [Section] set HandRecordFilePath = ?"), {pbn}));
        ASSERT_TRUE(file.run(QStringLiteral("update Settings set BM2ViewHandRecord = 1")));
        ASSERT_TRUE(store.open(scorerFile(), dataFolder() + QStringLiteral("lock"), why))
            << why.toStdString();
        ASSERT_TRUE(store.ensureCodes());
        codes = ReadTableCodes(scorerFile());
        ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored()));
    }

    QString scorerFile() const { return m_dir.filePath(QStringLiteral("nimbalinkdb1.bws")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("xdb/")); }

    // The results as if every board of the session were scored: whatever the server shows of
    // them is its own choice.
    LiveResults everyBoardScored() const {
        LiveSection section;
        section.section = 1;
        section.letter = QStringLiteral("A");
        section.status = QStringLiteral("scores missing");
        std::map<int, LiveBoard> lines;
        for (int round = 1; round <= movement.rounds; ++round) {
            for (int table = 1; table <= movement.tables; ++table) {
                const RoundSeat seat = movement.seat(table, round);
                for (int board = seat.low; seat.ns > 0 && seat.ew > 0 && board <= seat.high;
                     ++board) {
                    lines[board].board = board;
                    lines[board].lines.push_back({round,
                                                  seat.ns,
                                                  seat.ew,
                                                  QStringLiteral("3NT"),
                                                  QStringLiteral("N"),
                                                  9,
                                                  {},
                                                  QStringLiteral("400"),
                                                  QStringLiteral("0"),
                                                  QStringLiteral("1"),
                                                  QStringLiteral("1")});
                }
            }
        }
        for (const auto& [number, board] : lines) {
            section.boards.push_back(board);
        }
        section.ranking.push_back({1, false, 1, QStringLiteral("N/S"), QStringLiteral("Ann & Bob"),
                                   QStringLiteral("60")});
        return {false, {section}};
    }

    std::vector<Pair> pairsOf(const RoundSeat& seat) const {
        std::vector<Pair> pairs;
        if (seat.ns > 0) {
            pairs.push_back({seat.ns, true});
        }
        if (seat.ew > 0) {
            pairs.push_back({seat.ew, false});
        }
        return pairs;
    }
    // The same pair, whichever side it sits in a one-winner movement.
    bool same(const Pair& a, const Pair& b) const {
        return a.number == b.number && (!movement.twoWinners || a.northSouth == b.northSouth);
    }
    // Where the pair sits in the round: the table (0 when it sits at none) and whether anyone
    // sits opposite.
    std::pair<int, bool> tableOf(const Pair& pair, int round) const {
        for (int table = 1; table <= movement.tables; ++table) {
            const RoundSeat seat = movement.seat(table, round);
            for (const Pair& seated : pairsOf(seat)) {
                if (same(seated, pair)) {
                    return {table, seat.ns > 0 && seat.ew > 0};
                }
            }
        }
        return {0, false};
    }
    std::vector<Pair> everyPair() const {
        std::vector<Pair> pairs;
        for (int table = 1; table <= movement.tables; ++table) {
            for (const Pair& p : pairsOf(movement.seat(table, 1))) {
                if (std::none_of(pairs.begin(), pairs.end(),
                                 [&](const Pair& q) { return same(p, q); })) {
                    pairs.push_back(p);
                }
            }
        }
        return pairs;
    }
    // The boards the pair has played so far, from the movement and what the tables entered.
    std::set<int> played(const Pair& pair) const {
        std::set<int> boardsPlayed;
        for (const auto& [round, table, board] : entered) {
            for (const Pair& seated : pairsOf(movement.seat(table, round))) {
                if (same(seated, pair)) {
                    boardsPlayed.insert(board);
                }
            }
        }
        return boardsPlayed;
    }

    void enter(int round, bool firstBoardOnly) {
        for (int table = 1; table <= movement.tables; ++table) {
            const RoundSeat seat = movement.seat(table, round);
            if (seat.ns <= 0 || seat.ew <= 0) {
                continue;
            }
            for (int board = seat.low; board <= (firstBoardOnly ? seat.low : seat.high); ++board) {
                if (entered.count({round, table, board})) {
                    continue;
                }
                const QJsonObject body{
                    {QStringLiteral("s"), 1},
                    {QStringLiteral("t"), table},
                    {QStringLiteral("c"), codes[{1, table}]},
                    {QStringLiteral("id"),
                     QStringLiteral("r%1-t%2-b%3").arg(round).arg(table).arg(board)},
                    {QStringLiteral("round"), round},
                    {QStringLiteral("board"), board},
                    {QStringLiteral("level"), 3},
                    {QStringLiteral("strain"), QStringLiteral("NT")},
                    {QStringLiteral("dbl"), QString()},
                    {QStringLiteral("declarer"), QStringLiteral("N")},
                    {QStringLiteral("tricks"), 9},
                    {QStringLiteral("lead"), QStringLiteral("HK")}};
                const TableReply answer = post(QStringLiteral("/api/result"), body);
                ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
                entered.insert({round, table, board});
            }
        }
    }

    TableReply post(const QString& path, const QJsonObject& body) {
        return requests.handle({QStringLiteral("POST"),
                                path,
                                {},
                                QJsonDocument(body).toJson(QJsonDocument::Compact),
                                QStringLiteral("10.0.0.9")});
    }
    QJsonObject tableKey(int table) {
        return {{QStringLiteral("s"), 1},
                {QStringLiteral("t"), table},
                {QStringLiteral("c"), codes[{1, table}]}};
    }
    QJsonObject tablePage(int table) {
        const TableReply answer = requests.handle({QStringLiteral("GET"),
                                                   QStringLiteral("/api/table"),
                                                   {{QStringLiteral("s"), QStringLiteral("1")},
                                                    {QStringLiteral("t"), QString::number(table)},
                                                    {QStringLiteral("c"), codes[{1, table}]}},
                                                   {},
                                                   QStringLiteral("10.0.0.9")});
        EXPECT_EQ(answer.status, 200);
        return QJsonDocument::fromJson(answer.body).object();
    }

    // Every page the pair can open with the table's code shows only boards it has played.
    void checkPagesOfTable(const Pair& pair, int table, const std::string& when) {
        SCOPED_TRACE(when + ", table " + std::to_string(table));
        const std::set<int> own = played(pair);
        const auto mustHavePlayed = [&](int board, const char* where) {
            EXPECT_TRUE(own.count(board)) << where << " shows board " << board;
        };
        for (const QJsonValue& result : tablePage(table)[QStringLiteral("results")].toArray()) {
            if (!result[QStringLiteral("hidden")].toBool()) {
                mustHavePlayed(result[QStringLiteral("board")].toInt(), "the table's page");
            }
        }
        const QJsonArray offered =
            QJsonDocument::fromJson(post(QStringLiteral("/api/pair"), tableKey(table)).body)
                .object()[QStringLiteral("pairs")]
                .toArray();
        EXPECT_FALSE(offered.isEmpty());
        for (const QJsonValue& other : offered) {
            QJsonObject asked = tableKey(table);
            asked[QStringLiteral("pair")] = other[QStringLiteral("pair")];
            asked[QStringLiteral("direction")] = other[QStringLiteral("direction")];
            const TableReply page = post(QStringLiteral("/api/pair"), asked);
            ASSERT_EQ(page.status, 200) << page.body.toStdString();
            const QJsonObject shown = QJsonDocument::fromJson(page.body).object();
            for (const QJsonValue& line : shown[QStringLiteral("card")].toArray()) {
                mustHavePlayed(line[QStringLiteral("board")].toInt(), "a pair's score card");
            }
            for (const QJsonValue& board : shown[QStringLiteral("travellers")].toArray()) {
                mustHavePlayed(board[QStringLiteral("board")].toInt(), "a pair's travellers");
            }
            EXPECT_FALSE(shown.contains(QStringLiteral("ranking")));
        }
        for (int board = 1; board <= boards; ++board) {
            QJsonObject asked = tableKey(table);
            asked[QStringLiteral("board")] = board;
            if (post(QStringLiteral("/api/hand"), asked).status == 200) {
                mustHavePlayed(board, "a hand record");
            }
        }
    }

    // After a round every pair that sat in it is told where it goes next, or that it sits out,
    // or that it has played its last round, at the table it sat at.
    void checkMoves(int after) {
        for (const Pair& pair : everyPair()) {
            const int table = tableOf(pair, after).first;
            if (table == 0) {
                continue;
            }
            int next = 0;
            int nextTable = 0;
            for (int round = after + 1; round <= movement.rounds && next == 0; ++round) {
                const auto [at, facing] = tableOf(pair, round);
                if (at > 0 && facing) {
                    next = round;
                    nextTable = at;
                }
            }
            const QJsonObject page = tablePage(table);
            const QJsonArray allMoves = page[QStringLiteral("moves")].toArray();
            int told = 0;
            for (const QJsonValue& moves : allMoves) {
                for (const QJsonValue& move : moves[QStringLiteral("moves")].toArray()) {
                    EXPECT_GT(move[QStringLiteral("pair")].toInt(), 0) << "no pair 0";
                    const bool shown = moves[QStringLiteral("after")].toInt() == after &&
                                       same({move[QStringLiteral("pair")].toInt(),
                                             move[QStringLiteral("from")].toString() == "N/S"},
                                            pair);
                    if (shown) {
                        ++told;
                        EXPECT_EQ(move[QStringLiteral("round")].toInt(), next)
                            << "pair " << pair.number << " after round " << after;
                        EXPECT_EQ(move[QStringLiteral("table")].toInt(), nextTable)
                            << "pair " << pair.number << " after round " << after;
                    }
                }
            }
            EXPECT_EQ(told, 1) << "pair " << pair.number << " after round " << after;
            // The page shows the moves after the round just finished until the next pairs enter
            // a board.
            const bool nothingNew = std::none_of(
                entered.begin(), entered.end(),
                [&](const auto& e) { return std::get<0>(e) > after && std::get<1>(e) == table; });
            if (nothingNew && after < movement.rounds) {
                EXPECT_EQ(page[QStringLiteral("current")].toInt(), after + 1) << "table " << table;
            }
        }
    }

    void checkRoom() {
        const TableReply room = requests.handle({QStringLiteral("GET"),
                                                 QStringLiteral("/api/room"),
                                                 {},
                                                 {},
                                                 QStringLiteral("10.0.0.9")});
        ASSERT_EQ(room.status, 200);
        EXPECT_FALSE(room.body.contains("\"ranking\"")) << "the ranking is switched off";
        EXPECT_FALSE(room.body.contains("\"lines\"")) << "the room shows no traveller";
    }

    QTemporaryDir m_dir;
    Movement movement;
    int boards = 0;
    TableStore store;
    std::map<std::pair<int, int>, QString> codes;
    qint64 clock = 0;
    RateLimiter limiter{1000000, 1, 16, [this] { return clock; }};
    CodeGuesses guesses{{1000000, 1}, {1000000, 1}, [this] { return clock; }};
    TableRequests requests{store, limiter, guesses, m_dir.filePath(QStringLiteral("xdb/"))};
    std::set<std::tuple<int, int, int>> entered;  // (round, table, board)
};

TEST_P(FairPlayTest, NoPageShowsAPairABoardBeforeItPlayedItAndEveryPairIsToldWhereItGoes) {
    checkRoom();
    for (int round = 1; round <= movement.rounds + 1; ++round) {
        const std::string change = "at the start of round " + std::to_string(round);
        for (const Pair& pair : everyPair()) {
            SCOPED_TRACE("pair " + std::to_string(pair.number) +
                         (pair.northSouth ? " N/S" : " E/W"));
            for (int at : {round - 1, round}) {
                if (at >= 1 && at <= movement.rounds && tableOf(pair, at).first > 0) {
                    checkPagesOfTable(pair, tableOf(pair, at).first, change);
                }
            }
        }
        if (round > 1) {
            checkMoves(round - 1);
        }
        if (round > movement.rounds) {
            break;
        }
        enter(round, true);
        for (const Pair& pair : everyPair()) {
            SCOPED_TRACE("pair " + std::to_string(pair.number));
            const auto [table, facing] = tableOf(pair, round);
            if (table > 0) {
                checkPagesOfTable(pair, table, "in round " + std::to_string(round));
            }
            if (table > 0 && facing) {
                // The board the pair has just entered is shown to it, in full.
                const QJsonArray results = tablePage(table)[QStringLiteral("results")].toArray();
                EXPECT_TRUE(std::any_of(results.begin(), results.end(),
                                        [&](const QJsonValue& r) {
                                            return r[QStringLiteral("round")].toInt() == round &&
                                                   !r[QStringLiteral("hidden")].toBool();
                                        }))
                    << "round " << round << " table " << table;
            }
        }
        enter(round, false);
    }
    checkRoom();
}

INSTANTIATE_TEST_SUITE_P(Movements, FairPlayTest, ::testing::Values("SitOutMitchell", "RelayMitchell",
                                                                   "SkipMitchell", "Howell",
                                                                   "PhantomHowell"));
}  // namespace
