// Score databases of older schema versions, made for the upgrade tests from the schema history:
// the tables of a new database with the columns that later versions added taken out and the
// columns that later versions dropped (or gave another type) put back as they were. As in the
// old engine's tables, every column but the key takes Null and has no default.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// The index of surnames and first names alone that every older version had in place of the
// names list's index.
inline const QString kOldNamesIndexSql =
    QStringLiteral("create index idx_tblNames_Club on tblNames (Club_key, Surname, Firstname)");

// Turns the score database open on the score slot into an empty one of the given version (its
// one tblSystem row kept); false when a statement failed.
bool MakeOldScoreDatabase(int version);

// Inserts a row into a table of the score database; its rowid, 0 when the insert failed.
qint64 InsertOldRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values);
