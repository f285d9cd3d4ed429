// The library's storage work shared by the editor, the library window, import, export and the
// library renewal: copying one movement between two open databases, writing a movement's
// table-by-round rows and reading which pairs play a board of a library movement.
#pragma once

#include "core/MovementReaders.h"
#include "core/TravellerRecord.h"

#include <vector>

// Copies the movement's header from one slot to another as a club movement (Supplied false)
// and returns the copy's key; 0 when the source row is missing or the insert failed, so that
// no matrix rows are ever written under another movement's key.
qint64 CopyMovement(qint64 movementKey, int sourceSlot, int targetSlot);
// Copies every matrix row of the movement under the new key; false when a row failed.
bool CopyMoveMatrix(qint64 movementKey, qint64 newKey, int sourceSlot, int targetSlot);
// Both, in one transaction on the target: the copy's key, or 0 with nothing written.
qint64 CopyMovementWithMatrix(qint64 movementKey, int sourceSlot, int targetSlot);

// Inserts one row per round and table, round by round; false when a row failed.
bool SaveMatrixRows(qint64 movementKey, const MovementArray& matrix, int slot = MoveDb);
// Replaces the movement's rows by the array in one transaction: a failure keeps the old rows.
bool ReplaceMatrixRows(qint64 movementKey, const MovementArray& matrix);
// Deletes a movement's header and rows together.
bool DeleteLibraryMovement(qint64 movementKey);

// The pairs of every row that plays the set holding the board, ordered by NS pair; only
// Pair_NS and Pair_EW are filled. Empty for a board outside the movement.
std::vector<TravellerRecord> GetBoardPairs(qint64 movementKey, int board, int boardsPerSet);
