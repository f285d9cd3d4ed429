// Checking a board's pair numbers, scoring the board from the grid, and writing its changed and
// new lines to tblTravellers in one transaction.
#pragma once

#include "core/TravellerRecord.h"
#include "platform/Grid.h"

#include <QString>
#include <vector>

// A row's score cells in stored form: scores ("-1" none, "0" passed or artificial), the
// artificial-score code and the two fines.
struct RowScores {
    QString nsScore;
    QString ewScore;
    QString average;
    QString fineNS;
    QString fineEW;
};
RowScores GetTravellerRowScores(const Grid& grid, int row);

// One record per filled row in grid order, with the grid row it came from.
struct GridLine {
    TravellerRecord record;
    int row = 0;
};
std::vector<GridLine> GridToTravellerRows(const Grid& grid);

// Scores the filled rows by the event's method into columns 11 and 12, and marks loaded rows
// changed so that their new figures are saved.
void ScoreTravellerGrid(Grid& grid, qint64 eventKey);
bool IsTravellerChanged(const Grid& grid);

// A cell of the row takes a new value: a pair number makes the row a new line (its stored line
// is replaced when the board is saved), any other cell makes a loaded row changed.
void MarkTravellerRowChanged(Grid& grid, int row, int col);

// The pair-number checks; errorRow is the last offending row.
bool ArePairNosValid(const Grid& grid, qint64 eventKey, const QString& winners, int& errorRow,
                     bool pairs);
bool TravellerValid(const Grid& grid, qint64 eventKey, int& errorRow, bool pairs);
// The checks with the user's say: false when the user chose to correct the numbers. The row in
// question becomes current, and the question is kept clear of it.
bool IsTravelValid(Grid& grid, qint64 eventKey, bool pairs);
// Asks about a row that a check found, the row shown and current: the text, then "... Click Yes
// to correct."; true when the scorer chose to correct it.
bool AskToCorrectRow(Grid& grid, int row, const QString& text, const QString& title);
// The numbers of a line in question, each with its side: "N-S 2 and E-W 1", a blank cell as
// "(blank)".
QString LineNumbersText(const QString& firstSide, const QString& first, const QString& secondSide,
                        const QString& second);
// Where a grid row lies on the screen, across the grid's visible width.
QRect RowOnScreen(const Grid& grid, int row);

// Removes one stored line at once (a row the user deleted).
bool DeleteTravellerRow(qint64 eventKey, int boardNo, int pairNS, int pairEW);
// Deletes rows first to last after the user agrees; the grid keeps its length.
void DeleteTravellerRows(Grid& grid, qint64 eventKey, int first, int last);

// Leaves stored exactly the lines the board's filled rows show: the lines no row shows any more
// are deleted, then the changed and new rows written, with the event's Data_changed, all or
// nothing. False with the failure's text when a statement failed; the grid is left as it was.
bool WriteTravellerBoard(Grid& grid, qint64 eventKey, QString* failure);

// Where a line of these two pairs was played: from the event's stored lines of the same pairing,
// else from its movement; 0 and 0 when neither knows.
void FindPlayedSeat(qint64 eventKey, int boardNo, int pairNS, int pairEW, int& table, int& round);
