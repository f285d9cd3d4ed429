// An event's correction log as the tests compare it: one line per change, oldest first,
// "<when> <which>: <before> -> <after> (<where from>)".
#pragma once

#include "core/ResultCorrections.h"

#include <QStringList>

inline QStringList CorrectionLines(qint64 eventKey) {
    QStringList lines;
    for (const CorrectionEntry& e : ReadCorrections(eventKey)) {
        lines << QStringLiteral("%1 %2: %3 -> %4 (%5)")
                     .arg(e.changedAt, CorrectedLineText(e), CorrectedResultText(e, false),
                          CorrectedResultText(e, true), CorrectionOriginText(e.origin));
    }
    return lines;
}
