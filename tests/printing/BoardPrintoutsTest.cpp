// The travellers, frequencies and match-point chart drawn from a results store set up in
// memory, on a recording surface.
#include "core/ConstantTables.h"
#include "platform/PrintSurface.h"
#include "printing/FrequencyPrint.h"
#include "printing/MPChartPrint.h"
#include "printing/TravelPrint.h"
#include "results/ResultsContext.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The printouts read their boards and settings from globals, so each test fills those, draws on a
// recording surface and looks up the recorded texts and lines by content and position.
class BoardPrintoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildConstantTables();
        gEventDescription = QStringLiteral("Club Pairs");
        gEventDate = QStringLiteral("2025-03-07");
        gTravellerStore.clear();
        gBoardRowIndex.clear();
        gNoOfBoards = 0;
        // The top that frequencies are scaled to. With 8 here, a board of eight rows shows its
        // plain counts.
        gBoardTop = 8;
        gScoringMethod = 0;
    }
    void TearDown() override {
        gTravellerStore.clear();
        gBoardRowIndex.clear();
        gNoOfBoards = 0;
        gChartScores.clear();
    }
    // The next board's lines: each net score a table got, N/S pairs 1.., E/W pairs 11...
    static void AddBoard(const std::vector<int>& nets, const QString& average = QString()) {
        // Where the board's rows will start, taken before any is added.
        const int first = int(gTravellerStore.size());
        const int board = ++gNoOfBoards;
        int table = 0;
        for (int net : nets) {
            TravellerRecord row;
            row.Board_no = board;
            row.Pair_NS = ++table;
            row.Pair_EW = 10 + table;
            // A net score goes to the side that won it, the other side gets 0: -50 becomes 0 for
            // N/S and 50 for E/W. A net of 0 leaves both at 0, which is a passed board.
            row.NS_score = std::max(net, 0);
            row.EW_score = std::max(-net, 0);
            row.FMP_NS = float(table);
            row.FMP_EW = float(20 - table);
            gTravellerStore.push_back(row);
        }
        // The artificial score takes one more table after the played ones. Its two scores are 0 as
        // well, so only the Average text tells it from a passed board.
        if (!average.isEmpty()) {
            TravellerRecord row;
            row.Board_no = board;
            row.Pair_NS = ++table;
            row.Pair_EW = 10 + table;
            row.NS_score = 0;
            row.EW_score = 0;
            row.Average = average;
            gTravellerStore.push_back(row);
        }
        // The second index is one past the last row. A board without rows gets two equal indexes
        // but still counts as a board.
        gBoardRowIndex.emplace_back(first, int(gTravellerStore.size()));
    }
    // Every board's number as drawn after "Board ", in drawing order.
    static std::vector<int> BoardsDrawn(const RecordingSurface& target) {
        std::vector<int> boards;
        for (const auto& item : target.items) {
            // The space after "Board" keeps out the bare column title; for "Board 12" the text
            // from position 6 on is "12".
            if (item.isText && item.text.startsWith(QStringLiteral("Board ")))
                boards.push_back(item.text.mid(6).toInt());
        }
        return boards;
    }
};

TEST_F(BoardPrintoutsTest, PrintAllOfTwentySevenBoardsEndsWithEveryBoardOnce) {
    for (int b = 1; b <= 27; ++b) AddBoard({420, 170, -50, -100, 450, 140, 400});
    for (auto printAll : {TravelPrintAll, FreqPrintAll}) {
        RecordingSurface printer(true, 1.2);
        printAll(printer);
        // Comparing with 1 to 27 in order catches a board that is left out, drawn twice when the
        // page turns, or out of place.
        std::vector<int> expected(27);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(BoardsDrawn(printer), expected);
        EXPECT_GE(printer.pages, 2);
        // each page's number stands at its foot
        for (int page = 1; page <= printer.pages; ++page) {
            const auto* number = printer.Find(QStringLiteral("Page %1").arg(page));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->page, page);
        }
        // no box runs past the page's foot line
        for (const auto& item : printer.items)
            EXPECT_LE(item.y, printer.ScaleHeight() + 500 - 1000 + 1) << item.text.toStdString();
    }
}

TEST_F(BoardPrintoutsTest, ABoxThatDoesNotFitMovesToTheNextColumnThenTheNextPage) {
    for (int b = 1; b <= 30; ++b) AddBoard({420, 170, -50, -100, 450, 140, 400, 300, 200, 100});
    RecordingSurface page;
    int next = -1;
    // Draws one page from board 1 with its left edge at 600 and its top at 500, and puts the board
    // the following page must start with in next.
    TravelPrint(600, 500, 1, next, 1, page);
    ASSERT_GT(next, 1);
    EXPECT_LE(next, 30);
    // Boxes in one column share exactly the same left edge, so the number of different keys is the
    // number of columns.
    std::map<double, int> boxesAtLeft;  // left edge of each "Board " text -> count
    for (const auto& item : page.items) {
        if (item.isText && item.text.startsWith(QStringLiteral("Board ")))
            ++boxesAtLeft[item.x];
    }
    EXPECT_EQ(boxesAtLeft.size(), 3u);  // three columns filled
    RecordingSurface second;
    int after = -1;
    TravelPrint(600, 500, next, after, 2, second);
    EXPECT_EQ(BoardsDrawn(second).front(), next);
    // The new page begins again in the first column, at the left edge passed in.
    EXPECT_EQ(second.Find(QStringLiteral("Board %1").arg(next))->x, 600);
}

