// The main window's Hands menu: deal a set of boards into a PBN file with their double-dummy
// tables and par, and write an existing hand-record file again as PBN 2.1 with its analysis.
#pragma once

#include "web/PbnReader.h"

// Boards 1 to count, each a new deal from the secure generator with the board's own dealer and
// vulnerability.
DealList DealBoardSet(int count);

void DealBoardsCommand();
void ExportHandRecordsCommand();
// Fills the Hands menu's hooks.
void RegisterHandRecordCommands();
