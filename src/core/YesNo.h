// Reading a Yes/No column: the program stores 1 and 0, but a file written by the old engine may
// hold -1 for True, so any value other than 0 reads as true.
#pragma once

#include <QVariant>

inline bool IsYes(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    return value.toString().trimmed().toDouble() != 0.0;
}
