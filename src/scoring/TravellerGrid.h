// The traveller grid: one board's lines in fourteen columns, shared by score entry and the
// results window's traveller display. Column 13 is hidden and holds each row's save status;
// its heading cell holds the number of the board shown.
#pragma once

#include "core/TravellerRecord.h"
#include "platform/Grid.h"

#include <QString>
#include <optional>

enum TravellerColumn : int {
    kTrNS = 1,
    kTrEW = 2,
    kTrContract = 3,
    kTrBy = 4,
    kTrTricks = 5,
    kTrLead = 6,
    kTrNSScore = 7,
    kTrEWScore = 8,
    kTrNSFine = 9,
    kTrEWFine = 10,
    kTrNSPoints = 11,
    kTrEWPoints = 12,
    kTrStatus = 13,
};

// Row statuses: loaded and unchanged, changed (an update), new (an insert).
inline const QString kRowLoaded = QStringLiteral("0");
inline const QString kRowChanged = QStringLiteral("1");
inline const QString kRowNew = QStringLiteral("I");

// The empty grid: two rows, fourteen columns, headings and widths, the contract columns shown
// or hidden and the points headings by the event's scoring code.
void InitTravellerGrid(Grid& grid, bool showContract, int scoring);
// Headings and widths of columns 3 to 12; column 7 becomes current.
void FormatTravellerGrid(Grid& grid, bool showContract, int scoring);

// True when the row lacks a N/S or an E/W number.
bool IsTravellerRowEmpty(const Grid& grid, int row);
// The board shown (the status column's heading cell).
int TravellerBoardShown(const Grid& grid);

// The stored line a row came from, kept with the row so that a row whose pair numbers are
// changed can still find it when the board is saved.
struct StoredLineKey {
    int pairNS = 0;
    int pairEW = 0;
};
std::optional<StoredLineKey> RowStoredKey(const Grid& grid, int row);
void SetRowStoredKey(Grid& grid, int row, std::optional<StoredLineKey> key);

// Writes line i into data row i + 1 (status "0"), and the figures of columns 11 and 12.
void ShowTravellerLine(Grid& grid, int row, const TravellerRecord& line, int scoring);
QString FormatBoardPoints(float value, float other, int scoring);

// Shows a board: its stored lines, or, when it has none and directly follows the board shown in
// the same round, the pair numbers of the board shown as new rows. boardsPerRound below 1 counts
// as 1. Returns the board's vulnerability text.
QString LoadTravellerGrid(Grid& grid, qint64 eventKey, int boardNo, const QString& sortKey,
                          bool showContract);
