// The score cards and travellers of the results page from a page input held as a value.
#include "../results/ResultsFixture.h"

#include "web/ScoreCards.h"
#include "web/Travellers.h"

namespace {

// Each test builds a page input in memory, hands it to the card or traveller writer and compares
// fragments of the returned HTML. The ranking's pairs and pair names, the card names and the cards
// are parallel lists: entry i of each belongs to the same pair, so a test that adds a pair must
// add to all four.
class ScoreCardsTest : public ResultsFixture {
protected:
    // Pair 1 N/S of a two-winner event 12 that met E/W pairs 1..boards/2 two boards each.
    WebPageInput pairPage(int boards, int boardTop, float ownPoints, float theirPoints) {
        WebPageInput page;
        page.ranking.isPairs = true;
        page.ranking.winners = "Two";
        page.ranking.boardTop = boardTop;
        PairRecord p;
        p.Event_key = 12;
        p.Pair_Number = 1;
        p.Pair_direction = "N/S";
        p.Boards_played = boards;
        page.ranking.pairs.push_back(p);
        page.ranking.pairNames.push_back("Ann Lee & Bob Kay");
        page.pairCardNames.push_back("Ann Lee<BR>Bob Kay");
        ScoreCardInput card;
        for (int b = 1; b <= boards; ++b) {
            TravellerRecord line;
            line.Event_key = 12;
            line.Board_no = b;
            line.Pair_NS = 1;
            // Integer division gives each opponent two consecutive boards: boards 1 and 2 meet
            // pair 1, boards 3 and 4 pair 2. With 13 boards the last one meets pair 7 alone.
            line.Pair_EW = (b + 1) / 2;
            line.NS_score = 420;
            line.EW_score = 0;
            line.Contract = "4S";
            line.Declarer = "N";
            line.Result_tricks = 10;
            line.Lead_card = "KS";
            line.FMP_NS = ownPoints;
            line.FMP_EW = theirPoints;
            card.lines.push_back(line);
        }
        page.cards.push_back(card);
        // Their opponents, ranked after them: cards are written for pairs with boards only.
        for (int e = 1; e <= (boards + 1) / 2; ++e) {
            // Copying p keeps the event key, so only the fields that differ for an opponent are
            // set again.
            PairRecord opponent = p;
            opponent.Pair_Number = e;
            opponent.Pair_direction = "E/W";
            opponent.Boards_played = 0;
            page.ranking.pairs.push_back(opponent);
            page.ranking.pairNames.push_back("x");
            page.pairCardNames.push_back(QString("East%1<BR>West%1").arg(e));
            page.cards.push_back({});
        }
        return page;
    }
};

TEST_F(ScoreCardsTest, APairCardGroupsItsOpponentsAndTotalsItsMatchpoints) {
    // 13 boards with a top of 10 (board top 6): 71.5 of 130 is 55.00%.
    WebPageInput page = pairPage(13, 6, 5.5f, 4.5f);
    const QString cards = WriteScoreCards(page, false);
    // The anchor is the event key, the first letter of the direction and the pair number; the
    // traveller links tested below are built the same way.
    EXPECT_TRUE(cards.contains("<A NAME=12N1>&nbsp;</A><BR>"));
    EXPECT_TRUE(cards.contains("<TH Colspan= 7>Ann Lee & Bob Kay<br>Pair N/S 1 </TH></TR>"));
    EXPECT_TRUE(
        cards.contains("<TR><TD colspan=5 align=left><i>Total=71.5/130=55.00%</i><TD>71.5<TD></TR>"
                       "</TBODY></Table>"))
        << cards.toStdString();
    // The first board opens the first match: its opponents span the two boards they played.
    EXPECT_TRUE(cards.contains(
        "<TR><TD>&nbsp;<a href=\"#T1\">1</a>&nbsp;<TD width=5% Rowspan=2>&nbsp;1&nbsp;"
        "<TD Rowspan=2>East1<BR>West1<TD>420<TD><TD>&nbsp;5.5<TD>55.00</TR>"))
        << cards.toStdString();
    // The second board of a match has no opponent cells of its own, because the Rowspan=2 cells of
    // the row before still cover it.
    EXPECT_TRUE(
        cards.contains("<TR><TD><a href=\"#T2\">2</a><TD>420<TD><TD>&nbsp;5.5<TD>55.00</TR>"));
    // Board 3 starts the second match, so the number and names cells appear again, now for pair 2.
    EXPECT_TRUE(
        cards.contains("<TR><TD><a href=\"#T3\">3</a><TD Rowspan=2>&nbsp;2&nbsp;<TD "
                       "Rowspan=2>East2<BR>West2<TD>"));
    // With contracts: the contract, declarer and lead, and two more columns spanned.
    EXPECT_TRUE(WriteScoreCards(page, true).contains("<TD>4S<TD>N<TD>KS<TD>420"));
}

TEST_F(ScoreCardsTest, ButlerCardsFactorTheirTotalToTheMostBoardsPlayed) {
    // Ten boards at 2.0 each total 20.0; scaled to the 12 boards of the longest card that is
    // 20.0*12/10 = 24.0.
    WebPageInput page = pairPage(10, 6, 2.0f, -2.0f);
    page.ranking.scoringMethod = 1;
    // This must be a copy and not a reference, since the push_back below can reallocate the list.
    PairRecord longer = page.ranking.pairs[0];
    longer.Pair_Number = 9;
    longer.Boards_played = 12;  // the most boards played
    page.ranking.pairs.push_back(longer);
    page.ranking.pairNames.push_back("x");
    page.pairCardNames.push_back("x");
    page.cards.push_back({});
    // One datum for each of 12 boards; the 30 is expected in the last column, where the matchpoint
    // card has its percentage.
    page.butlerDatums = std::vector<int>(12, 30);
    const QString cards = WriteScoreCards(page, false);
    EXPECT_TRUE(cards.contains("<i>Total= 20.0*12/10=24.0IMPs</i><TD>&nbsp;<TD>20.0<TD></TR>"))
        << cards.toStdString();
    EXPECT_TRUE(cards.contains("<TD>&nbsp;2.0<TD>30</TR>"));
}

TEST_F(ScoreCardsTest, TravellersPairBoardsSideBySideAndLinkEachPairToItsCard) {
    WebPageInput page = pairPage(3, 6, 7.0f, 3.0f);
    page.travellers = true;
    for (int b = 1; b <= 3; ++b) {
        // Board b is at index b - 1, and its played line is the very one on pair 1's card.
        TravellerRows lines{page.cards[0].lines[size_t(b) - 1]};
        // No score or contract is set, which is what the writer is expected to show as "not
        // played". Pair 3 is not in the ranking either, yet its links are still expected.
        TravellerRecord unplayed;
        unplayed.Event_key = 12;
        unplayed.Board_no = b;
        unplayed.Pair_NS = 3;
        unplayed.Pair_EW = 3;
        lines.push_back(unplayed);
        page.boards.push_back(lines);
    }
    const QString section = WriteTravellerSection(page, false);
    EXPECT_TRUE(section.startsWith("<P class=break></P>\r\n<a name=\"t\"></a>\r\n"));
    // Three boards give three half-width cells; the filler beside the last has no width and so is
    // not counted.
    EXPECT_EQ(section.count("<TD Width=50% valign=top>"), 3);
    // The input sets neither dealer nor vulnerability, so both must come from the board number.
    EXPECT_TRUE(
        section.contains("<TR><TH COLSPAN= 6>Board&nbsp;2 NS&nbsp;Vul Dealer&nbsp;East</TH>"));
    EXPECT_TRUE(section.contains(
        "<TR><TD><a href=\"#12N1\">1</a><TD><a href=\"#12E1\">1</a><TD>420<TD><TD>7<TD>3"
        "<TR><TD><a href=\"#12N3\">3</a><TD><a href=\"#12E3\">3</a>"
        "<TD colspan=2>not played<TD><TD>\r\n"))
        << section.toStdString();
    // The odd last board sits beside an empty cell.
    EXPECT_TRUE(section.endsWith("</TD>\r\n<TD></TD>\r\n</TR></TBody></TABLE>\r\n"));
}

TEST_F(ScoreCardsTest, DiagramsGoToTheBoardsTheirBoardTagsName) {
    // Deals in the order 1, 2, 4, 3 for five boards: each of the four gets its own, 5 none.
    WebPageInput page = pairPage(5, 6, 5.0f, 5.0f);
    page.travellers = true;
    page.showHandDiagrams = true;
    // With 4 ahead of 3, a deal's position in the list differs from its board number.
    for (int number : {1, 2, 4, 3}) {
        DealRecord d;
        d.boardNo = number;
        // Hands are separated by spaces and suits by dots, spades first, so the first hand's AKQJ
        // becomes the spade line searched for below.
        d.deal = QString("AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432");
        page.deals.push_back(d);
    }
    for (int b = 1; b <= 5; ++b) {
        page.boards.push_back({page.cards[0].lines[size_t(b) - 1]});
    }
    bool fines = false;
    QStringList shown;
    for (int b = 1; b <= 5; ++b) {
        if (WriteTraveller(page, b, false, page.boards[size_t(b) - 1], fines)
                .contains("&#9824; A K Q J")) {
            shown << QString::number(b);
        }
    }
    // Comparing the list of boards, rather than a count, makes a failure show which board gained
    // or lost its diagram.
    EXPECT_EQ(shown, QStringList({"1", "2", "3", "4"}));
}

}  // namespace
