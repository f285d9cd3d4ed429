// Plain ASCII bytes need no decoder: read as Latin-1 they give the same characters, faster.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <algorithm>

inline bool IsPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// The text of UTF-8 bytes.
inline QString TextOfUtf8(QByteArrayView bytes)
{
    return IsPlainAscii(bytes) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}
