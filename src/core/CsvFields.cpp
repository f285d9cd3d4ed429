#include "core/CsvFields.h"

#include <algorithm>
#include <utility>

namespace {
// One look at each character: a register's file has a million fields, most of a few letters.
bool needsQuotes(QStringView text, QChar separator) {
    return std::any_of(text.cbegin(), text.cend(), [separator](QChar c) {
        return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
}
}  // namespace

void AppendCsvField(QString& line, QStringView text, QChar separator) {
    if (!needsQuotes(text, separator)) {
        line += text;
        return;
    }
    line += QLatin1Char('"');
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            line += c;
        }
        line += c;
    }
    line += QLatin1Char('"');
}

QString CsvField(const QString& text, QChar separator) {
    if (!needsQuotes(text, separator)) {
        return text;
    }
    QString field;
    AppendCsvField(field, text, separator);
    return field;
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
        AppendCsvField(line, fields.at(i), separator);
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
    // Room for a field at each separator, so that the list is not moved as it grows: a quoted
    // separator only leaves a little room unused.
    fields.reserve(line.count(separator) + 1);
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
        fields << std::move(field);
        if (end < 0) {
            return fields;
        }
        at = end + 1;
    }
}
