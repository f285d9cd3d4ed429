// Whether a board was played at all: the results page, the club web-site files and the national
// result files leave such a board out.
#pragma once

#include "core/TravellerRecord.h"

// True when no line of the board has both scores or an artificial score; a board without lines
// counts as not played.
bool IsBoardNotPlayed(const TravellerRows& rows);
