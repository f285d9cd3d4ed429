// A typed traveller line held to the event's movement: a line whose pairs did not meet on the
// board by the movement is named before it is stored. The scorer may keep it, since arrow
// switches and late changes of seat happen.
#pragma once

#include "core/MovementReaders.h"
#include "platform/Grid.h"

#include <vector>

struct Meeting {
    int ns = 0;
    int ew = 0;
};

// The meetings the movement has on the board (the tables whose set holds it), in the order of
// their N/S and then E/W pair numbers, as the traveller lists its lines.
std::vector<Meeting> BoardMeetings(const MovementArray& movement, int boardsPerRound, int boardNo);

// Each filled row whose pairs were typed since the board was shown and are no meeting of the
// movement on the board shown is asked about in turn; false when the scorer chose to correct
// one, which is then current. True when the event's movement is not defined or holds no
// meeting on the board.
bool AreTravellerLinesInMovement(Grid& grid, qint64 eventKey);
