// The tables, columns and indexes of a score database as SQLite reports them, so that an
// upgraded file can be held against the one this program makes from its own schema.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <map>
#include <vector>

struct SchemaColumn {
    QString name;
    QString type;  // as declared
    bool notNull = false;
    QVariant defaultValue;  // the declared default as SQL text; null when there is none
    bool primaryKey = false;
};

struct SchemaIndex {
    QString name;
    QStringList columns;
    bool unique = false;
    QString sql;  // the statement that made it
};

// SQLite compares table and column names without regard to case.
struct SqlNameLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

struct SchemaTable {
    QString sql;  // the statement that made it
    std::vector<SchemaColumn> columns;
    std::vector<SchemaIndex> indexes;
};

// Tables by name, each with its columns in their order.
using SchemaTables = std::map<QString, SchemaTable, SqlNameLess>;

// The layout of a database on the slot: of its main file, or of one attached under that name.
// Reads through the slot's own statements, so it serves on whichever thread holds the slot.
SchemaTables ReadSchema(int slot, const QString& schemaName = QStringLiteral("main"));

// A score database made afresh from the program's schema in a folder of its own beside the
// kept database copies (where the start-up removes one that a killed upgrade left), for as long
// as the object lives; its path is empty when it could not be made.
inline const QString kFreshFolderPrefix = QStringLiteral("layout-");
class FreshScoreDatabase {
public:
    FreshScoreDatabase();
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

// The schema name under which the fresh database is attached to the score database.
inline const QString kFreshSchemaName = QStringLiteral("vs_fresh");

// The layout of a new score database, read by attaching one to the open score database for a
// moment (outside any transaction); empty when it cannot be made.
SchemaTables FreshScoreSchema();

// SQLite's type affinity of a declared type: INTEGER, TEXT, BLOB, REAL or NUMERIC.
QString ColumnAffinity(const QString& declaredType);

// The column of the table, or nullptr.
const SchemaColumn* FindColumn(const SchemaTables& schema, const QString& table,
                               const QString& column);

// What one table has that the other lacks or declares otherwise (kind of type, NOT NULL,
// default, indexes), as readable lines; empty when the two agree.
QStringList TableDifferences(const QString& table, const SchemaTable& actual,
                             const SchemaTable& expected);
// The same over whole databases, with tables one has and the other lacks.
QStringList SchemaDifferences(const SchemaTables& actual, const SchemaTables& expected);
