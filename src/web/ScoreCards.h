// The score cards of the results page: one card per pair (or per team of a teams event scored
// from travellers), every board it played grouped by opponents, with a totals line; each board
// links to its traveller and the ranking links each name to its card.
#pragma once

#include "web/WebPageInput.h"

#include <QString>

// The cards section of the page (its lines ended by CR LF).
QString WriteScoreCards(const WebPageInput& page, bool contractColumns);

// "passed", or the contract with the tricks over or under it (4S+1, 4S-2, 4S).
QString FormatContractResult(const QString& contract, int tricks);

// The contract, declarer and lead cells of a line ("&nbsp;" for an empty one).
QString ContractCells(const TravellerRecord& line);

// One side's cell of a table result and its signed value: "+420" (own score), "-420" (the
// other side's), the artificial percentage, "pass", or empty with no score.
struct TableScore {
    QString text;
    int value = 0;
};
TableScore FormatTableScore(int own, int other, const QString& artificial);

// The pair's side on a line: true for N/S.
bool IsPairNorthSouth(const TravellerRecord& line, int pairNumber, const QString& direction,
                      bool twoWinners);
