// The movement matrix as the scorer types it (three cells per table: NS pair, board-set letter,
// EW pair) and the rules it must pass before it is stored.
#pragma once

#include "core/MovementReaders.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Cell texts of every round: cells[round - 1][col - 1], col 1 to 3 x tables, table t owning
// columns 3t - 2 (NS), 3t - 1 (set) and 3t (EW), as in the matrix editor's grid.
struct MatrixTexts {
    int rounds = 0;
    int tables = 0;
    std::vector<QStringList> cells;

    MatrixTexts() = default;
    MatrixTexts(int rounds, int tables);
    QString at(int round, int col) const { return cells[size_t(round - 1)][col - 1]; }
    void set(int round, int col, const QString& text) { cells[size_t(round - 1)][col - 1] = text; }
};

// A fault found by the check: the round and the column of the cell to show.
struct MatrixFault {
    int round = 0;
    int col = 0;
    QString reason;
};

// Missing cells, then a pair twice in a round, then a pair playing a set again; the first
// fault found. In a one-winner pairs movement a number is one pair whichever way it sits.
std::optional<MatrixFault> CheckMatrixCells(const MatrixTexts& matrix, bool oneWinnerPairs);

// The checked texts as the movement array.
MovementArray GetMatrixFromTexts(const MatrixTexts& matrix);
MatrixTexts MatrixTextsFromArray(const MovementArray& matrix);

// "NSCol", "Set" or "EWCol" for a grid column from 1.
QString GetMatrixColKind(int col);
QString GetSetLetter(int set);
// The set number of the first letter of the trimmed, upper-cased text (A = 1).
int GetSetNo(const QString& text);

// What a typed cell keeps: a pair cell its text when it is a whole number up to the maximum
// pair number, a set cell its first letter when that names a set of the movement; otherwise
// empty. Without a maximum (the box does not hold a whole number) a pair cell cannot be judged:
// nullopt.
std::optional<QString> MatrixCellText(const QString& kind, const QString& typed,
                                      std::optional<int> maxPairNo, int sets);

// The value proposed for the cell moved to: the pair after the previous one (1 after the
// maximum) or the set after the previous letter (A after the last set), only into an empty
// cell; nullopt when the maximum cannot be read.
std::optional<QString> GetNextCellValue(const QString& kind, const QString& previous,
                                        const QString& newCell, std::optional<int> maxPairNo,
                                        int sets);
