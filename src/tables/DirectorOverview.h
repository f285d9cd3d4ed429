// What the director's page shows: for each section, the boards of its current round that each
// table has entered, the tables behind the others, and the results from the phones that the
// program's poll refused, with why.
#pragma once

#include "tables/RefusedResultsFile.h"
#include "tables/TableStore.h"

#include <QJsonObject>

QJsonObject DirectorOverview(TableStore& store, const std::vector<RefusedResult>& refused);
