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
