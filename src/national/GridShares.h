// Column widths as shares of a list's width, as the national windows lay out their lists on
// every resize.
#pragma once

#include "platform/ListGrid.h"

#include <vector>

// Column c gets shares[c] of the grid's inner width (twips, whole); a share of 0 hides it.
void SetColumnShares(ListGrid& grid, const std::vector<double>& shares);
// Sets the shares now and again whenever the grid's visible width changes.
void KeepColumnShares(ListGrid& grid, std::vector<double> shares);
// A list of the given columns with a heading row (350 twips high) and no data row.
void SetUpListGrid(ListGrid& grid, int cols);
// Twips of a length in the grid's pixels.
int GridTwips(const ListGrid& grid, int pixels);
