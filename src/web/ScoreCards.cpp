/*
 * Turns the page's loaded lines into HTML score cards. WriteScoreCards opens one outer table and
 * hands each pair or team to its card writer, which appends a title, a header, the board rows and
 * a totals row to one shared output string. Cards, display names and ranking entries are parallel
 * lists joined by index, so they must keep the same order. Opponents are named once per run of
 * boards, in a cell spanning several rows, so lines against the same opponents have to arrive next
 * to each other.
 */
#include "web/ScoreCards.h"

#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "results/PairsScoring.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/VictoryPoints.h"

namespace {

const QString kEnd = QStringLiteral("\r\n");

// These headings fix the column count that the rows and totals rely on: seven for a pair card, ten
// with Bid, By and Ld, and seven for a team card. The team form ignores last, and its points text
// may itself contain a further heading cell, which is how the VPs column comes in as the eighth.
QString scoreCardHeader(bool contractColumns, bool teamsT, const QString& points,
                        const QString& last) {
    if (teamsT) {
        return QStringLiteral(
                   "<TR><TH Width=7%>Bd</TH><TH Colspan=2 Width=30%>Versus</TH> "
                   "<TH>&nbsp;&nbsp;NS&nbsp;&nbsp;</TH><TH>&nbsp;&nbsp;EW&nbsp;&nbsp;</TH>"
                   "<TH Width=5%>Total</TH><TH>") +
               points + QStringLiteral("</TH></TR>");
    }
    const QString bid = contractColumns ? QStringLiteral(
                                              "<TH width=8%>Bid</TH><TH width=8%>By</TH>"
                                              "<TH width=5%>Ld</TH>")
                                        : QString();
    return QStringLiteral("<TR><TH Width=7%>Bd</TH><TH Colspan=2 Width=30%>Versus</TH>") + bid +
           QStringLiteral("<TH width=10%>NS</TH><TH width=10%>EW</TH><TH width=10%>") + points +
           QStringLiteral("</TH><TH Width=10%>") + last + QStringLiteral("</TH></TR>");
}

// The link target is T plus the board number, the anchor that the traveller section writes, so
// both spellings must change together.
QString boardCell(int board, bool first) {
    const QString link = QStringLiteral("<a href=\"#T") + QString::number(board) +
                         QStringLiteral("\">") + QString::number(board) + QStringLiteral("</a>");
    return first ? QStringLiteral("&nbsp;") + link + QStringLiteral("&nbsp;") : link;
}

// The cell covers rowspan rows, so later rows of the same run must leave out both this cell and
// the names cell, or their columns shift to the right.
QString opponentCell(int opponent, int rowspan, bool first) {
    return (first ? QStringLiteral("<TD width=5% Rowspan=") : QStringLiteral("<TD Rowspan=")) +
           QString::number(rowspan) + QStringLiteral(">&nbsp;") + QString::number(opponent) +
           QStringLiteral("&nbsp;");
}

// Blank for 0, the side that did not score, and for -1, which LoadTravellerLines stores when the
// database holds no score.
QString scoreText(int score) {
    return score != 0 && score != -1 ? QString::number(score) : QString();
}

// A direction of N/S or E/W settles the side by itself. Any other text, such as the N/E of a
// one-winner event, takes the number on the line that is not the pair's own: for pair 5, both 5
// against 8 and 8 against 5 give 8.
int opponentOf(const TravellerRecord& line, int own, const QString& direction) {
    if (direction == QLatin1String("N/S")) {
        return line.Pair_EW;
    }
    if (direction == QLatin1String("E/W")) {
        return line.Pair_NS;
    }
    return line.Pair_NS != own ? line.Pair_NS : line.Pair_EW;
}

// Counts only up to the first change of opponents, not over the whole card: opponents 3, 3, 7, 3
// give 2 at the first line, and the last 3 starts a new run of 1. The start index must be valid,
// since it is read without a check.
int countOpponentRows(size_t start, int own, const QString& direction, const TravellerRows& lines) {
    const int opponent = opponentOf(lines[start], own, direction);
    int count = 0;
    for (size_t k = start; k < lines.size() && opponentOf(lines[k], own, direction) == opponent;
         ++k) {
        ++count;
    }
    return count;
}

// Direction is compared as well as number, because with two winners an N/S pair and an E/W pair
// can share a number. The index found is used on pairCardNames, which must be as long as the pairs
// list. An unknown pair gives an empty name.
QString opponentPairNames(const WebPageInput& page, int number, const QString& direction) {
    const PairList& pairs = page.ranking.pairs;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].Pair_direction == direction && pairs[i].Pair_Number == number) {
            return page.pairCardNames[i];
        }
    }
    return QString();
}

