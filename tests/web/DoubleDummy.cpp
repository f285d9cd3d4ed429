/*
 * Runs the DDS solver on a PBN deal and packs its table into the 20-digit tag value, which
 * WithDoubleDummyTricks inserts after each Deal tag it matches.
 */
#include "DoubleDummy.h"

#include <dds/dll.h>
#include <QFile>
#include <QRegularExpression>

QString DoubleDummyTricks(const QString& pbnDeal) {
    ddTableDealPBN deal{};
    const QByteArray cards = pbnDeal.toLatin1();
    // Copies at most the size of the field and ends it with a zero byte, cutting a longer text.
    qstrncpy(deal.cards, cards.constData(), sizeof deal.cards);
    ddTableResults table{};
    if (CalcDDtablePBN(deal, &table) != RETURN_NO_FAULT) {
        return QString();
    }
    // DDS: strains S, H, D, C, NT; hands N, E, S, W.
    QString tricks;
    // Reorders the solver's table to N, S, E, W, each from notrump down to clubs. Base 16 keeps 13
    // tricks to one digit, d.
    for (int hand : {0, 2, 1, 3}) {
        for (int strain : {4, 0, 1, 2, 3}) {
            tricks += QString::number(table.resTable[strain][hand], 16);
        }
    }
    return tricks;
}

QString WithDoubleDummyTricks(const QString& pbnText) {
    static const QRegularExpression dealTag(QStringLiteral("\\[Deal \"([^\"]+)\"\\]"));
    QString out;
    qsizetype from = 0;
    for (auto it = dealTag.globalMatch(pbnText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += pbnText.mid(from, m.capturedEnd() - from);
        out += QStringLiteral("\n[DoubleDummyTricks \"") + DoubleDummyTricks(m.captured(1)) +
               QStringLiteral("\"]");
        // The next copy starts behind this tag, so the text between deals is kept unchanged.
        from = m.capturedEnd();
    }
    return out + pbnText.mid(from);
}

QString DealerFixturePath(int deals) {
    return QStringLiteral(VS_WEB_TEST_DATA "/dealer%1.pbn").arg(deals);
}
