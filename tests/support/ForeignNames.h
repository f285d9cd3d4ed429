// Names from several scripts and with the characters that break careless file writers (quotes at
// either end, commas, semicolons, apostrophes), each with how a Windows-1252 file writes it. A
// format without quoting further states its own replacements for quotes and separators.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct ForeignName {
    QString first;
    QString surname;
    QString firstWritten;  // as Windows-1252 holds it: nearest letters, or "?"
    QString surnameWritten;
};

const std::vector<ForeignName>& ForeignNames();

// The first control byte other than tab, CR and LF, as text for a failure message; "" when none.
QString FirstControlByte(const QByteArray& bytes);
