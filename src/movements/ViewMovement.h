// The two views of a movement on screen: travellers (one group of Rnd/NS/EW columns per board
// set) and table cards (one group of Rnd/NS/EW/Bds columns per table). The heading row of
// each group names its boards or its table; the second row names the columns.
#pragma once

#include "core/MovementReaders.h"

class Grid;

void FillViewMovGrid(Grid& grid, const MovementArray& array, int boardsPerSet, int noOfSets,
                     bool travellers);
// Sorts one set's rows of the travellers view by round (key column 0) or NS pair (1); empty
// rows stay at the bottom, rows with equal keys keep their order.
void SortViewMovGrid(Grid& grid, int set, int keyColumn);
