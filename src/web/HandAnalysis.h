// The double-dummy tables and par of a hand-record file's deals: taken from the analyses kept
// beside the file, the deals not yet analysed solved once (with the progress window) and kept
// there too. A table or par the file gives itself is kept; where its table differs from the
// solver's, or a deal was given up, the scorer is told which boards.
#pragma once

#include "web/KeptAnalyses.h"
#include "web/PbnReader.h"

#include <QStringList>
#include <vector>

// What the scorer is told: the boards given up, grouped by reason, and the boards whose table
// differs; empty when there is nothing to tell.
QString AnalysisMessage(const std::vector<std::pair<int, QString>>& givenUp,
                        const QStringList& differing);

// Analyses the deals of the file at path as above; the deals come back completed, and what the
// scorer is to be told is returned (empty: nothing). A deal without a whole deal text is left
// as it is.
QString AnalyseHandRecordDeals(const QString& path, DealList& deals);
// The same, telling the scorer in a message box.
void AnalyseHandRecords(const QString& path, DealList& deals);
