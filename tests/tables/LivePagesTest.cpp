// The room's screen and the pairs' pages: they show the results the program handed over, a pair
// sees only the boards the scorer file says it has played (whatever the results file holds), the
// ranking only while the section shows it, and a results file that is not whole is "not yet
// available", never a crash or a half page.
#include "TableRequestsFixture.h"

#include "tables/LiveResultsFile.h"

#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>
#include <set>

namespace {
class LivePagesTest : public TableRequestsTest {
protected:
    // The results as the program would hand them over with every board of the session scored:
    // far more than any pair has played at the tables.
    LiveResults everyBoardScored(bool rankingShown, bool finished) const {
        LiveSection section{sectionId,
                            QStringLiteral("A"),
                            QStringLiteral("Monday pairs"),
                            QStringLiteral("3 score(s) missing"),
                            QStringLiteral("%"),
                            QStringLiteral("MPs"),
                            rankingShown,
                            QString(),
                            {},
                            {}};
        std::map<int, LiveBoard> boards;
        for (int table = 1; table <= kTables; ++table) {
            section.ranking.push_back({table, false, table, QStringLiteral("N/S"),
                                       QStringLiteral("North %1 & South %1").arg(table),
                                       QStringLiteral("5%1.00").arg(table)});
            for (int round = 1; round <= kTables; ++round) {
                const RoundSeat seat = seatOf(table, round);
                for (int board = seat.low; board <= seat.high; ++board) {
                    boards[board].board = board;
                    boards[board].lines.push_back(
                        {round, seat.ns, seat.ew, QStringLiteral("4S"), QStringLiteral("N"), 10,
                         QStringLiteral("HK"), QStringLiteral("420"), QStringLiteral("0"),
                         QStringLiteral("%1").arg(table), QStringLiteral("%1").arg(4 - table)});
                }
            }
        }
        for (auto& [number, board] : boards) {
            section.boards.push_back(board);
        }
        return {finished, {section}};
    }
    QJsonObject pairBody(int table, const QJsonValue& pair, const QString& direction) const {
        return {{QStringLiteral("s"), sectionId},
                {QStringLiteral("t"), table},
                {QStringLiteral("c"), codeOf(table)},
                {QStringLiteral("pair"), pair},
                {QStringLiteral("direction"), direction}};
    }
    // The boards of the reply's card and of its travellers.
    static std::pair<std::set<int>, std::set<int>> boardsShown(const QJsonObject& page) {
        std::set<int> card;
        std::set<int> travellers;
        for (const QJsonValue& line : page.value(QStringLiteral("card")).toArray()) {
            card.insert(line[QStringLiteral("board")].toInt());
        }
        for (const QJsonValue& board : page.value(QStringLiteral("travellers")).toArray()) {
            travellers.insert(board[QStringLiteral("board")].toInt());
        }
        return {card, travellers};
    }
    void enterRound(int table, int round, bool firstBoardOnly = false) {
        const RoundSeat seat = seatOf(table, round);
        for (int board = seat.low; board <= (firstBoardOnly ? seat.low : seat.high); ++board) {
            ASSERT_EQ(
                post(QStringLiteral("/api/result"),
                     resultBody(
                         table, QStringLiteral("t%1-r%2-b%3").arg(table).arg(round).arg(board),
                         round, board, 4, QStringLiteral("S"), QString(), QStringLiteral("N"), 10))
                    .status,
                200);
        }
    }
};

// Tables 1 and 2 have played round 1; table 1 has entered a board of round 2, so its E/W pair
// of round 1 has gone. The pairs now at table 1 see only the board both have played, though
// each has played others and the results file holds lines of every pair on every board.
TEST_F(LivePagesTest, APairSeesOnlyTheBoardsEveryPairAtItsTableHasPlayed) {
    enterRound(1, 1);
    enterRound(2, 1);
    enterRound(1, 2, true);
    ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(true, false)));
    const RoundSeat first = seatOf(1, 1);
    const RoundSeat now = seatOf(1, 2);
    ASSERT_EQ(now.ew, seatOf(2, 1).ew) << "E/W of round 2 played round 1 at table 2";
    const std::set<int> both{now.low};
    for (const auto& [pair, side] : {std::pair(now.ns, "N/S"), std::pair(now.ew, "E/W")}) {
        const TableReply page =
            post(QStringLiteral("/api/pair"), pairBody(1, pair, QLatin1String(side)));
        ASSERT_EQ(page.status, 200) << page.body.toStdString();
        EXPECT_EQ(boardsShown(reply(page)), std::make_pair(both, both)) << side;
    }
    const QJsonArray card =
        reply(post(QStringLiteral("/api/pair"), pairBody(1, now.ns, QStringLiteral("N/S"))))
            .value(QStringLiteral("card"))
            .toArray();
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0][QStringLiteral("against")].toInt(), now.ew);
    EXPECT_EQ(card[0][QStringLiteral("score")].toString(), QStringLiteral("420"));
    EXPECT_EQ(card[0][QStringLiteral("points")].toString(), QStringLiteral("1"));

    // Only the pairs at the table now, each on its own side, with the table's own code.
    const std::vector<std::pair<QJsonObject, const char*>> refused = {
        {pairBody(1, first.ew, QStringLiteral("E/W")), "the E/W pair that has moved on"},
        {pairBody(1, seatOf(2, 2).ns, QStringLiteral("N/S")), "another table's pair"},
        {pairBody(1, now.ns, QStringLiteral("E/W")), "the right number on the wrong side"},
        {pairBody(1, now.ns, QStringLiteral("NS ")), "no side"},
        {pairBody(1, QStringLiteral("1"), QStringLiteral("N/S")), "a number as text"},
        {pairBody(1, 1.5, QStringLiteral("N/S")), "not a whole number"}};
    for (const auto& [body, why] : refused) {
        EXPECT_EQ(post(QStringLiteral("/api/pair"), body).status, 403) << why;
    }
    QJsonObject wrongCode = pairBody(2, seatOf(2, 1).ns, QStringLiteral("N/S"));
    wrongCode[QStringLiteral("c")] = codeOf(1);
    EXPECT_EQ(post(QStringLiteral("/api/pair"), wrongCode).status, 403);
    QJsonObject noCode = pairBody(1, now.ns, QStringLiteral("N/S"));
    noCode.remove(QStringLiteral("c"));
    EXPECT_EQ(post(QStringLiteral("/api/pair"), noCode).status, 403);

    // Once the session is finished, each pair sees every board it played.
    ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(true, true)));
    EXPECT_EQ(boardsShown(reply(post(QStringLiteral("/api/pair"),
                                     pairBody(1, now.ns, QStringLiteral("N/S")))))
                  .first,
              (std::set<int>{first.low, first.high, now.low}));
}

