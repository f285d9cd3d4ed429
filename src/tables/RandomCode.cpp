/*
 * Builds a code by drawing each character independently from a fixed alphabet; a length of zero or
 * less gives an empty code.
 */
#include "tables/RandomCode.h"

#include <QRandomGenerator>

namespace {
constexpr char kCodeAlphabet[] = "ACDEFGHJKLMNPQRTUVWXY3479";
}  // namespace

QString RandomCode(int length) {
    QString code;
    // Leaves out the string's terminating zero, which sizeof counts, so it can never be drawn.
    const int letters = int(sizeof kCodeAlphabet) - 1;
    for (int i = 0; i < length; ++i) {
        code += QLatin1Char(kCodeAlphabet[QRandomGenerator::system()->bounded(letters)]);
    }
    return code;
}
