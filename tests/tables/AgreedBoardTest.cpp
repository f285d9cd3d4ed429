// What a table is shown of a board once its opponents agree the result: the board's traveller
// and the table's percentage on it, each only where the section's settings show it, and nothing
// of a board that a pair who may sit at the table has still to play.
#include "TableRequestsFixture.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <set>

namespace {
// Part scores, the same at any vulnerability: 2S by N making (60 + 50), 1NT by N making
// (40 + 50) and 3C by N making (60 + 50).
struct Played {
    int level;
    const char* strain;
    int tricks;
    int nsScore;
};
constexpr Played kTwoSpades{2, "S", 8, 110};
constexpr Played kOneNoTrump{1, "NT", 7, 90};
constexpr Played kThreeClubs{3, "C", 9, 110};

// Match points by their definition: two for each other N/S score beaten, one for each tied, out
// of two for each other score.
double matchpointPercent(int own, const std::vector<int>& others) {
    int points = 0;
    for (const int other : others) {
        points += own > other ? 2 : (own == other ? 1 : 0);
    }
    return 100.0 * points / (2.0 * double(others.size()));
}

class AgreedBoardTest : public TableRequestsTest {
protected:
    TableReply enter(int table, int round, int board, const Played& played) {
        return post(
            QStringLiteral("/api/result"),
            resultBody(table, idOf(table, round, board), round, board, played.level,
                       QLatin1String(played.strain), {}, QStringLiteral("N"), played.tricks));
    }
    static QString idOf(int table, int round, int board) {
        return QStringLiteral("t%1-r%2-b%3").arg(table).arg(round).arg(board);
    }
    // Every board of the round still to enter, passed out.
    void enterTheRest(int round) {
        for (int table = 1; table <= kTables; ++table) {
            const RoundSeat seat = seatOf(table, round);
            for (int board = seat.low; board <= seat.high; ++board) {
                const int status =
                    post(QStringLiteral("/api/result"),
                         resultBody(table, idOf(table, round, board), round, board, 0))
                        .status;
                ASSERT_EQ(status, 200) << "table " << table << " board " << board;
            }
        }
    }
    // The section's settings, and its scoring: 1 match points, 2 Butler or IMPs.
    void setShown(bool results, bool percentage, int scoring) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("update Settings set ShowResults = ?, ShowPercentage = ?"));
        query.addBindValue(results ? 1 : 0);
        query.addBindValue(percentage ? 1 : 0);
        ASSERT_TRUE(query.exec());
        query.prepare(QStringLiteral("update [Section] set ScoringType = ?"));
        query.addBindValue(scoring);
        ASSERT_TRUE(query.exec());
    }
    // The pairs of each traveller line, as (N/S, E/W).
    static std::set<std::pair<int, int>> linesOf(const QJsonObject& shown) {
        std::set<std::pair<int, int>> lines;
        for (const QJsonValue& line : shown[QStringLiteral("traveller")].toArray()) {
            lines.insert({line[QStringLiteral("ns")].toInt(), line[QStringLiteral("ew")].toInt()});
        }
        return lines;
    }
    static std::pair<int, int> pairsAt(int table, int round) {
        const RoundSeat seat = seatOf(table, round);
        return {seat.ns, seat.ew};
    }
};

