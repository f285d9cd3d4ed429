// A cell whose seat is emptied keeps its boards: the opponents of a missing pair sit out with
// them, and no traveller rows are written for such a cell.
#include "movements/MovementAdjust.h"

#include "movements/MovementGenerators.h"

// With two winners pair 3 can exist both N/S and E/W, so the seat has to match as well. With one
// winner the number alone identifies the pair, which may change direction in an arrow-switched
// round.
bool IsMissingPairSeat(int pair, const QString& seatDirection, const QString& winners,
                       const MissRoverSetting& missRover)
{
    if (!missRover.missingPair || pair != missRover.number)
        return false;
    return winners == kOneWinner || seatDirection == missRover.direction;
}

// Rounds are read, and the rover looked up, by their source numbers, but stored by the shifted
// ones: when the first of 7 rounds is not played, source round 2 becomes row 1 of 6.
MovementArray AdjustMovement(const MovementArray& source, bool firstRoundNotPlayed,
                             const QString& winners, const MissRoverSetting& missRover,
                             const RoverLookup& rover)
{
    const bool roverMode = missRover.isRover();
    const int tables = source.cols();
    const int sitOut = tables + 1;
    const int skipped = firstRoundNotPlayed ? 1 : 0;
    MovementArray result(source.rows() - skipped, roverMode ? sitOut : tables);

    for (int round = 1 + skipped; round <= source.rows(); ++round) {
        const int target = round - skipped;
        RoverSeat seat{0, QString()};
        if (roverMode) {
            seat = rover(round);
            if (seat.direction.isEmpty())
                seat.direction = missRover.direction;
            // Until the table loop finds a seat for him, the rover himself occupies the sit-out
            // table in round 1. A displaced pair overwrites this cell. When the first round is
            // dropped, the loop starts at 2 and this step does not run.
            if (round == 1)
                result.at(target, sitOut) = seat.direction == kNorthSouth
                                                ? MovementCell{missRover.number, 0, 0}
                                                : MovementCell{0, missRover.number, 0};
        }
        for (int table = 1; table <= tables; ++table) {
            MovementCell cell = source.at(round, table);
            if (IsMissingPairSeat(cell.Pair_NS, kNorthSouth, winners, missRover)) {
                cell.Pair_NS = 0;
            } else if (IsMissingPairSeat(cell.Pair_EW, kEastWest, winners, missRover)) {
                cell.Pair_EW = 0;
            } else if (roverMode && table == seat.table) {
                // The displaced pair must be saved before its seat is overwritten. If rover 11
                // displaces NS pair 4, the sit-out cell becomes 4, 0, 0 and the table keeps its EW
                // pair and its set.
                if (seat.direction == kNorthSouth) {
                    result.at(target, sitOut) = MovementCell{cell.Pair_NS, 0, 0};
                    cell.Pair_NS = missRover.number;
                } else if (seat.direction == kEastWest) {
                    result.at(target, sitOut) = MovementCell{0, cell.Pair_EW, 0};
                    cell.Pair_EW = missRover.number;
                }
            }
            result.at(target, table) = cell;
        }
    }
    return result;
}
