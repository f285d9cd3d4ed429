#include "shell/SchemaPlan.h"

#include "shell/UpgradeStatements.h"

#include <algorithm>

namespace {
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString oldColumn(const QString& name) {
    return QStringLiteral("o.") + quoted(name);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when the table's key is SQLite's own row number, so that copying the key keeps it.
bool keyIsRowId(const SchemaTable& table) {
    const auto keys = std::count_if(table.columns.begin(), table.columns.end(),
                                    [](const SchemaColumn& c) { return c.primaryKey; });
    return keys == 1 &&
           std::any_of(table.columns.begin(), table.columns.end(), [](const SchemaColumn& c) {
               return c.primaryKey && c.type.toUpper() == QLatin1String("INTEGER");
           });
}

const SchemaColumn* freshColumn(const SchemaTable& fresh, const QString& name) {
    const auto found =
        std::find_if(fresh.columns.begin(), fresh.columns.end(),
                     [&name](const SchemaColumn& c) { return sameName(c.name, name); });
    return found == fresh.columns.end() ? nullptr : &*found;
}

// How a column of the declared type stores the values written to it, by the library's rules
// for a column's affinity. Integer and numeric affinity store alike, so they are one here.
enum class Storage { Numeric, Text, Blob, Real };

Storage storageOf(const QString& declared) {
    const QString type = declared.toUpper();
    const auto has = [&type](const char* part) { return type.contains(QLatin1String(part)); };
    if (has("INT")) {
        return Storage::Numeric;
    }
    if (has("CHAR") || has("CLOB") || has("TEXT")) {
        return Storage::Text;
    }
    if (has("BLOB") || type.trimmed().isEmpty()) {
        return Storage::Blob;
    }
    if (has("REAL") || has("FLOA") || has("DOUB")) {
        return Storage::Real;
    }
    return Storage::Numeric;
}

SqlExpr either(const SqlExpr& a, const SqlExpr& b) {
    if (a.sql.isEmpty()) {
        return b;
    }
    return {QLatin1Char('(') + a.sql + QStringLiteral(") or (") + b.sql + QLatin1Char(')'),
            a.params + b.params};
}
}  // namespace

QString OldFlagSql(const QString& value) {
    return QStringLiteral(
               "(case when typeof(%1) in ('integer', 'real') then (%1) <> 0 when typeof(%1) = "
               "'text' then upper(trim(%1)) in ('TRUE', 'YES') or cast(trim(%1) as real) <> 0 "
               "else 0 end)")
        .arg(value);
}

TablePlan::TablePlan(const QString& table, const std::vector<SchemaColumn>& oldColumns)
    : m_table(table) {
    for (const SchemaColumn& column : oldColumns) {
        m_oldTypes[column.name] = column.type;
        m_columns.push_back(
            {column.name, column.type, {oldColumn(column.name), {}}, {column.name, false, {}}});
    }
}

TablePlan TablePlan::created(const QString& table, const QStringList& columns) {
    TablePlan plan;
    plan.m_table = table;
    plan.m_created = true;
    plan.m_changed = true;
    for (const QString& column : columns) {
        plan.m_columns.push_back({column, QString(), {QStringLiteral("null"), {}}, {}});
    }
    return plan;
}

TablePlan::Column* TablePlan::find(const QString& column) {
    const auto found = std::find_if(m_columns.begin(), m_columns.end(), [&column](const Column& c) {
        return sameName(c.name, column);
    });
    return found == m_columns.end() ? nullptr : &*found;
}

const TablePlan::Column* TablePlan::find(const QString& column) const {
    return const_cast<TablePlan*>(this)->find(column);
}

QString TablePlan::noColumn(const QString& column) const {
    return QStringLiteral("%1 has no column %2").arg(m_table, column);
}

SqlExpr TablePlan::expand(const QString& text, const SqlParams& params, QString& missing) const {
    SqlExpr out;
    qsizetype nextParam = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('?')) {
            out.sql += c;
            out.params << params.value(nextParam++);
        } else if (c == QLatin1Char('{')) {
            const qsizetype end = text.indexOf(QLatin1Char('}'), i);
            const QString name = text.mid(i + 1, end - i - 1);
            const Column* column = find(name);
            if (!column) {
                missing = noColumn(name);
                return {};
            }
            out.sql += QLatin1Char('(') + column->value.sql + QLatin1Char(')');
            out.params += column->value.params;
            i = end;
        } else {
            out.sql += c;
        }
    }
    return out;
}

