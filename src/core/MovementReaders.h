// The movement library's readers: one movement's header and its table-by-round plan.
#pragma once

#include "core/NumberedMatrix.h"
#include "platform/Db.h"

#include <QString>
#include <vector>

struct MovementInfo {
    qint64 Movement_Key = 0;
    QString Description;
    int No_of_tables = 0;
    int No_of_rounds = 0;
    int No_of_sets = 0;
    int Boards_per_set = 0;
    QString Winners;
    int Skip_round = 0;
    bool Supplied = false;  // came with the library
    QString Full_descr;     // filled by GetMovementRecord only
    QString Move_qual;      // "Pairs" or "Teams"
};

// One table in one round; 0 means none.
struct MovementCell {
    int Pair_NS = 0;
    int Pair_EW = 0;
    int Set_no = 0;
};

// The movement array, addressed [round, table] by their numbers from 1; index 0 stays blank.
using MovementArray = NumberedMatrix<MovementCell>;

// Every movement of the library (MoveDb) or of a work database (WorkDb), ordered by tables,
// rounds, name and boards in all; plain vector indexed from 0. A failed read is reported as
// "GetMovementsInfo - Cannot find movements information" and gives no movements.
std::vector<MovementInfo> GetMovementsInfo(int slot = MoveDb);
// A blank record when the movement does not exist.
MovementInfo GetMovementRecord(qint64 movementKey, int slot = MoveDb);
QString GetMovementValue(qint64 movementKey, const QString& column);
int GetMovementSkipRound(qint64 movementKey);
// Rows land on their own round and table; a missing row leaves that cell 0.
MovementArray GetMoveMatrix(qint64 movementKey);
int GetMatrixMaxPairNo(const MovementArray& matrix);
int GetMovementMaxPairNo(qint64 movementKey);
