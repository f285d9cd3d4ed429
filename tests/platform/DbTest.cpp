#include "platform/Db.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        AppError error;
        ASSERT_TRUE(Db::createFromScript(
            path, QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT COLLATE NOCASE);\n"),
            &error));
        ASSERT_TRUE(Db::open(WorkDb, path, &error)) << error.description.toStdString();
    }
    void TearDown() override { Db::close(WorkDb); }

    int rowCount()
    {
        QSqlQuery q(Db::connection(WorkDb));
        q.exec(QStringLiteral("select count(*) from t"));
        q.next();
        return q.value(0).toInt();
    }

    QTemporaryDir dir;
    QString path;
};
}  // namespace

TEST_F(DbTest, OpeningRefusesWhatIsNotAnOpenableSqliteFile)
{
    const QString notSqlite = dir.filePath(QStringLiteral("club.mdb"));
    QFile file(notSqlite);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Standard Jet DB\0\0\0 some access bytes", 36);
    file.close();
    const QByteArray before = [&] { QFile f(notSqlite); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    struct Case { QString file; int slot; QString reason; };
    const std::vector<Case> cases = {
        {notSqlite, ScoreDb, QStringLiteral("is not a Velloscribe database")},
        {dir.filePath(QStringLiteral("missing.mdb")), ScoreDb, QStringLiteral("does not exist")},
        {path, WorkDb, QStringLiteral("already open")},
        {path, 7, QStringLiteral("no database connection")},
    };
    for (const Case& c : cases) {
        AppError error;
        EXPECT_FALSE(Db::open(c.slot, c.file, &error)) << c.file.toStdString();
        EXPECT_TRUE(error.description.contains(c.reason)) << error.description.toStdString();
    }
    EXPECT_FALSE(Db::isOpen(ScoreDb));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.mdb"))));
    QFile after(notSqlite);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(DbTest, FailedTransactionLeavesTheTableAsItWas)
{
    QSqlQuery q(Db::connection(WorkDb));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into t (k, v) values (1, 'kept')")));
    {
        DbTransaction transaction(WorkDb);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(q.exec(QStringLiteral("insert into t (k, v) values (2, 'new')")));
        ASSERT_FALSE(q.exec(QStringLiteral("insert into t (k, v) values (1, 'duplicate key')")));
        // leaving the scope without commit rolls back
    }
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DbTest, NestedTransactionsRollBackOnlyTheirOwnPart)
{
    QSqlQuery q(Db::connection(WorkDb));
    DbTransaction outer(WorkDb);
    ASSERT_TRUE(q.exec(QStringLiteral("insert into t (k, v) values (1, 'outer')")));
    {
        DbTransaction inner(WorkDb);
        ASSERT_TRUE(q.exec(QStringLiteral("insert into t (k, v) values (2, 'inner')")));
    }
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DbTest, CreateFromScriptLeavesNoFileWhenTheScriptFails)
{
    const QString target = dir.filePath(QStringLiteral("bad.db"));
    AppError error;
    EXPECT_FALSE(Db::createFromScript(
        target, QStringLiteral("CREATE TABLE a (x INTEGER);\nCREATE TABLE a (y INTEGER);\n"), &error));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_FALSE(Db::createFromScript(path, QStringLiteral("CREATE TABLE z (x);"), &error));
}

TEST_F(DbTest, CloseAndReopenOnAnotherFile)
{
    const QString other = dir.filePath(QStringLiteral("other.db"));
    AppError error;
    ASSERT_TRUE(Db::createFromScript(other, QStringLiteral("CREATE TABLE o (x INTEGER);"), &error));
    Db::close(WorkDb);
    EXPECT_FALSE(Db::isOpen(WorkDb));
    ASSERT_TRUE(Db::open(WorkDb, other, &error));
    EXPECT_EQ(Db::filePath(WorkDb), other);
    QSqlQuery q(Db::connection(WorkDb));
    EXPECT_TRUE(q.exec(QStringLiteral("select x from o")));
}

TEST_F(DbTest, ATextOfSeveralStatementsIsRefusedAndNothingOfItRuns)
{
    AppError error;
    EXPECT_FALSE(Db::execCommand(WorkDb,
                                 QStringLiteral("insert into t (k, v) values (1, 'a'); delete from t"), SqlParams{},
                                 &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("more than one statement")));
    EXPECT_EQ(rowCount(), 0);
    // A closing semicolon, blanks and a comment are not a second statement.
    EXPECT_TRUE(Db::execCommand(WorkDb, QStringLiteral("insert into t (k, v) values (2, 'b'); -- one row\n"),
                                SqlParams{}, &error));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_FALSE(Db::prepareQuery(WorkDb, QStringLiteral("select 1; delete from t"), {}, &error));
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DbTest, ReusedQueriesKeepNestedReadsApartAndOutliveNoClose)
{
    AppError error;
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(Db::execCommand(WorkDb, QStringLiteral("insert into t (k, v) values (?, ?)"),
                                    SqlParams{k, QStringLiteral("v%1").arg(k)}, &error));
    }
    ASSERT_TRUE(Db::execCommand(WorkDb, QStringLiteral("insert into t (k, v) values (4, null)"), SqlParams{}, &error));
    const QString sql = QStringLiteral("select k, v from t where k >= ? order by k");
    // The same text read inside a read of it: each cursor keeps its own place.
    QStringList pairs;
    for (int round = 0; round < 2; ++round) {
        auto outer = Db::prepareQuery(WorkDb, sql, {2}, &error);
        ASSERT_TRUE(outer && outer->exec());
        while (outer->next()) {
            auto inner = Db::prepareQuery(WorkDb, sql, {outer->value(0)}, &error);
            ASSERT_TRUE(inner && inner->exec());
            ASSERT_TRUE(inner->next());
            pairs << QStringLiteral("%1:%2").arg(outer->value(QStringLiteral("k")).toInt()).arg(inner->value(1).toString());
        }
    }
    EXPECT_EQ(pairs, QStringList({"2:v2", "3:v3", "4:", "2:v2", "3:v3", "4:"}));
    auto nullRow = Db::prepareQuery(WorkDb, sql, {4}, &error);
    ASSERT_TRUE(nullRow && nullRow->exec() && nullRow->next());
    EXPECT_TRUE(nullRow->isNull(1));
    EXPECT_EQ(nullRow->value(0).typeId(), QMetaType::LongLong);

    // A query still held when its slot closes reads nothing afterwards, and the slot reopens.
    auto held = Db::prepareQuery(WorkDb, sql, {1}, &error);
    ASSERT_TRUE(held && held->exec() && held->next());
    Db::close(WorkDb);
    EXPECT_FALSE(held->next());
    EXPECT_FALSE(held->value(0).isValid());
    held.reset();
    ASSERT_TRUE(Db::open(WorkDb, path, &error));
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(DbTest, ManyDifferentQueriesKeepTheCacheBoundedAndCorrect)
{
    AppError error;
    ASSERT_TRUE(Db::execCommand(WorkDb, QStringLiteral("insert into t (k, v) values (1, 'x')"), SqlParams{}, &error));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 200; ++i) {
            auto query = Db::prepareQuery(WorkDb, QStringLiteral("select k + %1 from t").arg(i), {}, &error);
            ASSERT_TRUE(query && query->exec() && query->next());
            EXPECT_EQ(query->value(0).toInt(), 1 + i);
        }
    }
    // A failing statement is reported with the driver's text.
    auto bad = Db::prepareQuery(WorkDb, QStringLiteral("select nope from t"), {}, &error);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(error.description.contains(QStringLiteral("nope")));
}
