// How far a table has come: the boards of its rounds it has entered.
#pragma once

#include "tables/TableStore.h"

bool HasResult(const TableState& state, int round, int board);
// The first round of the table with a board still to enter; 0 when all are in.
int CurrentRound(const TableState& state);
