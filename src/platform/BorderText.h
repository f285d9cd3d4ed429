// Text crossing the club's border. Files and replies from outside are read by one rule: a UTF-16
// byte-order mark means UTF-16 of that byte order, a UTF-8 one, or valid UTF-8 holding a
// multi-byte sequence, means UTF-8, anything else is Windows-1252; their lines end at CR LF, CR or
// LF alike. Files in the Windows-1252 code page are written by one rule: a character the page
// lacks becomes its nearest letter or "?" (or a character reference in HTML), never a control
// byte, and the words so changed are handed back so that the scorer can be told; a file the
// program reads back itself is written in UTF-8 instead when the page cannot hold it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The text of an outside file or reply. A trailing end-of-file mark (Ctrl-Z), which old DOS
// editors leave, is no part of it.
QString DecodeOutsideText(const QByteArray& bytes);

// The lines of a text, each without its end; CR LF, CR and LF each end a line. The end of the
// last line is no line of its own.
QStringList SplitTextLines(const QString& text);

// The text with each control character shown as a visible symbol (Ctrl-Z as U+241A "␚", a tab
// as "␉", DEL as "␡", the C1 controls as "\x85"), for a message that quotes outside text.
QString VisibleControls(const QString& text);

// How a character that Windows-1252 cannot hold is written.
enum class Unencodable {
    NearestLetter,       // its letter without accents (Ł as L, ő as o), else "?"
    CharacterReference,  // "&#NNN;", for HTML pages
    // The whole text in UTF-8 after its byte-order mark, which DecodeOutsideText reads: for a
    // file the program reads back itself, whose names must come back letter for letter. A text
    // that the page holds whole is still written in Windows-1252, byte for byte as before.
    Utf8WhenNeeded,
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

// The text in Windows-1252 (or UTF-8, see Utf8WhenNeeded). Tab, CR and LF stay as they are; any
// other control character becomes "?", so that no reader meets an end-of-file mark or other
// control byte.
Windows1252Text EncodeWindows1252(const QString& text,
                                  Unencodable policy = Unencodable::NearestLetter);

// The byte of a character in Windows-1252 (controls included), or -1 when the page lacks it.
int Windows1252Code(char32_t c);