TEST_F(BoardPrintoutsTest, ABoardTallerThanAPageIsCutAtTheFootAndPagingMovesOn) {
    // 200 lines cannot fit on any page. Moving the box on to a fresh page would never end, so it
    // has to be cut, and board 2 must still follow.
    AddBoard(std::vector<int>(200, 420));
    AddBoard({100});
    RecordingSurface printer(true, 1.2);
    TravelPrintAll(printer);
    EXPECT_EQ(BoardsDrawn(printer), (std::vector<int>{1, 2}));
    for (const auto& item : printer.items)
        EXPECT_LE(item.y, printer.ScaleHeight() + 500 - 1000 + 1);
}

TEST_F(BoardPrintoutsTest, TravellerLinesShowPassedMissingAndArtificialScores) {
    AddBoard({0, 420}, QStringLiteral("040060"));
    // A copy of the first row becomes pair 9 with -1 on both sides, which stands for a score not
    // entered. This has to happen while board 1 is the last in the store, because its rows must
    // lie together and its end index is moved up by one.
    gTravellerStore.push_back(gTravellerStore[0]);
    gTravellerStore.back().Pair_NS = 9;
    gTravellerStore.back().NS_score = -1;
    gTravellerStore.back().EW_score = -1;
    gBoardRowIndex[0].second += 1;
    // Empty boards bring the numbers up to 16, so that the dealer and vulnerability of later
    // boards can be looked up.
    for (int b = 2; b <= 16; ++b) AddBoard({});
    RecordingSurface target;
    int next = -1;
    TravelPrint(600, 500, 1, next, 1, target);
    // 0 means that no board is left for another page.
    EXPECT_EQ(next, 0);
    EXPECT_NE(target.Find(QStringLiteral("passed")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("420")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("A4060")), nullptr);
    // The line of pair 9 is still printed; only its score stays blank, so -1 must appear nowhere.
    const auto* missing = target.Find(QStringLiteral("9"));
    ASSERT_NE(missing, nullptr);
    for (const auto& item : target.items)
        EXPECT_FALSE(item.isText && item.text == QStringLiteral("-1"));
    EXPECT_NE(target.Find(QStringLiteral("    Dealer  South")), nullptr);  // board 7
    EXPECT_NE(target.Find(QStringLiteral("    Dealer  West")), nullptr);   // board 16
    EXPECT_NE(target.Find(QStringLiteral("Vul: All")), nullptr);           // board 7
    // the page number's top lies one 14-point line above H + 500 - 1000
    const auto* number = target.Find(QStringLiteral("Page 1"));
    // TextHeight measures in the current font, so the font of the page number is set again before
    // its position is worked out.
    target.SetFontSize(14);
    target.SetBold(false);
    EXPECT_NEAR(number->y, target.ScaleHeight() + 500 - 1000 - target.TextHeight(), 0.01);
    EXPECT_EQ(number->x, 600);
}

TEST_F(BoardPrintoutsTest, FrequenciesCountEachNetScoreAndScaleItToTheFullestBoard) {
    AddBoard({420, 420, 420, 170, 170, -50, -100, -100});
    auto lines = GetScoreFrequencies(GetBoardRows(1));
    // Eight rows hold four different net scores, listed from the highest to the lowest.
    ASSERT_EQ(lines.size(), 4u);
    const int nets[] = {420, 170, -50, -100};
    const float counts[] = {3, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].NetScore, nets[i]);
        EXPECT_EQ(lines[i].Count, counts[i]);
        EXPECT_FLOAT_EQ(lines[i].Factored, counts[i]);
    }
    // The three rows with 420 have 1, 2 and 3 match points for N/S; the line keeps the first.
    EXPECT_EQ(lines[0].MpNS, 1);  // the first row with that net score
    gBoardTop = 10;
    lines = GetScoreFrequencies(GetBoardRows(1));
    // The count is multiplied by the top and divided by the board's rows: 10 x 3 / 8 = 3.75.
    EXPECT_FLOAT_EQ(lines[0].Factored, 3.75f);
    RecordingSurface target;
    int next = -1;
    FrequencyPrint(600, 500, 1, next, 1, target);
    EXPECT_NE(target.Find(QStringLiteral("3.8")), nullptr);  // shown with one decimal, half up

    // an artificial score is no line but still divides; a passed board sorts between
    AddBoard({420, 0, -100, 200, 200, 420, 100}, QStringLiteral("040060"));
    gBoardTop = 8;
    lines = GetScoreFrequencies(GetBoardRows(2));
    // The seven played scores make five lines, 420, 200, 100, 0 and -100. The artificial one adds
    // a row, so the divisor is 8.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].NetScore, 0);
    EXPECT_FLOAT_EQ(lines[0].Factored, 2.0f);  // 8 x 2 / 8 rows
    // a board with no real score has no lines
    AddBoard({}, QStringLiteral("050050"));
    EXPECT_TRUE(GetScoreFrequencies(GetBoardRows(3)).empty());
}