QString opponentTeamNames(const WebPageInput& page, int number) {
    const TeamList& teams = page.ranking.teams;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (teams[i].Team_no == number) {
            return page.teamCardNames[i];
        }
    }
    return QString();
}

QString lastCell(const WebPageInput& page, const TravellerRecord& line, bool ns, float own,
                 float their) {
    switch (page.ranking.scoringMethod) {
        case 1: {
            // Boards count from 1 and the datums from 0. Board 0 would wrap round to a huge
            // unsigned index, which the size test turns into a blank cell.
            const size_t b = size_t(line.Board_no) - 1;
            return b < page.butlerDatums.size() ? QString::number(page.butlerDatums[b]) : QString();
        }
        case 0:
            if (!line.Average.isEmpty()) {
                if (!page.ranking.isPairs) {
                    return QString();
                }
                return (ns ? GetAverageNS(line.Average) : GetAverageEW(line.Average)) +
                       QStringLiteral(".00");
            }
            // The pair's share of the points given out on this line: 7 against 3 gives 7 * 100 /
            // 10 = 70. Negative points are left blank, and so is 0 against 0, which would divide
            // by zero.
            if (own >= 0 && their >= 0 && !(own == 0 && their == 0)) {
                return FormatNumberDot(double(own) * 100 / (double(own) + their), 2);
            }
            return QString();
        default:
            return QString();
    }
}

QString pairCardTotals(const WebPageInput& page, bool contractColumns, double total, int played,
                       int most) {
    const QString t = FormatNumberDot(total, 1);
    if (page.ranking.scoringMethod == 0) {
        // The most the pair could have scored on the boards it played, multiplied in 64 bits. With
        // a boardTop of 7 and 24 boards it is 2 * 6 * 24 = 288, so a total of 158.4 is 55 per
        // cent. A top of zero leaves the percentage blank.
        const qint64 top = qint64(2) * (page.ranking.boardTop - 1) * played;
        const QString percent =
            top != 0 ? FormatNumberDot(total * 100 / double(top), 2) : QString();
        return QStringLiteral("<TR><TD colspan=") +
               (contractColumns ? QStringLiteral("8") : QStringLiteral("5")) +
               QStringLiteral(" align=left><i>Total=") + t + QStringLiteral("/") +
               QString::number(top) + QStringLiteral("=") + percent + QStringLiteral("%</i><TD>") +
               t + QStringLiteral("<TD></TR></TBODY></Table>");
    }
    // Scales the total to the largest number of boards any pair played, so that pairs who sat out
    // can be compared: 30 IMPs on 20 boards, with 24 the most, become 30 * 24 / 20 = 36.
    const QString factored = played != 0 ? FormatNumberDot(total * most / played, 1) : QString();
    return QStringLiteral("<TR><TD colspan=") +
           (contractColumns ? QStringLiteral("7") : QStringLiteral("4")) +
           QStringLiteral(" align=left><i>Total= ") + t + QStringLiteral("*") +
           QString::number(most) + QStringLiteral("/") + QString::number(played) +
           QStringLiteral("=") + factored + QStringLiteral("IMPs</i><TD>&nbsp;<TD>") + t +
           QStringLiteral("<TD></TR></TBODY></Table>");
}

