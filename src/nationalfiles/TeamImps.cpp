/*
 * Adds up a team's cross-IMPs board by board, from the first traveller line that carries its
 * number on the side asked for.
 */
#include "nationalfiles/TeamImps.h"

float GetPairCrossImps(const ResultFileInput& in, int board, int number, const QString& side,
                       bool swap) {
    const bool northSouth = side == QLatin1String("NS");
    for (const TravellerRecord& line : in.boardRows(board)) {
        const bool otherSeats = swap && line.Round_no == 2;
        const bool readsNorthSouth = northSouth != otherSeats;
        if ((readsNorthSouth ? line.Pair_NS : line.Pair_EW) == number) {
            return readsNorthSouth ? line.Cross_imps_NS : line.Cross_imps_EW;
        }
    }
    return 0;
}

float GetTeamPairImps(const ResultFileInput& in, int team, const QString& side) {
    // Team 4 of a league, asked for "NS", is matched against Pair_EW on round 2 lines and against
    // Pair_NS on the others.
    const bool swap = in.event.row.League == 1 && team % 2 == 0;
    float total = 0;
    for (int board = 1; board <= in.event.noOfBoards; ++board) {
        total += GetPairCrossImps(in, board, team, side, swap);
    }
    return total;
}
