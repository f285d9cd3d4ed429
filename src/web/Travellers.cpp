/*
 * Writes the travellers section of the page: for each board a table with its header, an optional
 * hand diagram and one row per result, laid out two boards side by side. WriteTravellerSection
 * chooses between full travellers and diagrams alone, and WriteTraveller builds one board. Pair
 * numbers link to the score cards and the T anchors receive the links coming back, so anchor texts
 * must agree with those of the cards. Whether any line of a board has a fine is settled first,
 * since it decides the columns of everything below it.
 */
#include "web/Travellers.h"

#include "core/ConstantTables.h"
#include "core/TextHelpers.h"
#include "printing/PrintFrame.h"
#include "results/BoardScoring.h"
#include "results/ResultsContext.h"
#include "web/HandDiagram.h"
#include "web/ScoreCards.h"

#include <algorithm>

namespace {

const QString kEnd = QStringLiteral("\r\n");
const QString kPairTable = QStringLiteral(
    "<TABLE  cellpadding=4 STYLE=\"background-color:#FFFFCC; Border:0;Width:600px\">");

// The groups stand over the cells of columnHeader, so both need the same two flags; label names
// the points group, MPs or IMPs.
QString groupHeader(bool contractColumns, bool fines, const QString& label) {
    return (contractColumns
                ? QStringLiteral("<TR><TH COLSPAN=2>Pairs</TH><TH COLSPAN=3>Contract</TH>"
                                 "<TH COLSPAN=2>Scores</TH><TH COLSPAN=2>")
                : QStringLiteral(
                      "<TR><TH COLSPAN=2>Pairs</TH><TH COLSPAN=2>Scores</TH><TH COLSPAN=2>")) +
           label +
           (fines ? QStringLiteral("</TH><TH COLSPAN=2>Fine</TH></TR>")
                  : QStringLiteral("</TH></TR>"));
}

// Also closes the head that WriteTraveller opened, so it has to come last of the header rows.
QString columnHeader(bool contractColumns, bool fines) {
    const QString pairs = QStringLiteral("<TR><TH WIDTH=10%>NS</TH><TH WIDTH=10%>EW</TH>");
    const QString contract =
        contractColumns
            ? QStringLiteral(" <TH WIDTH=8%>Bid</TH><TH WIDTH=8%>By</TH><TH WIDTH=8%>Ld</TH> ")
            : QString();
    const QString scores = QStringLiteral(
        "<TH WIDTH=16%>NS</TH><TH WIDTH=16%>EW</TH><TH WIDTH=10%>NS</TH>"
        "<TH WIDTH=10%>EW</TH>");
    const QString fineCells =
        fines ? QStringLiteral("<TH WIDTH=10%>NS</TH><TH WIDTH=10%>EW</TH>") : QString();
    return pairs + contract + scores + fineCells + QStringLiteral("</TR></Thead>");
}

// The letter is dropped unless this is a pairs event with two winners, because one-winner and team
// cards have anchors without it. A link with a letter too many would lead nowhere.
QString pairLink(const WebPageInput& page, qint64 eventKey, const QString& letter, int number) {
    const bool lettered = page.ranking.isPairs && page.ranking.winners == QLatin1String("Two");
    return QStringLiteral("<a href=\"#") +
           ScoreCardAnchor(eventKey, lettered ? letter : QString(), number) +
           QStringLiteral("\">") + QString::number(number) + QStringLiteral("</a>");
}

// Called twice for a row with the two sides swapped, once for each points cell.
QString pointsText(const WebPageInput& page, float value, float other) {
    const bool matchpoints = page.ranking.scoringMethod == 0;
    return FormatScoreNudged(value, other, !matchpoints, false);
}

QString fineText(float fine) {
    return fine != 0 ? QString::number(double(fine)) : QString();
}

QString travellerRow(const WebPageInput& page, const TravellerRecord& line, bool contractColumns,
                     bool fines) {
    QString row = QStringLiteral("<TR><TD>") +
                  pairLink(page, line.Event_key, QStringLiteral("N"), line.Pair_NS) +
                  QStringLiteral("<TD>") +
                  pairLink(page, line.Event_key, QStringLiteral("E"), line.Pair_EW);
    if (contractColumns) {
        row += ContractCells(line);
    }
    const auto score = [](int s) { return s != 0 && s != -1 ? QString::number(s) : QString(); };
    bool showPoints = true;
    // The same order of tests as on the score cards, so a line reads alike in both places:
    // artificial result, passed, not played, then ordinary scores.
    if (!line.Average.isEmpty()) {
        row += QStringLiteral("<TD>") + GetAverageNS(line.Average) + QStringLiteral("%<TD>") +
               GetAverageEW(line.Average) + QStringLiteral("%");
    } else if (line.NS_score == 0 && line.EW_score == 0) {
        row += QStringLiteral("<TD colspan=2>passed</TD>");
    } else if (line.NS_score == -1 && line.EW_score == -1 && line.Fine_NS == 0 &&
               line.Fine_EW == 0) {
        row += QStringLiteral("<TD colspan=2>not played");
        // Hides the points of both sides, while the cells themselves are still written so that the
        // fine columns stay in place.
        showPoints = false;
    } else {
        row += QStringLiteral("<TD>") + score(line.NS_score) + QStringLiteral("<TD>") +
               score(line.EW_score);
    }
    row += QStringLiteral("<TD>") +
           (showPoints ? pointsText(page, line.FMP_NS, line.FMP_EW) : QString()) +
           QStringLiteral("<TD>") +
           (showPoints ? pointsText(page, line.FMP_EW, line.FMP_NS) : QString());
    if (fines) {
        row += QStringLiteral("<TD>") + fineText(line.Fine_NS) + QStringLiteral("<TD>") +
               fineText(line.Fine_EW);
    }
    return row;
}

// Boards count from 1. The empty list is static because the function returns a reference, which
// must outlive the call for a board outside the range.
const TravellerRows& boardLines(const WebPageInput& page, int board) {
    static const TravellerRows none;
    return board >= 1 && size_t(board) <= page.boards.size() ? page.boards[size_t(board) - 1]
                                                             : none;
}

QString diagramsOnly(const WebPageInput& page) {
    QString out;
    // Boards without a deal are dropped before pairing, so no gaps appear: with deals for 1, 2 and
    // 4, the first table holds 1 and 2 and the second holds 4 alone. The pointers lead into
    // page.deals, which stays unchanged meanwhile.
    std::vector<const DealRecord*> shown;
    for (int b = 1; b <= page.noOfBoards; ++b) {
        if (const DealRecord* deal = DealForBoard(page.deals, b)) {
            shown.push_back(deal);
        }
    }
    const int deals = int(shown.size());
    // Here k counts from 1, so the left diagram is at k - 1 and the right one at k.
    for (int k = 1; k <= deals; k += 2) {
        const int b = shown[size_t(k) - 1]->boardNo;
        out += kPairTable + kEnd + QStringLiteral("<TBODY><TR>") + kEnd +
               QStringLiteral("<TD Width=50%>") + kEnd;
        out +=
            QStringLiteral("<a name=\"T") + QString::number(b) + QStringLiteral("\"></a>") + kEnd;
        out += QStringLiteral("<TABLE  CELLPADDING=1 CLASS=trav> <THEAD Align=center>") + kEnd;
        out += GetBoardHeader(false, false, b) + QStringLiteral("</TR>") + kEnd;
        out += GetHandDiagram(*shown[size_t(k) - 1], false, false, page.replay) + kEnd;
        out += QStringLiteral("</THEAD></TABLE></TD>") + kEnd + QStringLiteral("<TD Width=50%>") +
               kEnd;
        // With an odd number of deals the right half stays an empty cell, which keeps the last
        // diagram at half width.
        if (k + 1 <= deals) {
            const DealRecord& next = *shown[size_t(k)];
            out += QStringLiteral(
                       "<TABLE  CELLPADDING=1 STYLE=\"font-family:Courier New;font-weight:normal;"
                       "font-size:10pt;\"> <THEAD Align=center>") +
                   kEnd;
            out += GetBoardHeader(false, false, next.boardNo) + QStringLiteral("</TR>") + kEnd;
            out += GetHandDiagram(next, false, false, page.replay) + kEnd;
            out += QStringLiteral("</THEAD></TABLE>") + kEnd;
        }
        out += QStringLiteral("</TD></TR></TBODY></TABLE>") + kEnd;
    }
    return out;
}

}  // namespace