QString TablePlan::add(const QString& column, const QString& type) {
    if (find(column)) {
        return QStringLiteral("%1 already has a column %2").arg(m_table, column);
    }
    m_columns.push_back({column, type, {QStringLiteral("null"), {}}, {}});
    m_changed = true;
    return {};
}

QString TablePlan::set(const QString& column, const QVariant& value) {
    Column* target = find(column);
    if (!target) {
        return noColumn(column);
    }
    target->value = {QStringLiteral("?"), {value}};
    target->carry = {};
    m_changed = true;
    return {};
}

QString TablePlan::setWhere(const QString& column, const QVariant& value, const QString& condition,
                            const SqlParams& params) {
    QString missing;
    const SqlExpr picked = expand(condition, params, missing);
    Column* target = find(column);
    if (!target) {
        return noColumn(column);
    }
    if (!missing.isEmpty()) {
        return missing;
    }
    target->value = {QStringLiteral("case when ") + picked.sql + QStringLiteral(" then ? else ") +
                         target->value.sql + QStringLiteral(" end"),
                     picked.params + SqlParams{value} + target->value.params};
    if (!target->carry.from.isEmpty()) {
        target->carry.except = either(target->carry.except, picked);
    }
    m_changed = true;
    return {};
}

QString TablePlan::copy(const QString& target, const QString& source) {
    const Column* from = find(source);
    Column* to = find(target);
    if (!from || !to) {
        return noColumn(from ? target : source);
    }
    to->value = from->value;
    to->carry = from->carry;
    m_changed = true;
    return {};
}

QString TablePlan::copyFlag(const QString& target, const QString& source) {
    QString missing;
    const SqlExpr flag =
        expand(OldFlagSql(QLatin1Char('{') + source + QLatin1Char('}')), {}, missing);
    Column* to = find(target);
    if (!missing.isEmpty() || !to) {
        return missing.isEmpty() ? noColumn(target) : missing;
    }
    to->value = flag;
    to->carry = find(source)->carry;
    to->carry.asFlag = !to->carry.from.isEmpty();
    m_changed = true;
    return {};
}

QString TablePlan::drop(const QString& column) {
    const auto found = std::find_if(m_columns.begin(), m_columns.end(), [&column](const Column& c) {
        return sameName(c.name, column);
    });
    if (found == m_columns.end()) {
        return noColumn(column);
    }
    m_columns.erase(found);
    m_changed = true;
    return {};
}

bool TablePlan::rewrite(const SchemaTable& fresh, UpgradeStatements& sql) const {
    for (const SchemaColumn& column : fresh.columns) {
        if (!find(column.name)) {
            return sql.fail(QStringLiteral("%1.%2 is missing").arg(m_table, column.name));
        }
    }
    const QString target = m_created ? m_table : QStringLiteral("vs_upgrade_") + m_table;
    // The new table's own declaration, with the columns that later steps still need after it.
    QString body = fresh.sql.mid(fresh.sql.indexOf(QLatin1Char('(')));
    QString extra;
    for (const Column& column : m_columns) {
        if (!freshColumn(fresh, column.name)) {
            extra += QStringLiteral(", ") + quoted(column.name) + QLatin1Char(' ') + column.type;
        }
    }
    body.insert(body.lastIndexOf(QLatin1Char(')')), extra);
    if (!sql.exec(QStringLiteral("create table ") + quoted(target) + QLatin1Char(' ') + body) ||
        !createIndexes(target, fresh, sql)) {
        return false;
    }
    if (!m_created) {
        std::optional<qint64> lastKey;
        sql.read(QStringLiteral("select seq from sqlite_sequence where name = ? and exists "
                                "(select 1 from sqlite_master where name = 'sqlite_sequence')"),
                 {m_table}, [&lastKey](const DbRow& row) { lastKey = row.integer(0); });
        const bool moved = insertRows(target, fresh, sql) && checkRows(target, fresh, sql) &&
                           sql.exec(QStringLiteral("drop table ") + quoted(m_table)) &&
                           sql.exec(QStringLiteral("alter table ") + quoted(target) +
                                    QStringLiteral(" rename to ") + quoted(m_table));
        if (!moved) {
            return false;
        }
        // A key handed out once is never handed out again, as in the old table.
        if (lastKey && fresh.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
            sql.exec(QStringLiteral("update sqlite_sequence set seq = max(seq, ?) where name = ?"),
                     {*lastKey, m_table});
            sql.exec(QStringLiteral("insert into sqlite_sequence (name, seq) select ?, ? where not "
                                    "exists (select 1 from sqlite_sequence where name = ?)"),
                     {m_table, *lastKey, m_table});
        }
    }
    return !sql.failed();
}

