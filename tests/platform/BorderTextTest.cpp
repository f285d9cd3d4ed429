#include "platform/BorderText.h"

#include <gtest/gtest.h>

namespace {
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

std::string hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toStdString();
}
}  // namespace

TEST(BorderText, OutsideBytesAreReadAsUtf8OnlyWhenTheyAreUtf8) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Ren\xC3\xA9"
         "e",
         utf8("Renée")},  // UTF-8
        {"\xEF\xBB\xBFRen\xC3\xA9"
         "e",
         utf8("Renée")},  // with its byte-order mark
        {"Ren\xE9"
         "e",
         utf8("Renée")},                                       // Windows-1252
        {"\xEF\xBB\xBF[Board \"1\"]", utf8("[Board \"1\"]")},  // a mark before plain text
        {"\xEF\xBB\xBF", QString()},
        {"plain, \"ascii\"\r\n", utf8("plain, \"ascii\"\r\n")},
        {"\xC5\x81ukasz \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", utf8("Łukasz Иван")},
        // Windows-1252 bytes 0x80 to 0x9F; 0x81 has no character in that page.
        {"\x80 \x8A \x9F \x81", utf8("€ Š Ÿ \uFFFD")},
        // UTF-8 and Windows-1252 mixed is no UTF-8: each byte is one character.
        {"Zo\xC3\xAB Bront\xEB", utf8("ZoÃ« Brontë")},
        // An overlong form is no UTF-8 either.
        {"\xC0\xAF", utf8("À¯")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeOutsideText(c.bytes), c.text) << hex(c.bytes);
    }
}

TEST(BorderText, CharactersThePageLacksBecomeTheirNearestLetterOrAQuestionMark) {
    const struct {
        QString text;
        QByteArray bytes;
        std::vector<ReplacedWord> replaced;
    } cases[] = {
        {utf8("Renée Müller & Co, €5 Š"),
         "Ren\xE9"
         "e M\xFCller & Co, \x80"
         "5 \x8A",
         {}},
        {utf8("Łukasz Żółć;Győző"),
         "Lukasz Z\xF3lc;Gyozo",
         {{utf8("Łukasz"), "Lukasz"}, {utf8("Żółć"), utf8("Zólc")}, {utf8("Győző"), "Gyozo"}}},
        {utf8("Иван Петров"), "???? ??????", {{utf8("Иван"), "????"}, {utf8("Петров"), "??????"}}},
        {utf8("王小明"), "???", {{utf8("王小明"), "???"}}},
        {utf8("O'Briań-Łaska"), "O'Brian-Laska", {{utf8("O'Briań-Łaska"), "O'Brian-Laska"}}},
        // Compatibility forms give their plain letters; one that is no letter or digit (a
        // full-width comma, say) never becomes a separator of the file.
        {utf8("ﬁne Ａ x，y"),
         "fine A x?y",
         {{utf8("ﬁne"), "fine"}, {utf8("Ａ"), "A"}, {utf8("x，y"), "x?y"}}},
        {utf8("a\u2003b \u2011"), "a b -", {{utf8("a\u2003b"), "a b"}, {utf8("\u2011"), "-"}}},
        // A character beyond the first plane is one character, not two.
        {utf8("Ann 😀"), "Ann ?", {{utf8("😀"), "?"}}},
        // Controls other than tab, CR and LF, Ctrl-Z among them, never reach a file.
        {utf8("a\x1A"
              "b\tc\r\nd\x7F"),
         "a?b\tc\r\nd?",
         {{utf8("a\x1A"
                "b"),
           "a?b"},
          {utf8("d\x7F"), "d?"}}},
        // Each changed word is told once.
        {utf8("Łukasz;Łukasz"), "Lukasz;Lukasz", {{utf8("Łukasz"), "Lukasz"}}},
    };
    for (const auto& c : cases) {
        const Windows1252Text encoded = EncodeWindows1252(c.text);
        EXPECT_EQ(hex(encoded.bytes), hex(c.bytes)) << c.text.toStdString();
        EXPECT_EQ(encoded.replaced, c.replaced) << c.text.toStdString();
    }
}

TEST(BorderText, PagesKeepForeignLettersAsCharacterReferences) {
    const Windows1252Text page =
        EncodeWindows1252(utf8("<td>Łukasz Иван Zoë 😀\x1A"), Unencodable::CharacterReference);
    EXPECT_EQ(page.bytes, "<td>&#321;ukasz &#1048;&#1074;&#1072;&#1085; Zo\xEB &#128512;?");
    EXPECT_EQ(page.replaced, (std::vector<ReplacedWord>{{utf8("\x1A"), "?"}}));
}

TEST(BorderText, NoCharacterEverBecomesAControlByteOrAnUndefinedOne) {
    QString every;
    for (char32_t c = 1; c < 0x30000; ++c) {
        if (!QChar::isSurrogate(c)) {
            every.append(QString::fromUcs4(&c, 1));
        }
    }
    const QByteArray bytes = EncodeWindows1252(every).bytes;
    for (const char b : bytes) {
        const auto byte = uchar(b);
        const bool control =
            (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        ASSERT_FALSE(control || undefined) << int(byte);
    }
    // And every byte the page defines reads back as the character it was written from.
    for (int byte = 0x20; byte < 0x100; ++byte) {
        if (byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
            byte == 0x9D) {
            continue;
        }
        const QByteArray one(1, char(byte));
        const QString read = DecodeOutsideText(one);
        EXPECT_EQ(EncodeWindows1252(read).bytes, one) << byte;
    }
}