// One fine on either side is enough to give the whole board its fine columns; an empty list has
// none.
bool HasFines(const TravellerRows& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const TravellerRecord& l) { return l.Fine_NS != 0 || l.Fine_EW != 0; });
}

QString GetBoardHeader(bool contractColumns, bool fines, int board) {
    // Without fines the span matches the columns below: two each for pairs, scores and points make
    // 6, and the three contract columns make 9. The row is left open, so the caller has to add its
    // closing tag.
    const int span = contractColumns ? (fines ? 13 : 9) : (fines ? 10 : 6);
    return QStringLiteral("<TR><TH COLSPAN= ") + QString::number(span) +
           QStringLiteral(">Board&nbsp;") + QString::number(board) + QStringLiteral(" ") +
           GetVulnerability(board) + QStringLiteral("&nbsp;Vul Dealer&nbsp;") +
           GetDealerName(board) + QStringLiteral("</TH>");
}

QString WriteTraveller(const WebPageInput& page, int board, bool contractColumns,
                       const TravellerRows& lines, bool& fines) {
    const QString label =
        page.ranking.scoringMethod != 0 ? QStringLiteral("IMPs") : QStringLiteral("MPs");
    // The caller's value is overwritten, not read. It is set before the first header so that the
    // headings, the diagram and the rows all use the same layout.
    fines = HasFines(lines);
    QString out = QStringLiteral(
                      "<TABLE  CELLPADDING=1 STYLE=\"font-family:Verdana, Arial, helvetica, "
                      "sans-serif;font-weight:normal;font-size:10pt;\"> <THEAD Align=center>") +
                  kEnd;
    out += GetBoardHeader(contractColumns, fines, board) + QStringLiteral("</TR>") + kEnd;
    // A board without a deal simply gets no diagram; its results are written all the same.
    const DealRecord* deal = page.showHandDiagrams ? DealForBoard(page.deals, board) : nullptr;
    if (deal) {
        out += GetHandDiagram(*deal, contractColumns, fines, page.replay) + kEnd;
    }
    if (page.ranking.scoringMethod == 1) {
        const size_t b = size_t(board) - 1;
        // A board beyond the datums shows 0 here, where the score card leaves the cell blank.
        const int datum = b < page.butlerDatums.size() ? page.butlerDatums[b] : 0;
        out += QStringLiteral("<TR><TD colspan=6> Datum&nbsp;") + QString::number(datum) +
               QStringLiteral("</TR>") + kEnd;
    }
    out += groupHeader(contractColumns, fines, label) + kEnd;
    out += columnHeader(contractColumns, fines) + kEnd;
    out += QStringLiteral("<TBODY ALIGN=CENTER>") + kEnd;
    QString rows;
    for (const TravellerRecord& line : lines) {
        rows += travellerRow(page, line, contractColumns, fines);
    }
    out += rows + kEnd;
    // Ends the cell that WriteTravellerSection opened as well as the board's own table, so a
    // caller must open a cell first and not close it again.
    out += QStringLiteral("</TBODY></TABLE>") + kEnd + QStringLiteral("</TD>") + kEnd;
    return out;
}

