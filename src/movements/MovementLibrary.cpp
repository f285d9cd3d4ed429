/*
 * Copies, saves, replaces and deletes library movements, and reads the pairs that play a board. A
 * movement is one tblMovement row plus a tblMoveMatrix row for each table in each round, tied
 * together by Movement_Key. CopyMovementWithMatrix, ReplaceMatrixRows and DeleteLibraryMovement
 * open a transaction around their steps. CopyMovement, CopyMoveMatrix and SaveMatrixRows open
 * none, so a caller that needs all or nothing must hold one on the target slot. Slots choose the
 * database to read from and the one to write to.
 */
#include "movements/MovementLibrary.h"

#include "core/Database.h"
#include "core/ErrorLog.h"

#include <QSqlQuery>

namespace {
const QString kMatrixTable = QStringLiteral("tblMoveMatrix");

// The numbers are all plain ints, so the compiler will not notice two that are swapped. The order
// here, with the set before the pairs, differs from the column order CopyMoveMatrix selects.
bool InsertMatrixRow(qint64 key, int table, int round, int set, int ns, int ew, int slot)
{
    return DbMovInsert(kMatrixTable,
                       {{QStringLiteral("Movement_Key"), key},
                        {QStringLiteral("Table_no"), table},
                        {QStringLiteral("Round_no"), round},
                        {QStringLiteral("Set_no"), set},
                        {QStringLiteral("Pair_NS"), ns},
                        {QStringLiteral("Pair_EW"), ew}},
                       slot)
        .has_value();
}
}  // namespace

qint64 CopyMovement(qint64 movementKey, int sourceSlot, int targetSlot)
{
    const MovementInfo m = GetMovementRecord(movementKey, sourceSlot);
    // A key of 0 or less is taken as not found. The 0 returned here is what CopyMovementWithMatrix
    // and CopyMoveMatrix test to stop before writing any matrix rows.
    if (m.Movement_Key <= 0) {
        WriteLog(QStringLiteral(" CopyMovement"),
                 AppError{QStringLiteral("No movement ") + QString::number(movementKey), 0});
        return 0;
    }
    // The old key is not among the columns; the copy is known by the key this insert returns.
    // Supplied is set to 0 whatever the source holds.
    const auto key = DbMovInsert(QStringLiteral("tblMovement"),
                                 {{QStringLiteral("Description"), m.Description},
                                  {QStringLiteral("Move_qual"), m.Move_qual},
                                  {QStringLiteral("Winners"), m.Winners},
                                  {QStringLiteral("Full_descr"), m.Full_descr},
                                  {QStringLiteral("Supplied"), 0},
                                  {QStringLiteral("Skip_round"), m.Skip_round},
                                  {QStringLiteral("No_of_tables"), m.No_of_tables},
                                  {QStringLiteral("No_of_rounds"), m.No_of_rounds},
                                  {QStringLiteral("No_of_sets"), m.No_of_sets},
                                  {QStringLiteral("Boards_per_set"), m.Boards_per_set}},
                                 targetSlot);
    return key.value_or(0);
}

bool CopyMoveMatrix(qint64 movementKey, qint64 newKey, int sourceSlot, int targetSlot)
{
    if (newKey <= 0) {
        return false;
    }
    auto query = DbMovSelect(QStringLiteral("select Table_no,Round_no,Pair_NS,Pair_EW,Set_no "
                                            "from tblMoveMatrix where Movement_key = ? "
                                            "order by Round_no asc, Table_no asc"),
                             sourceSlot, {movementKey});
    if (!query) {
        return false;
    }
    // One failed row does not end the copy: the insert stands to the left of the &&, so later rows
    // are still tried and the failure is only remembered. A source without rows counts as success.
    bool ok = true;
    while (query->next()) {
        // a stored null counts as 0, "none", as every reader of the matrix takes it
        ok = InsertMatrixRow(newKey, query->value(0).toInt(), query->value(1).toInt(),
                             query->value(4).toInt(), query->value(2).toInt(),
                             query->value(3).toInt(), targetSlot) &&
             ok;
    }
    return ok;
}

qint64 CopyMovementWithMatrix(qint64 movementKey, int sourceSlot, int targetSlot)
{
    // Covers the target alone, as the source is only read. The movement row must come first
    // because its new key goes into the matrix rows; if either part fails, the function returns
    // before the commit.
    DbTransaction transaction(targetSlot);
    const qint64 key = CopyMovement(movementKey, sourceSlot, targetSlot);
    if (key <= 0 || !CopyMoveMatrix(movementKey, key, sourceSlot, targetSlot) ||
        !transaction.commit()) {
        return 0;
    }
    return key;
}

// Writes from round 1 and table 1, since index 0 of the array is blank. Existing rows are not
// removed first, so calling this for a key that already has rows adds to them.
bool SaveMatrixRows(qint64 movementKey, const MovementArray& matrix, int slot)
{
    bool ok = true;
    for (int round = 1; round <= matrix.rows(); ++round) {
        for (int table = 1; table <= matrix.cols(); ++table) {
            const MovementCell& c = matrix.at(round, table);
            ok = InsertMatrixRow(movementKey, table, round, c.Set_no, c.Pair_NS, c.Pair_EW, slot) &&
                 ok;
        }
    }
    return ok;
}

bool ReplaceMatrixRows(qint64 movementKey, const MovementArray& matrix)
{
    DbTransaction transaction(MoveDb);
    // The old rows have to go before the new ones are added under the same key, and a failure in
    // either step keeps the commit from being reached. An empty matrix leaves the movement without
    // rows and still succeeds.
    return ExecuteCommand(QStringLiteral("delete from tblMoveMatrix where Movement_Key = ?"), MoveDb,
                          true, {movementKey}) &&
           SaveMatrixRows(movementKey, matrix) && transaction.commit();
}

bool DeleteLibraryMovement(qint64 movementKey)
{
    DbTransaction transaction(MoveDb);
    // Both deletes must succeed before the commit, so that no matrix rows are left behind without
    // their movement.
    return ExecuteCommand(QStringLiteral("delete from tblMovement where Movement_Key = ?"), MoveDb,
                          true, {movementKey}) &&
           ExecuteCommand(QStringLiteral("delete from tblMoveMatrix where Movement_Key = ?"),
                          MoveDb, true, {movementKey}) &&
           transaction.commit();
}

std::vector<TravellerRecord> GetBoardPairs(qint64 movementKey, int board, int boardsPerSet)
{
    std::vector<TravellerRecord> pairs;
    // A set size of 0 would divide by zero below, and board 0 would pass for set 1 because integer
    // division truncates towards zero.
    if (board < 1 || boardsPerSet < 1) {
        return pairs;
    }
    // With 3 boards per set, boards 1 to 3 give set 1 and board 7 gives 1 + 6 / 3 = 3.
    const int set = 1 + (board - 1) / boardsPerSet;
    auto query = DbMovSelect(QStringLiteral("select Pair_NS,Pair_EW from tblMovematrix "
                                            "where Movement_key = ? and Set_no = ? "
                                            "order by  Pair_NS asc"),
                             MoveDb, {movementKey, set});
    // A failed query gives an empty list, just as a set that nobody plays does. Only the two pair
    // numbers of each record are filled in.
    while (query && query->next()) {
        TravellerRecord t;
        t.Pair_NS = query->value(0).toInt();
        t.Pair_EW = query->value(1).toInt();
        pairs.push_back(t);
    }
    return pairs;
}
