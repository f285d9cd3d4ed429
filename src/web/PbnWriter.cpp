/*
 * Turns a list of deals into the text of a PBN file, one block of tags per deal, with CR LF after
 * each line. WritePbnHandRecords appends the blocks in list order, and tag passes each value
 * through PbnTagValue, so callers hand over plain text. The double-dummy table goes out twice from
 * the same ddTricks, as hexadecimal digits in one tag and as decimal rows from optimumResultTable.
 */
#include "web/PbnWriter.h"

#include "analysis/DealAnalysis.h"
#include "platform/Messages.h"

#include <QStringList>

namespace {

QString tag(const QString& name, const QString& value) {
    return QLatin1Char('[') + name + QStringLiteral(" \"") + PbnTagValue(value) +
           QStringLiteral("\"]\r\n");
}

// The twenty rows of the table: declarers N, S, E, W, each by NT, S, H, D, C.
QString optimumResultTable(const QString& tricks) {
    static const QStringList strains = {QStringLiteral("NT"), QStringLiteral("S"),
                                        QStringLiteral("H"), QStringLiteral("D"),
                                        QStringLiteral("C")};
    static const QString declarers = QStringLiteral("NSEW");
    QString out =
        QStringLiteral("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\r\n");
    // tricks must hold twenty hexadecimal digits; the caller checks this with
    // HasAllDoubleDummyFigures before at(k) is reached. For k = 7, 7 / 5 picks S and 7 % 5 picks
    // H, so the digit a there becomes the row for S in H with 10.
    for (int k = 0; k < 20; ++k) {
        out += QString(declarers.at(k / 5)) + QLatin1Char(' ') + strains[k % 5].rightJustified(2) +
               QLatin1Char(' ') +
               QString::number(QString(tricks.at(k)).toInt(nullptr, 16)).rightJustified(2) +
               QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace

QString PbnTagValue(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
        }
        // A tag has to stay on one line, so a line break inside an event name becomes spaces.
        out += c.unicode() < 0x20 ? QLatin1Char(' ') : c;
    }
    return out;
}

QString WritePbnHandRecords(const DealList& deals, const QString& event, const QDate& date) {
    QString out = QStringLiteral("% PBN 2.1\r\n% EXPORT\r\n% Made by ") + kProgramTitle +
                  QStringLiteral("\r\n\r\n");
    const QString dated =
        date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QStringLiteral("?");
    for (const DealRecord& d : deals) {
        if (d.pbnDeal.isEmpty()) {
            continue;
        }
        out += tag(QStringLiteral("Event"), event);
        out += tag(QStringLiteral("Site"), QString());
        out += tag(QStringLiteral("Date"), dated);
        out += tag(QStringLiteral("Board"), QString::number(d.boardNo));
        for (const char* seat : {"West", "North", "East", "South"}) {
            out += tag(QString::fromLatin1(seat), QString());
        }
        out += tag(QStringLiteral("Dealer"), SolverDealer(d.dealer, d.boardNo));
        out += tag(QStringLiteral("Vulnerable"), SolverVulnerability(d.vulnerable, d.boardNo));
        out += tag(QStringLiteral("Deal"), d.pbnDeal);
        for (const char* empty : {"Scoring", "Declarer", "Contract", "Result"}) {
            out += tag(QString::fromLatin1(empty), QString());
        }
        if (HasAllDoubleDummyFigures(d.ddTricks)) {
            out += tag(QStringLiteral("DoubleDummyTricks"), d.ddTricks.toLower());
        }
        if (!d.optimumScore.isEmpty()) {
            // DealRecord holds the spaces as %. They are put back on a copy, since replace changes
            // the string it is called on and d is const.
            out += tag(QStringLiteral("OptimumScore"),
                       QString(d.optimumScore).replace(QLatin1Char('%'), QLatin1Char(' ')));
        }
        if (!d.parContract.isEmpty()) {
            out += tag(QStringLiteral("ParContract"), d.parContract);
        }
        if (HasAllDoubleDummyFigures(d.ddTricks)) {
            out += optimumResultTable(d.ddTricks);
        }
        // The empty line ends the block for ReadDealLines. A record with all its tags is 39 lines,
        // within the 100 that a block may have.
        out += QStringLiteral("\r\n");
    }
    return out;
}
