#include "core/NumberLimits.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <QStringList>

#include <cfloat>
#include <cmath>

namespace {

// The number a stored value stands for: SQLite hands back whole numbers, reals, text or blobs.
std::optional<double> numberOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return value.toDouble();
        default:
            break;
    }
    if (value.isNull()) {
        return 0.0;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString shown(const QVariant& value) {
    const QString text = value.toString();
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

}  // namespace

HeldRange ShortRange(const char* what) {
    return HeldRange{-32768, 32767, what, true};
}

HeldRange SingleRange(const char* what) {
    return HeldRange{-FLT_MAX, FLT_MAX, what, false};
}

std::optional<QString> OutsideRange(const QVariant& value, const HeldRange& range) {
    const std::optional<double> number = numberOf(value);
    const bool fits = number && std::isfinite(*number) && *number >= range.least &&
                      *number <= range.most && (!range.whole || std::trunc(*number) == *number);
    if (fits) {
        return std::nullopt;
    }
    // text that is no number at all is quoted, so that the reader sees where it ends
    const QString held = number ? shown(value) : QLatin1Char('"') + shown(value) + QLatin1Char('"');
    const QString as = held + QStringLiteral(" as ") + QLatin1String(range.what);
    if (!range.whole) {
        return as + QStringLiteral(", which is not a number Velloscribe can hold");
    }
    return as + QStringLiteral(", outside the whole numbers from %1 to %2 that Velloscribe holds")
                    .arg(qint64(range.least))
                    .arg(qint64(range.most));
}

std::optional<QString> RowsOutsideRange(const QString& table, const QString& keyColumn, qint64 key,
                                        const std::vector<RangedColumn>& columns, int slot) {
    QStringList read;
    for (const RangedColumn& column : columns) {
        read << column.name;
    }
    if (read.isEmpty()) {
        read << QStringLiteral("1");
    }
    auto query = DbSelect(QStringLiteral("select ") + read.join(QLatin1Char(',')) +
                              QStringLiteral(" from ") + table + QStringLiteral(" where ") +
                              keyColumn + QStringLiteral(" = ? order by rowid limit ?"),
                          slot, {key, kMostRowsOfATable + 1});
    if (!query) {
        return QStringLiteral("rows of %1 that cannot be read").arg(table);
    }
    int rows = 0;
    while (query->next()) {
        if (++rows > kMostRowsOfATable) {
            return QStringLiteral("more than %1 rows of %2").arg(kMostRowsOfATable).arg(table);
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (auto why = OutsideRange(query->value(int(i)), columns[i].range)) {
                return why;
            }
        }
    }
    return std::nullopt;
}

QString ShownItemName(const QString& name) {
    return name.size() > 60 ? name.left(60) + QStringLiteral("...") : name;
}

QString ItemOfFileRefusal(const QString& kind, const QString& name, const QString& why) {
    return QStringLiteral("the %1 \"%2\" of the file has %3.").arg(kind, ShownItemName(name), why);
}
