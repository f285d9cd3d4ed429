/*
 * Appends JSON to one byte buffer in the order of the calls. Two flags replace a stack of open
 * brackets: one says that nothing stands yet after the last opening bracket, the other that a key
 * waits for its value, and the commas follow from these. The caller must match the brackets and
 * give a key before each member's value.
 */
#include "tables/JsonText.h"

void JsonText::open(char bracket) {
    beginValue();
    m_bytes += bracket;
    // Set after beginValue, which clears the flag for the surrounding level.
    m_first = true;
}

void JsonText::close(char bracket) {
    m_bytes += bracket;
    // The closed value is now an element of whatever surrounds it, so the next key or value there
    // takes a comma, even when the closed one was empty.
    m_first = false;
}

JsonText& JsonText::key(const char* name) {
    if (!m_first) {
        m_bytes += ',';
    }
    m_bytes += '"';
    // The name is written unescaped, so it must hold no quote, backslash or control character.
    m_bytes += name;
    m_bytes += "\":";
    m_afterKey = true;
    return *this;
}

void JsonText::value(int number) {
    beginValue();
    m_bytes += QByteArray::number(number);
}

// A plain string literal given to value() would land here, since a pointer converts to bool before
// it converts to QString; text must be passed as a QString.
void JsonText::value(bool flag) {
    beginValue();
    m_bytes += flag ? "true" : "false";
}

void JsonText::value(const QString& text) {
    beginValue();
    m_bytes += '"';
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = c + text.size();
    while (c != end) {
        const char16_t u = *c++;
        if (u >= 0x80) {
            c = appendUtf8(u, c, end);
        } else if (u == '"' || u == '\\') {
            m_bytes += '\\';
            m_bytes += char(u);
        } else if (u >= 0x20) {
            m_bytes += char(u);
        } else {
            appendControl(u);
        }
    }
    m_bytes += '"';
}

// A comma before every value but the first of an array; a member's value follows its key.
void JsonText::beginValue() {
    if (!m_afterKey && !m_first) {
        m_bytes += ',';
    }
    m_afterKey = false;
    m_first = false;
}

void JsonText::appendControl(char16_t u) {
    m_bytes += '\\';
    switch (u) {
        case '\b':
            m_bytes += 'b';
            break;
        case '\f':
            m_bytes += 'f';
            break;
        case '\n':
            m_bytes += 'n';
            break;
        case '\r':
            m_bytes += 'r';
            break;
        case '\t':
            m_bytes += 't';
            break;
        default:
            appendHex(u, "u00", 2);
            break;
    }
}

void JsonText::appendHex(char16_t u, const char* prefix, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    m_bytes += prefix;
    // The highest digit comes first: for 0x1f in two digits, shift 4 gives 1 and shift 0 gives f.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        m_bytes += kDigits[(u >> shift) & 0xf];
    }
}

// A character past ASCII in UTF-8, a surrogate pair as one character; a surrogate without its
// other half has none and is escaped. Returns where the next character starts.
const char16_t* JsonText::appendUtf8(char16_t u, const char16_t* next, const char16_t* end) {
    if (QChar::isHighSurrogate(u) && next != end && QChar::isLowSurrogate(*next)) {
        // The pair d83d de00 is the code 1f600 and becomes the four bytes f0 9f 98 80; the second
        // half is used up here, hence next + 1.
        const char32_t code = QChar::surrogateToUcs4(u, *next);
        m_bytes += char(0xf0 | (code >> 18));
        m_bytes += char(0x80 | ((code >> 12) & 0x3f));
        m_bytes += char(0x80 | ((code >> 6) & 0x3f));
        m_bytes += char(0x80 | (code & 0x3f));
        return next + 1;
    }
    if (QChar::isSurrogate(u)) {
        appendHex(u, "\\u", 4);
    } else if (u < 0x800) {
        m_bytes += char(0xc0 | (u >> 6));
        m_bytes += char(0x80 | (u & 0x3f));
    } else {
        m_bytes += char(0xe0 | (u >> 12));
        m_bytes += char(0x80 | ((u >> 6) & 0x3f));
        m_bytes += char(0x80 | (u & 0x3f));
    }
    return next;
}
