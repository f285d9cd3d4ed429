// The typed totals of an event scored without travellers, as the correction log names and words
// them: a pair's or a team's score in the event's unit and the masterpoints typed beside it.
#pragma once

#include "core/ResultCorrections.h"
#include "players/PlayerGrid.h"

// "N-S 3" (or "Pair 3" with one winner): "56.20%, 6 masterpoints".
NamedResult PairTotalResult(const PlayersContext& ctx, int pair, const QString& direction);
// "Team 4": "+12 IMPs, 20 masterpoints".
NamedResult TeamTotalResult(const PlayersContext& ctx, int team);