TEST_F(AgreedBoardTest, TheTravellerAndPercentageFollowEachBoardAsItIsPlayedAndNoFurther) {
    // The board the first table plays first goes to another table each round.
    const int board = seatOf(1, 1).low;
    ASSERT_EQ(seatOf(2, 2).low, board);
    ASSERT_EQ(seatOf(3, 3).low, board);

    const TableReply first = enter(1, 1, board, kTwoSpades);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QJsonObject alone = reply(first);
    EXPECT_EQ(alone[QStringLiteral("stored")][QStringLiteral("nsScore")].toInt(),
              kTwoSpades.nsScore);
    EXPECT_EQ(linesOf(alone), (std::set{pairsAt(1, 1)}));
    EXPECT_FALSE(alone[QStringLiteral("percent")][QStringLiteral("compared")].toBool(true))
        << "no other table has played the board";
    EXPECT_FALSE(alone[QStringLiteral("percent")].toObject().contains(QStringLiteral("ns")));

    // The round's last board: the next round's pairs may be at the table already, and they have
    // still to play it.
    const TableReply last = enter(1, 1, seatOf(1, 1).high, kTwoSpades);
    ASSERT_EQ(last.status, 200);
    EXPECT_FALSE(reply(last).contains(QStringLiteral("traveller"))) << last.body.toStdString();
    EXPECT_FALSE(reply(last).contains(QStringLiteral("percent")));
    enterTheRest(1);

    const TableReply second = enter(2, 2, board, kOneNoTrump);
    ASSERT_EQ(second.status, 200);
    const QJsonObject two = reply(second);
    EXPECT_EQ(linesOf(two), (std::set{pairsAt(1, 1), pairsAt(2, 2)}));
    const double behind = matchpointPercent(kOneNoTrump.nsScore, {kTwoSpades.nsScore});
    EXPECT_EQ(two[QStringLiteral("percent")][QStringLiteral("ns")].toString(),
              QString::number(behind, 'f', 2));
    EXPECT_EQ(two[QStringLiteral("percent")][QStringLiteral("ew")].toString(),
              QString::number(100.0 - behind, 'f', 2));
    // The first table's phone sending its result again, now that the next pairs sit there.
    const TableReply again = enter(1, 1, board, kTwoSpades);
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(reply(again).contains(QStringLiteral("traveller"))) << again.body.toStdString();
    enterTheRest(2);

    const TableReply third = enter(3, 3, board, kThreeClubs);
    ASSERT_EQ(third.status, 200);
    const QJsonObject three = reply(third);
    EXPECT_EQ(linesOf(three), (std::set{pairsAt(1, 1), pairsAt(2, 2), pairsAt(3, 3)}));
    const double tiedAndAhead =
        matchpointPercent(kThreeClubs.nsScore, {kTwoSpades.nsScore, kOneNoTrump.nsScore});
    EXPECT_EQ(three[QStringLiteral("percent")][QStringLiteral("ns")].toString(),
              QString::number(tiedAndAhead, 'f', 2));
    EXPECT_EQ(three[QStringLiteral("percent")][QStringLiteral("ew")].toString(),
              QString::number(100.0 - tiedAndAhead, 'f', 2));
}

// A match-point percentage is no score of a section scored otherwise: none is shown there.
TEST_F(AgreedBoardTest, EachSettingShowsItsPartAndNothingWithBothOff) {
    const int board = seatOf(1, 1).low;
    ASSERT_EQ(enter(1, 1, board, kTwoSpades).status, 200);
    const struct {
        bool results;
        bool percentage;
        int scoring;
        bool percentShown;
    } cases[] = {{true, true, 1, true},    {true, false, 1, false}, {false, true, 1, true},
                 {false, false, 1, false}, {true, true, 2, false},  {false, true, 2, false}};
    for (const auto& shown : cases) {
        SCOPED_TRACE(std::string("travellers ") + (shown.results ? "on" : "off") +
                     ", percentages " + (shown.percentage ? "on" : "off") + ", scoring " +
                     std::to_string(shown.scoring));
        setShown(shown.results, shown.percentage, shown.scoring);
        // The phone sending the agreed result again is answered as the settings are now.
        const TableReply answer = enter(1, 1, board, kTwoSpades);
        ASSERT_EQ(answer.status, 200);
        const QJsonObject agreed = reply(answer);
        EXPECT_EQ(agreed[QStringLiteral("stored")][QStringLiteral("board")].toInt(), board);
        EXPECT_EQ(agreed.contains(QStringLiteral("traveller")), shown.results);
        EXPECT_EQ(agreed.contains(QStringLiteral("percent")), shown.percentShown);
    }
}
}  // namespace