QString WriteTravellerSection(const WebPageInput& page, bool contractColumns) {
    QString out =
        QStringLiteral("<P class=break></P>") + kEnd + QStringLiteral("<a name=\"t\"></a>") + kEnd;
    if (page.travellers) {
        const int boards = int(page.boards.size());
        bool fines = false;
        // Takes the boards in twos, left and right: five boards make three tables, the last with
        // an empty right cell. A board without lines still gets its headers, so links to it work.
        for (int c = 1; c <= boards; c += 2) {
            out += kPairTable + kEnd + QStringLiteral("<TBODY><TR>") + kEnd;
            out += QStringLiteral("<TD Width=50% valign=top>") + kEnd;
            out += QStringLiteral("<a name=\"T") + QString::number(c) + QStringLiteral("\"></a>") +
                   kEnd;
            out += WriteTraveller(page, c, contractColumns, boardLines(page, c), fines);
            if (c + 1 <= boards) {
                out += QStringLiteral("<TD Width=50% valign=top>") + kEnd;
                out += QStringLiteral("<a name=\"T") + QString::number(c + 1) +
                       QStringLiteral("\"></a>") + kEnd;
                out += WriteTraveller(page, c + 1, contractColumns, boardLines(page, c + 1), fines);
            } else {
                out += QStringLiteral("<TD></TD>") + kEnd;
            }
            out += QStringLiteral("</TR></TBody></TABLE>") + kEnd;
        }
    } else if (page.showHandDiagrams) {
        // Used only when travellers are off; otherwise the diagrams appear inside each traveller.
        out += diagramsOnly(page);
    }
    return out;
}
