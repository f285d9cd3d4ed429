// A table's indexes taken away while a whole set of its rows is deleted and written again, and
// made afresh from their own declarations before the work is committed: building an index once
// from the finished rows costs a fraction of keeping it up to date row by row.
#pragma once

#include <QString>
#include <QStringList>

// Use it only inside a transaction of the slot: a rollback brings the indexes back with the old
// rows, and a commit must follow a successful restore(), or the table is left without them.
class TableIndexesSetAside {
public:
    // Drops the table's declared indexes (those SQLite makes for its own constraints stay).
    TableIndexesSetAside(const QString& table, int slot);
    // False when the indexes could not be read or dropped (logged): the transaction must then be
    // rolled back.
    bool isSetAside() const { return m_setAside; }
    // Makes every index again as it was declared; false (logged) when one cannot be made.
    bool restore();

private:
    int m_slot;
    QStringList m_declarations;
    bool m_setAside = false;
};
