/*
 * Turns SQLite's own catalogue into plain values and compares two such readings, one line of text
 * for each difference. ReadSchema lists the tables first and then fills in the columns and indexes
 * of each; FreshScoreSchema runs the same reading over a newly made database attached to the score
 * slot, so both sides of a comparison can come from the same queries. SchemaDifferences matches
 * the tables by name and hands each match to TableDifferences, which does the same for columns and
 * indexes through pairByName. The comparison works on the values alone and needs no open database.
 */
#include "shell/ScoreSchema.h"

#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "platform/Db.h"
#include "shell/DatabaseMaintenance.h"

#include <QDir>

namespace {
// Every row of a read on the slot; nothing when it fails (the comparison then reports what is
// missing).
void readRows(int slot, const QString& sql, const SqlParams& params,
              const std::function<void(const DbRow&)>& onRow) {
    Db::forEachRow(slot, sql, params, onRow, nullptr);
}

std::vector<SchemaColumn> readColumns(int slot, const QString& schemaName, const QString& table) {
    std::vector<SchemaColumn> columns;
    readRows(slot,
             QStringLiteral(
                 "select name, type, \"notnull\", dflt_value, pk from pragma_table_info(?, ?)"),
             {table, schemaName}, [&columns](const DbRow& row) {
                 // A null default means none was declared; default '' arrives as the text of two
                 // quote marks instead. pk is the column's place in the key, counted from 1, so
                 // the second column of a two-column key gives 2 and still counts as part of it.
                 columns.push_back({row.text(0), row.text(1), row.integer(2) != 0,
                                    row.isNull(3) ? QVariant() : QVariant(row.text(3)),
                                    row.integer(4) != 0});
             });
    return columns;
}

// The schema name stands in the query text because the qualifier of a table cannot be bound;
// ReadSchema has checked it by then. The left join keeps an index in the list even where the
// catalogue has no row for it.
std::vector<SchemaIndex> readIndexes(int slot, const QString& schemaName, const QString& table) {
    std::vector<SchemaIndex> indexes;
    readRows(slot,
             QStringLiteral("select l.name, l.\"unique\", m.sql from pragma_index_list(?, ?) l "
                            "left join \"%1\".sqlite_master m on m.type = 'index' and m.name = "
                            "l.name order by l.name")
                 .arg(schemaName),
             {table, schemaName}, [&indexes](const DbRow& row) {
                 indexes.push_back({row.text(0), {}, row.integer(1) != 0, row.text(2)});
             });
    // The columns are read in a second pass, once the list of indexes is complete. Their order is
    // kept, since an index on (a, b) serves other searches than one on (b, a).
    for (SchemaIndex& index : indexes) {
        readRows(slot, QStringLiteral("select name from pragma_index_info(?, ?) order by seqno"),
                 {index.name, schemaName},
                 [&index](const DbRow& row) { index.columns << row.text(0); });
    }
    return indexes;
}

// The items of two lists paired by name: missing for one only the expected list has, extra for
// one only the actual list has, and both for the rest.
template <class Item, class Missing, class Both, class Extra>
void pairByName(const std::vector<Item>& actual, const std::vector<Item>& expected, Missing missing,
                Both both, Extra extra) {
    // The map points into actual, which must not change while the callbacks run. Each match is
    // erased, so what remains at the end is extra. With A and B in actual and b and C in expected,
    // both gets B with b, missing gets C and extra gets A.
    std::map<QString, const Item*, SqlNameLess> have;
    for (const Item& item : actual) {
        have[item.name] = &item;
    }
    for (const Item& item : expected) {
        const auto found = have.find(item.name);
        if (found == have.end()) {
            missing(item);
        } else {
            both(*found->second, item);
            have.erase(found);
        }
    }
    for (const auto& [name, item] : have) {
        extra(*item);
    }
}

QString defaultText(const SchemaColumn& column) {
    return column.defaultValue.isNull()
               ? QStringLiteral("no default")
               : QStringLiteral("default ") + column.defaultValue.toString();
}

void compareColumn(const QString& where, const SchemaColumn& actual, const SchemaColumn& expected,
                   QStringList& differences) {
    // Declared types are compared by affinity, so VARCHAR(50) agrees with TEXT, while INTEGER does
    // not.
    if (ColumnAffinity(actual.type) != ColumnAffinity(expected.type)) {
        differences << QStringLiteral("%1 is %2, not %3")
                           .arg(where, ColumnAffinity(actual.type), ColumnAffinity(expected.type));
    }
    if (actual.notNull != expected.notNull) {
        differences << where + (expected.notNull ? QStringLiteral(" takes Null values")
                                                 : QStringLiteral(" refuses Null values"));
    }
    // A null value and an empty one both give an empty string, so isNull is compared as well. The
    // SQL text must match letter for letter: 0 and '0' count as different defaults.
    if (actual.defaultValue.toString() != expected.defaultValue.toString() ||
        actual.defaultValue.isNull() != expected.defaultValue.isNull()) {
        differences << QStringLiteral("%1 has %2, not %3")
                           .arg(where, defaultText(actual), defaultText(expected));
    }
}

void compareIndexes(const QString& table, const SchemaTable& actual, const SchemaTable& expected,
                    QStringList& differences) {
    pairByName(
        actual.indexes, expected.indexes,
        [&](const SchemaIndex& index) {
            differences << QStringLiteral("%1 lacks the index %2").arg(table, index.name);
        },
        [&](const SchemaIndex& have, const SchemaIndex& want) {
            // Joining the names compares them and their order in one step: a,b equals A,B but not
            // b,a. The statements that made the indexes are left out of the comparison, so their
            // spacing and wording may differ.
            if (have.columns.join(QLatin1Char(','))
                        .compare(want.columns.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0 ||
                have.unique != want.unique) {
                differences << QStringLiteral("the index %1 of %2 is not on (%3)")
                                   .arg(want.name, table, want.columns.join(QStringLiteral(", ")));
            }
        },
        [&](const SchemaIndex& index) {
            differences << QStringLiteral("the index %1 of %2 is not in this version")
                               .arg(index.name, table);
        });
}
}  // namespace

SchemaTables ReadSchema(int slot, const QString& schemaName) {
    SchemaTables tables;
    // The name is about to be put into query text, so one that fails the identifier check gives an
    // empty result before any SQL is built.
    if (!IsSqlIdentifier(schemaName)) {
        return tables;
    }
    // SQLite's internal tables are left out, or one such as sqlite_stat1, which appears after
    // ANALYZE, would count as a difference in layout.
    readRows(slot,
             QStringLiteral("select name, sql from \"%1\".sqlite_master where type = 'table' and "
                            "name not like 'sqlite_%'")
                 .arg(schemaName),
             {}, [&tables](const DbRow& row) { tables[row.text(0)].sql = row.text(1); });
    for (auto& [name, table] : tables) {
        table.columns = readColumns(slot, schemaName, name);
        table.indexes = readIndexes(slot, schemaName, name);
    }
    return tables;
}

namespace {
QString freshFolderTemplate() {
    // QTemporaryDir makes the last folder of its path but not the parents, so the parent has to
    // exist first. It replaces the six X's to get a name not yet in use.
    QDir().mkpath(PreviousDatabaseFolder());
    return QDir(PreviousDatabaseFolder()).filePath(kFreshFolderPrefix + QStringLiteral("XXXXXX"));
}
}  // namespace

// The path is set last, so a path that is not empty means that both the folder and the database
// were made. m_folder deletes the folder with the file in it when the object goes.
FreshScoreDatabase::FreshScoreDatabase() : m_folder(freshFolderTemplate()) {
    const QString file = m_folder.filePath(QStringLiteral("fresh.mdb"));
    if (m_folder.isValid() && Db::createFromScript(file, ScoreSchemaDdl(), nullptr)) {
        m_path = file;
    }
}

SchemaTables FreshScoreSchema() {
    // This object outlives the detach below, so the file is deleted only after SQLite has been
    // told to let go of it. The schema returned holds copies and does not depend on the file.
    const FreshScoreDatabase fresh;
    if (fresh.path().isEmpty() ||
        !Db::execCommand(ScoreDb, QStringLiteral("attach database ? as ") + kFreshSchemaName,
                         SqlParams{fresh.path()}, nullptr)) {
        return {};
    }
    SchemaTables schema = ReadSchema(ScoreDb, kFreshSchemaName);
    Db::execCommand(ScoreDb, QStringLiteral("detach database ") + kFreshSchemaName, SqlParams{},
                    nullptr);
    return schema;
}

// The order of the tests decides, as in SQLite itself: FLOATING POINT holds INT inside POINT and
// is therefore INTEGER, not REAL. DATETIME matches none of them and ends as NUMERIC, and a column
// without a type is BLOB.
QString ColumnAffinity(const QString& declaredType) {
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT"))) {
        return QStringLiteral("INTEGER");
    }
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT"))) {
        return QStringLiteral("TEXT");
    }
    if (type.isEmpty() || type.contains(QLatin1String("BLOB"))) {
        return QStringLiteral("BLOB");
    }
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB"))) {
        return QStringLiteral("REAL");
    }
    return QStringLiteral("NUMERIC");
}

