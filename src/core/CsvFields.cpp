#include "core/CsvFields.h"

#include <algorithm>

namespace {
// One look at each character: a register's file has a million fields, most of a few letters.
bool needsQuotes(const QString& text, QChar separator) {
    return std::any_of(text.cbegin(), text.cend(), [separator](QChar c) {
        return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
}
}  // namespace

QString CsvField(const QString& text, QChar separator) {
    if (!needsQuotes(text, separator)) {
        return text;
    }
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString CsvLine(const QStringList& fields, QChar separator) {
    // Written straight into the line: a register's file has tens of thousands of them.
    QString line;
    qsizetype size = fields.size();
    for (const QString& field : fields) {
        size += field.size();
    }
    line.reserve(size);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        line += CsvField(fields.at(i), separator);
    }
    return line;
}

QString UnquotedField(const QString& text, QChar separator, QChar separatorStandIn) {
    QString field = text;
    for (QChar& c : field) {
        if (c == separator) {
            c = separatorStandIn;
        } else if (c == QLatin1Char('"')) {
            c = QLatin1Char('\'');
        } else if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
    }
    return field;
}

std::optional<QStringList> SplitCsvLine(const QString& line, QChar separator) {
    // A register's file runs to tens of thousands of lines: a plain field is taken whole, and
    // only a quoted one is read character by character.
    QStringList fields;
    const qsizetype size = line.size();
    qsizetype at = 0;
    while (true) {
        QString field;
        if (at < size && line.at(at) == QLatin1Char('"')) {
            bool closed = false;
            for (++at; at < size && !closed; ++at) {
                const QChar c = line.at(at);
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (at + 1 < size && line.at(at + 1) == QLatin1Char('"')) {
                    field += c;
                    ++at;
                } else {
                    closed = true;
                }
            }
            if (!closed) {
                return std::nullopt;
            }
        }
        const qsizetype end = line.indexOf(separator, at);
        field += QStringView(line).mid(at, (end < 0 ? size : end) - at);
        fields << field;
        if (end < 0) {
            return fields;
        }
        at = end + 1;
    }
}
