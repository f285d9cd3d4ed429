// The director's page and the hand records on the phones: the director's figures open only with
// the director's code and show each table's boards, the tables behind and the results the program
// refused; a board's hand record opens only for a table that has played it, with the hands the
// event's file holds and the tricks and par kept for it.
#include "OneSuitDeals.h"
#include "TableRequestsFixture.h"

#include "analysis/AnalysisStore.h"
#include "tables/DirectorCode.h"
#include "tables/RefusedResultsFile.h"
#include "web/KeptAnalyses.h"

#include <QFile>
#include <QJsonArray>

namespace {
// Must stay in the order in which OneSuitHands lists its hands: the hand-record test pairs letter
// s here with hands[s], so another order would compare one seat's cards with another's.
const QString kSeatsNESW = QStringLiteral("NESW");
const QString kStrains[] = {QStringLiteral("NT"), QStringLiteral("S"), QStringLiteral("H"),
                            QStringLiteral("D"), QStringLiteral("C")};

// Adds the request bodies these tests vary to the table fixture. Results go in through the same
// request a phone sends, so what the director or a table sees afterwards comes from results the
// program itself has taken.
class DirectorAndHandsTest : public TableRequestsTest {
protected:
    QJsonObject asDirector(const QString& code) { return {{QStringLiteral("d"), code}}; }
    // Level 0 enters the board as passed out, which needs no strain, declarer or tricks. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void enter(int table, int round, int board, const QString& id) {
        ASSERT_EQ(
            post(QStringLiteral("/api/result"), resultBody(table, id, round, board, 0)).status,
            200);
    }
    // The board is a QJsonValue so that a test can send a text where a number belongs. The code is
    // the table's own, so a test of a wrong code must overwrite "c" afterwards.
    QJsonObject handBody(int table, const QJsonValue& board) const {
        return {{QStringLiteral("s"), sectionId},
                {QStringLiteral("t"), table},
                {QStringLiteral("c"), codeOf(table)},
                {QStringLiteral("board"), board}};
    }
};

TEST_F(DirectorAndHandsTest, TheDirectorsFiguresOpenOnlyWithTheDirectorsCode) {
    enter(1, 1, seatOf(1, 1).low, QStringLiteral("before-code-1"));
    // Taken once the result is in, so that the comparison at the end covers only the overview
    // requests, refused and answered alike: none of them may change what is stored.
    const QString before = fingerprint();
    // With no code set, nothing opens the page: neither a body without a code nor the very code
    // that is accepted further down.
    const std::vector<std::pair<QByteArray, const char*>> refused = {
        {"{}", "no code, none set"},
        {QJsonDocument(asDirector(kDirectorCode)).toJson(), "a code before any is set"},
    };
    for (const auto& [body, why] : refused) {
        EXPECT_EQ(postRaw(QStringLiteral("/api/overview"), body).status, 403) << why;
    }
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), kDirectorCode));
    // A wrong director's code sent along with a section, table and table code that do belong
    // together: what lets a table in must not open the director's figures.
    QJsonObject withTable = asDirector(QStringLiteral("wrong"));
    withTable[QStringLiteral("s")] = sectionId;
    withTable[QStringLiteral("t")] = 1;
    withTable[QStringLiteral("c")] = codeOf(1);
    // The code must match exactly. Lower case or one trailing space is enough for a refusal, and
    // so is a number in place of a text.
    for (const QJsonObject& body :
         {QJsonObject{}, asDirector(QString()), asDirector(kDirectorCode.toLower()),
          asDirector(kDirectorCode + QLatin1Char(' ')), asDirector(QStringLiteral("Tourney-5")),
          QJsonObject{{QStringLiteral("d"), 58}}, withTable}) {
        const TableReply answer = post(QStringLiteral("/api/overview"), body);
        EXPECT_EQ(answer.status, 403) << QJsonDocument(body).toJson().toStdString();
        EXPECT_FALSE(answer.body.contains("sections"));
    }
    // The right code still opens the page straight after seven refusals, so wrong tries do not
    // shut the director out.
    EXPECT_EQ(post(QStringLiteral("/api/overview"), asDirector(kDirectorCode)).status, 200);
    EXPECT_EQ(fingerprint(), before);
}

