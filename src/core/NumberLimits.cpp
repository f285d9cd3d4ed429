#include "core/NumberLimits.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <QStringList>

#include <cfloat>
#include <cmath>
#include <limits>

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

// The test a stored value passes without being read: a number stored as one, inside the range
// (and whole where the range is). Every other value (text, Null, a blob, a real in a whole
// range) is read and judged as the value it is, so the verdicts stay those of reading them all.
QString plainInRange(const RangedColumn& column) {
    const QString numbers =
        column.range.whole ? QStringLiteral("'integer'") : QStringLiteral("'integer','real'");
    return QStringLiteral("(typeof(%1) in (%2) and %1 between ? and ?)").arg(column.name, numbers);
}

// The rows of the key up to the one written last of the first kMostRowsOfATable, in the order
// they were written, of which only those with a value that fails its column's test are handed
// back: reading every value through Qt made this check a large share of each recalculation of an
// event, and so did sorting every row, where only the rows handed back need their order.
QString doubtfulRowsSql(const QString& table, const QString& keyColumn,
                        const std::vector<RangedColumn>& columns) {
    QStringList read;
    QStringList plain;
    for (const RangedColumn& column : columns) {
        read << column.name;
        plain << plainInRange(column);
    }
    return QStringLiteral(
               "select %1 from %2 where %3 = ? and rowid <= ? and not (%4) order by rowid")
        .arg(read.join(QLatin1Char(',')), table, keyColumn, plain.join(QStringLiteral(" and ")));
}

SqlParams doubtfulRowsParams(qint64 key, qint64 lastRow, const std::vector<RangedColumn>& columns) {
    SqlParams params{key, lastRow};
    for (const RangedColumn& column : columns) {
        if (column.range.whole) {
            params << qint64(column.range.least) << qint64(column.range.most);
        } else {
            params << column.range.least << column.range.most;
        }
    }
    return params;
}

// The first kMostRowsOfATable rows of the key end at this row; nullopt when it cannot be read.
// Only a key with more rows than that has one to find.
std::optional<qint64> lastCheckedRow(const QString& table, const QString& keyColumn, qint64 key,
                                     bool moreThanMost, int slot) {
    qint64 last = std::numeric_limits<qint64>::max();
    if (moreThanMost &&
        !DbReadRows(QStringLiteral("select rowid from ") + table + QStringLiteral(" where ") +
                        keyColumn + QStringLiteral(" = ? order by rowid limit 1 offset ?"),
                    slot, {key, kMostRowsOfATable - 1},
                    [&last](const DbRow& row) { last = row.integer(0); })) {
        return std::nullopt;
    }
    return last;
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
    const QString unreadable = QStringLiteral("rows of %1 that cannot be read").arg(table);
    qint64 rows = 0;
    if (!DbReadRows(QStringLiteral("select count(*) from (select 1 from ") + table +
                        QStringLiteral(" where ") + keyColumn + QStringLiteral(" = ? limit ?)"),
                    slot, {key, kMostRowsOfATable + 1},
                    [&rows](const DbRow& row) { rows = row.integer(0); })) {
        return unreadable;
    }
    const bool tooMany = rows > kMostRowsOfATable;
    if (!columns.empty()) {
        const std::optional<qint64> lastRow = lastCheckedRow(table, keyColumn, key, tooMany, slot);
        auto query = lastRow ? DbSelect(doubtfulRowsSql(table, keyColumn, columns), slot,
                                        doubtfulRowsParams(key, *lastRow, columns))
                             : std::nullopt;
        if (!query) {
            return unreadable;
        }
        while (query->next()) {
            for (size_t i = 0; i < columns.size(); ++i) {
                if (auto why = OutsideRange(query->value(int(i)), columns[i].range)) {
                    return why;
                }
            }
        }
    }
    if (tooMany) {
        return QStringLiteral("more than %1 rows of %2").arg(kMostRowsOfATable).arg(table);
    }
    return std::nullopt;
}

QString ShownItemName(const QString& name) {
    return name.size() > 60 ? name.left(60) + QStringLiteral("...") : name;
}

QString ItemOfFileRefusal(const QString& kind, const QString& name, const QString& why) {
    return QStringLiteral("the %1 \"%2\" of the file has %3.").arg(kind, ShownItemName(name), why);
}
