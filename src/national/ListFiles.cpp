/*
 * Turns list files into lines, split lines or one stream of values. ReadCsvValues joins the lines
 * again with LF so that CsvValues, which does its own row splitting, can work on plain text from
 * any source.
 */
#include "national/ListFiles.h"

#include "core/TextFileLines.h"

#include <QRegularExpression>

std::optional<QStringList> ReadListLines(const QString& path, QString* refusal) {
    TextFileLines read = ReadTextFileLines(path);
    if (refusal) {
        *refusal = read.refusal;
    }
    if (!read.isRead()) {
        return std::nullopt;
    }
    return std::move(read.lines);
}

QStringList SplitListLine(const QString& line, bool removeQuotes) {
    QString text = line.trimmed();
    if (removeQuotes) {
        text.remove(QLatin1Char('"'));
    }
    // The added comma leaves an empty text at the end: "a,b" splits into "a", "b" and "".
    return (text + QLatin1Char(',')).split(QLatin1Char(','));
}

QStringList CsvValues(const QString& text) {
    QStringList values;
    for (const QString& row :
         text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        QString value;
        // Starts afresh on each row, so an unclosed quote hides commas only to the end of its
        // line.
        bool quoted = false;
        const auto endValue = [&] {
            values << value;
            value.clear();
        };
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QChar c = row.at(i);
            // Must come before the plain quote test, which would end the quoting: "a""b" in quotes
            // gives a"b.
            if (c == QLatin1Char('"') && quoted && i + 1 < row.size() &&
                row.at(i + 1) == QLatin1Char('"')) {
                value += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char(',') && !quoted) {
                endValue();
            } else if (c != QLatin1Char(' ') || !value.isEmpty() || quoted) {
                // A blank gets here only inside quotes or after the value has begun, so trailing
                // blanks stay.
                value += c;
            }
        }
        endValue();
    }
    return values;
}

std::optional<QStringList> ReadCsvValues(const QString& path) {
    const std::optional<QStringList> lines = ReadListLines(path);
    if (!lines) {
        return std::nullopt;
    }
    return CsvValues(lines->join(QLatin1Char('\n')));
}

QString LeadingNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    // isDigit also accepts the digits of other scripts; the bound keeps to 0 to 9.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) {
        ++end;
    }
    QString digits = trimmed.left(end);
    // Stops at one digit, so "000" gives "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}
