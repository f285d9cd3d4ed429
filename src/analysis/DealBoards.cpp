/*
 * Shuffles the card numbers 0 to 51 and writes them as a PBN deal. DealRandomBoard hands the
 * system generator to ShuffledPack, which draws through UniformBelow, and PbnDealOf cuts the pack
 * into four hands.
 */
#include "analysis/DealBoards.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <numeric>

quint32 UniformBelow(quint32 bound, const std::function<quint32()>& draw) {
    // 2^32 mod bound numbers at the top would favour the smallest results.
    const quint64 range = quint64(1) << 32;
    // For a bound of 52 the remainder is 48, so draws from 4294967248 up are thrown back. bound
    // must not be 0.
    const quint64 limit = range - range % bound;
    for (;;) {
        const quint32 value = draw();
        if (value < limit) {
            return value % bound;
        }
    }
}

std::array<int, 52> ShuffledPack(const std::function<quint32()>& draw) {
    std::array<int, 52> pack{};
    std::iota(pack.begin(), pack.end(), 0);
    for (quint32 i = 51; i > 0; --i) {
        // The bound i + 1 lets a card stay where it is, which an even shuffle needs.
        std::swap(pack[i], pack[UniformBelow(i + 1, draw)]);
    }
    return pack;
}

QString PbnDealOf(const std::array<int, 52>& pack) {
    static const char* const ranks = "AKQJT98765432";
    QStringList hands;
    for (int seat = 0; seat < 4; ++seat) {
        std::array<int, 13> hand{};
        std::copy_n(pack.begin() + seat * 13, 13, hand.begin());
        std::sort(hand.begin(), hand.end());
        QStringList suits(4);
        for (const int card : hand) {
            // Card 15 is suit 1, rank 2: the queen of hearts.
            suits[card / 13] += QLatin1Char(ranks[card % 13]);
        }
        hands << suits.join(QLatin1Char('.'));
    }
    return QStringLiteral("N:") + hands.join(QLatin1Char(' '));
}

QString DealRandomBoard() {
    QRandomGenerator* secure = QRandomGenerator::system();
    return PbnDealOf(ShuffledPack([secure] { return secure->generate(); }));
}