// Page.cards[i] must hold this pair's own lines. With two winners the side is taken from the
// pair's direction without looking at its number, so a stray line would be credited to the pair
// unnoticed.
void writePairCard(QString& out, const WebPageInput& page, size_t i, bool contractColumns,
                   int most) {
    const PairRecord& p = page.ranking.pairs[i];
    const bool twoWinners = page.ranking.winners == QLatin1String("Two");
    const bool ew = p.Pair_direction == QLatin1String("E/W");
    const QString title = !twoWinners ? QStringLiteral("Pair ")
                          : ew        ? QStringLiteral("Pair E/W ")
                                      : QStringLiteral("Pair N/S ");
    // The letter keeps N/S pair 3 and E/W pair 3 from getting the same anchor. Links from the
    // travellers build their target from the same key, letter and number, so a change here has to
    // be made in pairLink too.
    const QString letter =
        twoWinners ? (ew ? QStringLiteral("E") : QStringLiteral("N")) : QString();
    out += QStringLiteral("<tr><td>") + kEnd;
    out += QStringLiteral("<A NAME=") + ScoreCardAnchor(p.Event_key, letter, p.Pair_Number) +
           QStringLiteral(">&nbsp;</A><BR>") + kEnd;
    out += QStringLiteral("<TABLE CELLPADDING=1 STYLE=\"font-weight:normal;Width :65%\" >") + kEnd;
    out += QStringLiteral("<THEAD ALIGN=CENTER> <TR>") + kEnd;
    out += QStringLiteral("<TH Colspan= ") +
           (contractColumns ? QStringLiteral("11") : QStringLiteral("7")) + QStringLiteral(">") +
           page.ranking.pairNames[i] + QStringLiteral("<br>") + title +
           QString::number(p.Pair_Number) + QStringLiteral(" ") + page.cards[i].sectionName +
           QStringLiteral("</TH></TR>") + kEnd;

    const int method = page.ranking.scoringMethod;
    const QString points = method == 0   ? QStringLiteral("MPs")
                           : method == 1 ? QStringLiteral("IMPs")
                                         : QStringLiteral("Cross&nbsp;IMPs");
    const QString last = method == 0   ? QStringLiteral("%")
                         : method == 1 ? QStringLiteral("Datum")
                                       : QString();
    out += scoreCardHeader(contractColumns, false, points, last) + kEnd;
    out += QStringLiteral("</THEAD><TBODY Align=CENTER>") + kEnd;

    // With one winner the pairs are looked up under the direction N/E; with two, the opponents are
    // in the opposite field to the pair.
    const QString opponentsDirection = !twoWinners ? QStringLiteral("N/E")
                                       : ew        ? QStringLiteral("N/S")
                                                   : QStringLiteral("E/W");
    const QString ownDirection = !twoWinners ? QStringLiteral("N/E") : p.Pair_direction;
    const TravellerRows& lines = page.cards[i].lines;
    double total = 0;
    // Starts at -1 so that the first line differs from it and opens an opponent cell.
    int previous = -1;
    for (size_t k = 0; k < lines.size(); ++k) {
        const TravellerRecord& line = lines[k];
        const bool ns = IsPairNorthSouth(line, p.Pair_Number, p.Pair_direction, twoWinners);
        const int opponent = ns ? line.Pair_EW : line.Pair_NS;
        const float own = ns ? line.FMP_NS : line.FMP_EW;
        const float their = ns ? line.FMP_EW : line.FMP_NS;
        QString pointsText = PadLeftNbsp(FormatNumberNudged(own, their), 4, 0);
        // Added before the kind of result is known, so the points of a line shown as not played
        // still count in the total.
        total += own;
        QString scores;
        // An artificial result is tested first, so that a line carrying one is never shown as
        // passed or not played, whatever its stored scores are.
        if (!line.Average.isEmpty()) {
            scores = QStringLiteral("<TD>") + GetAverageNS(line.Average) + QStringLiteral("%<TD>") +
                     GetAverageEW(line.Average) + QStringLiteral("%");
        } else if (line.NS_score == 0 && line.EW_score == 0) {
            scores = QStringLiteral("<TD colspan=2>passed");
        } else if (line.NS_score == -1 && line.EW_score == -1 && line.Fine_NS == 0 &&
                   line.Fine_EW == 0) {
            // Reached only without fines. An unscored line with a fine falls through to the last
            // branch, where both scores come out blank but its points stay visible.
            scores = QStringLiteral("<TD colspan=2>not played");
            pointsText.clear();
        } else {
            scores = QStringLiteral("<TD>") + scoreText(line.NS_score) + QStringLiteral("<TD>") +
                     scoreText(line.EW_score);
        }
        const QString contract = contractColumns ? ContractCells(line) : QString();
        QString row = QStringLiteral("<TR><TD>") + boardCell(line.Board_no, k == 0);
        // Only the first row of a run carries the opponents' number and names; the span counted
        // here must equal the rows that then skip them. The count uses ownDirection, which leads
        // opponentOf to the same opponent as the side test above.
        if (opponent != previous) {
            const int rowspan = countOpponentRows(k, p.Pair_Number, ownDirection, lines);
            row += opponentCell(opponent, rowspan, k == 0) + QStringLiteral("<TD Rowspan=") +
                   QString::number(rowspan) + QStringLiteral(">") +
                   opponentPairNames(page, opponent, opponentsDirection);
        }
        previous = opponent;
        row += contract + scores + QStringLiteral("<TD>") + pointsText + QStringLiteral("<TD>") +
               lastCell(page, line, ns, own, their) + QStringLiteral("</TR>");
        out += row + kEnd;
    }
    out += pairCardTotals(page, contractColumns, total, p.Boards_played, most) + kEnd;
}

