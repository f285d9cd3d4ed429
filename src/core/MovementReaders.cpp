/*
 * Turns rows of the movement tables into plain structs and a round-by-table matrix. The header
 * readers pick values by their position in the select list, so a column added or moved there needs
 * its index changed too. GetMoveMatrix depends on GetMovementRecord for its size before it reads
 * the cells, and the highest pair number is worked out from that matrix. Only the list reader
 * reports a failed read here; the others answer with blank or zero values.
 */
#include "core/MovementReaders.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/NumberLimits.h"

#include <QSqlQuery>
#include <algorithm>

std::vector<MovementInfo> GetMovementsInfo(int slot)
{
    std::vector<MovementInfo> movements;
    // The last sort term is the boards in all: with equal tables, rounds and name, 9 sets of 2
    // (18) come before 8 sets of 3 (24).
    auto query = DbMovSelect(QStringLiteral("select Movement_Key,Description,No_of_tables,No_of_rounds,No_of_sets,"
                                            "Boards_per_set,Winners,Skip_round,Supplied,Move_qual from tblMovement "
                                            "order by No_of_tables, No_of_rounds, Description, "
                                            "No_of_sets*Boards_per_set asc"),
                             slot);
    if (!query) {
        ReportError(QStringLiteral("GetMovementsInfo - Cannot find movements information"),
                    AppError{QStringLiteral("The movements could not be read (see the log)."), 0});
        return movements;
    }
    while (query->next()) {
        const QSqlQuery& q = *query;
        // The reference serves this pass only, as the next emplace_back may move the elements.
        MovementInfo& m = movements.emplace_back();
        m.Movement_Key = q.value(0).toLongLong();
        m.Description = q.value(1).toString();
        m.No_of_tables = q.value(2).toInt();
        m.No_of_rounds = q.value(3).toInt();
        m.No_of_sets = q.value(4).toInt();
        m.Boards_per_set = q.value(5).toInt();
        m.Winners = q.value(6).toString();
        m.Skip_round = q.value(7).toInt();
        m.Supplied = q.value(8).toInt() == 1;
        m.Move_qual = q.value(9).toString();
    }
    return movements;
}

MovementInfo GetMovementRecord(qint64 movementKey, int slot)
{
    MovementInfo m;
    auto query = DbMovSelect(QStringLiteral("select Movement_Key,Move_qual,Description,No_of_tables,No_of_rounds,"
                                            "No_of_sets,Boards_per_set,Winners,Skip_round,Full_descr,Supplied "
                                            "from tblMovement where Movement_key = ?"),
                             slot, {movementKey});
    // A failed read and an unknown key both end here, so the caller sees the same blank record,
    // with Movement_Key 0.
    if (!query || !query->next()) {
        return m;
    }
    const QSqlQuery& q = *query;
    m.Movement_Key = q.value(0).toLongLong();
    m.Move_qual = q.value(1).toString();
    m.Description = q.value(2).toString();
    m.No_of_tables = q.value(3).toInt();
    m.No_of_rounds = q.value(4).toInt();
    m.No_of_sets = q.value(5).toInt();
    m.Boards_per_set = q.value(6).toInt();
    m.Winners = q.value(7).toString();
    m.Skip_round = q.value(8).toInt();
    m.Full_descr = q.value(9).toString();
    m.Supplied = q.value(10).toInt() == 1;
    return m;
}

QString GetMovementValue(qint64 movementKey, const QString& column)
{
    const auto value = ReadKeyedColumn(QStringLiteral("tblMovement"), QStringLiteral("Movement_Key"), movementKey,
                                       column, MoveDb);
    return value ? value->toString() : QString();
}

int GetMovementSkipRound(qint64 movementKey)
{
    // Keys of 0 or below skip the read; a movement not found gives empty text, which toInt also
    // turns into 0.
    return movementKey <= 0 ? 0 : GetMovementValue(movementKey, QStringLiteral("Skip_round")).toInt();
}

MovementArray GetMoveMatrix(qint64 movementKey)
{
    // An unknown movement has 0 rounds and 0 tables, which leaves a matrix with just its blank [0,
    // 0] cell.
    const MovementInfo header = GetMovementRecord(movementKey, MoveDb);
    // sized from checked numbers, as the library's editor and import hold movements to them
    MovementArray matrix(std::clamp(header.No_of_rounds, 0, kMostRounds),
                         std::clamp(header.No_of_tables, 0, kMostTables));
    auto query = DbMovSelect(QStringLiteral("select Round_no,Table_no,Pair_NS,Pair_EW,Set_no from tblMoveMatrix "
                                            "where Movement_key = ? order by Round_no asc, Table_no asc"),
                             MoveDb, {movementKey});
    if (!query) {
        return matrix;
    }
    while (query->next()) {
        const int round = query->value(0).toInt();
        const int table = query->value(1).toInt();
        // contains() accepts 0, so the tests from 1 keep row 0 and column 0 blank. It must come
        // before at(), which checks no bounds: with 7 rounds, a row for round 8 is dropped.
        if (round >= 1 && table >= 1 && matrix.contains(round, table)) {
            matrix.at(round, table) = MovementCell{query->value(2).toInt(), query->value(3).toInt(),
                                                   query->value(4).toInt()};
        }
    }
    return matrix;
}

int GetMatrixMaxPairNo(const MovementArray& matrix)
{
    // Starting from 0 makes a matrix without pairs give 0; cells 1 v 8 and 2 v 7 give 8.
    int most = 0;
    for (int round = 1; round <= matrix.rows(); ++round) {
        for (int table = 1; table <= matrix.cols(); ++table) {
            most = std::max({most, matrix.at(round, table).Pair_NS, matrix.at(round, table).Pair_EW});
        }
    }
    return most;
}

// Reads header and cells afresh at each call; with a matrix at hand, GetMatrixMaxPairNo spares
// both reads.
int GetMovementMaxPairNo(qint64 movementKey) { return GetMatrixMaxPairNo(GetMoveMatrix(movementKey)); }
