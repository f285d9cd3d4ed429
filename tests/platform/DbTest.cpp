/*
 * Exercises the numbered database slots against real SQLite files in a temporary folder: opening
 * and refusing files, building a file from a script, transactions, single commands and reused
 * queries. The fixture creates and opens a fresh one-table file before each test and closes the
 * slot afterwards, since a slot refuses a second open while it is in use. Failing calls return
 * false or an empty query and describe the reason in an AppError, which several tests search for a
 * telling phrase. Stored rows are mostly read back through a plain QSqlQuery on the slot's own
 * connection.
 */
#include "platform/Db.h"

#include <QDate>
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
    // Slots are reached through static calls and outlive the fixture, so one left open would make
    // the next SetUp fail. Closing here also comes before the temporary folder is deleted with the
    // fixture's members.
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
    // The length is given because the text holds zero bytes: 15 characters, 3 zeros and 18 more
    // make 36, while a plain C string would end after 15.
    file.write("Standard Jet DB\0\0\0 some access bytes", 36);
    file.close();
    const QByteArray before = [&] { QFile f(notSqlite); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    struct Case { QString file; int slot; QString reason; };
    // One case for each kind of refusal: wrong content, no file, a slot that SetUp has already
    // opened, and a slot number that has no connection.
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
    // SQLite by default creates a file that it is asked to open, so a refused open must be shown
    // to leave none behind.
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
        // The duplicate key undoes only its own statement. Row 2 is still pending after it, so a
        // count of 1 at the end shows that the rollback took row 2 away.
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
    // The inner scope ended without a commit, which drops row 2 but must leave the outer
    // transaction active, so that this commit still succeeds and keeps row 1.
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DbTest, CreateFromScriptLeavesNoFileWhenTheScriptFails)
{
    const QString target = dir.filePath(QStringLiteral("bad.db"));
    AppError error;
    // The first statement succeeds and the second fails on the repeated table name, so the script
    // stops with work already done and the half-built file has to go.
    EXPECT_FALSE(Db::createFromScript(
        target, QStringLiteral("CREATE TABLE a (x INTEGER);\nCREATE TABLE a (y INTEGER);\n"), &error));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(error.description.isEmpty());
    // A valid script is refused as well when the target exists; here it is the fixture's own open
    // database.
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
    // Table o exists only in the second file, so this read succeeds only if the slot's connection
    // has really moved to it.
    EXPECT_TRUE(q.exec(QStringLiteral("select x from o")));
}

TEST_F(DbTest, ATextOfSeveralStatementsIsRefusedAndNothingOfItRuns)
{
    AppError error;
    EXPECT_FALSE(Db::execCommand(WorkDb,
                                 QStringLiteral("insert into t (k, v) values (1, 'a'); delete from t"), SqlParams{},
                                 &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("more than one statement")));
    // The insert before the semicolon is valid by itself; a count of 0 shows that the text was
    // refused before its first statement ran.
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
        // The outer read visits keys 2, 3 and 4. For each, the inner read binds that key to the
        // same SQL and takes its first row, which is the same key again. A shared cursor or
        // binding would make the outer loop skip or repeat rows. The second round checks that the
        // text can be used again after its earlier queries are gone.
        auto outer = Db::prepareQuery(WorkDb, sql, {2}, &error);
        ASSERT_TRUE(outer && outer->exec());
        while (outer->next()) {
            auto inner = Db::prepareQuery(WorkDb, sql, {outer->value(0)}, &error);
            ASSERT_TRUE(inner && inner->exec());
            ASSERT_TRUE(inner->next());
            pairs << QStringLiteral("%1:%2").arg(outer->value(QStringLiteral("k")).toInt()).arg(inner->value(1).toString());
        }
    }
    // Key 4 holds null, which reads as empty text here; isNull below tells it apart from a stored
    // empty string.
    EXPECT_EQ(pairs, QStringList({"2:v2", "3:v3", "4:", "2:v2", "3:v3", "4:"}));
    auto nullRow = Db::prepareQuery(WorkDb, sql, {4}, &error);
    ASSERT_TRUE(nullRow && nullRow->exec() && nullRow->next());
    EXPECT_TRUE(nullRow->isNull(1));
    EXPECT_EQ(nullRow->value(0).typeId(), QMetaType::LongLong);

    // A query still held when its slot closes reads nothing afterwards, and the slot reopens.
    auto held = Db::prepareQuery(WorkDb, sql, {1}, &error);
    ASSERT_TRUE(held && held->exec() && held->next());
    Db::close(WorkDb);
    // The held query was on a valid row with more rows to come, so a false next and an invalid
    // value come from the close and not from reaching the end.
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
            // Each number gives a different SQL text whose result names it: with k = 1, i = 7 must
            // read 8 in both rounds. A statement kept under the wrong text would show as a wrong
            // sum.
            auto query = Db::prepareQuery(WorkDb, QStringLiteral("select k + %1 from t").arg(i), {}, &error);
            ASSERT_TRUE(query && query->exec() && query->next());
            EXPECT_EQ(query->value(0).toInt(), 1 + i);
        }
    }
    // A failing statement is reported with the driver's text.
    auto bad = Db::prepareQuery(WorkDb, QStringLiteral("select nope from t"), {}, &error);
    // The unknown column is found while preparing, so no query comes back to execute.
    EXPECT_FALSE(bad);
    EXPECT_TRUE(error.description.contains(QStringLiteral("nope")));
}

