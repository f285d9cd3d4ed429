// The results window's question about what its calculation found missing: correct it (the event
// stays open and is scored again next time) or close the event with what it has. While the
// wireless control panel is open the event always stays open and the scorer is only told.
#pragma once

#include "results/CalculateResults.h"

// Asks about the missing scores, then the missing names (the later answer decides); true when
// the event is to stay open.
bool AskKeepEventOpen(const CalculationFindings& found);

// The window's calculation: scored with its progress shown, the scorer asked about what is
// missing and the event settled by the answer, the results left for WritePendingResults; false
// when there are no results.
bool CalculateResultsAsking(qint64 eventKey, qint64 sectionKey, const ProgressText& progress = {});
