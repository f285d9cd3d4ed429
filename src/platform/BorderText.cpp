#include "platform/BorderText.h"

#include "platform/AsciiText.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

// The characters Windows-1252 puts at bytes 0x80 to 0x9F; 0 where the byte is undefined.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Letters whose accent is part of the letter, so that no decomposition takes it off, and the
// dashes that Windows-1252 has no byte for.
const QHash<char32_t, char>& ownNearestLetters() {
    static const QHash<char32_t, char> letters{
        {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0138, 'k'},
        {0x013F, 'L'}, {0x0140, 'l'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x014A, 'N'}, {0x014B, 'n'},
        {0x0166, 'T'}, {0x0167, 't'}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2212, '-'}};
    return letters;
}

bool isControl(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || (c >= 0x7F && c < 0xA0);
}

bool isMark(const QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// What stands for a character the page lacks: the letters of its compatibility decomposition
// without their accents (ő as o, ﬁ as fi, a full-width A as A), a blank for any kind of space,
// or "?". Only letters, digits and blanks are put in, so that no separator or quote of a file's
// format can arise.
QByteArray nearestLetters(char32_t c) {
    if (const auto own = ownNearestLetters().constFind(c); own != ownNearestLetters().cend()) {
        return QByteArray(1, *own);
    }
    if (QChar::category(c) == QChar::Separator_Space) {
        return QByteArrayLiteral(" ");
    }
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QByteArray letters;
    for (const QChar d : decomposed) {
        if (isMark(d)) {
            continue;
        }
        const int code = d.isLetterOrNumber() ? Windows1252Code(d.unicode()) : -1;
        if (code < 0) {
            return QByteArrayLiteral("?");
        }
        letters += char(code);
    }
    return letters.isEmpty() ? QByteArrayLiteral("?") : letters;
}

// Letters, digits, accents, apostrophes and hyphens make up a word, and so does any character
// that is replaced, so that the scorer is shown the whole name it stands in.
bool isWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Mark_NonSpacing ||
           c == '\'' || c == 0x2019 || c == '-';
}

QString decodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = uchar(b);
        if (byte >= 0x80 && byte < 0xA0) {
            const char16_t c = kHighBytes[byte - 0x80];
            *out++ = c != 0 ? QChar(c) : QChar(QChar::ReplacementCharacter);
        } else {
            *out++ = QChar(byte);
        }
    }
    return text;
}

// What stands in the file for a character: its byte, a reference, or a replacement.
struct Written {
    QByteArray bytes;
    bool replaced = false;
};

Written written(char32_t c, Unencodable policy) {
    if (policy == Unencodable::ByteForByte && c <= 0xFF) {
        return {QByteArray(1, char(c)), false};
    }
    const bool control = isControl(c);
    if (const int code = control ? -1 : Windows1252Code(c); code >= 0) {
        return {QByteArray(1, char(code)), false};
    }
    if (!control && policy == Unencodable::CharacterReference) {
        return {"&#" + QByteArray::number(uint(c)) + ';', false};
    }
    return {control ? QByteArrayLiteral("?") : nearestLetters(c), true};
}

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr char16_t kEndOfFileMark = 0x1A;

QString decodeUtf16(const QByteArray& bytes, QStringDecoder::Encoding order) {
    QStringDecoder utf16(order, QStringDecoder::Flag::Stateless);
    return utf16.decode(QByteArrayView(bytes).sliced(2));
}

// The text by the form its bytes take: a byte-order mark, UTF-8, or else Windows-1252.
QString decodeByForm(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) {
        return decodeUtf16(bytes, QStringDecoder::Utf16LE);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return decodeUtf16(bytes, QStringDecoder::Utf16BE);
    }
    if (bytes.startsWith(kUtf8Mark)) {
        return QString::fromUtf8(bytes.constData() + kUtf8Mark.size(),
                                 bytes.size() - kUtf8Mark.size());
    }
    if (IsPlainAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return decodeWindows1252(bytes);
}

// True when Windows-1252 has a byte for every character that is no control.
bool pageHoldsEveryLetter(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x80 || isControl(c.unicode()) || Windows1252Code(c.unicode()) >= 0;
    });
}
}  // namespace

int Windows1252Code(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return int(c);
    }
    for (size_t i = 0; i < kHighBytes.size(); ++i) {
        if (kHighBytes[i] != 0 && kHighBytes[i] == c) {
            return int(0x80 + i);
        }
    }
    return -1;
}

QString DecodeOutsideText(const QByteArray& bytes) {
    QString text = decodeByForm(bytes);
    if (text.endsWith(QChar(kEndOfFileMark))) {
        text.chop(1);
    }
    return text;
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    const QChar* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines << text.mid(start);
    }
    return lines;
}

QString VisibleControls(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            shown += QChar(char16_t(0x2400 + u));  // the Control Pictures: U+2400 to U+241F
        } else if (u == 0x7F) {
            shown += QChar(char16_t(0x2421));
        } else if (u >= 0x80 && u < 0xA0) {
            shown += QStringLiteral("\\x") + QString::number(uint(u), 16).toUpper();
        } else {
            shown += c;
        }
    }
    return shown;
}

Windows1252Text EncodeWindows1252(const QString& text, Unencodable policy) {
    if (policy == Unencodable::Utf8WhenNeeded && !pageHoldsEveryLetter(text)) {
        QString plain = text;
        for (QChar& c : plain) {
            if (isControl(c.unicode())) {
                c = QLatin1Char('?');
            }
        }
        return {kUtf8Mark + plain.toUtf8(), {}};
    }
    // A text the page holds character for character, as nearly every one is, is its own bytes.
    if (std::all_of(text.begin(), text.end(), [policy](QChar ch) {
            return ch.unicode() <= 0xFF &&
                   (policy == Unencodable::ByteForByte || !isControl(ch.unicode()));
        })) {
        return {text.toLatin1(), {}};
    }
    Windows1252Text out;
    out.bytes.reserve(text.size());
    // The word being written: where it starts in the text and in the bytes, and whether a
    // character of it was replaced.
    qsizetype wordStart = 0;
    qsizetype wordBytes = 0;
    bool wordReplaced = false;
    const auto endWord = [&](qsizetype end) {
        if (wordReplaced) {
            const ReplacedWord word{text.mid(wordStart, end - wordStart),
                                    decodeWindows1252(out.bytes.mid(wordBytes))};
            if (std::find(out.replaced.begin(), out.replaced.end(), word) == out.replaced.end()) {
                out.replaced.push_back(word);
            }
        }
        wordReplaced = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype at = i;
        char32_t c = text.at(i++).unicode();
        if (QChar::isHighSurrogate(c) && i < size && text.at(i).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text.at(i++).unicode());
        }
        // Nearly every character is its own byte on the page: that one is written as it is,
        // with no piece built for it.
        const bool ownByte = c <= 0xFF && (policy == Unencodable::ByteForByte || !isControl(c));
        const Written w = ownByte ? Written{} : written(c, policy);
        const auto append = [&] {
            ownByte ? out.bytes.append(char(c)) : out.bytes.append(w.bytes);
        };
        if (!w.replaced && !isWordCharacter(c)) {
            endWord(at);
            append();
            wordStart = i;
            wordBytes = out.bytes.size();
            continue;
        }
        append();
        wordReplaced = wordReplaced || w.replaced;
    }
    endWord(size);
    return out;
}
