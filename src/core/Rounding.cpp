#include "core/Rounding.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
// A number read from a file can be far past 64 bits, where converting it is undefined: it is
// held at the nearest end instead, where every caller's own range check refuses it.
std::optional<qint64> beyond64Bits(double value) {
    constexpr double kLimit = 9.2e18;  // just inside what a qint64 holds
    if (value >= -kLimit && value <= kLimit) {
        return std::nullopt;
    }
    return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}
}  // namespace

qint64 RoundHalfEven(double value)
{
    if (const auto end = beyond64Bits(value)) {
        return *end;
    }
    // nearbyint follows the default rounding mode, which is to-nearest-even.
    return static_cast<qint64>(std::nearbyint(value));
}

qint64 RoundHalfAway(double value) {
    if (const auto end = beyond64Bits(value)) {
        return *end;
    }
    return static_cast<qint64>(std::llround(value));
}

namespace {
// The value scaled by 10^decimals and rounded half away, when the binary value lies clearly away
// from a half there: its 15-digit decimal form, within 1e-5 of it below the limit, cannot round
// otherwise, and the general conversion is spared (a sheet writes hundreds of thousands of
// figures). Nothing when it is near a half or too large to say.
std::optional<qint64> clearlyRounded(double magnitude, int decimals) {
    constexpr double kLimit = 1e9;
    const double scaled = magnitude * std::pow(10.0, decimals);
    if (!(scaled < kLimit)) {
        return std::nullopt;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::abs(fraction - 0.5) <= 1e-5) {
        return std::nullopt;
    }
    return qint64(whole) + (fraction > 0.5 ? 1 : 0);
}

// The rounded value, scaled by 10^decimals, as text with its dot; a value that rounds to zero
// has no sign.
QString fixedText(qint64 scaled, int decimals, bool negative) {
    QString text = QString::number(scaled).rightJustified(decimals + 1, QLatin1Char('0'));
    if (decimals > 0) {
        text.insert(text.size() - decimals, QLatin1Char('.'));
    }
    if (negative && scaled != 0) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}
}  // namespace

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15) {
        return QString::number(value, 'f', qBound(0, decimals, 15));
    }
    if (const auto scaled = clearlyRounded(std::fabs(value), decimals)) {
        return fixedText(*scaled, decimals, value < 0);
    }
    constexpr int kDigits = 15;  // significant digits a double carries faithfully
    const QString scientific = QString::number(std::fabs(value), 'e', kDigits - 1);
    const int ePos = scientific.indexOf(QLatin1Char('e'));
    const QString digits = scientific.left(ePos).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(ePos + 1).toInt();
    const int keep = exponent + 1 + decimals;  // digits left of the cut
    if (keep > 18) {
        return QString::number(value, 'f', decimals);  // beyond 64-bit: no rounding question
    }
    qint64 scaled = 0;
    if (keep >= kDigits) {
        scaled = digits.toLongLong();
        for (int i = kDigits; i < keep; ++i) {
            scaled *= 10;
        }
    } else if (keep >= 0) {
        scaled = keep == 0 ? 0 : digits.left(keep).toLongLong();
        if (digits.at(keep) >= QLatin1Char('5')) {
            ++scaled;
        }
    }
    return fixedText(scaled, decimals, value < 0);
}
