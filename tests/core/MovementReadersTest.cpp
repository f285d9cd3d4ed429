/*
 * Checks the readers of the movement library and of the table that says which pairs and boards
 * meet at each table in each round. The fixture writes rows straight into the movement database,
 * and the tests read them back as a list, a single record, a single value or a matrix. The matrix
 * takes its size from the movement's own record, not from the cells that happen to be stored.
 */
#include "ReaderFixtures.h"
#include "core/MovementReaders.h"
#include "support/TestEnvironment.h"

class MovementReadersTest : public TestEnvironment {
protected:
    // Returns the key of the new row, which the cells and the single-record readers need. The
    // fixed values, such as the long description, are there to be checked after reading.
    static qint64 addMovement(const QString& name, int tables, int rounds, int sets, int perSet, int skip = 0)
    {
        return AddRow(QStringLiteral("tblMovement"),
                      {{QStringLiteral("Description"), name}, {QStringLiteral("No_of_tables"), tables},
                       {QStringLiteral("No_of_rounds"), rounds}, {QStringLiteral("No_of_sets"), sets},
                       {QStringLiteral("Boards_per_set"), perSet}, {QStringLiteral("Skip_round"), skip},
                       {QStringLiteral("Winners"), QStringLiteral("Two")}, {QStringLiteral("Supplied"), 1},
                       {QStringLiteral("Move_qual"), QStringLiteral("Pairs")},
                       {QStringLiteral("Full_descr"), QStringLiteral("long text")}},
                      MoveDb);
    }
    static void addCell(qint64 movement, int round, int table, int ns, int ew, int set)
    {
        AddRow(QStringLiteral("tblMoveMatrix"),
               {{QStringLiteral("Movement_Key"), movement}, {QStringLiteral("Round_no"), round},
                {QStringLiteral("Table_no"), table}, {QStringLiteral("Pair_NS"), ns},
                {QStringLiteral("Pair_EW"), ew}, {QStringLiteral("Set_no"), set}},
               MoveDb);
    }
};

TEST_F(MovementReadersTest, LibraryOrderIsTablesRoundsNameThenBoards)
{
    EXPECT_TRUE(GetMovementsInfo().empty());
    // Rows go in out of order: the two Howells differ only in boards and the one with 4 comes
    // first, so insertion order would fail the check below.
    addMovement(QStringLiteral("Howell"), 7, 7, 7, 4);
    addMovement(QStringLiteral("Howell"), 7, 7, 7, 3);
    addMovement(QStringLiteral("Mitchell"), 3, 9, 9, 2);
    addMovement(QStringLiteral("Arrow"), 7, 6, 6, 4);
    QStringList order;
    for (const MovementInfo& m : GetMovementsInfo()) {
        order << QStringLiteral("%1/%2/%3").arg(m.Description).arg(m.No_of_rounds).arg(m.Boards_per_set);
        // The list leaves the long description empty, though each row stores one;
        // GetMovementRecord does fill it.
        EXPECT_TRUE(m.Full_descr.isEmpty());
        EXPECT_TRUE(m.Supplied);
    }
    EXPECT_EQ(order, QStringList({"Mitchell/9/2", "Arrow/6/4", "Howell/7/3", "Howell/7/4"}));
}

TEST_F(MovementReadersTest, RecordValueAndSkipRound)
{
    const qint64 key = addMovement(QStringLiteral("Skip"), 4, 4, 4, 3, 3);
    const MovementInfo m = GetMovementRecord(key);
    EXPECT_EQ(m.Description, QStringLiteral("Skip"));
    EXPECT_EQ(m.Full_descr, QStringLiteral("long text"));
    EXPECT_EQ(m.Move_qual, QStringLiteral("Pairs"));
    // A key without a row gives a record whose Movement_Key is 0, which is how a caller tells that
    // nothing was found.
    EXPECT_EQ(GetMovementRecord(key + 9).Movement_Key, 0);
    EXPECT_EQ(GetMovementValue(key, QStringLiteral("Winners")), QStringLiteral("Two"));
    EXPECT_EQ(GetMovementSkipRound(key), 3);
    EXPECT_EQ(GetMovementSkipRound(0), 0);
}

TEST_F(MovementReadersTest, MatrixCellsLandOnTheirOwnRoundAndTable)
{
    const qint64 key = addMovement(QStringLiteral("M"), 3, 2, 2, 2);
    // stored out of order, and the row of round 1 table 2 is missing
    addCell(key, 2, 1, 1, 14, 2);
    addCell(key, 1, 3, 3, 6, 1);
    addCell(key, 1, 1, 1, 4, 1);
    addCell(key, 2, 2, 2, 5, 2);
    addCell(key, 2, 3, 3, 4, 2);
    addCell(key, 3, 1, 99, 99, 9);  // beyond the movement's rounds
    const MovementArray a = GetMoveMatrix(key);
    // Two rounds and three tables come from the movement record, so the stored cell of round 3
    // adds no row.
    ASSERT_EQ(a.rows(), 2);
    ASSERT_EQ(a.cols(), 3);
    // Rounds and tables count from 1 in at(), and index 0 may be asked for and reads as an empty
    // cell, as checked below.
    EXPECT_EQ(a.at(2, 1).Pair_EW, 14);
    EXPECT_EQ(a.at(1, 3).Pair_NS, 3);
    EXPECT_EQ(a.at(1, 2).Pair_NS, 0);  // the missing row shifts nothing
    EXPECT_EQ(a.at(2, 2).Pair_EW, 5);
    EXPECT_EQ(a.at(2, 3).Set_no, 2);
    EXPECT_EQ(a.at(0, 1).Pair_NS, 0);
    // The highest number is an east-west one, so both sides must be searched. The pairs numbered
    // 99 in round 3 do not count, whether the search starts from the matrix or from the movement's
    // key.
    EXPECT_EQ(GetMatrixMaxPairNo(a), 14);
    EXPECT_EQ(GetMovementMaxPairNo(key), 14);
    EXPECT_EQ(GetMatrixMaxPairNo(MovementArray()), 0);
}