// Builds each row from two lines, the team's N/S table and its E/W table on one board, which must
// therefore be adjacent in the list. With 620 made at one table and 600 conceded at the other, the
// cells read +620 and -600 and the net is +20.
void writeTeamCard(QString& out, const WebPageInput& page, size_t i) {
    const TeamRecord& t = page.ranking.teams[i];
    const bool vps = page.ranking.ovimps == QLatin1String("VPs");
    const int columns = vps ? 8 : 7;
    const int vpScale = page.ranking.vpScale;
    out += QStringLiteral("<tr><td width=100%>") + kEnd;
    out += QStringLiteral("<A NAME=") + ScoreCardAnchor(t.Event_key, QString(), t.Team_no) +
           QStringLiteral("></A><BR>") + kEnd;
    out += QStringLiteral("<TABLE CELLPADDING=1 STYLE=\"font-weight:normal;Width:65%\">") + kEnd;
    out += QStringLiteral("<THEAD ALIGN=CENTER> <TR>") + kEnd;
    out += QStringLiteral("<TH Colspan=") + QString::number(columns) + QStringLiteral(">") +
           page.ranking.teamNsNames[i] + QStringLiteral("<br>") + page.ranking.teamEwNames[i] +
           QStringLiteral("<br>Team ") + QString::number(t.Team_no) + QStringLiteral("</TH></TR>") +
           kEnd;
    // The VPs heading travels inside the points text, making the eighth column that columns
    // counts.
    out += scoreCardHeader(false, true,
                           vps ? QStringLiteral("IMPs<TH Width=5%>VPs") : QStringLiteral("IMPs"),
                           QString()) +
           kEnd;
    out += QStringLiteral("</THEAD><TBODY Align=CENTER>") + kEnd;

    const TravellerRows& lines = page.cards[i].lines;
    double impTotal = 0;
    double vpTotal = 0;
    int previous = -1;
    bool firstRow = true;
    // A trailing single line is still handled, as the inner loop also stops at the end of the
    // list.
    for (size_t k = 0; k < lines.size(); k += 2) {
        int opponent = -1;
        int imps = 0;
        QString nsText;
        QString ewText;
        int net = 0;
        for (size_t m = k; m < k + 2 && m < lines.size(); ++m) {
            const TravellerRecord& line = lines[m];
            if (line.Pair_NS == t.Team_no) {
                opponent = line.Pair_EW;
                // The match points of a board are read from the line where the team sits N/S and
                // only there, so they are not counted twice. Without such a line they stay 0.
                imps = int(RoundHalfEven(line.FMP_NS));
                const TableScore s =
                    FormatTableScore(line.NS_score, line.EW_score, GetAverageNS(line.Average));
                nsText = s.text;
                net += s.value;
            } else if (line.Pair_EW == t.Team_no) {
                const TableScore s =
                    FormatTableScore(line.EW_score, line.NS_score, GetAverageEW(line.Average));
                ewText = s.text;
                net += s.value;
                // The E/W line supplies the opponent only when no N/S line has done so yet.
                if (opponent < 0) {
                    opponent = line.Pair_NS;
                }
            }
        }
        impTotal += imps;
        QString scores;
        if (nsText.isEmpty() && ewText.isEmpty() && net == 0) {
            // A board with no result at either table and no IMPs gets no row. Skipping before
            // previous and firstRow change lets the next board shown open the opponent cell
            // instead.
            if (imps == 0) {
                continue;
            }
            // IMPs without table scores are still shown; the blank cell spans the NS, EW and Total
            // columns.
            scores = QStringLiteral("<TD colspan=3>&nbsp;<TD>") + QString::number(imps);
        } else {
            // Only a positive net needs a sign added, since a negative number brings its own.
            scores = QStringLiteral("<TD>") + nsText + QStringLiteral("<TD>") + ewText +
                     QStringLiteral("<TD>") + (net > 0 ? QStringLiteral("+") : QString()) +
                     QString::number(net) + QStringLiteral("<TD>") + QString::number(imps);
        }
        QString row = QStringLiteral("<TR><TD>") + boardCell(lines[k].Board_no, firstRow);
        if (opponent != previous) {
            const TeamScoreCell* cell = page.ranking.matrix.contains(t.Team_no, opponent)
                                            ? &page.ranking.matrix.at(t.Team_no, opponent)
                                            : nullptr;
            // The span comes from the match's board count in the matrix, not from counting lines
            // as a pair card does; a match absent from the matrix spans one row.
            const int rowspan = cell ? cell->Bds_per_match : 1;
            row += opponentCell(opponent, rowspan, firstRow) + QStringLiteral("<TD Rowspan=") +
                   QString::number(rowspan) + QStringLiteral(">") +
                   opponentTeamNames(page, opponent) + scores;
            if (vps) {
                const int matchVps =
                    cell ? ConvertMatchScore(cell->Team12_score, cell->Bds_per_match, vpScale,
                                             QStringLiteral("IMPs"), QStringLiteral("VPs"))
                         : 0;
                // Added once per match, in the row that opens it. A later return to the same
                // opponents would open a second cell and add the VPs again, so a match's boards
                // must stay together.
                vpTotal += matchVps;
                row += QStringLiteral("<TD Rowspan=") + QString::number(rowspan) +
                       QStringLiteral(">") +
                       FormatMatchScore(float(matchVps), vpScale, QStringLiteral("VPs"));
            }
        } else {
            row += scores;
        }
        previous = opponent;
        firstRow = false;
        out += row + QStringLiteral("</TR>") + kEnd;
    }
    const QString total = vps ? FormatMatchScore(float(vpTotal), vpScale, QStringLiteral("VPs"))
                              : FormatNumberDot(impTotal, 1);
    // Spanning all columns but one puts the repeated total under the last heading, VPs or IMPs.
    out += QStringLiteral("<TR><TD colspan=") + QString::number(columns - 1) +
           QStringLiteral(" align=left><i>Total= ") + total + QStringLiteral(" ") +
           (vps ? QStringLiteral("VPs") : QStringLiteral("IMPs")) + QStringLiteral("</i><TD>") +
           total + QStringLiteral("</TR></TBODY></Table>") + kEnd;
}

}  // namespace

