/*
 * Reads the create statements of a table's indexes from SQLite's own catalogue, drops those
 * indexes, and on restore runs the same statements to build them again.
 */
#include "core/TableIndexes.h"

#include "core/Database.h"

#include <utility>
#include <vector>

TableIndexesSetAside::TableIndexesSetAside(const QString& table, int slot) : m_slot(slot) {
    std::vector<std::pair<QString, QString>> indexes;
    if (!DbReadRows(QStringLiteral("select name, sql from sqlite_master where type = 'index' and "
                                   "tbl_name = ? and sql is not null"),
                    slot, {table}, [&indexes](const DbRow& row) {
                        indexes.emplace_back(row.text(0), row.text(1));
                    })) {
        return;
    }
    for (const auto& [name, declaration] : indexes) {
        // A double quote inside a quoted SQL name is written twice: a"b becomes "a""b".
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!ExecuteCommand(QStringLiteral("drop index \"") + quoted + QLatin1Char('"'), slot)) {
            return;
        }
        // Kept only once its drop has succeeded, so the list never names an index that still
        // exists.
        m_declarations << declaration;
    }
    m_setAside = true;
}

bool TableIndexesSetAside::restore() {
    for (const QString& declaration : std::as_const(m_declarations)) {
        if (!ExecuteCommand(declaration, m_slot)) {
            return false;
        }
    }
    m_declarations.clear();
    return true;
}
