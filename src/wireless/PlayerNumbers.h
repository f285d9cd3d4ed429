// Player numbers the tables entered, taken from the scorer files into the event's pairs or
// teams; seats left empty filled from the names the event already has; and the names saved in
// the pairs and teams window sent back to the tables.
#pragma once

#include <QString>

// A seat as the scorer files list it; section 0, table 0 or an empty direction stand for a
// missing value.
struct WlSeat {
    int sectionId = 0;
    int table = 0;
    QString direction;  // "N", "S", "E" or "W"
};

// Reads the player numbers entered at the tables from every enabled family in the order 3, 4, 5.
// allRows reads them all again; otherwise only those not yet processed.
void ReadWlPlayers(qint64 eventKey, bool allRows);
void ReadWlPlayersEachDb(int family, qint64 eventKey, bool allRows);
// Rows of the section not yet taken into the event; 1 when the file cannot be asked.
int GetWlPlNotProcessedCount(int family, int sectionId);

// The event's seat (round-1 table and direction) of a seat in the scorer files. When the boards
// are dealt at the table the scorer's seats are those of round 2.
WlSeat GetEventSeatFromWlSeat(qint64 eventKey, bool boardsDealtAtTable, const WlSeat& seat);
// The inverse: turns a pair's round-1 table and direction into the scorer's seat (table 0 and
// an empty direction when the movement has none).
void UpdateWlPairNames(qint64 eventKey, bool boardsDealtAtTable, int& table, QString& direction);
// Writes the register's number and the name of the player into the seat's row of every enabled
// family; both names empty clear the seat. For E/W seats of a teams event, table is the team
// number and is turned into the team's round-1 table.
void UpdateWlPlayerNumber(qint64 eventKey, int& table, const QString& firstname,
                          const QString& surname, const QString& direction);
// Puts a number entered at one family's tables into the same seat of the other enabled families.
void CopyWlPlayerNumber(const QString& number, const QString& name, const WlSeat& seat,
                        int sourceFamily);
