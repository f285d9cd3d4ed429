// One column of one row picked by its key: the single-value readers of events, sections,
// movements and clubs all go through here, so a column name is checked in one place.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// True for a plain SQL name (letters, digits, underscores, not starting with a digit).
bool IsSqlIdentifier(const QString& name);

// "select <column> from <table> where <keyColumn> = ?" with the key bound. nullopt when a name
// is not a plain identifier (refused before any statement is built), the query fails (logged)
// or there is no such row; a Null value comes back as a null QVariant.
std::optional<QVariant> ReadKeyedColumn(const QString& table, const QString& keyColumn, qint64 key,
                                        const QString& column, int slot);

// "in(?,?,...)" with one mark per key, and the keys as the values to bind to it.
QString SqlInList(size_t count);
SqlParams KeyParams(const std::vector<qint64>& keys);