// Every kind of value lands as the kind SQLite holds it in, texts byte for byte in UTF-8: short
// ones, empty and null ones, long ones, and a statement whose texts outgrow the room it keeps
// for them at hand.
TEST_F(DbTest, ValuesAreStoredAsTheirKindsAndTextsByteForByte)
{
    AppError error;
    // x, y and z have no declared type, so SQLite converts nothing on storing and typeof shows the
    // kind that was bound.
    ASSERT_TRUE(Db::runScript(WorkDb, QStringLiteral("CREATE TABLE v (n INTEGER PRIMARY KEY, x, y, z);"), &error));
    // SQLite's hex() turns a number into text first and writes capital digits, so 2.5 is compared
    // as 322E35.
    const auto hex = [](const QByteArray& bytes) { return bytes.toHex().toUpper(); };
    const QString accented = QStringLiteral("Zo\u00eb \u00bd \u20ac \U0001F0A1");  // 2-, 3- and 4-byte letters
    const QByteArray accentedUtf8("Zo\xc3\xab \xc2\xbd \xe2\x82\xac \xf0\x9f\x82\xa1");
    struct Case {
        QVariant value;
        const char* type;
        QByteArray stored;  // as hex() gives it
    };
    // A null QString is still stored as empty text, while an empty QVariant or a null one of
    // string type is stored as null. hex() gives an empty string for both, so only the type column
    // separates them.
    const std::vector<Case> cases = {
        {7, "integer", hex("7")},
        {qint64(1) << 40, "integer", hex("1099511627776")},
        {true, "integer", hex("1")},
        {2.5, "real", hex("2.5")},
        {QStringLiteral("N"), "text", hex("N")},
        {QString(), "text", ""},
        {QStringLiteral(""), "text", ""},
        {accented, "text", hex(accentedUtf8)},
        {QString(700, QChar(0x00e9)), "text", hex(QByteArray("\xc3\xa9").repeated(700))},
        {QDate(2026, 3, 9), "text", hex("2026-03-09")},
        {QVariant(), "null", ""},
        {QVariant(QMetaType::fromType<QString>()), "null", ""},
    };
    const QString insert = QStringLiteral("insert into v (n, x, y, z) values (?, ?, ?, ?)");
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(Db::execCommand(WorkDb, insert, SqlParams{qint64(i), cases[i].value, QVariant(), QVariant()},
                                    &error))
            << error.description.toStdString();
    }
    // The first text takes most of the room, the second finds too little left, the third fits
    // in what is left.
    const QString a(600, QLatin1Char('a'));
    const QString b(600, QLatin1Char('b'));
    // Key 100 stays clear of the case rows, which use their index, 0 to 11, as key.
    ASSERT_TRUE(Db::execCommand(WorkDb, insert, SqlParams{100, a, b, accented}, &error));
    QSqlQuery q(Db::connection(WorkDb));
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(q.exec(QStringLiteral("select typeof(x), hex(x) from v where n = %1").arg(i)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toLatin1(), QByteArray(cases[i].type)) << i;
        EXPECT_EQ(q.value(1).toString().toLatin1(), cases[i].stored) << i;
    }
    ASSERT_TRUE(q.exec(QStringLiteral("select hex(x), hex(y), hex(z) from v where n = 100")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toLatin1(), hex(a.toLatin1()));
    EXPECT_EQ(q.value(1).toString().toLatin1(), hex(b.toLatin1()));
    EXPECT_EQ(q.value(2).toString().toLatin1(), hex(accentedUtf8));
}
