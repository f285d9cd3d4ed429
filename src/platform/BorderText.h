// Text crossing the club's border. Files and replies from outside are read by one rule: a UTF-8
// byte-order mark, or valid UTF-8 holding a multi-byte sequence, means UTF-8, anything else is
// Windows-1252. Files in the Windows-1252 code page are written by one rule: a character the page
// lacks becomes its nearest letter or "?" (or a character reference in HTML), never a control
// byte, and the words so changed are handed back so that the scorer can be told.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The text of an outside file or reply.
QString DecodeOutsideText(const QByteArray& bytes);

// How a character that Windows-1252 cannot hold is written.
enum class Unencodable {
    NearestLetter,       // its letter without accents (Ł as L, ő as o), else "?"
    CharacterReference,  // "&#NNN;", for HTML pages
    // Up to U+00FF a character is its own byte, controls included (a file's bytes read one
    // per character travel unchanged); any other as NearestLetter.
    ByteForByte,
};

// A word that could not be written as it stands, and how it was written instead.
struct ReplacedWord {
    QString original;
    QString written;
    bool operator==(const ReplacedWord&) const = default;
};

struct Windows1252Text {
    QByteArray bytes;
    // Each changed word once, in the order of its first appearance.
    std::vector<ReplacedWord> replaced;
};

// The text in Windows-1252. Tab, CR and LF stay as they are; any other control character
// becomes "?", so that no reader meets an end-of-file mark or other control byte.
Windows1252Text EncodeWindows1252(const QString& text,
                                  Unencodable policy = Unencodable::NearestLetter);

// The byte of a character in Windows-1252 (controls included), or -1 when the page lacks it.
int Windows1252Code(char32_t c);
