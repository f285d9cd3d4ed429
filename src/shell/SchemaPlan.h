// The batches of an upgrade worked out before a row is touched: each table's columns as the
// batches leave them, every one an expression over the table's row as it was, so that a table
// is written once in its new layout however many columns the batches add, copy, retype and drop.
// Each column also knows which old column's values it must still hold, which the rewrite checks
// row by row before the old table goes.
#pragma once

#include "platform/Db.h"
#include "shell/ScoreSchema.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class UpgradeStatements;

// SQL text with the values bound to its placeholders, in order.
struct SqlExpr {
    QString sql;
    SqlParams params;
};

// The one reading of a Yes/No value of an old database, as SQL giving 1 or 0: a number other
// than 0, or a text that reads True, Yes or a number other than 0 (any case, blanks around it);
// Null and anything else is No.
QString OldFlagSql(const QString& value);

class TablePlan {
public:
    TablePlan() = default;
    // A table as the old database holds it: each column its own value.
    TablePlan(const QString& table, const std::vector<SchemaColumn>& oldColumns);
    // A table the batches create, with no rows yet.
    static TablePlan created(const QString& table, const QStringList& columns);

    const QString& name() const { return m_table; }
    bool isCreated() const { return m_created; }
    bool changed() const { return m_changed; }

    // Each change returns why it cannot be made (empty when made): the column exists already
    // (add) or not at all (the others), or a condition names a column the table lacks.
    QString add(const QString& column, const QString& type);
    QString set(const QString& column, const QVariant& value);
    // Set to the value in the rows the condition picks. The condition names the table's columns
    // in braces ("{MP_scale} = 6"); its values are bound to its "?" in order.
    QString setWhere(const QString& column, const QVariant& value, const QString& condition,
                     const SqlParams& params = {});
    QString copy(const QString& target, const QString& source);
    // The source read as an old Yes/No value, written as 1 or 0.
    QString copyFlag(const QString& target, const QString& source);
    QString drop(const QString& column);

    // Writes the table in the layout of a new database (columns that later steps still drop
    // come after its own), with its indexes, from the old rows; checks before the old table goes
    // that no row was lost and that every carried value that was not Null is there.
    bool rewrite(const SchemaTable& fresh, UpgradeStatements& sql) const;

private:
    // Which old column's values a column still holds, and how.
    struct Carry {
        QString from;  // empty: the batches set the values themselves
        bool asFlag = false;
        SqlExpr except;  // rows the batches change on purpose; empty when none
    };
    struct Column {
        QString name;
        QString type;
        SqlExpr value;
        Carry carry;
    };

    Column* find(const QString& column);
    const Column* find(const QString& column) const;
    // The condition with each {Column} replaced by that column's expression; empty sql when it
    // names a missing column (missing then says which).
    SqlExpr expand(const QString& text, const SqlParams& params, QString& missing) const;
    QString noColumn(const QString& column) const;
    bool createIndexes(const QString& target, const SchemaTable& fresh,
                       UpgradeStatements& sql) const;
    bool insertRows(const QString& target, const SchemaTable& fresh, UpgradeStatements& sql) const;
    bool checkRows(const QString& target, const SchemaTable& fresh, UpgradeStatements& sql) const;
    // Ends the upgrade for the count of the column's old values that would be lost.
    bool lostValues(qint64 count, const Column& column, UpgradeStatements& sql) const;
    // True when the column can only hold its old column's value as it was: a plain copy into
    // a column that stores values as the old one did.
    bool keepsValuesUnchanged(const Column& column, const SchemaTable& fresh) const;
    // For a plain copy of a column of whole numbers into one of reals: the test, on the old
    // row, of a value the new column would not hold exactly. Empty for any other column.
    QString wideningLoss(const Column& column, const SchemaTable& fresh) const;
    // The type the column's old column was declared with, when the column is a plain copy of
    // it; nullptr when it is not.
    const QString* plainCopyOf(const Column& column) const;

    QString m_table;
    std::vector<Column> m_columns;
    std::map<QString, QString, SqlNameLess> m_oldTypes;  // each old column's declared type
    bool m_created = false;
    bool m_changed = false;
};

using TablePlans = std::map<QString, TablePlan, SqlNameLess>;
