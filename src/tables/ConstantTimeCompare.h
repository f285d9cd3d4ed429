// Codes compared in a time that does not tell a guesser how much of a guess was right.
#pragma once

#include <QByteArray>

// Whether both are the same and not empty, in a time that depends on their length only.
bool SameSecretBytes(const QByteArray& stored, const QByteArray& given);
