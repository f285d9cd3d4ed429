/*
 * Builds small pieces of SQL from names and keys. Names are checked and joined into the text,
 * while keys travel as bound values; SqlInList and KeyParams are used as a pair, one making the
 * marks and the other the values for them.
 */
#include "core/ColumnReader.h"

#include "core/Database.h"

#include <QStringList>

bool IsSqlIdentifier(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit()) {
        return false;
    }
    // Compares with ASCII ranges because QChar's own letter test would also let accented and other
    // alphabets' letters through.
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    });
}

std::optional<QVariant> ReadKeyedColumn(const QString& table, const QString& keyColumn, qint64 key,
                                        const QString& column, int slot)
{
    // A table or column name cannot be bound to a mark, so each of the three must pass before it
    // becomes part of the statement.
    if (!IsSqlIdentifier(table) || !IsSqlIdentifier(keyColumn) || !IsSqlIdentifier(column)) {
        return std::nullopt;
    }
    return DbScalar(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                        QStringLiteral(" where ") + keyColumn + QStringLiteral(" = ?"),
                    slot, {key});
}

// A count of 3 gives "in(?,?,?)" and a count of 0 gives "in()", so callers handle an empty list of
// keys themselves.
QString SqlInList(size_t count)
{
    QStringList marks;
    for (size_t i = 0; i < count; ++i) {
        marks << QStringLiteral("?");
    }
    return QStringLiteral("in(") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Keeps order and duplicates, so the number of values equals keys.size(), the count to give
// SqlInList.
SqlParams KeyParams(const std::vector<qint64>& keys)
{
    SqlParams params;
    for (qint64 key : keys) {
        params << key;
    }
    return params;
}
