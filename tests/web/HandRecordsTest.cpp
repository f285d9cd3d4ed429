// Hand records leaving the program: a file written again as PBN 2.1 with its tables and par,
// read back by the program's own reader; boards dealt from the secure generator, checked as a
// shuffle by what any deal must be.
#include "DoubleDummy.h"
#include "WebFixture.h"

#include "analysis/DealBoards.h"
#include "core/AppContext.h"
#include "shell/ShellHooks.h"
#include "web/HandAnalysis.h"
#include "web/HandRecordCommands.h"
#include "web/PbnWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <set>

namespace {

class HandRecordsTest : public WebFixture {
protected:
    QString handsFile(const QString& name, const QString& text) {
        QDir().mkpath(gClubFolder + "/hands");
        const QString path = gClubFolder + "/hands/" + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toLatin1());
        return path;
    }
    static DealList readBack(const QString& path) {
        int boards = 999;
        return ReadPbnFileDeals(path, boards, false);
    }
};

// Each of the 52 cards once, thirteen to a hand, in a PBN deal North first.
void expectWholeDeal(const QString& deal) {
    ASSERT_TRUE(deal.startsWith("N:")) << deal.toStdString();
    const QStringList hands = deal.mid(2).split(' ');
    ASSERT_EQ(hands.size(), 4) << deal.toStdString();
    std::set<QString> cards;
    for (const QString& hand : hands) {
        const QStringList suits = hand.split('.');
        ASSERT_EQ(suits.size(), 4) << deal.toStdString();
        int held = 0;
        for (int s = 0; s < 4; ++s) {
            for (const QChar rank : suits[s]) {
                EXPECT_TRUE(QString("AKQJT98765432").contains(rank));
                cards.insert(QString("SHDC").at(s) + QString(rank));
                ++held;
            }
        }
        EXPECT_EQ(held, 13) << deal.toStdString();
    }
    EXPECT_EQ(cards.size(), 52u) << deal.toStdString();
}

TEST_F(HandRecordsTest, ADrawInTheIncompleteTopRunIsDrawnAgainSoEveryNumberIsEquallyLikely) {
    // 2^32 = 82595524 * 52 + 48: the top 48 draws would favour 0 to 47.
    const struct {
        quint32 bound;
        std::vector<quint32> draws;
        quint32 result;
    } cases[] = {
        {52, {4294967295u, 4294967248u, 4294967247u}, 51},
        {52, {103}, 103 % 52},
        {1, {4294967295u}, 0},     // every draw is whole for a bound of one
        {3, {4294967295u, 7}, 1},  // 2^32 mod 3 = 1: only the very top draw goes again
    };
    for (const auto& c : cases) {
        size_t next = 0;
        const quint32 result = UniformBelow(c.bound, [&] { return c.draws.at(next++); });
        EXPECT_EQ(result, c.result) << c.bound;
        EXPECT_EQ(next, c.draws.size()) << c.bound;  // every draw used, none beyond
    }
    // Over every draw of a small range each number comes equally often: 2^32 draws are too
    // many, so a bound that divides a run of draws exactly is counted instead.
    std::array<int, 52> seen{};
    quint32 counter = 0;
    for (int k = 0; k < 52 * 100; ++k) {
        ++seen[UniformBelow(52, [&counter] { return counter++; })];
    }
    for (const int times : seen) {
        EXPECT_EQ(times, 100);
    }
}

TEST_F(HandRecordsTest, DealtBoardsAreWholeDealsFromAShuffledPack) {
    std::array<std::array<int, 4>, 52> seatOfCard{};  // how often each card went to each seat
    for (int k = 0; k < 2000; ++k) {
        const QString deal = DealRandomBoard();
        expectWholeDeal(deal);
        const QStringList hands = deal.mid(2).split(' ');
        for (int seat = 0; seat < 4; ++seat) {
            if (hands[seat].startsWith('A')) {
                ++seatOfCard[0][size_t(seat)];  // the ace of spades
            }
        }
    }
    // The ace of spades reaches every seat (each with chance 1/4: missing one in 2000 deals
    // has a chance below 10^-249).
    for (const int times : seatOfCard[0]) {
        EXPECT_GT(times, 0);
    }
}