// The new table's indexes are made while it is empty, so the copy fills them row by row as
// it writes the table: the rows come in the old table's order, which is mostly the indexes'
// own, and building them afterwards would sort every row once more. An old index of the same
// name goes first; the old table's rows are still there for the copy, and a failed upgrade
// rolls the drop back with the rest.
bool TablePlan::createIndexes(const QString& target, const SchemaTable& fresh,
                              UpgradeStatements& sql) const {
    for (const SchemaIndex& index : fresh.indexes) {
        if (index.sql.isEmpty()) {
            continue;
        }
        const QString columns = index.sql.mid(index.sql.indexOf(QLatin1Char('(')));
        const bool made =
            sql.exec(QStringLiteral("drop index if exists ") + quoted(index.name)) &&
            sql.exec(QStringLiteral("create ") +
                     (index.unique ? QStringLiteral("unique ") : QString()) +
                     QStringLiteral("index ") + quoted(index.name) + QStringLiteral(" on ") +
                     quoted(target) + QLatin1Char(' ') + columns);
        if (!made) {
            return false;
        }
    }
    return true;
}

bool TablePlan::insertRows(const QString& target, const SchemaTable& fresh,
                           UpgradeStatements& sql) const {
    QStringList columns;
    QStringList values;
    SqlParams params;
    if (!keyIsRowId(fresh)) {
        columns << QStringLiteral("rowid");
        values << QStringLiteral("o.rowid");
    }
    for (const Column& column : m_columns) {
        columns << quoted(column.name);
        const SchemaColumn* declared = freshColumn(fresh, column.name);
        // A column that refuses Null takes its default where the old row had none.
        values << (declared && declared->notNull && !declared->defaultValue.isNull()
                       ? QStringLiteral("coalesce(%1, %2)")
                             .arg(column.value.sql, declared->defaultValue.toString())
                       : column.value.sql);
        params += column.value.params;
    }
    // A row with a value its new column would not hold exactly is left out, so that the count
    // of the rows written shows it without a second pass over the old rows.
    QStringList losses;
    for (const Column& column : m_columns) {
        const QString loss = wideningLoss(column, fresh);
        if (!loss.isEmpty()) {
            losses << QLatin1Char('(') + loss + QLatin1Char(')');
        }
    }
    const QString kept = losses.isEmpty() ? QString()
                                          : QStringLiteral(" where not (") +
                                                losses.join(QStringLiteral(" or ")) +
                                                QLatin1Char(')');
    return sql.exec(QStringLiteral("insert into ") + quoted(target) + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
                        values.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                        quoted(m_table) + QStringLiteral(" as o") + kept,
                    params);
}

const QString* TablePlan::plainCopyOf(const Column& column) const {
    const auto old = m_oldTypes.find(column.carry.from);
    const bool plain = old != m_oldTypes.end() && !column.carry.asFlag &&
                       column.carry.except.sql.isEmpty() &&
                       column.value.sql == oldColumn(column.carry.from);
    return plain ? &old->second : nullptr;
}

bool TablePlan::keepsValuesUnchanged(const Column& column, const SchemaTable& fresh) const {
    const QString* oldType = plainCopyOf(column);
    const SchemaColumn* declared = freshColumn(fresh, column.name);
    return oldType && storageOf(*oldType) == storageOf(declared ? declared->type : column.type);
}

