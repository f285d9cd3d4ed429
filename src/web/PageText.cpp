#include "web/PageText.h"

#include <QList>
#include <array>

namespace {

// The characters Windows-1252 puts at bytes 0x80 to 0x9F; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return int(c);
    }
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c) {
            return int(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

QByteArray EncodeHtmlWindows1252(const QString& html) {
    QByteArray bytes;
    bytes.reserve(html.size());
    for (const char32_t c : html.toUcs4()) {
        const int b = windows1252Byte(c);
        if (b >= 0) {
            bytes.append(char(b));
        } else {
            bytes.append("&#" + QByteArray::number(uint(c)) + ';');
        }
    }
    return bytes;
}

int ProgramVersionMajor() {
    return VS_VERSION_MAJOR;
}
int ProgramVersionMinor() {
    return VS_VERSION_MINOR;
}
int ProgramVersionRevision() {
    return VS_VERSION_PATCH;
}