// When a round's last board is in, the next pairs may sit down while the last ones are still
// there: none of them is shown a board the others have still to play, and the room's screen
// shows no ranking while the control panel has it switched off.
TEST_F(LivePagesTest, AtTheChangeOfRoundNeitherTheLeavingNorTheComingPairsSeeTheOthersBoards) {
    enterRound(1, 1);
    ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(false, false)));
    const QJsonObject offered =
        reply(post(QStringLiteral("/api/pair"), {{QStringLiteral("s"), sectionId},
                                                 {QStringLiteral("t"), 1},
                                                 {QStringLiteral("c"), codeOf(1)}}));
    EXPECT_EQ(offered.value(QStringLiteral("pairs")).toArray().size(), 3)
        << "N/S 1 stays; E/W of rounds 1 and 2 " << QJsonDocument(offered).toJson().toStdString();
    for (const QJsonValue& pair : offered.value(QStringLiteral("pairs")).toArray()) {
        const QJsonObject page = reply(post(
            QStringLiteral("/api/pair"), pairBody(1, pair[QStringLiteral("pair")],
                                                  pair[QStringLiteral("direction")].toString())));
        EXPECT_EQ(boardsShown(page), std::make_pair(std::set<int>{}, std::set<int>{}));
    }
    const QJsonObject table = reply(get(QStringLiteral("/api/table"), tableQuery(1, codeOf(1))));
    for (const QJsonValue& result : table.value(QStringLiteral("results")).toArray()) {
        EXPECT_TRUE(result[QStringLiteral("hidden")].toBool());
        EXPECT_FALSE(result.toObject().contains(QStringLiteral("contract")));
    }
    const TableReply room = get(QStringLiteral("/api/room"));
    EXPECT_FALSE(room.body.contains("ranking\":[")) << room.body.toStdString();
    ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(true, false)));
    EXPECT_EQ(reply(get(QStringLiteral("/api/room")))
                  .value(QStringLiteral("sections"))
                  .toArray()[0][QStringLiteral("ranking")]
                  .toArray()
                  .size(),
              kTables);
}