// Table 1 has finished round 1 and entered a board of round 2; table 2 has one board of round 1
// in, table 3 none: both are behind table 1.
TEST_F(DirectorAndHandsTest, TheDirectorSeesEachTablesBoardsTheLateTablesAndTheRefusals) {
    // A round is two boards here, low and high. Entering both takes table 1 out of round 1, and
    // the one board after that leaves it part way through round 2.
    const RoundSeat first = seatOf(1, 1);
    enter(1, 1, first.low, QStringLiteral("t1-r1-low"));
    enter(1, 1, first.high, QStringLiteral("t1-r1-high"));
    enter(1, 2, seatOf(1, 2).low, QStringLiteral("t1-r2-low"));
    // The higher board goes in first, so the mark for an entered board has to follow the board
    // itself; a mere count of results would put it on the lower one.
    enter(2, 1, seatOf(2, 1).high, QStringLiteral("t2-r1-high"));
    // As the program's poll hands them over: one of this section, one of a section not here.
    ASSERT_TRUE(WriteRefusedResults(
        dataFolder(), {{sectionId, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("9"),
                        QStringLiteral("4S = N"),
                        QStringLiteral("no traveller line of these pairs on this board")},
                       {7, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("PASS"), QStringLiteral("elsewhere")}}));
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), kDirectorCode));
    const TableReply answer = post(QStringLiteral("/api/overview"), asDirector(kDirectorCode));
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const QJsonObject overview = reply(answer);
    const QJsonArray sections = overview.value(QStringLiteral("sections")).toArray();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0][QStringLiteral("letter")].toString(), QStringLiteral("A"));
    // The section stands at the round of its furthest table: table 1 is in round 2 while tables 2
    // and 3 are still in round 1.
    EXPECT_EQ(sections[0][QStringLiteral("round")].toInt(), 2);
    // Each table becomes one line of text, so that a single comparison covers the order of tables
    // and boards, the round, the entered marks and the lateness. A late table in round 1 with
    // boards 3 and 4, only 4 entered, would read "table 2 round 1: 3 4+ late".
    QStringList shown;
    for (const QJsonValue& table : sections[0][QStringLiteral("tables")].toArray()) {
        QString line = QStringLiteral("table %1 round %2:")
                           .arg(table[QStringLiteral("table")].toInt())
                           .arg(table[QStringLiteral("round")].toInt());
        for (const QJsonValue& board : table[QStringLiteral("boards")].toArray()) {
            line += QStringLiteral(" %1%2")
                        .arg(board[QStringLiteral("board")].toInt())
                        .arg(board[QStringLiteral("entered")].toBool() ? QStringLiteral("+")
                                                                       : QString());
        }
        shown << line +
                     (table[QStringLiteral("late")].toBool() ? QStringLiteral(" late") : QString());
    }
    const RoundSeat second = seatOf(1, 2);
    const RoundSeat atTwo = seatOf(2, 1);
    const RoundSeat atThree = seatOf(3, 1);
    // Table 1 also has a board open, yet it is not late: lateness comes from being a round behind
    // another table, not from boards still to enter.
    EXPECT_EQ(
        shown,
        QStringList(
            {QStringLiteral("table 1 round 2: %1+ %2").arg(second.low).arg(second.high),
             QStringLiteral("table 2 round 1: %1 %2+ late").arg(atTwo.low).arg(atTwo.high),
             QStringLiteral("table 3 round 1: %1 %2 late").arg(atThree.low).arg(atThree.high)}));
    const QJsonArray refusals = overview.value(QStringLiteral("refused")).toArray();
    ASSERT_EQ(refusals.size(), 1) << "a refusal of a section not in the file is not shown";
    // The refusal was written with the section's number and comes back with its letter, which is
    // what the director knows the section by.
    EXPECT_EQ(refusals[0][QStringLiteral("section")].toString(), QStringLiteral("A"));
    EXPECT_EQ(refusals[0][QStringLiteral("board")].toString(), QStringLiteral("9"));
    EXPECT_EQ(refusals[0][QStringLiteral("why")].toString(),
              QStringLiteral("no traveller line of these pairs on this board"));
}

TEST_F(DirectorAndHandsTest, ARefusalsFileThatIsNotWholeGivesWhatItHoldsAndNoMore) {
    // Opening with WriteOnly empties the file first, so each case stands alone, and closing it
    // before the read makes sure that the buffered bytes are on disk.
    const auto readBack = [&](const QByteArray& bytes) {
        QFile file(RefusedResultsFile(dataFolder()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return ReadRefusedResults(dataFolder());
    };
    EXPECT_TRUE(readBack("not json").empty());
    EXPECT_TRUE(readBack("{\"section\":1}").empty());
    EXPECT_TRUE(readBack("[" + QByteArray(600 * 1024, ' ') + "]").empty()) << "too large";
    // Of the four entries only the last is kept. A section must be a whole number above zero, so
    // 0, 1.5 and the text "1" each drop their entry without spoiling the ones after it.
    const auto kept = readBack(
        "[{\"section\":0,\"why\":\"none\"},{\"section\":1.5},{\"section\":\"1\"},"
        "{\"section\":2,\"table\":3,\"why\":\"line\\nbreak\\u0007" +
        QByteArray(200, 'x') + "\"}]");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].section, 2);
    EXPECT_EQ(kept[0].table, QString()) << "a number where a text belongs is no text";
    // The text sent is 211 characters: "line", a line break, "break", a control character and 200
    // times x. It is cut to 80, and the line break and the control character each become a space.
    EXPECT_EQ(kept[0].why.size(), 80);
    EXPECT_TRUE(kept[0].why.startsWith(QStringLiteral("line break "))) << kept[0].why.toStdString();
}

