#include "shell/ScoreSchema.h"

#include "core/DatabaseFiles.h"
#include "platform/Db.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {
std::vector<SchemaColumn> readColumns(const QSqlDatabase& db, const QString& table) {
    std::vector<SchemaColumn> columns;
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("select name, type, \"notnull\", dflt_value from pragma_table_info(?)"));
    query.addBindValue(table);
    if (!query.exec()) {
        return columns;
    }
    while (query.next()) {
        columns.push_back({query.value(0).toString(), query.value(1).toString(),
                           query.value(2).toInt() != 0, query.value(3)});
    }
    return columns;
}

std::map<QString, const SchemaColumn*, SqlNameLess> byName(
    const std::vector<SchemaColumn>& columns) {
    std::map<QString, const SchemaColumn*, SqlNameLess> named;
    for (const SchemaColumn& column : columns) {
        named[column.name] = &column;
    }
    return named;
}

void compareColumns(const QString& table, const std::vector<SchemaColumn>& actual,
                    const std::vector<SchemaColumn>& expected, QStringList& differences) {
    const auto have = byName(actual);
    const auto want = byName(expected);
    for (const auto& [key, column] : want) {
        const auto found = have.find(key);
        if (found == have.end()) {
            differences << QStringLiteral("%1.%2 is missing").arg(table, column->name);
        } else if (ColumnAffinity(found->second->type) != ColumnAffinity(column->type)) {
            differences << QStringLiteral("%1.%2 is %3, not %4")
                               .arg(table, column->name, ColumnAffinity(found->second->type),
                                    ColumnAffinity(column->type));
        }
    }
    for (const auto& [key, column] : have) {
        if (!want.count(key)) {
            differences << QStringLiteral("%1.%2 is not in this version").arg(table, column->name);
        }
    }
}
}  // namespace

SchemaTables ReadSchema(const QSqlDatabase& db) {
    SchemaTables tables;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"))) {
        return tables;
    }
    while (query.next()) {
        const QString table = query.value(0).toString();
        tables[table] = readColumns(db, table);
    }
    return tables;
}

SchemaTables ReadSchema(int slot) {
    return ReadSchema(Db::connection(slot));
}

SchemaTables FreshScoreSchema() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fresh.mdb"));
    if (!folder.isValid() || !Db::createFromScript(file, ScoreSchemaDdl(), nullptr)) {
        return {};
    }
    const QString name =
        QStringLiteral("vs_fresh_schema_") + QUuid::createUuid().toString(QUuid::Id128);
    SchemaTables schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            schema = ReadSchema(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return schema;
}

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

const SchemaColumn* FindColumn(const SchemaTables& schema, const QString& table,
                               const QString& column) {
    const auto found = schema.find(table);
    if (found == schema.end()) {
        return nullptr;
    }
    for (const SchemaColumn& candidate : found->second) {
        if (candidate.name.compare(column, Qt::CaseInsensitive) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

QStringList SchemaDifferences(const SchemaTables& actual, const SchemaTables& expected) {
    QStringList differences;
    for (const auto& [table, columns] : expected) {
        const auto found = actual.find(table);
        if (found == actual.end()) {
            differences << QStringLiteral("table %1 is missing").arg(table);
        } else {
            compareColumns(table, found->second, columns, differences);
        }
    }
    for (const auto& [table, columns] : actual) {
        if (!expected.count(table)) {
            differences << QStringLiteral("table %1 is not in this version").arg(table);
        }
    }
    return differences;
}
