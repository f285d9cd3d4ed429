/*
 * Tests how movements are stored in the library, copied between databases and carried over when
 * the library is renewed. AddClubMovement writes a two-table movement with its matrix, and Rows
 * turns a stored matrix into one line of text, so that two movements can be compared whatever
 * their keys. The renewal tests attach events in ScoreDb to movements in MoveDb, run
 * ConvertMovDatabase, and then check which movement each event points to. Those events must be
 * made before the conversion, because their old keys are what it has to translate.
 */
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "movements/LibraryRenewal.h"
#include "movements/MovementLibrary.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

class MovementLibraryTest : public TestEnvironment {
protected:
    // The renewal tests take the first and last entries of GetMovementsInfo as supplied movements,
    // so these must stay in the test library.
    bool keepSuppliedMovements() const override { return true; }
    // A club movement of two tables and two rounds with the given name.
    static qint64 AddClubMovement(const QString& name, int slot = MoveDb, int supplied = 0)
    {
        // The apostrophes in the full description would break a statement that pasted the text in
        // unescaped, so a copy has to carry them through.
        const qint64 key = *DbMovInsert(QStringLiteral("tblMovement"),
                                        {{"Description", name}, {"Winners", "Two"}, {"Move_qual", "Pairs"},
                                         {"No_of_tables", 2}, {"No_of_rounds", 2}, {"No_of_sets", 2},
                                         {"Boards_per_set", 2}, {"Skip_round", 1}, {"Supplied", supplied},
                                         {"Full_descr", QStringLiteral("Don't move; it's Tom's")}},
                                        slot);
        // Each cell is N/S pair, E/W pair, set: {2, 1, 1} seats pair 2 against pair 1 on set 1.
        MovementArray m(2, 2);
        m.at(1, 1) = {1, 1, 1};
        m.at(1, 2) = {2, 2, 2};
        m.at(2, 1) = {1, 2, 2};
        m.at(2, 2) = {2, 1, 1};
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a key.
        EXPECT_TRUE(SaveMatrixRows(key, m, slot));
        return key;
    }
    // One entry reads round/table:NS-EW set, so "2/1:1-2 2" is round 2, table 1, pair 1 against
    // pair 2 on set 2. The fixed sort order makes equal matrices give equal texts.
    static QString Rows(qint64 key, int slot = MoveDb)
    {
        QStringList rows;
        auto q = DbMovSelect(QStringLiteral("select Round_no,Table_no,Pair_NS,Pair_EW,Set_no from tblMoveMatrix "
                                            "where Movement_Key = ? order by Round_no, Table_no"),
                             slot, {key});
        // A query that could not run gives an empty text instead of a null dereference.
        while (q && q->next()) {
            rows << QStringLiteral("%1/%2:%3-%4 %5").arg(q->value(0).toInt()).arg(q->value(1).toInt())
                        .arg(q->value(2).toInt()).arg(q->value(3).toInt()).arg(q->value(4).toInt());
        }
        return rows.join(QLatin1Char(','));
    }
    // Movement_defined is not set here; a test that needs a defined event updates it afterwards.
    qint64 NewEvent(qint64 movementKey)
    {
        return *DbInsert(QStringLiteral("tblEvent"), {{"Club_key", 1}, {"Movement_key", movementKey}}, ScoreDb);
    }
    static qint64 EventMovement(qint64 eventKey)
    {
        return DbScalar(QStringLiteral("select Movement_key from tblEvent where Event_Key = ?"), ScoreDb, {eventKey})
            ->toLongLong();
    }
};