TEST_F(DirectorAndHandsTest, AHandRecordOpensOnlyForABoardThePairsAtTheTableHavePlayed) {
    // Board 1 with its own double-dummy table and par; board 2 with an analysis kept beside it.
    const QString pbn = m_dir.filePath(QStringLiteral("hands.pbn"));
    // The turn of the suits for board b is shifts[b - 1]. The file, the kept analysis and the
    // expected answers all take it from here, so they cannot drift apart.
    const int shifts[] = {0, 1};
    QFile file(pbn);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Board \"1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n"
                              "[Deal \"N:%1\"]\r\n[DoubleDummyTricks \"%2\"]\r\n"
                              "[OptimumScore \"NS 1510\"]\r\n[ParContract \"NS 7S\"]\r\n\r\n"
                              "[Board \"2\"]\r\n[Dealer \"E\"]\r\n[Vulnerable \"NS\"]\r\n"
                              "[Deal \"N:%3\"]\r\n")
                   .arg(OneSuitHands(shifts[0]).join(QLatin1Char(' ')),
                        OneSuitTricksText(shifts[0]),
                        OneSuitHands(shifts[1]).join(QLatin1Char(' ')))
                   .toLatin1());
    file.close();
    // The analysis is saved under the request line made from this record, so its fields must
    // repeat board 2 of the file above; another deal would give another key, and the kept tricks
    // would not be found.
    DealRecord second;
    second.boardNo = 2;
    second.dealer = QStringLiteral("E");
    second.vulnerable = QStringLiteral("NS");
    second.pbnDeal = QStringLiteral("N:") + OneSuitHands(shifts[1]).join(QLatin1Char(' '));
    DealAnalysis kept;
    kept.tricks = OneSuitTricksText(shifts[1]);
    kept.parScore = -2470;
    kept.parContracts = QStringLiteral("EW 7H");
    QString why;
    ASSERT_TRUE(SaveAnalyses(pbn, {{SolverRequestLine(SolveRequestOf(second)), kept}}, why));

    // Table 1 plays boards 1 to 3 in round 1, so that its round goes on after boards 1 and 2;
    // table 2 plays others.
    const RoundSeat seat = seatOf(1, 1);
    // The file holds boards 1 and 2 only, so the test needs a table that starts on board 1.
    ASSERT_EQ(seat.low, 1);
    // With board 2 as the last of the round, entering it would move the table on to round 2, whose
    // pairs have not played these boards.
    scalar(QStringLiteral("update RoundData set HighBoard = 3 where [Table] = 1 and Round = 1"));
    showHandRecords(pbn, false);
    // Board 1 is played before the first request, so the 404 can come only from the event's
    // setting and not from the state of the board.
    enter(1, 1, 1, QStringLiteral("hands-board-1"));
    EXPECT_EQ(post(QStringLiteral("/api/hand"), handBody(1, 1)).status, 404)
        << "the event does not show its hand records";
    showHandRecords(pbn, true);
    // A proper board number that this table has not played gives 403, while a value that cannot be
    // a board gives 422. Table 2 asks with its own valid code, so it is refused for the board
    // alone.
    const std::vector<std::tuple<QJsonObject, int, const char*>> refused = {
        {handBody(1, 2), 403, "a board not yet played at the table"},
        {handBody(2, 1), 403, "a board another table has played"},
        {handBody(1, QStringLiteral("1")), 422, "a board that is no number"},
        {handBody(1, 0), 422, "board 0"},
    };
    for (const auto& [body, status, what] : refused) {
        const TableReply answer = post(QStringLiteral("/api/hand"), body);
        EXPECT_EQ(answer.status, status) << what;
        EXPECT_FALSE(answer.body.contains("hands")) << what;
    }
    // Table 1 has played board 1 and the records are shown by now, so the other table's code is
    // the only thing left to refuse.
    QJsonObject otherCode = handBody(1, 1);
    otherCode[QStringLiteral("c")] = codeOf(2);
    EXPECT_EQ(post(QStringLiteral("/api/hand"), otherCode).status, 403);

    // Board 2 was refused with 403 just above; entering its result is all that changes before the
    // loop below gets it.
    enter(1, 1, 2, QStringLiteral("hands-board-2"));
    for (int board : {1, 2}) {
        SCOPED_TRACE(board);
        const TableReply answer = post(QStringLiteral("/api/hand"), handBody(1, board));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const QJsonObject record = reply(answer);
        const QStringList hands = OneSuitHands(shifts[board - 1]);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(record[QStringLiteral("hands")][QString(kSeatsNESW[s])].toString(), hands[s]);
        }
        // A missing figure reads as -1, because 0 is a possible number of tricks and would hide a
        // gap in the answer. Board 1 has its figures from the file's own tag, board 2 from the
        // analysis kept beside it.
        for (const QChar declarer : QStringLiteral("NSEW")) {
            for (const QString& strain : kStrains) {
                EXPECT_EQ(record[QStringLiteral("tricks")][QString(declarer)][strain].toInt(-1),
                          OneSuitTricks(shifts[board - 1], declarer, strain))
                    << QString(declarer).toStdString() << ' ' << strain.toStdString();
            }
        }
        EXPECT_EQ(record[QStringLiteral("dealer")].toString(), board == 1 ? "N" : "E");
        EXPECT_EQ(record[QStringLiteral("vulnerable")].toString(), board == 1 ? "None" : "NS");
        // The score is given from the N/S side even when E/W hold the contract, hence the minus
        // sign on board 2.
        EXPECT_EQ(
            record[QStringLiteral("par")].toString(),
            board == 1 ? QStringLiteral("NS 1510: NS 7S") : QStringLiteral("NS -2470: EW 7H"));
    }
    EXPECT_TRUE(reply(get(QStringLiteral("/api/table"), tableQuery(1, codeOf(1))))
                    .value(QStringLiteral("section"))
                    .toObject()
                    .value(QStringLiteral("viewHands"))
                    .toBool());
}
// Board b of the hand records has each hand holding one suit, turned by b: on board 1 North holds
// the hearts, East the diamonds, South the clubs and West the spades. North declares, so East
// leads: only a diamond is a lead East held.
TEST_F(DirectorAndHandsTest, ALeadTheLeaderDidNotHoldIsRefusedWhereTheSectionChecksLeads) {
    const QString pbn = m_dir.filePath(QStringLiteral("hands.pbn"));
    QFile file(pbn);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OneSuitPbn(6).toLatin1());
    file.close();
    // The hand records are known to the event but not shown to the tables: the check of leads has
    // to work without that.
    showHandRecords(pbn, false);
    scalar(QStringLiteral("update Settings set LeadCard = 1, BM2ValidateLeadCard = 1"));
    const RoundSeat seat = seatOf(1, 1);
    ASSERT_EQ(seat.low, 1);
    // Always 3NT by North making nine, so that between calls only the id, the board and the lead
    // differ and a refusal can be laid to the lead.
    const auto body = [&](const char* id, int board, const char* lead) {
        return resultBody(1, QLatin1String(id), 1, board, 3, QStringLiteral("NT"), {},
                          QStringLiteral("N"), 9, QLatin1String(lead));
    };
    // On board 1 the hearts are North's, the spades West's and the clubs South's, so each wrong
    // lead comes from a different hand. The second text is the card as the message shows it, suit
    // symbol first.
    const std::vector<std::pair<const char*, const char*>> notHeld = {
        {"HK", "\u2665K"}, {"SA", "\u2660A"}, {"C2", "\u26632"}};
    for (const auto& [lead, shown] : notHeld) {
        for (const char* path : {"/api/score", "/api/result"}) {
            const TableReply answer = post(QLatin1String(path), body("lead-not-held", 1, lead));
            EXPECT_EQ(answer.status, 422) << lead << ' ' << path;
            EXPECT_EQ(reply(answer).value(QStringLiteral("error")).toString(),
                      QStringLiteral("East was on lead against North and did not hold the ") +
                          QString::fromUtf8(shown) +
                          QStringLiteral(": check the lead and the declarer"))
                << lead;
        }
    }
    // Three leads on two paths make six refusals, and none of them may leave a row or a seated
    // pair behind.
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
    // East holds every diamond on this board. The two calls also show that a lead may be typed
    // with the suit before or after the rank, and the ten as "10".
    EXPECT_EQ(post(QStringLiteral("/api/score"), body("lead-held-01", 1, "DK")).status, 200);
    EXPECT_EQ(post(QStringLiteral("/api/result"), body("lead-held-01", 1, "10D")).status, 200);
    // With the check off, the lead is taken as typed.
    scalar(QStringLiteral("update Settings set BM2ValidateLeadCard = 0"));
    EXPECT_EQ(post(QStringLiteral("/api/result"), body("lead-unchecked", 2, "HK")).status, 200);
    // Typed as HK but stored as KH: the rank comes first in the table whichever way the phone sent
    // it.
    EXPECT_EQ(
        scalar(QStringLiteral("select LeadCard from ReceivedData where Board = 2")).toString(),
        QStringLiteral("KH"));
}
}  // namespace
