/*
 * Builds the array of pairs and sets for a movement request. Library and Mitchell movements pass
 * through AdjustMovement, which applies the first-round, missing pair and rover options; the
 * American Whist kinds are returned as generated. For a rover, AdjustMovement calls back into
 * GetRover once per round it handles, and GetRover reads either the stored path or the grid. The
 * grid is reached through one reader shared by the whole program, so it has to be registered
 * before an undefined event's rover can be seated from it.
 */
#include "movements/Movement.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"

namespace {

// The reader is created empty on first use. Registering an empty function puts it back to that
// state, and GridRoverSeat then finds no seat.
RoverGridReader& gridReader()
{
    static RoverGridReader reader;
    return reader;
}

// A round without a table has no rover seat: its row is passed over, whatever its other cells.
bool IsRoverRowEmpty(const QStringList& row)
{
    return row.size() < 2 || row[1].isEmpty();
}

RoverSeat StoredRoverSeat(qint64 eventKey, int round)
{
    auto query = DbSelect(
        QStringLiteral("select Table_no, Direction from tblRover where Event_Key = ? and Round_No = ?"),
        ScoreDb, {eventKey, round});
    // A failed query and a round without a row give the same answer: table 0 and an empty
    // direction, which AdjustMovement fills with the rover's own direction.
    if (!query || !query->next())
        return RoverSeat{0, QString()};
    return RoverSeat{query->value(0).toInt(), query->value(1).toString()};
}

// The grid holds what the user typed: a piece that is no number stops the search and is logged.
RoverSeat GridRoverSeat(int round)
{
    RoverSeat seat;
    if (!gridReader())
        return seat;
    const auto rows = gridReader()();
    if (!rows)
        return seat;
    for (const QStringList& row : *rows) {
        // The size test keeps row[2] in range. A row without a table is passed over before its
        // round is parsed, so a bad round number there does not end the search.
        if (row.size() < 3 || IsRoverRowEmpty(row))
            continue;
        bool ok = false;
        const int rowRound = row[0].trimmed().toInt(&ok);
        if (!ok) {
            WriteLog(QStringLiteral("GetRover"),
                     AppError{QStringLiteral("Type mismatch: ") + row[0], 13});
            return seat;
        }
        if (rowRound != round)
            continue;
        const int table = row[1].trimmed().toInt(&ok);
        if (!ok) {
            WriteLog(QStringLiteral("GetRover"),
                     AppError{QStringLiteral("Type mismatch: ") + row[1], 13});
            return seat;
        }
        // The first row for the round wins; later rows are not even parsed, so a duplicate or a
        // mistyped number below it has no effect.
        return RoverSeat{table, row[2].trimmed()};
    }
    return seat;
}

}  // namespace

void SetRoverGridReader(RoverGridReader reader)
{
    gridReader() = std::move(reader);
}

RoverSeat GetRover(qint64 eventKey, int round)
{
    if (IsMovementDefined(eventKey))
        return StoredRoverSeat(eventKey, round);
    return GridRoverSeat(round);
}

MovementArray GetMovement(MovementRequest& r)
{
    // The default is written back into the caller's request: with skipRelay 3 and no first set
    // table, the caller finds 4 there afterwards.
    if (r.firstSetTable == 0)
        r.firstSetTable = r.skipRelay + 1;
    MovementArray source;
    if (r.kind == kPreDef) {
        source = GetMoveMatrix(r.movementKey);
    } else if (r.kind == kMitchell) {
        source = GetMitchellMovement(MitchellArgs{r.tables, r.rounds, r.firstSetTable, r.skipRelay,
                                                  r.firstNS, r.firstEW, r.skipOrShare, r.winners,
                                                  r.arrowSwitch});
    } else if (r.kind == kAwOdd) {
        // The generator already uses the first-round flag to choose the starting sets. Passing
        // this array through AdjustMovement with the same flag would also drop a round.
        return GetAwOddMovement(r.tables, r.rounds, r.firstRoundFlag, r.down);
    } else if (r.kind == kAwScoreBr) {
        return GetAwScoreBrMovement(r.tables, r.rounds, r.initEWMove, r.firstRoundFlag, r.down);
    } else {
        return MovementArray();
    }
    const qint64 eventKey = r.eventKey;
    return AdjustMovement(source, r.firstRoundFlag, r.winners, r.missRover,
                          [eventKey](int round) { return GetRover(eventKey, round); });
}
