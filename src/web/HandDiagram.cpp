/*
 * Builds the HTML table row that shows one deal. GetHandDiagram splits the deal at its spaces into
 * North, East, South and West, sets the hands around an empty centre and puts the makeable grid
 * beside South when the tricks text is whole. A row with the replay link and, when there is a
 * score, a par row follow. The helpers return plain text or cells, and GetHandDiagram escapes the
 * address and the par line as it inserts them.
 */
#include "web/HandDiagram.h"

#include "core/ConstantTables.h"
#include "printing/PrintFrame.h"

#include <QUrl>

namespace {

const QString kRed = QStringLiteral("<Font color=Red>");

// Suits 0 to 3 are read without a check, which holds because SplitHandSuits returns exactly four
// entries whatever the hand holds.
QString handBlock(const QString& hand, const QString& ending) {
    const QStringList suits = SplitHandSuits(hand);
    return QStringLiteral("&#9824; ") + suits[0] + QStringLiteral("<BR>") + kRed +
           QStringLiteral("&#9829;</Font> ") + suits[1] + QStringLiteral("<BR>") + kRed +
           QStringLiteral("&#9830;</Font> ") + suits[2] + QStringLiteral("<BR>") +
           QStringLiteral("&#9827; ") + suits[3] + ending;
}

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

// Missing suits become empty and surplus ones are cut off. "AKT.32..5" gives "A K 10", "3 2", an
// empty text for the void and "5".
QStringList SplitHandSuits(const QString& hand) {
    QStringList suits = hand.split(QLatin1Char('.'));
    while (suits.size() < 4) {
        suits.append(QString());
    }
    for (QString& suit : suits) {
        QStringList cards;
        for (const QChar card : suit) {
            cards.append(card == QLatin1Char('T') ? QStringLiteral("10") : QString(card));
        }
        suit = cards.join(QLatin1Char(' '));
    }
    return suits.mid(0, 4);
}

QString GetMakeableRow(const QString& declarerTricks) {
    QString cells;
    // The text holds its strains as NT S H D C while the columns run from clubs to no trumps, so
    // it is walked backwards. "789a6" gives the cells -, 4, 3, 2, 1: the 6 is below seven tricks,
    // and hexadecimal a is ten tricks, level 4.
    for (int k = declarerTricks.size() - 1; k >= 0; --k) {
        bool ok = false;
        const int tricks = QString(declarerTricks.at(k)).toInt(&ok, 16);
        cells +=
            QStringLiteral("<td>") +
            (ok && tricks >= 7 && tricks <= 13 ? QString::number(tricks - 6) : QStringLiteral("-"));
    }
    return cells;
}

// The twenty characters are five for each declarer in the order N S E W, which differs from the N
// E S W order of the hands.
QString GetMakeableGrid(const QString& tricks) {
    return QStringLiteral(
               "<table class=\"mc\" cellpadding=\"0\" cellspacing=\"0\">"
               "<tr style=\"font-size:8pt;\"><td><td>&#9827;<td>") +
           kRed + QStringLiteral("&#9830;</Font><td>") + kRed +
           QStringLiteral("&#9829;</Font><td>&#9824;<td style=\"font-size:8pt;\">NT") +
           QStringLiteral("<tr><td>N") + GetMakeableRow(tricks.mid(0, 5)) +
           QStringLiteral("<tr><td>S") + GetMakeableRow(tricks.mid(5, 5)) +
           QStringLiteral("<tr><td>E") + GetMakeableRow(tricks.mid(10, 5)) +
           QStringLiteral("<tr><td>W") + GetMakeableRow(tricks.mid(15, 5)) +
           QStringLiteral("</table>");
}

// Dealer and vulnerability come from the board number, not from the deal's own tags. The result
// holds bare ampersands and must be escaped before it goes into HTML; a hand missing from the deal
// text gives an empty query value.
QString ReplayAddress(const DealRecord& deal, const ReplayLinkBase& replay) {
    if (replay.address.isEmpty()) {
        return QString();
    }
    const QStringList hands = deal.deal.split(QLatin1Char(' '));
    const QString board = QString::number(deal.boardNo);
    return replay.address + QStringLiteral("/bsol2/ddummy.htm?board=") + board +
           QStringLiteral("&dealer=") + GetDealerName(deal.boardNo).left(1) +
           QStringLiteral("&vul=") + GetVulnerability(deal.boardNo) + QStringLiteral("&north=") +
           encoded(hands.value(0)) + QStringLiteral("&east=") + encoded(hands.value(1)) +
           QStringLiteral("&south=") + encoded(hands.value(2)) + QStringLiteral("&west=") +
           encoded(hands.value(3)) + QStringLiteral("&analyse=true&event=") +
           encoded(replay.event) + QStringLiteral("&club=") + encoded(replay.club);
}

QString ParLine(const DealRecord& deal) {
    // The stored score has percent signs where its blanks were, so "NS%420" is shown as "NS 420".
    // The replacement works on a copy because it changes the text in place and the deal is const.
    const QString score =
        QString(deal.optimumScore).replace(QLatin1Char('%'), QLatin1Char(' ')).simplified();
    if (score.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Par ") + score +
           (deal.parContract.isEmpty() ? QString() : QStringLiteral(": ") + deal.parContract);
}

QString GetHandDiagram(const DealRecord& deal, bool contractColumns, bool fines,
                       const ReplayLinkBase& replay) {
    if (deal.deal.isEmpty()) {
        return QString();
    }
    const QStringList hands = deal.deal.split(QLatin1Char(' '));
    // The diagram must stretch over every column of the results table around it: 6 at the least,
    // and 6 + 3 + 4 = 13 with both the contract and the fines columns.
    const int span = 6 + (contractColumns ? 3 : 0) + (fines ? 4 : 0);
    const QString blank = QStringLiteral("<TD Width=33%>&nbsp;</TD>");
    const QString cell = QStringLiteral("<TD Width=33%>");
    const QString end = QStringLiteral("<BR></TD>");
    QString row =
        QStringLiteral("<TR><TH COLSPAN=") + QString::number(span) +
        QStringLiteral(
            "><TABLE  CELLPADDING=2 STYLE=\"font-family:Times New Roman;font-weight:bold;\">"
            "<TBODY Align=left>");
    row += QStringLiteral("<TR>") + blank + cell + handBlock(hands.value(0), end) + blank +
           QStringLiteral("</TR>");
    // West is the fourth hand and East the second, so the indexes run 3 and then 1 to put West on
    // the left.
    row += QStringLiteral("<TR>") + cell + handBlock(hands.value(3), end) + blank + cell +
           handBlock(hands.value(1), QStringLiteral("<BR></TD></TR>"));
    // The grid is cut into fixed fives, so it is built only from a table with all twenty figures;
    // otherwise a blank keeps the cell in place.
    row += QStringLiteral("<TR>") + blank + cell + handBlock(hands.value(2), end) + cell +
           (HasAllDoubleDummyFigures(deal.ddTricks) ? GetMakeableGrid(deal.ddTricks)
                                                    : QStringLiteral("&nbsp;")) +
           QStringLiteral("</TD></TR>");
    const QString address = ReplayAddress(deal, replay);
    row += QStringLiteral("<TR><td width=33%>&nbsp;</TD><TD>&nbsp;&nbsp;");
    if (!address.isEmpty()) {
        // Escaping turns the ampersands between the query values into character references, as an
        // attribute value needs.
        row += QStringLiteral("<a target=\"_blank\" href=\"") + address.toHtmlEscaped() +
               QStringLiteral("\">Play it again</a>");
    }
    row += QStringLiteral("&nbsp;</TD><td width=33%></td>");
    const QString par = ParLine(deal);
    if (!par.isEmpty()) {
        row += QStringLiteral("<TR><TD COLSPAN=3><span class=\"par\">") + par.toHtmlEscaped() +
               QStringLiteral("</span></TD></TR>");
    }
    return row + QStringLiteral("</TBODY></TABLE></TH></TR>");
}