TEST_F(MovementLibraryTest, RowsAreWrittenRoundByRoundAndBoardPairsFollowTheSet)
{
    const qint64 key = AddClubMovement(QStringLiteral("Two by two"));
    EXPECT_EQ(Rows(key), QStringLiteral("1/1:1-1 1,1/2:2-2 2,2/1:1-2 2,2/2:2-1 1"));
    const auto pairsOf = [key](int board) {
        QStringList out;
        // With two boards to a set, boards 1 and 2 belong to set 1 and board 3 to set 2; board 5
        // would be set 3, which no row has. The list is not in round order: for board 3, 1-2 from
        // round 2 comes before 2-2 from round 1.
        for (const TravellerRecord& t : GetBoardPairs(key, board, 2)) {
            out << QStringLiteral("%1-%2").arg(t.Pair_NS).arg(t.Pair_EW);
        }
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(pairsOf(1), QStringLiteral("1-1 2-1"));
    EXPECT_EQ(pairsOf(2), pairsOf(1));
    EXPECT_EQ(pairsOf(3), QStringLiteral("1-2 2-2"));
    EXPECT_TRUE(GetBoardPairs(key, 5, 2).empty());
}

TEST_F(MovementLibraryTest, CopyKeepsEverythingButMakesAClubMovement)
{
    // The source is marked as supplied, so that the cleared flag on the copy shows a change and
    // not just a value carried over.
    const qint64 key = AddClubMovement(QStringLiteral("O'Brien's two"), MoveDb, 1);
    const QString path = tempPath(QStringLiteral("copy.otx"));
    AppError error;
    ASSERT_TRUE(Db::createFromScript(path, MovementSchemaDdl(), &error));
    // OpenWorkDatabase takes no path; it relies on this global, so the file is created and named
    // before the call.
    gWorkDatabasePath = path;
    ASSERT_TRUE(OpenWorkDatabase());
    const qint64 copy = CopyMovementWithMatrix(key, MoveDb, WorkDb);
    ASSERT_GT(copy, 0);
    const MovementInfo a = GetMovementRecord(key, MoveDb);
    const MovementInfo b = GetMovementRecord(copy, WorkDb);
    EXPECT_EQ(b.Description, QStringLiteral("O'Brien's two"));
    EXPECT_EQ(b.Full_descr, a.Full_descr);
    EXPECT_EQ(b.Skip_round, 1);
    EXPECT_EQ(b.Winners, QStringLiteral("Two"));
    EXPECT_FALSE(b.Supplied);
    // The keys of the two movements may differ, but Rows leaves them out, so the texts must match
    // exactly.
    EXPECT_EQ(Rows(copy, WorkDb), Rows(key));
    // a missing source writes nothing under another movement's key
    EXPECT_EQ(CopyMovementWithMatrix(9999, MoveDb, WorkDb), 0);
    // The one row is the good copy above; the failed copy must not have left a movement without a
    // matrix.
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMovement"), WorkDb)->toInt(), 1);
    CloseWorkDatabase();
}

TEST_F(MovementLibraryTest, AFailedMatrixSaveKeepsTheStoredRows)
{
    const qint64 key = AddClubMovement(QStringLiteral("Kept"));
    const QString before = Rows(key);
    // The trigger makes the database itself refuse one row. In SQLite, raise(abort) undoes just
    // the statement that failed, so the rows replaced before it come back only if
    // ReplaceMatrixRows rolls back its whole transaction.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger refuse before insert on tblMoveMatrix "
                                              "when new.Pair_NS = 9 begin select raise(abort, 'no'); end"),
                               MoveDb));
    MovementArray m(2, 2);
    m.at(1, 1) = {3, 4, 1};
    // The refused pair 9 sits in the last cell, so that earlier work has been done by the time the
    // save fails.
    m.at(2, 2) = {9, 4, 1};
    EXPECT_FALSE(ReplaceMatrixRows(key, m));
    EXPECT_EQ(Rows(key), before);
}

TEST_F(MovementLibraryTest, RenewalKeepsClubMovementsAndTheirEvents)
{
    const qint64 supplied = GetMovementsInfo().front().Movement_Key;
    // "Club one" is copied first and takes the key that "Club two" had in the old library
    const qint64 second = AddClubMovement(QStringLiteral("Club two"));
    const qint64 first = AddClubMovement(QStringLiteral("Club one"));
    const qint64 onSupplied = NewEvent(supplied);
    const qint64 onFirst = NewEvent(first);
    // If events were moved one movement at a time, the event of "Club one" would first get the old
    // key of "Club two" and then be moved again with the events of "Club two". The old and new
    // keys must therefore be kept apart until every event is translated.
    const qint64 onSecond = NewEvent(second);
    const int suppliedInNew = 7;  // the fresh library's Howells
    ConvertMovDatabase(15);

    EXPECT_FALSE(QFileInfo::exists(QDir(gDataFolder).filePath(QStringLiteral("rotaplanOLD.mdb"))));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_move_version"), MoveDb), QStringLiteral("18"));
    std::map<QString, qint64> byName;
    int suppliedCount = 0;
    for (const MovementInfo& m : GetMovementsInfo()) {
        suppliedCount += m.Supplied ? 1 : 0;
        if (!m.Supplied) {
            byName[m.Description] = m.Movement_Key;
        }
    }
    EXPECT_EQ(suppliedCount, suppliedInNew);
    // Checked before the lookups, because operator[] on a map would add a missing name with key 0.
    ASSERT_EQ(byName.size(), 2u);
    // Confirms that the key really was reused; without that, the event checks below would not
    // cover the clash.
    ASSERT_EQ(byName[QStringLiteral("Club one")], second);
    EXPECT_EQ(EventMovement(onFirst), byName[QStringLiteral("Club one")]);
    EXPECT_EQ(EventMovement(onSecond), byName[QStringLiteral("Club two")]);
    // A supplied movement keeps its key through the renewal, so its event needs no translation.
    EXPECT_EQ(EventMovement(onSupplied), supplied);
    EXPECT_EQ(Rows(byName[QStringLiteral("Club two")]), QStringLiteral("1/1:1-1 1,1/2:2-2 2,2/1:1-2 2,2/2:2-1 1"));
    // Db_move_version exists in both databases: the library's own reads 18 after the renewal, the
    // one in ScoreDb reads 0.
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_move_version"), ScoreDb), QStringLiteral("0"));
}

