// A table's share of the match points on a board, as the table is shown it once its opponents
// agree the result: its N/S score against every other score of the board in the section.
#pragma once

#include "tables/TableStore.h"

#include <optional>
#include <vector>

// The N/S percentage of the result among the board's results (the result among them): two
// points for each N/S score it beats, one for each it ties, out of two for each other score.
// nullopt while no other table has played the board.
std::optional<double> NorthSouthPercent(const StoredResult& result,
                                        const std::vector<StoredResult>& boardResults);
// Whether a table is shown its percentage on a board it has agreed: the section shows
// percentages and is scored by match points (a percentage of another scoring would mislead).
bool PercentShown(const SectionInfo& section);