TEST_F(LivePagesTest, TheRankingAndTravellersAreShownAsTheSectionAllows) {
    enterRound(1, 1, true);
    const auto pageWith = [&](bool rankingShown, bool finished) {
        EXPECT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(rankingShown, finished)));
        const TableReply r =
            post(QStringLiteral("/api/pair"), pairBody(1, seatOf(1, 1).ns, QStringLiteral("N/S")));
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        return reply(r);
    };
    EXPECT_FALSE(pageWith(false, false).contains(QStringLiteral("ranking")))
        << "the scorer has the ranking hidden";
    EXPECT_EQ(pageWith(true, false).value(QStringLiteral("ranking")).toArray().size(), kTables);
    const QJsonObject last = pageWith(false, true);
    EXPECT_EQ(last.value(QStringLiteral("ranking")).toArray().size(), kTables)
        << "once the session is finished the final ranking is shown";
    EXPECT_EQ(last.value(QStringLiteral("names")).toString(), QStringLiteral("North 1 & South 1"));

    QSqlQuery hide(m_db);
    ASSERT_TRUE(hide.exec(QStringLiteral("update Settings set ShowResults = 0")));
    const QJsonObject hidden = pageWith(true, false);
    EXPECT_TRUE(hidden.value(QStringLiteral("travellers")).toArray().isEmpty());
    EXPECT_EQ(hidden.value(QStringLiteral("card")).toArray().size(), 1)
        << "the pair's own score card is shown without the travellers";
}

// A pair's page is made once and kept, yet every read shows what holds now: a phone whose page
// is unchanged is told only that, and a board the pair has since played, the section's settings
// changed, or a correction the program has handed over each give the phone the page again.
TEST_F(LivePagesTest, AKeptPairPageIsServedOnlyWhileNothingItShowsHasChanged) {
    enterRound(1, 1, true);
    LiveResults results = everyBoardScored(true, false);
    ASSERT_TRUE(WriteLiveResults(dataFolder(), results));
    const int pair = seatOf(1, 1).ns;
    const auto read = [&](const QString& known) {
        QJsonObject body = pairBody(1, pair, QStringLiteral("N/S"));
        if (!known.isEmpty()) {
            body.insert(QStringLiteral("v"), known);
        }
        const TableReply r = post(QStringLiteral("/api/pair"), body);
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        return reply(r);
    };
    const std::set<int> roundOne{seatOf(1, 1).low};
    const QJsonObject first = read(QString());
    EXPECT_EQ(boardsShown(first).first, roundOne);
    const QString tag = first.value(QStringLiteral("version")).toString();
    ASSERT_FALSE(tag.isEmpty());
    EXPECT_EQ(read(QString()), first) << "a phone without the page is given it whole";
    EXPECT_EQ(read(tag), (QJsonObject{{QStringLiteral("version"), tag}}));
    EXPECT_EQ(reply(post(QStringLiteral("/api/pair"),
                         pairBody(1, seatOf(1, 1).ew, QStringLiteral("E/W"))))
                  .value(QStringLiteral("card"))
                  .toArray()[0][QStringLiteral("against")]
                  .toInt(),
              pair)
        << "the other pair at the table is not given this pair's kept page";

    // The table goes on to round 2 and its first board there: the pair's page shows what it and
    // its new opponents have both played, results unchanged.
    enterRound(1, 1);
    enterRound(2, 1);
    enterRound(1, 2, true);
    const QJsonObject played = read(tag);
    const std::set<int> twoRounds{seatOf(1, 2).low};
    EXPECT_EQ(boardsShown(played), std::make_pair(twoRounds, twoRounds));
    const QString playedTag = played.value(QStringLiteral("version")).toString();
    EXPECT_NE(playedTag, tag);

    // The section stops showing travellers.
    QSqlQuery hide(m_db);
    ASSERT_TRUE(hide.exec(QStringLiteral("update Settings set ShowResults = 0")));
    const QJsonObject hidden = read(playedTag);
    EXPECT_TRUE(hidden.value(QStringLiteral("travellers")).toArray().isEmpty());
    EXPECT_EQ(boardsShown(hidden).first, twoRounds);

    // The scorer corrects the pair's board: the next read shows the corrected score.
    for (LiveBoard& board : results.sections.front().boards) {
        for (LiveLine& line : board.lines) {
            if (board.board == seatOf(1, 2).low && line.ns == pair) {
                line.nsScore = QStringLiteral("450");
            }
        }
    }
    ASSERT_TRUE(WriteLiveResults(dataFolder(), results));
    const QJsonObject corrected = read(hidden.value(QStringLiteral("version")).toString());
    const QJsonArray card = corrected.value(QStringLiteral("card")).toArray();
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(card[0][QStringLiteral("board")].toInt(), seatOf(1, 2).low);
    EXPECT_EQ(card[0][QStringLiteral("score")].toString(), QStringLiteral("450"));
}

