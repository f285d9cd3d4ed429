// Column widths as shares of a grid's width, as the national windows lay out their grids on
// every resize.
#pragma once

#include "platform/Grid.h"

#include <vector>

// Column c gets shares[c] of the grid's inner width (twips, whole); a share of 0 hides it.
void SetColumnShares(Grid& grid, const std::vector<double>& shares);
// Sets the shares now and again whenever the grid's visible width changes.
void KeepColumnShares(Grid& grid, std::vector<double> shares);
// A read-only grid of the given columns with a heading row (350 twips high) and no data row.
void SetUpListGrid(Grid& grid, int cols);
// Twips of a length in the grid's pixels.
int GridTwips(const Grid& grid, int pixels);
