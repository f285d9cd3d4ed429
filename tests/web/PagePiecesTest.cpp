// The small texts the results page is built from: contract results, table scores, padded
// numbers, the suits of a hand, the makeable-contracts grid and the page's code page.
#include "../results/ResultsFixture.h"

#include "core/TextHelpers.h"
#include "results/RankingHtml.h"
#include "web/HandDiagram.h"
#include "web/PageText.h"
#include "web/ScoreCards.h"

namespace {

class PagePiecesTest : public ResultsFixture {};

TEST_F(PagePiecesTest, ContractResultsAndTableScores) {
    struct Case {
        const char* contract;
        int tricks;
        const char* shown;
    } contracts[] = {{"4S", 11, "4S+1"},
                     {"4S", 8, "4S-2"},
                     {"3NTx", 9, "3NTx"},
                     {"7Cxx", 6, "7Cxx-7"},
                     {"passed", 0, "passed"}};
    for (const Case& c : contracts) {
        EXPECT_EQ(FormatContractResult(c.contract, c.tricks), c.shown) << c.contract;
    }
    struct Score {
        int own, other;
        const char* artificial;
        const char* text;
        int value;
    } scores[] = {{420, 0, "", "+420", 420},
                  {0, 100, "", "-100", -100},
                  {0, 0, "", "pass", 0},
                  {0, 0, "60", "60%", 0},
                  {-1, -1, "", "", 0}};
    for (const Score& s : scores) {
        const TableScore t = FormatTableScore(s.own, s.other, s.artificial);
        EXPECT_EQ(t.text, s.text);
        EXPECT_EQ(t.value, s.value);
    }
}

TEST_F(PagePiecesTest, PointsAreNudgedTowardTheOtherSideAndPaddedWithSpaces) {
    // 2.55 against 2.45 and 2.45 against 2.55 both show 2.5: a board's shares never round apart.
    EXPECT_EQ(PadLeftNbsp(FormatNumberNudged(2.55f, 2.45f), 4, 0), "&nbsp;2.5");
    EXPECT_EQ(PadLeftNbsp(FormatNumberNudged(2.45f, 2.55f), 4, 0), "&nbsp;2.5");
    EXPECT_EQ(PadLeftNbsp("12.5", 2, 3), "&nbsp;12.5");
    EXPECT_EQ(PadLeftNbsp("101.6", 2, 3), "101.6");
}

TEST_F(PagePiecesTest, HandSuitsAndTheMakeableGrid) {
    EXPECT_EQ(SplitHandSuits("AKQ.JT9.876.5432"),
              QStringList({"A K Q", "J 10 9", "8 7 6", "5 4 3 2"}));
    EXPECT_EQ(SplitHandSuits("AKQJT98765432..."),
              QStringList({"A K Q J 10 9 8 7 6 5 4 3 2", "", "", ""}));
    // Notrump 9, spades 10, hearts 8, diamonds 7, clubs 6: clubs first.
    EXPECT_EQ(GetMakeableRow("9a876"), "<td>-<td>1<td>2<td>4<td>3");
    EXPECT_EQ(GetMakeableRow("DdC00"), "<td>-<td>-<td>6<td>7<td>7");
    const QString grid = GetMakeableGrid(
        "9a876"
        "45678"
        "9a876"
        "45678");
    EXPECT_TRUE(grid.startsWith("<table class=\"mc\""));
    EXPECT_TRUE(
        grid.contains("<tr><td>N<td>-<td>1<td>2<td>4<td>3<tr><td>S<td>2<td>1<td>-<td>-<td>-"));
}

TEST_F(PagePiecesTest, TheDiagramShowsTheHandsTheGridAndAnEncodedReplayLink) {
    DealRecord deal;
    deal.boardNo = 17;
    deal.deal = "AKQ.JT9.876.5432 JT9.876.5432.AKQ 876.5432.AKQ.JT9 5432.AKQ.JT9.876";
    ReplayLinkBase replay{"https://replay.example", "250307clubpairsmonday",
                          "vellos100_my club_mn_none_7"};
    const QString row = GetHandDiagram(deal, true, false, replay);
    EXPECT_TRUE(row.startsWith(
        "<TR><TH COLSPAN=9><TABLE  CELLPADDING=2 STYLE=\"font-family:Times New Roman;"));
    EXPECT_TRUE(
        row.contains("<TD Width=33%>&#9824; A K Q<BR><Font color=Red>&#9829;</Font> J 10 9<BR>"));
    EXPECT_TRUE(row.contains("<TD Width=33%>&nbsp;</TD><TD Width=33%>&#9824; 8 7 6<BR>"));  // South
    EXPECT_TRUE(row.contains("<TD Width=33%>&nbsp;</TD></TR>"));  // no tricks: no grid
    // Board 17 is dealt by North at love all, whatever the file's tags say; values are encoded.
    EXPECT_TRUE(row.contains(
        "href=\"https://replay.example/bsol2/ddummy.htm?board=17&amp;dealer=N&amp;vul=None&amp;"
        "north=AKQ.JT9.876.5432&amp;east=JT9.876.5432.AKQ&amp;"))
        << row.toStdString();
    EXPECT_TRUE(row.contains("club=vellos100_my%20club_mn_none_7\">Play it again</a>"));
    EXPECT_TRUE(GetHandDiagram(DealRecord{}, false, false, replay).isEmpty());
    // Without a replay address the row stays, without a link that leads nowhere.
    EXPECT_FALSE(GetHandDiagram(deal, false, false, ReplayLinkBase{}).contains("<a "));
}

TEST_F(PagePiecesTest, APageIsWindows1252WithOtherCharactersAsReferences) {
    EXPECT_EQ(EncodeHtmlWindows1252(QString::fromUtf8("O'Brien & Zoë €5 Łukasz 王")),
              QByteArray("O'Brien & Zo\xEB \x80"
                         "5 &#321;ukasz &#29579;"));
}

}  // namespace