QString ContractCells(const TravellerRecord& line) {
    const auto cell = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("<TD>&nbsp;")
                              : QStringLiteral("<TD>") + text.toHtmlEscaped();
    };
    // An empty contract must not reach FormatContractResult: it would read as level 0, and with 0
    // tricks come out as -6.
    return cell(line.Contract.isEmpty() ? QString()
                                        : FormatContractResult(line.Contract, line.Result_tricks)) +
           cell(line.Declarer) + cell(line.Lead_card);
}

bool IsPairNorthSouth(const TravellerRecord& line, int pairNumber, const QString& direction,
                      bool twoWinners) {
    // Numbers cannot decide with two winners, as both fields may use the same ones. Otherwise a
    // pair can change sides between boards, so each line is asked for its number.
    if (twoWinners) {
        return direction != QLatin1String("E/W");
    }
    return line.Pair_NS == pairNumber;
}

QString FormatContractResult(const QString& contract, int tricks) {
    if (contract == QLatin1String("passed")) {
        return contract;
    }
    const int level =
        !contract.isEmpty() && contract.at(0).isDigit() ? contract.at(0).digitValue() : 0;
    // Compares the tricks with the six of the book plus the level. For 4S, 11 tricks give 11 - 4 -
    // 6 = 1 and 4S+1, 10 give plain 4S, and 8 give -2, whose own minus sign makes 4S-2.
    const int difference = tricks - level - 6;
    if (difference > 0) {
        return contract + QStringLiteral("+") + QString::number(difference);
    }
    if (difference < 0) {
        return contract + QString::number(difference);
    }
    return contract;
}