TEST_F(HandRecordsTest, DealBoardsWritesTheBoardsWithTheirTablesAndPar) {
    const QString path = gClubFolder + "/hands/dealt.pbn";
    QDir().mkpath(gClubFolder + "/hands");
    ui.answerInput("16").answerFile(path).answerMessage(MsgResult::Ok, "16 boards are dealt into");
    ASSERT_TRUE(GetShellHooks().dealBoards);
    GetShellHooks().dealBoards();
    const DealList deals = readBack(path);
    ASSERT_EQ(deals.size(), 16u);
    std::set<QString> distinct;
    const QStringList dealers = {"N", "E", "S", "W"};
    const QStringList vulnerabilities = {"None", "NS",  "EW",   "All", "NS",  "EW",   "All", "None",
                                         "EW",   "All", "None", "NS",  "All", "None", "NS",  "EW"};
    for (size_t i = 0; i < deals.size(); ++i) {
        const DealRecord& d = deals[i];
        EXPECT_EQ(d.boardNo, int(i) + 1);
        EXPECT_EQ(d.dealer, dealers[int(i) % 4]);
        EXPECT_EQ(d.vulnerable, vulnerabilities[int(i)]);
        expectWholeDeal(d.pbnDeal);
        distinct.insert(d.pbnDeal);
        // The table is the outside solver's, and the par line is there.
        EXPECT_EQ(d.ddTricks, DoubleDummyTricks(d.pbnDeal)) << i;
        EXPECT_TRUE(d.optimumScore.startsWith("NS%")) << d.optimumScore.toStdString();
        EXPECT_FALSE(d.parContract.isEmpty());
    }
    EXPECT_EQ(distinct.size(), 16u);
    // A count out of range is refused before any file is asked for.
    ui.answerInput("0").answerMessage(MsgResult::Ok, "Give a number of boards from 1 to 99.");
    GetShellHooks().dealBoards();
}

TEST_F(HandRecordsTest, AnExportedFileReadsBackAsWrittenWithItsOwnTablesAndTheSolversPar) {
    QFile fixture(DealerFixturePath(24));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString source =
        handsFile("club.pbn", WithDoubleDummyTricks(QString::fromLatin1(fixture.readAll())));
    const QString target = gClubFolder + "/hands/club-analysed.pbn";
    ui.answerFile(source).answerFile(target).answerMessage(
        MsgResult::Ok, "The hand records with their makeable contracts and par are in");
    GetShellHooks().exportHandRecords();

    // What was written: the file's deals completed from the analyses the export kept.
    DealList written = readBack(source);
    ApplyAnalyses(written, LoadAnalyses(source));
    const DealList back = readBack(target);
    ASSERT_EQ(back.size(), 24u);
    ASSERT_EQ(written.size(), back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].boardNo, written[i].boardNo);
        EXPECT_EQ(back[i].deal, written[i].deal);
        EXPECT_EQ(back[i].pbnDeal, written[i].pbnDeal);
        EXPECT_EQ(back[i].dealer, written[i].dealer);
        EXPECT_EQ(back[i].vulnerable, written[i].vulnerable);
        EXPECT_EQ(back[i].ddTricks, written[i].ddTricks);
        EXPECT_EQ(back[i].optimumScore, written[i].optimumScore);
        EXPECT_EQ(back[i].parContract, written[i].parContract);
        EXPECT_FALSE(back[i].optimumScore.isEmpty());
    }
    // The OptimumResultTable alone gives the same table as the DoubleDummyTricks tag.
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString exportedText = QString::fromLatin1(exported.readAll());
    EXPECT_TRUE(exportedText.startsWith("% PBN 2.1\r\n% EXPORT\r\n"));
    EXPECT_TRUE(exportedText.contains("[Event \"club\"]"));
    QString tableOnly = exportedText;
    tableOnly.remove(QRegularExpression("\\[DoubleDummyTricks \"[^\"]*\"\\]\r\n"));
    const DealList fromTables = readBack(handsFile("tables-only.pbn", tableOnly));
    ASSERT_EQ(fromTables.size(), 24u);
    for (size_t i = 0; i < fromTables.size(); ++i) {
        EXPECT_EQ(fromTables[i].ddTricks, written[i].ddTricks) << i;
    }
    EXPECT_EQ(PbnTagValue("Club \"A\\B\""), "Club \\\"A\\\\B\\\"");
}

}  // namespace
