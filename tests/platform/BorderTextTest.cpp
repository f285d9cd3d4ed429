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
        // A spreadsheet's "Unicode text": UTF-16 by its byte-order mark, in either byte order.
        {QByteArray("\xFF\xFE"
                    "A\x01u\0k\0,\0\r\0\n\0",
                    14),
         utf8("Łuk,\r\n")},
        {QByteArray("\xFE\xFF\x01\x41\0u\0k", 8), utf8("Łuk")},
        {QByteArray("\xFF\xFE", 2), QString()},
        // The end-of-file mark of old DOS editors ends the text, in any form.
        {"Ann,Lee\r\n\x1A", utf8("Ann,Lee\r\n")},
        {"Ren\xE9\x1A", utf8("René")},
        {QByteArray("\xFF\xFE"
                    "A\0\x1A\0",
                    6),
         utf8("A")},
        // Only at the end: inside the text it is a character the readers refuse and name.
        {"a\x1A"
         "b",
         utf8("a\x1A"
              "b")},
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

TEST(BorderText, LinesEndAtCrLfCrOrLf) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {utf8("a\r\nb\r\n"), {utf8("a"), utf8("b")}},
        {utf8("a\nb\n"), {utf8("a"), utf8("b")}},
        {utf8("a\rb\r"), {utf8("a"), utf8("b")}},
        {utf8("a\r\n\r\nb"), {utf8("a"), QString(), utf8("b")}},
        {utf8("a\n\rb"), {utf8("a"), QString(), utf8("b")}},  // LF then CR: two ends
        {utf8("a\r\r\nb\n\n"), {utf8("a"), QString(), utf8("b"), QString()}},
        {QString(), {}},
        {utf8("\r\n"), {QString()}},
        {utf8("no end"), {utf8("no end")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
    }
}

TEST(BorderText, QuotedControlCharactersAreShownVisibly) {
    const QString quoted = utf8("Ann\x1A Lee\t\x7F\u0085") + QChar(0) + utf8("é");
    EXPECT_EQ(VisibleControls(quoted), utf8("Ann\u241A Lee\u2409\u2421\\x85\u2400é"));
    EXPECT_EQ(VisibleControls(utf8("Łukasz O'Brien")), utf8("Łukasz O'Brien"));
}

TEST(BorderText, AFileTheProgramReadsBackKeepsEveryLetter) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        // What the page holds is written in it, byte for byte as any other file.
        {utf8("Renée,\"Bud\" Jones,€5\r\n"),
         "Ren\xE9"
         "e,\"Bud\" Jones,\x80"
         "5\r\n"},
        // Else the whole text in UTF-8 behind its mark; controls still never reach the file.
        {utf8("Łukasz,Renée\x1A\r\n"),
         "\xEF\xBB\xBF\xC5\x81ukasz,Ren\xC3\xA9"
         "e?\r\n"},
        {utf8("小明 😀"), "\xEF\xBB\xBF\xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const Windows1252Text encoded = EncodeWindows1252(c.text, Unencodable::Utf8WhenNeeded);
        EXPECT_EQ(hex(encoded.bytes), hex(c.bytes)) << c.text.toStdString();
        EXPECT_TRUE(encoded.replaced.empty()) << c.text.toStdString();
        EXPECT_EQ(DecodeOutsideText(encoded.bytes), QString(c.text).replace(QChar(0x1A), u'?'));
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