TableScore FormatTableScore(int own, int other, const QString& artificial) {
    // The side's own score wins if positive; only then is the other side's looked at and negated.
    // An artificial percentage or pass needs both scores to be 0, so two missing scores of -1 give
    // empty text, which writeTeamCard uses to spot an unplayed board.
    if (own > 0) {
        return {QStringLiteral("+") + QString::number(own), own};
    }
    if (other > 0) {
        return {QStringLiteral("-") + QString::number(other), -other};
    }
    if (own == 0 && other == 0) {
        return {artificial.isEmpty() ? QStringLiteral("pass") : artificial + QStringLiteral("%"),
                0};
    }
    return {QString(), 0};
}

QString WriteScoreCards(const WebPageInput& page, bool contractColumns) {
    QString out = QStringLiteral("<P class=break></P>") + kEnd;
    out += QStringLiteral(
               "<table cellpadding=0 STYLE=\"background-color:#FFFFCC;border:0;Width :600px\">"
               "<TBODY Align=CENTER >") +
           kEnd;
    if (page.ranking.isTeamsT) {
        // Both sizes are checked because cards are matched to teams by index, so a shorter cards
        // list ends the section early.
        for (size_t i = 0; i < page.ranking.teams.size() && i < page.cards.size(); ++i) {
            writeTeamCard(out, page, i);
        }
    } else {
        // Taken over all pairs once, as every card scales its IMPs to the same number of boards.
        const int most = GetMaxBoardsPlayed(page.ranking.pairs);
        for (size_t i = 0; i < page.ranking.pairs.size() && i < page.cards.size(); ++i) {
            if (page.ranking.pairs[i].Boards_played > 0) {
                writePairCard(out, page, i, contractColumns, most);
            }
        }
    }
    // Each card leaves its outer row and cell open for the next row to end; this closes the last
    // one together with the outer table.
    out += QStringLiteral("</td></tr></table>") + kEnd;
    return out;
}
