// The PBN reader over dealer-made files and hand-written blocks: hands in either order, the
// double-dummy table from its tag or from an OptimumResultTable, the limits, and bad files.
#include "../results/ResultsFixture.h"
#include "DoubleDummy.h"

#include "core/NumberLimits.h"
#include "platform/BorderText.h"
#include "web/PbnReader.h"

#include <QFile>

namespace {

// Tests the reader at three levels: single functions on strings, GetDeal on the lines of one
// block, and ReadPbnFileDeals on files written to a temporary folder. The message checks rely on
// the fixture's ui, which records what the program told the user.
class PbnReaderTest : public ResultsFixture {
protected:
    // The file is closed when the function returns, so its bytes are on disk before a caller
    // passes the path on.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray fixture() {
        QFile file(DealerFixturePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    static QStringList lines(const QString& text) { return text.split('\n'); }
    // The 24 deals of a hand-record file that begins with its first Board tag: the dealer-made
    // deals, numbered on past 14, each block holding only the tags the reader takes and an
    // event name with letters beyond ASCII.
    static QString twentyFourDeals() {
        QStringList blocks;
        for (const QString& block : QString::fromLatin1(fixture()).split("\n\n")) {
            // Skips blocks without a deal, such as the header of % lines.
            if (block.contains("[Deal ")) {
                QStringList kept;
                for (const QString& line : block.split('\n')) {
                    // The old Board tag is dropped along with the rest, because the loop below
                    // gives each block a new number.
                    if (line.startsWith("[Dealer ") || line.startsWith("[Vulnerable ") ||
                        line.startsWith("[Deal ")) {
                        kept << line;
                    }
                }
                blocks << kept.join("\r\n");
            }
        }
        // The loop below indexes blocks modulo 14, so it relies on this count.
        EXPECT_EQ(blocks.size(), 14);
        QString text;
        for (int board = 1; board <= 24; ++board) {
            // Boards past 14 start over: board 15 takes the first block and board 24 the tenth.
            // Dealer and vulnerability are copied with the block and so don't follow the new
            // number.
            text += QString("[Board \"%1\"]\r\n").arg(board) +
                    QString::fromUtf8("[Event \"Café Zoë\"]\r\n") + blocks[(board - 1) % 14] +
                    "\r\n\r\n";
        }
        return text;
    }
};

TEST_F(PbnReaderTest, ADealerFileReadsWithAnyLineEndsAndStaysAsItWas) {
    // The tags are added while the text still has LF ends, so the CRLF and CR copies made from it
    // are uniform throughout.
    const QByteArray lf = WithDoubleDummyTricks(QString::fromLatin1(fixture())).toLatin1();
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    for (const QByteArray& bytes : {lf, crlf, cr}) {
        const QString path = write("deals.pbn", bytes);
        // The count goes both ways: 999 goes in as a limit no file here reaches, and the number of
        // deals found comes out.
        int boards = 999;
        const DealList deals = ReadPbnFileDeals(path, boards, false);
        ASSERT_EQ(deals.size(), 14u);  // the % header block is no deal
        EXPECT_EQ(boards, 14);
        EXPECT_EQ(deals[0].boardNo, 1);
        EXPECT_EQ(deals[0].deal,
                  "97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42");
        EXPECT_EQ(deals[0].dealer, "N");
        EXPECT_EQ(deals[1].vulnerable, "NS");
        EXPECT_EQ(deals[13].boardNo, 14);
        // Twenty figures, one for each of four declarers in five denominations, show that the
        // added tag was read.
        EXPECT_EQ(deals[5].ddTricks.size(), 20);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);  // the user's file is not rewritten
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
}

TEST_F(PbnReaderTest, APbnFileReadsEveryDealInAnyEncodingAndAfterAByteOrderMark) {
    const QString text = twentyFourDeals();
    // The text starts directly with a Board tag, so the byte-order mark touches that tag; a reader
    // that kept the mark would miss board 1. In Windows-1252 the accented letters are single bytes
    // that are not valid UTF-8, so that file cannot be decoded as UTF-8.
    const std::pair<const char*, QByteArray> files[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a byte-order mark before the first tag", "\xEF\xBB\xBF" + text.toUtf8()},
        {"Windows-1252", EncodeWindows1252(text).bytes},
    };
    // Holds the deals of the first file, plain UTF-8, as the measure for the other two.
    DealList first;
    for (const auto& [name, bytes] : files) {
        int boards = 24;
        const DealList deals = ReadPbnFileDeals(write("deals.pbn", bytes), boards, false);
        ASSERT_EQ(deals.size(), 24u) << name;
        EXPECT_EQ(deals.front().boardNo, 1) << name;
        EXPECT_EQ(deals.back().boardNo, 24) << name;
        if (first.empty()) {
            first = deals;
        }
        // The encoding may affect only the event name, so hands, dealer and vulnerability must
        // agree deal by deal.
        for (size_t i = 0; i < deals.size(); ++i) {
            EXPECT_EQ(deals[i].deal, first[i].deal) << name << " deal " << i + 1;
            EXPECT_EQ(deals[i].dealer + deals[i].vulnerable, first[i].dealer + first[i].vulnerable);
        }
    }
    // Guards the comparison above: deals that were all empty would also be equal to each other.
    EXPECT_FALSE(first.front().deal.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
}

TEST_F(PbnReaderTest, HandsAreTurnedToNorthFirstOrWestFirst) {
    // With East first, h1 to h4 belong to East, South, West and North. North first therefore
    // starts at h4, and West first, asked for by the flag, starts at h3.
    EXPECT_EQ(ConvertDealHands("E:h1 h2 h3 h4", false), "h4 h1 h2 h3");
    EXPECT_EQ(ConvertDealHands("E:h1 h2 h3 h4", true), "h3 h4 h1 h2");
    EXPECT_EQ(ConvertDealHands("N:a b c d", true), "d a b c");
    // An unknown seat gives four empty hands, of which the three joining spaces remain.
    EXPECT_EQ(ConvertDealHands("X:a b c d", false), "   ");
}

TEST_F(PbnReaderTest, ABlockTakesItsTagsAndAnOptimumTableOnlyWithoutTheTag) {
    QString error;
    // The table has just two of its twenty rows, and a Dealer tag follows after an empty line, to
    // show that reading goes on when the table ends.
    const QStringList withTable = {"[Board \"3\"]",
                                   "[Deal \"N:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 "
                                   "AQT862.87.32.A42\"]",
                                   "[OptimumScore \"NS  420\"]",
                                   "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]",
                                   "N   NT    9",
                                   "W C 13",
                                   "",
                                   "[Dealer \"S\"]"};
    DealRecord deal = GetDeal(withTable, false, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(deal.boardNo, 3);
    // Rows are placed by declarer and denomination, not by their order in the file: North's
    // notrump is the first figure and West's clubs the last, with 13 written as d. The 18 rows not
    // given stay as dashes.
    EXPECT_EQ(deal.ddTricks, "9------------------d");
    // Each of the two spaces becomes a percent sign.
    EXPECT_EQ(deal.optimumScore, "NS%%420");
    EXPECT_EQ(deal.dealer, "S");

    QStringList tagFirst = withTable;
    // Puts the tag ahead of the table, which must then leave the tag's figures alone.
    tagFirst.insert(1,
                    "[DoubleDummyTricks \"9a876"
                    "45678"
                    "9a876"
                    "45678\"]");
    EXPECT_EQ(GetDeal(tagFirst, false, error).ddTricks,
              "9a87645678"
              "9a87645678");

    // A deal short of a card is no deal; a board that is no number is 999; bad tricks fail the
    // block.
    deal =
        GetDeal({"[Board \"x\"]",
                 "[Deal \"N:97.QJ5.AJT8.Q98 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42\"]"},
                false, error);
    EXPECT_EQ(deal.boardNo, 999);
    EXPECT_TRUE(deal.deal.isEmpty());
    deal = GetDeal({"[Board \"4\"]", "[OptimumResultTable \"x\"]", "N NT nine"}, false, error);
    // An unreadable trick count gives up the whole block: the error is set and the record comes
    // back with board number 0, although the Board tag before it said 4.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(deal.boardNo, 0);
}

TEST_F(PbnReaderTest, ABlocksLastDealTagDecidesWhetherItsDealIsTaken) {
    const QString whole =
        "[Deal \"N:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 "
        "AQT862.87.32.A42\"]";
    const QString shortOfACard =
        "[Deal \"N:97.QJ5.AJT8.Q98 K3.KT942.KQ94.53 J54.A63.765.KJT7 "
        "AQT862.87.32.A42\"]";
    // The same two tags in both orders. A refused deal after a good one must clear it, and a good
    // deal after a refused one must clear the refusal.
    const struct {
        QString first;
        QString last;
        bool taken;
    } cases[] = {{whole, shortOfACard, false}, {shortOfACard, whole, true}};
    for (const auto& c : cases) {
        QString error;
        const DealRecord deal = GetDeal({"[Board \"1\"]", c.first, c.last}, false, error);
        EXPECT_TRUE(error.isEmpty());
        // The three fields must agree: a taken deal has both its texts and no reason, a refused
        // one has a reason and neither text. In both cases error stays empty, as a refused deal
        // does not fail its block.
        EXPECT_EQ(deal.refused.isEmpty(), c.taken) << c.last.toStdString();
        EXPECT_EQ(deal.deal.isEmpty(), !c.taken) << c.last.toStdString();
        EXPECT_EQ(deal.pbnDeal.isEmpty(), !c.taken) << c.last.toStdString();
    }
}

TEST_F(PbnReaderTest, ADealIsTakenOnlyWithFiftyTwoDistinctCardsThirteenAHandAfterAKnownSeat) {
    // Every refused value but the last two is as long as a whole deal.
    const struct {
        const char* value;
        // The reason shown to the user; empty means the deal is taken. Several faults are joined
        // with a semicolon, as for the hands of 14 and 12 cards.
        const char* refused;
    } cases[] = {
        {"N:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42", ""},
        {"S:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432", ""},
        {"N:97.QJ5.AJT8.Q9862 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A4",
         "North holds 14 cards, West holds 12 cards"},
        {"E:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A46",
         "\u26636 is dealt twice"},
        {"N:97.QJ5.AJx8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42",
         "\"x\" is not a card; North holds 12 cards"},
        {"X:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42",
         "it does not begin with its first seat (N:, E:, S: or W:)"},
        {"N:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7", "it holds 3 hands, not four"},
        {"N:97.QJ5.AJT8.Q986 - J54.A63.765.KJT7 AQT862.87.32.A42",
         "East's hand does not hold four suits"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        // DealProblem judges the bare value, and GetDeal must pass on the same words in refused
        // while leaving deal empty.
        EXPECT_EQ(DealProblem(value), QString::fromUtf8(c.refused)) << c.value;
        QString error;
        const DealRecord deal =
            GetDeal({"[Board \"5\"]", "[Deal \"" + value + "\"]"}, false, error);
        EXPECT_EQ(deal.refused, QString::fromUtf8(c.refused));
        EXPECT_EQ(deal.deal.isEmpty(), !deal.refused.isEmpty()) << c.value;
    }
    QString error;
    // A block without a Deal tag gets a reason as well, so an empty refused field does mean a deal
    // is there.
    EXPECT_EQ(GetDeal({"[Board \"5\"]"}, false, error).refused, "it has no Deal tag");
}

TEST_F(PbnReaderTest, AGridNeedsAllTwentyDoubleDummyFigures) {
    const struct {
        const char* tricks;
        // read counts the characters that are a figure from 0 to 13, in either case; a dash or an
        // e is not counted. whole also depends on the length: 21 figures with 20 readable ones are
        // still no whole table.
        int read;
        bool whole;
    } cases[] = {
        {"9a8769a8769a8769a876", 20, true},
        {"9A876D0000CCCCC45678", 20, true},
        {"9a8769a876", 10, false},             // a truncated tag
        {"9------------------d", 2, false},    // an OptimumResultTable short of rows
        {"9a8769a8769a8769a87e", 19, false},   // fourteen tricks
        {"9a8769a8769a8769a8761", 20, false},  // one figure too many
        {"", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleDummyFiguresRead(c.tricks), c.read) << c.tricks;
        EXPECT_EQ(HasAllDoubleDummyFigures(c.tricks), c.whole) << c.tricks;
    }
}

TEST_F(PbnReaderTest, DealsAreFoundByTheirBoardTagsAndEveryBoardThatDoesNotFitIsNamed) {
    // An eight-board event: the file skips board 5, gives 7 twice and a board 12, board 3's
    // tag holds one figure too many and board 2's ten figures only.
    const QString whole = "N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432";
    DealList deals;
    // Nine blocks for an event of eight boards, each with the same cards, since only the numbers
    // and the tables matter here.
    for (const int board : {1, 2, 3, 4, 6, 7, 7, 8, 12}) {
        QString error;
        // Board 2 gets 10 figures, the others 20, and board 3 one more, which makes 21.
        deals.push_back(GetDeal(
            {QString("[Board \"%1\"]").arg(board), "[Deal \"" + whole + "\"]",
             "[DoubleDummyTricks \"" + QString(board == 2 ? "dddddddddd" : "dddddddddd0000000000") +
                 (board == 3 ? "0" : "") + "\"]"},
            false, error));
        // Stores the deal's place in the list, counted from 1. The first board 7 is the sixth
        // deal, so finding "6" proves that the earlier one is returned.
        deals.back().vulnerable = QString::number(deals.size());  // tells the two 7s apart
    }
    // Board 5 is missing, so board 6 sits at index 4 and the board number cannot serve as an
    // index. The result points into the list, so it lasts only as long as the list is left
    // unchanged.
    ASSERT_EQ(DealForBoard(deals, 6), &deals[4]);
    EXPECT_EQ(DealForBoard(deals, 7)->vulnerable, "6");
    EXPECT_EQ(DealForBoard(deals, 5), nullptr);
    // The problems come in board order under the bare file name, without its folder. Each board
    // gets one line, and board 12 is measured against the count of 8.
    EXPECT_EQ(DealFileProblems("/x/club.pbn", deals, 8),
              "Some boards of club.pbn cannot be shown in full:\r\n\r\n"
              "Board 2: double-dummy table left out, it holds 10 of its 20 figures\r\n"
              "Board 3: double-dummy table left out, its tag holds 21 characters where 20 figures "
              "belong\r\n"
              "Board 5: not in the file\r\n"
              "Board 7: in the file twice, the first is shown\r\n"
              "Board 12: not a board of this event, which has boards 1 to 8");
    // Without a board count only the deals themselves are judged.
    EXPECT_EQ(DealFileProblems("/x/club.pbn", {deals[0], deals[3]}, 0), QString());
}

TEST_F(PbnReaderTest, TheBoardCountLimitsTheDealsAndLongBlocksSplit) {
    QString text;
    for (int b = 1; b <= 20; ++b) {
        text +=
            QString("[Board \"%1\"]\n[Dealer \"N\"]\n\n\n").arg(b);  // runs of empty lines go on
    }
    // The text holds 20 boards, so the limit must stop the reading after board 16.
    int boards = 16;
    QString error;
    QStringList unread;
    DealList deals = ReadPbnDeals(text.split('\n'), boards, false, error, unread);
    ASSERT_EQ(deals.size(), 16u);
    EXPECT_EQ(deals.back().boardNo, 16);

    QStringList block;
    // With 105 lines and no empty one, the block is longer than the 100 lines taken at a time. The
    // Board tag at index 100 is the first line of the second part.
    for (int i = 0; i < 105; ++i) {
        block << (i == 100 ? "[Board \"9\"]" : "% comment");
    }
    // ReadDealLines moves pos on, so the second call continues where the first stopped and loses
    // no line.
    int pos = 0;
    EXPECT_EQ(ReadDealLines(block, pos).size(), 100);
    EXPECT_EQ(ReadDealLines(block, pos).first(), "[Board \"9\"]");
}

TEST_F(PbnReaderTest, AFileThatCannotBeReadOrHoldsNoDealIsReportedOnceAndGivesNone) {
    int boards = 14;
    // The answers are queued in the order of the two reads below: first the missing file, then the
    // one with a header alone.
    ui.answerMessage(MsgResult::Ok, "ReadPbnFileDeals error - ")
        .answerMessage(MsgResult::Ok, "holds no deal");
    EXPECT_TRUE(ReadPbnFileDeals(tempPath("missing.pbn"), boards, false).empty());
    EXPECT_TRUE(ReadPbnFileDeals(write("empty.pbn", "% just a header\n\n"), boards, false).empty());
    const QStringList shown = ui.messages();
    // One message for each file, so a failure is not reported a second time further up.
    ASSERT_EQ(shown.size(), 2);
    for (const QString& message : shown) {
        EXPECT_TRUE(message.startsWith("ReadPbnFileDeals error - ")) << message.toStdString();
    }
}

TEST_F(PbnReaderTest, AFileTooLargeOrWithAnEndlessLineIsRefusedByItsSizeUnread) {
    const QByteArray deal = "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ 5432.5432.5432.5 "
                            "T987.T98.T98.T98 6.J76.J76.J7643\"]\n\n";
    // A file past the size of any text file the program reads: sparse, so no disk is used.
    const QString huge = write("huge.pbn", deal);
    // Growing the file to one byte past the limit leaves its good first deal in place, so an empty
    // result must come from the size.
    ASSERT_TRUE(QFile::resize(huge, kMostTextFileBytes + 1));
    const struct {
        QString path;
        const char* said;
    } cases[] = {
        {huge, "huge.pbn"},
        {write("endless.pbn", deal + "[Event \"" + QByteArray(kMostLineChars + 10, 'x') + "\"]\n"),
         "Line 4 of endless.pbn"},
    };
    for (const auto& c : cases) {
        int boards = 999;
        ui.answerMessage(MsgResult::Ok, c.said);
        EXPECT_TRUE(ReadPbnFileDeals(c.path, boards, false).empty()) << c.said;
        // A refused file leaves the caller's count as it was, unlike a read file, which sets it to
        // the deals found.
        EXPECT_EQ(boards, 999) << c.said;
    }
}

}  // namespace
