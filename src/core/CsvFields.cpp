#include "core/CsvFields.h"

QString CsvField(const QString& text, QChar separator) {
    const bool plain = !text.contains(separator) && !text.contains(QLatin1Char('"')) &&
                       !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (plain) {
        return text;
    }
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString CsvLine(const QStringList& fields, QChar separator) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& field : fields) {
        out << CsvField(field, separator);
    }
    return out.join(separator);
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
