// The tables and columns of a score database as SQLite reports them, so that an upgraded file can
// be held against the one this program makes from its own schema.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

class QSqlDatabase;

struct SchemaColumn {
    QString name;
    QString type;  // as declared
    bool notNull = false;
    QVariant defaultValue;  // the declared default as SQL text; null when there is none
};

// SQLite compares table and column names without regard to case.
struct SqlNameLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

// Tables by name, each with its columns in their order.
using SchemaTables = std::map<QString, std::vector<SchemaColumn>, SqlNameLess>;

SchemaTables ReadSchema(const QSqlDatabase& db);
SchemaTables ReadSchema(int slot);
// The layout of a score database made afresh from the program's schema; empty when it cannot be
// made.
SchemaTables FreshScoreSchema();

// SQLite's type affinity of a declared type: INTEGER, TEXT, BLOB, REAL or NUMERIC.
QString ColumnAffinity(const QString& declaredType);

// The column of the table, or nullptr.
const SchemaColumn* FindColumn(const SchemaTables& schema, const QString& table,
                               const QString& column);

// Each table or column that one schema has and the other lacks, and each column whose affinity
// differs, as a readable line; empty when the two agree.
QStringList SchemaDifferences(const SchemaTables& actual, const SchemaTables& expected);
