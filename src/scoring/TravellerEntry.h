// Turning what the scorer types into a traveller cell into the row's values: pair numbers,
// contracts scored as soon as they are complete, declarers, tricks, leads, scores checked
// against the contract and the attainable scores, adjusted scores, percentages and fines.
#pragma once

#include "platform/Grid.h"
#include "scoring/AttainableScores.h"

#include <QString>

// The traveller window's entry state that the processing reads and writes.
struct TravellerEntryState {
    qint64 eventKey = 0;
    bool omitLastZero = false;
    QString preRepeatValue;            // typed form of the last score entered
    const AttainableScores* tables = nullptr;
    bool dataChangedWritten = false;   // the event's Data_changed is set for the board shown
};

// What became of a typed text: stored; stored with a warning the scorer should look at again
// (a score no contract gives); or refused with a message saying what the column takes, every
// cell keeping its value.
enum class EntryOutcome { Stored, Doubtful, Refused };

// Processes text typed into (row, col); the cells it writes are final. The caller stores the
// cell's text afterwards as it stands.
EntryOutcome ProcessTrText(Grid& grid, int row, int col, const QString& typed, TravellerEntryState& state);

bool IsContractRowComplete(const Grid& grid, int row);
// The row's score texts from its contract; false (outputs unchanged) when it cannot be scored.
bool ComputeContractScore(const Grid& grid, int row, int boardNo, QString& nsScore,
                          QString& ewScore);
void ScoreTravellerRow(Grid& grid, int row);
void CopyContractFromRowAbove(Grid& grid, int row);
// Asks "Delete contract?" when the row has any contract cell; true when they were emptied.
bool DeleteRowContract(Grid& grid, int row);
bool IsAdjustedScoreCode(const QString& text);
// The score to keep for a typed score on a row with a complete contract.
QString CheckScoreAgainstContract(const Grid& grid, int row, int col, const QString& scoreText);
