// The last section of the results page: every board's traveller, two to a row, with its hand
// diagram on top when the page has deals; without travellers the diagrams alone.
#pragma once

#include "web/WebPageInput.h"

#include <QString>

QString WriteTravellerSection(const WebPageInput& page, bool contractColumns);

// One board's traveller, under the deal whose Board tag names it when the page shows deals.
// fines is set when any line carries a fine.
QString WriteTraveller(const WebPageInput& page, int board, bool contractColumns,
                       const TravellerRows& lines, bool& fines);

bool HasFines(const TravellerRows& lines);
QString GetBoardHeader(bool contractColumns, bool fines, int board);