// The result points into schema, so it is valid only while that map and the table's column list
// stay unchanged.
const SchemaColumn* FindColumn(const SchemaTables& schema, const QString& table,
                               const QString& column) {
    const auto found = schema.find(table);
    if (found == schema.end()) {
        return nullptr;
    }
    for (const SchemaColumn& candidate : found->second.columns) {
        if (candidate.name.compare(column, Qt::CaseInsensitive) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

// Columns are matched by name, so a different column order is not reported.
QStringList TableDifferences(const QString& table, const SchemaTable& actual,
                             const SchemaTable& expected) {
    QStringList differences;
    pairByName(
        actual.columns, expected.columns,
        [&](const SchemaColumn& column) {
            differences << QStringLiteral("%1.%2 is missing").arg(table, column.name);
        },
        [&](const SchemaColumn& have, const SchemaColumn& want) {
            compareColumn(table + QLatin1Char('.') + want.name, have, want, differences);
        },
        [&](const SchemaColumn& column) {
            differences << QStringLiteral("%1.%2 is not in this version").arg(table, column.name);
        });
    compareIndexes(table, actual, expected, differences);
    return differences;
}

// Table lookups follow the maps' own order, which ignores case. An empty expected schema makes
// each actual table a difference, so a caller has to check first that FreshScoreSchema gave a
// result.
QStringList SchemaDifferences(const SchemaTables& actual, const SchemaTables& expected) {
    QStringList differences;
    for (const auto& [name, table] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            differences << QStringLiteral("table %1 is missing").arg(name);
        } else {
            differences << TableDifferences(name, found->second, table);
        }
    }
    for (const auto& [name, table] : actual) {
        if (!expected.count(name)) {
            differences << QStringLiteral("table %1 is not in this version").arg(name);
        }
    }
    return differences;
}
