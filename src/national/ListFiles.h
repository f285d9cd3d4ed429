// Reading the national bodies' list files: their lines, comma-split lines, and the stream of
// values some lists are written as.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a file from outside (ReadTextFileLines: CR LF, CR and LF each end a line). nullopt
// when it cannot be opened or is refused for its size; refusal, when given, then says why (empty
// for a file that could not be opened).
std::optional<QStringList> ReadListLines(const QString& path, QString* refusal = nullptr);

// A line with its outer blanks removed (and, when asked, every double quote), one comma added
// and split at every comma: a missing last value reads as empty text. The count of values the
// line really holds is the list's size less one.
QStringList SplitListLine(const QString& line, bool removeQuotes);

// The values of a comma-separated file read as one stream: line ends separate values as commas
// do (a blank line gives none), a value may be quoted (a doubled quote inside stands for one)
// and leading blanks of a value are dropped.
QStringList CsvValues(const QString& text);
// The values of the file read as one stream (ReadListLines, then CsvValues); nullopt when it
// cannot be read.
std::optional<QStringList> ReadCsvValues(const QString& path);

// The number that the leading digits of the trimmed text make, as plain text without leading
// zeros ("0" when there are none): "00123A" gives "123".
QString LeadingNumberText(const QString& text);