TEST_F(MovementLibraryTest, RenewalKeepsTheOldRowsOfASuppliedMovementForItsDefinedEvents)
{
    // the old library arranged a supplied Howell otherwise: an event defined on it keeps those
    // rows as a club movement, an event not yet defined takes the new arrangement
    const MovementInfo howell = GetMovementsInfo().front();
    // Read before the change below: the test library already has the new arrangement, so this is
    // what the renewed one must show.
    const QString newRows = Rows(howell.Movement_Key);
    // SQL reads both columns before it writes either, so this swaps the pairs of round 1 without a
    // temporary value.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblMoveMatrix set Pair_NS = Pair_EW, Pair_EW = Pair_NS "
                                              "where Movement_Key = ? and Round_no = 1"),
                               MoveDb, true, {howell.Movement_Key}));
    const QString oldRows = Rows(howell.Movement_Key);
    // If the swap changed nothing, the rest of the test would pass without proving anything.
    ASSERT_NE(oldRows, newRows);
    const qint64 defined = NewEvent(howell.Movement_Key);
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblEvent set Movement_defined = 1 where Event_Key = ?"),
                               ScoreDb, true, {defined}));
    const qint64 notDefined = NewEvent(howell.Movement_Key);
    // A second supplied movement, left as it is: its defined event must stay on it, because old
    // and new rows agree and no club copy is needed.
    const qint64 unchanged = GetMovementsInfo().back().Movement_Key;
    const qint64 onUnchanged = NewEvent(unchanged);
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblEvent set Movement_defined = 1 where Event_Key = ?"),
                               ScoreDb, true, {onUnchanged}));
    ConvertMovDatabase(17);

    EXPECT_EQ(Rows(howell.Movement_Key), newRows);
    EXPECT_EQ(EventMovement(notDefined), howell.Movement_Key);
    EXPECT_EQ(EventMovement(onUnchanged), unchanged);
    // The defined event has moved to a new key that holds the old rows, while the supplied key now
    // holds the new ones.
    const qint64 carried = EventMovement(defined);
    ASSERT_NE(carried, howell.Movement_Key);
    EXPECT_EQ(Rows(carried), oldRows);
    const MovementInfo copy = GetMovementRecord(carried);
    EXPECT_FALSE(copy.Supplied);
    EXPECT_EQ(copy.Description, howell.Description);
    EXPECT_FALSE(QFileInfo::exists(QDir(gDataFolder).filePath(QStringLiteral("rotaplanOLD.mdb"))));
}

TEST_F(MovementLibraryTest, RenewalFromTheFirstLayoutClearsOldFiles)
{
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_move_version"), 1}}));
    // Two files that the renewal must delete and one that it must leave alone. They are empty, as
    // only their presence is tested.
    for (const char* name : {"cleanmove.mdb", "postcodes12.txt", "keep.txt"}) {
        QFile file(QDir(gDataFolder).filePath(QString::fromLatin1(name)));
        // The file is closed when the QFile goes out of scope at the end of each pass, before the
        // renewal tries to delete it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ConvertMovDatabase(1);
    EXPECT_FALSE(QFileInfo::exists(QDir(gDataFolder).filePath(QStringLiteral("cleanmove.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(gDataFolder).filePath(QStringLiteral("postcodes12.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(gDataFolder).filePath(QStringLiteral("keep.txt"))));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_move_version"), ScoreDb), QStringLiteral("0"));
}
