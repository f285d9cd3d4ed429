// The correction log on paper: the event's heading, what the log holds, then one line per
// change (when, board, table, pairs, the result before and after, where it came from) on
// landscape pages, the column headings again at the top of each page.
#pragma once

#include "core/ResultCorrections.h"

#include <QString>
#include <vector>

class PrintSurface;

void DrawCorrectionLog(const std::vector<CorrectionEntry>& entries, const QString& heading,
                       const QString& summary, PrintSurface& target);
