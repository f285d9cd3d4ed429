// The registry of the results engine's per-board scorers.
#include "core/TravellerRecord.h"

BoardScorers& GetBoardScorers()
{
    static BoardScorers scorers;
    return scorers;
}