TEST_F(LivePagesTest, TheRoomShowsEverySectionAndAnswersOnlyTheVersionWhenNothingChanged) {
    ASSERT_TRUE(WriteLiveResults(dataFolder(), everyBoardScored(true, false)));
    const QJsonObject room = reply(get(QStringLiteral("/api/room")));
    const QJsonArray sections = room.value(QStringLiteral("sections")).toArray();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0][QStringLiteral("status")].toString(),
              QStringLiteral("3 score(s) missing"));
    const QJsonArray ranking = sections[0][QStringLiteral("ranking")].toArray();
    ASSERT_EQ(ranking.size(), kTables);
    EXPECT_EQ(ranking[1][QStringLiteral("place")].toString(), QStringLiteral("2"));
    EXPECT_EQ(ranking[1][QStringLiteral("score")].toString(), QStringLiteral("52.00"));
    EXPECT_FALSE(room.value(QStringLiteral("sections"))
                     .toArray()[0]
                     .toObject()
                     .contains(QStringLiteral("boards")))
        << "the room shows no traveller";

    const QString version = room.value(QStringLiteral("version")).toString();
    ASSERT_FALSE(version.isEmpty());
    const QJsonObject same =
        reply(get(QStringLiteral("/api/room"), {{QStringLiteral("v"), version}}));
    EXPECT_EQ(same, (QJsonObject{{QStringLiteral("version"), version}}));
    LiveResults later = everyBoardScored(false, true);
    ASSERT_TRUE(WriteLiveResults(dataFolder(), later));
    const QJsonObject changed =
        reply(get(QStringLiteral("/api/room"), {{QStringLiteral("v"), version}}));
    EXPECT_NE(changed.value(QStringLiteral("version")).toString(), version);
    EXPECT_TRUE(changed.value(QStringLiteral("finished")).toBool());
}

TEST_F(LivePagesTest, AResultsFileThatIsNotResultsIsNotYetAvailable) {
    enterRound(1, 1);
    const QByteArray whole = LiveResultsText(everyBoardScored(true, false));
    const std::vector<std::pair<QByteArray, const char*>> files = {
        {QByteArray(), "empty"},
        {whole.left(whole.size() / 2), "cut short"},
        {"[1,2,3]", "a list"},
        {QByteArray(17 * 1024 * 1024, ' ') + whole, "too large"},
        {"{\"sections\":[{\"section\":\"A\"}]}", "a section without its number"},
        {"{\"sections\":[{\"section\":99}]}", "a section out of range"},
        {"{\"sections\":\"none\"}", "sections not a list"},
    };
    for (const auto& [bytes, why] : files) {
        QFile file(LiveResultsFile(dataFolder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const TableReply pairPage =
            post(QStringLiteral("/api/pair"), pairBody(1, seatOf(1, 2).ns, QStringLiteral("N/S")));
        EXPECT_EQ(pairPage.status, 503) << why;
        EXPECT_EQ(reply(pairPage).value(QStringLiteral("error")).toString(),
                  QStringLiteral("The results are not yet available"))
            << why;
        const TableReply room = get(QStringLiteral("/api/room"));
        EXPECT_TRUE(room.status == 503 ||
                    reply(room).value(QStringLiteral("sections")).toArray().isEmpty())
            << why;
    }
    QFile::remove(LiveResultsFile(dataFolder()));
    EXPECT_EQ(get(QStringLiteral("/api/room")).status, 503);

    // Values of the wrong kind or beyond their bounds are passed over, texts kept to one line.
    const QByteArray odd =
        "{\"sections\":[{\"section\":1,\"letter\":\"A\",\"rankingShown\":true,\"ranking\":["
        "{\"position\":1,\"pair\":1,\"names\":\"Ann\\u0007\\nBob<script>\",\"score\":7},"
        "{\"position\":-4,\"pair\":1e9}],\"boards\":[{\"board\":-1},{\"board\":\"1\"}]}]}";
    QFile file(LiveResultsFile(dataFolder()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(odd);
    file.close();
    const QJsonArray ranking = reply(get(QStringLiteral("/api/room")))
                                   .value(QStringLiteral("sections"))
                                   .toArray()[0][QStringLiteral("ranking")]
                                   .toArray();
    ASSERT_EQ(ranking.size(), 2);
    EXPECT_EQ(ranking[0][QStringLiteral("names")].toString(), QStringLiteral("Ann  Bob<script>"))
        << "the page puts it in as text, never as markup";
    EXPECT_EQ(ranking[0][QStringLiteral("score")].toString(), QString());
    EXPECT_EQ(ranking[1][QStringLiteral("pair")].toInt(), 0);
}
}  // namespace
