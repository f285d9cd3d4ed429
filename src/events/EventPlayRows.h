// What an event copy reads of each play table: the columns by the source's schema version, what
// each number may hold, and which tables an event's type calls for. The copy and the check of
// an imported event both work from these lists, so they read the same columns.
#pragma once

#include "core/NumberLimits.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// One column of a play table: read from a source of at least fromVersion, else (and when the
// source holds Null) written as the fallback. A number with a range is checked on import.
struct CopiedColumn {
    const char* name;
    int fromVersion;
    QVariant fallback;
    std::optional<HeldRange> range = std::nullopt;
};

struct PlayTable {
    QString name;
    QString keyColumn;
    std::vector<CopiedColumn> columns;
};

const PlayTable& PlayersTable();
const PlayTable& TravellersTable();
const PlayTable& RoversTable();
const PlayTable& TeamsTable();
const PlayTable& TeamScoresTable();
const PlayTable& SwissTeamsTable();

// The tables whose rows follow an event's tblEvent row, in the order they are copied, by its
// type (Event_qual) and results-only flag; none for another type.
std::vector<const PlayTable*> PlayTablesOfEvent(const QString& type, bool resultsOnly);

// The columns the source's version has, joined for a select ("1" when none).
QString ReadColumns(const PlayTable& table, int sourceVersion);
