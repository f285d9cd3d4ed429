// Reading a Yes/No column: the program stores 1 and 0, but a file written by the old engine may
// hold -1 for True, so any value other than 0 reads as true.
#pragma once

#include "platform/Db.h"

#include <QStringView>
#include <QVariant>

// A flag read as text: a number other than 0; Null and words read as false.
inline bool IsYesText(QStringView text)
{
    return !text.isNull() && text.trimmed().toDouble() != 0.0;
}

inline bool IsYes(const QVariant& value)
{
    // Numbers, as SQLite hands most flags back, are tested as they are held; only text goes
    // through the reading of a number.
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(value.constData()) != 0;
    case QMetaType::Int: return *static_cast<const int*>(value.constData()) != 0;
    case QMetaType::Double: return *static_cast<const double*>(value.constData()) != 0.0;
    default: return !value.isNull() && IsYesText(value.toString());
    }
}

// A flag in a row being read: a number is tested as it is stored, without the text SQLite would
// make of it first.
inline bool IsYes(const DbRow& row, int col)
{
    if (const std::optional<double> number = row.storedNumber(col)) {
        return *number != 0.0;
    }
    return IsYesText(row.text(col));
}
