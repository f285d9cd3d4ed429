// The program's rounding rules, kept in one place: conversions to whole numbers round halves to
// even; numbers shown or written to files round halves away from zero and always use a dot.
#pragma once

#include <QString>

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
qint64 RoundHalfEven(double value);
// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
qint64 RoundHalfAway(double value);

// The value with exactly `decimals` decimals and a dot, halves away from zero. The decimal form
// of the value is rounded, not its binary one, so 1.005 shows as 1.01 as a person expects.
QString FormatFixed(double value, int decimals);
