#include "national/ListFiles.h"

#include "core/Files.h"

#include <QFile>
#include <QRegularExpression>

std::optional<QStringList> ReadListLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString text = DecodeOutsideText(file.readAll());
    QStringList lines = text.split(QLatin1Char('\r'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('\n'))) {
            lines[i].remove(0, 1);
        }
    }
    // The end of the last line is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QStringList SplitListLine(const QString& line, bool removeQuotes) {
    QString text = line.trimmed();
    if (removeQuotes) {
        text.remove(QLatin1Char('"'));
    }
    return (text + QLatin1Char(',')).split(QLatin1Char(','));
}

QStringList CsvValues(const QString& text) {
    QStringList values;
    for (const QString& row :
         text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        QString value;
        bool quoted = false;
        const auto endValue = [&] {
            values << value;
            value.clear();
        };
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QChar c = row.at(i);
            if (c == QLatin1Char('"') && quoted && i + 1 < row.size() &&
                row.at(i + 1) == QLatin1Char('"')) {
                value += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char(',') && !quoted) {
                endValue();
            } else if (c != QLatin1Char(' ') || !value.isEmpty() || quoted) {
                value += c;
            }
        }
        endValue();
    }
    return values;
}

QString LeadingNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) {
        ++end;
    }
    QString digits = trimmed.left(end);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}