// A column of reals stores what a column of whole numbers held as it was, but for a whole
// number beyond a real's precision, which it would round; the old row alone shows which.
QString TablePlan::wideningLoss(const Column& column, const SchemaTable& fresh) const {
    const QString* oldType = plainCopyOf(column);
    const SchemaColumn* declared = freshColumn(fresh, column.name);
    if (!oldType || storageOf(*oldType) != Storage::Numeric ||
        storageOf(declared ? declared->type : column.type) != Storage::Real) {
        return {};
    }
    const QString from = oldColumn(column.carry.from);
    return QStringLiteral("typeof(%1) = 'integer' and cast(%1 as real) <> %1").arg(from);
}

bool TablePlan::lostValues(qint64 count, const Column& column, UpgradeStatements& sql) const {
    return sql.fail(QStringLiteral("%1 values of %2.%3 would be lost")
                        .arg(count)
                        .arg(m_table, column.carry.from));
}

bool TablePlan::checkRows(const QString& target, const SchemaTable& fresh,
                          UpgradeStatements& sql) const {
    const auto after = sql.number(QStringLiteral("select count(*) from ") + quoted(target));
    // A carried value is lost when the new row lacks it: Null or another value in its column. A
    // plain copy into a column that stores values as the old one did cannot lose one, and the
    // copy itself left out each row that would lose one by widening to a real.
    std::vector<std::pair<const Column*, SqlExpr>> lost;
    for (const Column& column : m_columns) {
        if (column.carry.from.isEmpty() || keepsValuesUnchanged(column, fresh) ||
            !wideningLoss(column, fresh).isEmpty()) {
            continue;
        }
        const QString from = oldColumn(column.carry.from);
        SqlExpr test{from + QStringLiteral(" is not null and n.") + quoted(column.name) +
                         QStringLiteral(" is not ") +
                         (column.carry.asFlag ? OldFlagSql(from) : from),
                     {}};
        if (!column.carry.except.sql.isEmpty()) {
            test.sql += QStringLiteral(" and not coalesce(") + column.carry.except.sql +
                        QStringLiteral(", 0)");
            test.params = column.carry.except.params;
        }
        lost.push_back({&column, test});
    }
    const QString joined = QStringLiteral(" from ") + quoted(m_table) +
                           QStringLiteral(" as o left join ") + quoted(target) +
                           QStringLiteral(" as n on n.rowid = o.rowid");
    SqlExpr any{QStringLiteral("n.rowid is null"), {}};
    for (const auto& [column, test] : lost) {
        any = either(any, test);
    }
    // The old rows counted and the faults found in one pass over them; with no value to test,
    // the count alone.
    std::optional<qint64> before;
    std::optional<qint64> faults;
    if (lost.empty()) {
        before = sql.number(QStringLiteral("select count(*) from ") + quoted(m_table));
        faults = 0;
    } else {
        sql.read(QStringLiteral("select count(*), count(case when ") + any.sql +
                     QStringLiteral(" then 1 end)") + joined,
                 any.params, [&](const DbRow& row) {
                     before = row.integer(0);
                     faults = row.integer(1);
                 });
    }
    if (!after || !before || !faults) {
        // A failed read has said why already; the failure first named is the one kept.
        return sql.fail(QStringLiteral("the rows of %1 could not be counted").arg(m_table));
    }
    if (*before != *after) {
        // The rows the copy left out for a value their new column would not hold name it.
        for (const Column& column : m_columns) {
            const QString loss = wideningLoss(column, fresh);
            const auto count =
                loss.isEmpty() ? std::optional<qint64>()
                               : sql.number(QStringLiteral("select count(*) from ") +
                                            quoted(m_table) + QStringLiteral(" as o where ") + loss);
            if (count && *count > 0) {
                return lostValues(*count, column, sql);
            }
        }
        return sql.fail(QStringLiteral("%1 rows of %2 were written as %3")
                            .arg(*before)
                            .arg(m_table)
                            .arg(*after));
    }
    if (*faults == 0) {
        return true;
    }
    for (const auto& [column, test] : lost) {
        const auto count = sql.number(
            QStringLiteral("select count(*)") + joined + QStringLiteral(" where ") + test.sql,
            test.params);
        if (count && *count > 0) {
            return lostValues(*count, *column, sql);
        }
    }
    return sql.fail(QStringLiteral("rows of %1 would be lost").arg(m_table));
}
