// The double-dummy tables and par of a hand-record file's deals: taken from the analyses kept
// beside the file, the deals not yet analysed solved once (with the progress window) and kept
// there too. A table or par the file gives itself is kept; where its table differs from the
// solver's, or a deal was given up, the scorer is told which boards.
#pragma once

#include "analysis/AnalysisStore.h"
#include "web/PbnReader.h"

#include <QStringList>
#include <vector>

// The solver's request for a deal; the tags' dealer and vulnerability, else the board's own.
SolveRequest SolveRequestOf(const DealRecord& deal);

// Fills each deal that lacks a whole table or an optimum score from its kept analysis; returns
// the boards whose own whole table differs from the kept one ("Board 3").
QStringList ApplyAnalyses(DealList& deals, const StoredAnalyses& analyses);

// What the scorer is told: the boards given up, grouped by reason, and the boards whose table
// differs; empty when there is nothing to tell.
QString AnalysisMessage(const std::vector<std::pair<int, QString>>& givenUp,
                        const QStringList& differing);

// Analyses the deals of the file at path as above and tells the scorer; the deals come back
// completed. A deal without a whole deal text is left as it is.
void AnalyseHandRecords(const QString& path, DealList& deals);
