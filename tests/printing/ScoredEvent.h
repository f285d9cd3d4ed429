// A scored-looking event for the printing tests and pictures: a 7-table two-winner Mitchell with
// every result entered and names set (N/S "NorthN Player & SouthN Player", E/W "EastN Player &
// WestN Player").
#pragma once

#include <QtGlobal>

qint64 SeedMitchellEvent(qint64 eventKey, int boardsPerRound);
