// Fields of the delimited text files that other programs read, one rule per kind of reader: a
// reader that takes quotes gets a field quoted only when it must be, with its quotes doubled; a
// format that has no quoting gets its text with nothing in it that could split or shift a field.
// Either way every field reads back as one.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// Quoted, with its quotes doubled, when it holds the separator, a quote or a line break;
// otherwise as it is.
QString CsvField(const QString& text, QChar separator = QLatin1Char(','));
// The field as CsvField writes it, put at the end of the line.
void AppendCsvField(QString& line, QStringView text, QChar separator = QLatin1Char(','));
// The fields joined by the separator, each through CsvField.
QString CsvLine(const QStringList& fields, QChar separator = QLatin1Char(','));

// The fields of one line of a file quoted as CsvField writes: a field that opens with a double
// quote runs to its closing quote, separators included, a doubled quote inside standing for one;
// whatever follows the closing quote up to the separator belongs to the field as it stands. A
// line without quotes splits at every separator, as files of the old layout were written.
// nullopt when a quote is never closed: such a line is refused, never read as one field.
std::optional<QStringList> SplitCsvLine(const QString& line, QChar separator = QLatin1Char(','));

// A text for a format without quoting or escapes: a double quote becomes an apostrophe, a tab or
// line break a blank, and the separator its stand-in.
QString UnquotedField(const QString& text, QChar separator, QChar separatorStandIn);
