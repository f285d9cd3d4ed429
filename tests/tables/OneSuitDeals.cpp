/*
 * Builds deals in which each seat holds all thirteen cards of one suit, and derives from the same
 * shift the hands, the tricks, the PBN text and what the phone should show. Seats are counted in
 * the order N, E, S, W and suits in the order S, H, D, C, and the functions agree only while both
 * orders stay the same.
 */
#include "OneSuitDeals.h"

namespace {
const QString kSeatsNESW = QStringLiteral("NESW");
const QString kSuitsSHDC = QStringLiteral("SHDC");
}  // namespace

QStringList OneSuitHands(int shift) {
    QStringList hands;
    for (int seat = 0; seat < 4; ++seat) {
        QStringList suits(4, QString());
        suits[(seat + shift) % 4] = QStringLiteral("AKQJT98765432");
        hands << suits.join(QLatin1Char('.'));
    }
    return hands;
}

int OneSuitTricks(int shift, QChar declarer, const QString& strain) {
    if (strain == QLatin1String("NT")) {
        return 0;
    }
    // Undoes the turn of OneSuitHands: hearts with shift 1 give (1 - 1 + 4) % 4 = 0, North.
    const int holder = (kSuitsSHDC.indexOf(strain) - shift % 4 + 4) % 4;
    // Partners' seat numbers are both even or both odd.
    return holder % 2 == kSeatsNESW.indexOf(declarer) % 2 ? 13 : 0;
}

QString OneSuitTricksText(int shift) {
    QString text;
    for (const QChar declarer : QStringLiteral("NSEW")) {
        for (const char* strain : {"NT", "S", "H", "D", "C"}) {
            // Base 16 keeps every figure to one character: 13 is written "d".
            text += QString::number(OneSuitTricks(shift, declarer, QLatin1String(strain)), 16);
        }
    }
    return text;
}

QString OneSuitPbn(int boards) {
    QString text;
    for (int board = 1; board <= boards; ++board) {
        text += QStringLiteral(
                    "[Board \"%1\"]\r\n[Deal \"N:%2\"]\r\n[DoubleDummyTricks \"%3\"]\r\n\r\n")
                    .arg(board)
                    .arg(OneSuitHands(board).join(QLatin1Char(' ')), OneSuitTricksText(board));
    }
    return text;
}

QString OneSuitHandShown(int shift, int seat) {
    static const QString symbols = QStringLiteral("\u2660\u2665\u2666\u2663");
    // The phone writes the ten as "10", where PBN has "T".
    return QString(symbols[(seat + shift) % 4]) + QStringLiteral(" AKQJ1098765432");
}

QString OneSuitNorthRowShown(int shift) {
    QString row = QStringLiteral("North");
    for (const char* strain : {"NT", "S", "H", "D", "C"}) {
        row += QLatin1Char(' ') +
               QString::number(OneSuitTricks(shift, QLatin1Char('N'), QLatin1String(strain)));
    }
    return row;
}