TEST_F(BoardPrintoutsTest, TheChartHasAColumnPerPairNumberAndARowPerBoard) {
    gEventWinners = QStringLiteral("One");
    gScoringMethod = 0;
    gChartScores.clear();
    for (int board = 1; board <= 26; ++board) {
        for (int pair = 1; pair <= 14; ++pair) {
            // Leaves one gap in the chart, to show that a pair without a score on a board gets an
            // empty place there.
            if (pair == 5 && board == 3)
                continue;  // sat out
            // A quarter is exact in a float, so 5.25 is a true half at one decimal and must print
            // as 5.3.
            gChartScores.push_back({pair, QStringLiteral("N/E"), float(pair) + 0.25f, board});
        }
    }
    gChartMaxNS = 13;
    gChartMaxEW = 14;
    RecordingSurface target;
    MPChartPrint(600, 500, target);
    const double w = GetChartColumnWidth(target);
    // With one winner there is a single chart for all pairs, so drawing raises the N/S maximum
    // from 13 to the larger 14.
    EXPECT_EQ(gChartMaxNS, 14);
    const auto* column14 = target.Find(QStringLiteral("14"));
    ASSERT_NE(column14, nullptr);
    target.SetBold(true);
    // Numbers are set against the right side of their column. The board column takes the first
    // width, so pair 14 ends 15 widths from the left edge.
    EXPECT_NEAR(column14->x + target.TextWidth(QStringLiteral("14")), 600 + w * 15, 0.5);
    // "Board", half a line below "Pair", ends before "Pair" begins
    const auto* pair = target.Find(QStringLiteral("     Pair"));
    const auto* board = target.Find(QStringLiteral("Board"));
    ASSERT_TRUE(pair && board);
    EXPECT_LE(board->x + target.TextWidth(QStringLiteral("Board")),
              pair->x + target.TextWidth(QStringLiteral("     ")));
    // the rule under the titles spans 14 columns and 600 more
    bool ruleFound = false;
    for (const auto& item : target.items)
        ruleFound = ruleFound ||
                    (!item.isText && std::abs(item.x2 - item.x - std::round(14 * w + 600)) < 0.5);
    EXPECT_TRUE(ruleFound);
    // Pair 5 has a score on 25 of the 26 boards.
    EXPECT_EQ(target.FindAll(QStringLiteral("5.3")).size(), 25u);  // pair 5 missed board 3
    EXPECT_EQ(target.Find(QStringLiteral("North/South")), nullptr);
}

TEST_F(BoardPrintoutsTest, ATwoWinnerButlerChartHasTwoTitledChartsWithADatumColumn) {
    gEventWinners = QStringLiteral("Two");
    gScoringMethod = 1;
    gButlerDatums = {120, -80};
    gChartScores = {{1, QStringLiteral("N/S"), 3, 1},
                    {2, QStringLiteral("E/W"), -3, 1},
                    {1, QStringLiteral("N/S"), -1, 2},
                    {2, QStringLiteral("E/W"), 1, 2}};
    // The widths follow these maximums and not the pairs that have scores: 12 columns for N/S and
    // 11 for E/W, although only pairs 1 and 2 are filled.
    gChartMaxNS = 12;
    gChartMaxEW = 11;
    RecordingSurface target;
    MPChartPrint(600, 500, target);
    EXPECT_EQ(target.FindAll(QStringLiteral("Datum")).size(), 2u);
    EXPECT_EQ(target.FindAll(QStringLiteral("120")).size(), 2u);  // board 1's datum in both charts
    const auto* north = target.Find(QStringLiteral("North/South"));
    const auto* east = target.Find(QStringLiteral("East/West"));
    ASSERT_TRUE(north && east);
    const double w = GetChartColumnWidth(target);
    // A title is placed at half the width of its chart, which is the pair columns and 600 more.
    EXPECT_NEAR(north->x, (12 * w + 600) / 2, 0.01);
    EXPECT_NEAR(east->x, (11 * w + 600) / 2, 0.01);
    // scrolling moves the charts, not the titles
    RecordingSurface scrolled;
    // The left edge goes from 600 to 100, so everything that scrolls moves 500 to the left.
    MPChartPrint(100, 500, scrolled);
    EXPECT_NEAR(scrolled.Find(QStringLiteral("North/South"))->x, north->x, 0.01);
    EXPECT_NEAR(scrolled.Find(QStringLiteral("Board"))->x,
                target.Find(QStringLiteral("Board"))->x - 500, 0.01);
    // TearDown does not touch the datums, so they are emptied here for the tests that follow.
    gButlerDatums.clear();
}

}  // namespace
