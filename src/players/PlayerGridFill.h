// The pairs and teams grid's shape for pairs, teams and results-only events, and filling it from
// the stored pairs or teams. The loaders work on any Grid, so they are tested and timed without
// the window.
#pragma once

#include "players/PlayerGrid.h"

class Grid;

// Shape, headings and widths; gridTwips is the grid's width in twips. Returns diVarWidth.
int InitPlayers(Grid& grid, const PlayersContext& ctx, int gridTwips);
// The Player and Full Name columns from the width of the grid.
void SetNameColumnWidths(Grid& grid, int gridTwips, int varWidth, double fullNameShare);

// Fills the grid; true when any loaded player is exempt from the grading scheme (the NGS Omit
// button turns magenta). The current cell ends on row 1 in the entry column.
bool LoadPairGrid(Grid& grid, const PlayersContext& ctx);
bool LoadTeamGrid(Grid& grid, const PlayersContext& ctx);
