// The analyses of a hand-record file, kept beside it ("club.pbn" has "club.pbn.analysis"), so
// that each deal is solved once and every page, upload and export after it reads the same
// figures. Each line holds a solver request and its answer; a deal is found by its request (its
// cards, dealer and vulnerability), so a changed deal is never given an old analysis.
#pragma once

#include "analysis/DealAnalysis.h"

#include <QHash>
#include <QString>

using StoredAnalyses = QHash<QString, DealAnalysis>;  // by SolverRequestLine

QString AnalysisStorePath(const QString& handRecordFile);
// The analyses kept for the file; a line that is not a whole request and answer is skipped.
StoredAnalyses LoadAnalyses(const QString& handRecordFile);
// Writes them whole; false with the reason when the file cannot be written.
bool SaveAnalyses(const QString& handRecordFile, const StoredAnalyses& analyses, QString& error);
