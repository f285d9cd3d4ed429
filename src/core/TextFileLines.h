// The lines of a text file from outside (a names, handicap or member list file), read through the
// one decoder and held to the sizes the program keeps: a file, a line and a field too long for
// them is refused by a sentence that names it, before anything of it is stored. The file is read
// a piece at a time, so that a file of one giant line is refused without holding that line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TextFileLines {
    bool opened = false;  // false: the file could not be opened
    QString refusal;      // why the file is refused; empty when it was read
    QStringList lines;    // each line without its end (SplitTextLines); empty unless read
    bool isRead() const { return opened && refusal.isEmpty(); }
};

// The file's lines; a file larger than kMostTextFileBytes or with a line longer than
// kMostLineChars is refused ("Line 2 of names.txt holds 5000 characters, ...").
TextFileLines ReadTextFileLines(const QString& path);

// Why a line's fields cannot be kept: the first field longer than kMostFieldChars, named by its
// column heading (or by its number past the headings), its line (from 1) and its size, as in
// "Line 3 of names.txt: First Name holds 300 characters, more than the 255 Velloscribe keeps.".
// nullopt when every field fits.
std::optional<QString> LongFieldRefusal(const QStringList& fields, qsizetype lineNumber,
                                        const QString& fileName,
                                        const QStringList& columnNames = {});
