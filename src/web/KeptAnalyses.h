// The analyses kept beside a hand-record file, put into its deals: the double-dummy table and
// par of each deal that lacks its own. Qt Core alone, so that the table server shows the same
// figures as the program's pages.
#pragma once

#include "analysis/AnalysisStore.h"
#include "web/PbnDeals.h"

#include <QStringList>

// The solver's request for a deal; the tags' dealer and vulnerability, else the board's own.
SolveRequest SolveRequestOf(const DealRecord& deal);

// Fills each deal that lacks a whole table or an optimum score from its kept analysis; returns
// the boards whose own whole table differs from the kept one ("Board 3").
QStringList ApplyAnalyses(DealList& deals, const StoredAnalyses& analyses);
