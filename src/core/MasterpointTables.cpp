/*
 * Fills the range and award tables, finds the band for a field size, and reads an award from that
 * band downwards. BuildMasterpointTables has to run first: with empty tables no band is found and
 * the award is 0.
 */
#include "core/MasterpointTables.h"

#include "core/Rounding.h"

void BuildMasterpointTables()
{
    gMpRangeTable1 = {29, 32, 25, 28, 21, 24, 17, 20, 13, 16, 9, 12, 5, 8, 3, 4};
    gMpAwardTable1 = {144, 126, 108, 90, 72, 54, 36, 18};
    gMpRangeTable2 = {28, 30, 25, 27, 22, 24, 19, 21, 16, 18, 13, 15, 10, 12, 7, 9, 4, 6, 3, 3};
    gMpAwardTable2 = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    gMpRangeTable3 = {23, 24, 22, 22, 20, 21, 19, 19, 17, 18, 16, 16, 14, 15, 13, 13,
                      11, 12, 10, 10, 8,  9,  7,  7,  5,  6,  4,  4,  3,  3};
    // One award more than there are bands, so that the smallest field still awards two places.
    gMpAwardTable3 = {96, 90, 84, 78, 72, 66, 60, 54, 48, 42, 36, 30, 24, 18, 12, 6};
    gMpRangeTable4 = {15, 99, 10, 14, 6, 9, 3, 5};
}

// Both ends of a band belong to it. In gMpRangeTable1, 22 tables fall in 21 to 24, at elements 4
// and 5, so the band is 2.
int FindMpBand(const std::vector<int>& rangeTable, int fieldTables)
{
    for (std::size_t i = 0; i + 1 < rangeTable.size(); i += 2) {
        if (rangeTable[i] <= fieldTables && fieldTables <= rangeTable[i + 1]) {
            return int(i / 2);
        }
    }
    return -1;
}

int MpAwardForPosition(const std::vector<int>& awardTable, int band, int position, double scale)
{
    if (band < 0 || position < 1) {
        return 0;
    }
    // Each place lower moves one award on: in gMpAwardTable1, band 2 gives 108 for first and 90
    // for second, before scaling.
    const std::size_t element = std::size_t(band + position - 1);
    if (element >= awardTable.size()) {
        return 0;
    }
    return int(RoundHalfEven(awardTable[element] * scale));
}
