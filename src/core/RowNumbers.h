// Numbers read straight from a row as Qt's value conversions would give them: long lists read
// their rows without a value object per cell, yet must hold what reading them through Qt held.
#pragma once

#include "platform/Db.h"

#include <QVariant>
#include <QtMath>
#include <optional>

// A whole number as QVariant::toLongLong gives it: a number rounded, a Null as 0, and any
// other text through Qt's conversion.
inline qint64 WholeAt(const DbRow& row, int col) {
    if (const std::optional<double> number = row.storedNumber(col)) {
        return row.integer(col) == *number ? row.integer(col) : qRound64(*number);
    }
    return row.isNull(col) ? 0 : QVariant(row.text(col)).toLongLong();
}

inline int IntAt(const DbRow& row, int col) {
    return int(WholeAt(row, col));
}

// A single-precision number as QVariant::toFloat gives it.
inline float RealAt(const DbRow& row, int col) {
    if (const std::optional<double> number = row.storedNumber(col)) {
        return float(*number);
    }
    return row.isNull(col) ? 0.0F : QVariant(row.text(col)).toFloat();
}
