/*
 * Supplies a fixed table of names, built on the first call and shared by later ones, and a byte
 * scan that stops at its first hit.
 */
#include "ForeignNames.h"

const std::vector<ForeignName>& ForeignNames() {
    // In "Żółć" only "ó" exists in Windows-1252 and stays, the rest become "Z", "l" and "c";
    // "Иван" has no near letters, so its four letters give four "?".
    static const std::vector<ForeignName> names{
        {QString::fromUtf8("Łukasz"), QString::fromUtf8("Żółć"), QStringLiteral("Lukasz"),
         QString::fromUtf8("Zólc")},
        {QString::fromUtf8("Иван"), QString::fromUtf8("Петров"), QStringLiteral("????"),
         QStringLiteral("??????")},
        {QString::fromUtf8("小明"), QString::fromUtf8("王"), QStringLiteral("??"),
         QStringLiteral("?")},
        {QStringLiteral("\"Bud\""), QStringLiteral("O'Brien"), QStringLiteral("\"Bud\""),
         QStringLiteral("O'Brien")},
        {QStringLiteral("Ann, Jr"), QStringLiteral("Kay; May"), QStringLiteral("Ann, Jr"),
         QStringLiteral("Kay; May")},
        {QString::fromUtf8("Seán"), QString::fromUtf8("Brontë"), QString::fromUtf8("Seán"),
         QString::fromUtf8("Brontë")},
    };
    return names;
}

QString FirstControlByte(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A plain char may be signed: 0xE9 would then be negative and wrongly count as below 0x20.
        const auto byte = uchar(bytes.at(i));
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) {
            return QStringLiteral("byte %1 at %2").arg(byte).arg(i);
        }
    }
    return QString();
}
