/*
 * Checks that a fresh data path receives a score and a movement database with their tables,
 * version numbers and column defaults, and that databases already there are kept. The fixture's
 * set-up leaves both databases open, so the tests query them at once through their slots, ScoreDb
 * and MoveDb. EnsureDatabaseFiles is called directly only where existing files are at stake, after
 * both databases have been closed.
 */
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QSqlRecord>

class DatabaseFilesTest : public TestEnvironment {
protected:
    // Must stay true for this fixture, because the first test counts the supplied movements.
    bool keepSuppliedMovements() const override { return true; }
    // Qt gives an empty record for a table it does not find, so an empty list here means that the
    // table is missing.
    QStringList columnsOf(const QString& table, int slot)
    {
        return [&] {
            QStringList names;
            const QSqlRecord record = Db::connection(slot).record(table);
            for (int i = 0; i < record.count(); ++i) {
                names << record.fieldName(i);
            }
            return names;
        }();
    }
};

TEST_F(DatabaseFilesTest, FreshDataPathGetsBothDatabasesWithEveryTable)
{
    for (const char* table : {"tblSystem", "tblClub", "tblNames", "tblSwissTeams", "tblMSessions",
                                 "tblEvent", "tblPlayers", "tblTeams", "tblTravellers", "tblRover",
                                 "tblMSections", "tblTeamScores"}) {
        EXPECT_FALSE(columnsOf(QString::fromLatin1(table), ScoreDb).isEmpty()) << table;
    }
    for (const char* table : {"tblSystem", "tblMovement", "tblMoveMatrix"}) {
        EXPECT_FALSE(columnsOf(QString::fromLatin1(table), MoveDb).isEmpty()) << table;
    }
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_move_version"), MoveDb), QStringLiteral("18"));
    // the supplied Howells for 2 to 8 tables
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMovement where Supplied = 1"), MoveDb)->toInt(), 7);
}

TEST_F(DatabaseFilesTest, ColumnDefaultsMatchWhatTheReadersExpect)
{
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"), {{QStringLiteral("Event_key"), 1}, {QStringLiteral("Board_no"), 1}}, ScoreDb));
    EXPECT_EQ(DbScalar(QStringLiteral("select NS_score from tblTravellers"))->toInt(), -1);
    EXPECT_EQ(DbScalar(QStringLiteral("select EW_score from tblTravellers"))->toInt(), -1);
    ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"), {{QStringLiteral("Club_key"), 1}}, ScoreDb));
    // no column of an event row is ever null
    const QStringList columns = columnsOf(QStringLiteral("tblEvent"), ScoreDb);
    // The insert above names Club_key alone, so a column without a default would be null here.
    // Counting column by column lets a failure name the culprit.
    for (const QString& column : columns) {
        EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblEvent where %1 is null").arg(column))->toInt(), 0)
            << column.toStdString();
    }
}

TEST_F(DatabaseFilesTest, ExistingDatabasesAreLeftUntouched)
{
    // The 41 is a marker: a database made anew would not hold it, so reading it back at the end
    // proves that the file was kept.
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Bridgepad_db_no"), 41}}));
    CloseScoreDatabase();
    CloseMoveDatabase();
    // Taken after the close, so that a write made while closing cannot alter the time between the
    // two readings.
    const QDateTime before = QFileInfo(ScoreDatabasePath()).lastModified();
    AppError error;
    ASSERT_TRUE(EnsureDatabaseFiles(&error));
    EXPECT_EQ(QFileInfo(ScoreDatabasePath()).lastModified(), before);
    ASSERT_TRUE(OpenScoreDatabase());
    EXPECT_EQ(GetSystemValue(QStringLiteral("Bridgepad_db_no")), QStringLiteral("41"));
}
