/*
 * Checks how transfer files, SQLite databases that carry events or movements, are made, judged and
 * opened. CheckTransferFile sorts a path into a TransferFileState by a set of rules;
 * OpenTransferFile judges it likewise and, if it is readable, leaves it open read-only in the
 * WorkDb slot. WriteTransferFile fills a work file through that slot and then puts it in place
 * under its final name. The tests use the same slot to prepare files, so they close it before a
 * file is hashed, cut or checked. Hashes taken before and after show that judging a file does not
 * change it.
 */
#include "core/Database.h"
#include "core/TransferFile.h"
#include "platform/Db.h"
#include "platform/DbChecks.h"
#include "support/BoundedChild.h"
#include "support/TestEnvironment.h"
#include "support/WalLeftBeside.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives an empty result, so a missing file compares equal before and
// after a check, and the comparison fails if the check creates it.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this function: the
// calling test runs on with the failure recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

class TransferFileTest : public TestEnvironment {
protected:
    // A blank event file whose tblSystem then runs the statement given (to set a version).
    QString eventFile(const QString& name, const QString& systemStatement = QString())
    {
        const QString path = tempPath(name);
        AppError error;
        // This function returns a value, so a failure can only be recorded with EXPECT here, not
        // end the function as ASSERT would.
        EXPECT_TRUE(CreateEventTransferFile(path, &error)) << error.description.toStdString();
        if (!systemStatement.isEmpty()) {
            EXPECT_TRUE(Db::open(WorkDb, path));
            EXPECT_TRUE(Db::execCommand(WorkDb, systemStatement, SqlParams{}, nullptr));
            // Closing hands back a file that no connection holds, so its hash is settled and the
            // slot is free for the test.
            Db::close(WorkDb);
        }
        return path;
    }
};

TEST_F(TransferFileTest, BlankEventFileHoldsTheEmptyScoreTablesAtTheCurrentVersion)
{
    const QString path = tempPath(QStringLiteral("emailevents.otx"));
    // Text that is no database already stands under the name, so creation must replace the file
    // and not try to add tables to it.
    writeBytes(path, "an older work file of the same name");
    AppError error;
    ASSERT_TRUE(CreateEventTransferFile(path, &error)) << error.description.toStdString();

    const TransferFileCheck check = CheckTransferFile(path, EventTransferFileRules());
    EXPECT_TRUE(check.isReadable()) << check.message.toStdString();
    EXPECT_EQ(check.version, 58);
    ASSERT_TRUE(Db::open(WorkDb, path));
    for (const char* table : {"tblEvent", "tblPlayers", "tblTravellers", "tblRover", "tblTeams",
                              "tblTeamScores", "tblSwissTeams"}) {
        const auto rows =
            DbScalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table), WorkDb);
        // A missing table gives no value and an empty one gives 0, so this line proves that the
        // table is there before its rows are counted.
        ASSERT_TRUE(rows.has_value()) << table;
        EXPECT_EQ(rows->toInt(), 0) << table;
    }
    EXPECT_EQ(GetSystemValue(QStringLiteral("Db_version"), WorkDb), QStringLiteral("58"));
}

TEST_F(TransferFileTest, OutsideFilesAreJudgedBeforeAnythingReadsThem)
{
    const QString textFile = tempPath(QStringLiteral("notes.otx"));
    writeBytes(textFile, "Monday Pairs\r\nnot a database at all\r\n");
    const QString emptyFile = tempPath(QStringLiteral("empty.otx"));
    writeBytes(emptyFile, QByteArray());
    // A sound database with a version inside the accepted range but without the event tables, so
    // only the missing tables can be the ground for refusing it.
    const QString otherDatabase = tempPath(QStringLiteral("other.otx"));
    ASSERT_TRUE(Db::createFromScript(otherDatabase,
                                     QStringLiteral("CREATE TABLE tblSystem (Db_version TEXT);\n"
                                                    "INSERT INTO tblSystem VALUES ('56');\n"),
                                     nullptr));

    struct Case {
        QString path;
        TransferFileState state;
        int version;
        // An empty message leaves the wording unchecked; the loop still requires that there is one
        // whenever the file is not readable.
        QString message;
    };
    // A doubled quote stands for one quote inside SQL text, so the stored version is 56'); drop
    // table tblEvent; -- as plain text. It is no whole number and is judged as version 0, and the
    // unchanged hash shows that reading it drops no table.
    const QString quoted = QStringLiteral(
        "update tblSystem set Db_version='56''); drop table tblEvent; --'");
    // The cases stand on both sides of the accepted range: 19 is too old, 20 and 58 are readable,
    // 59 is too new. A tblSystem without a row counts as version 0. The files are made while this
    // list is built, before the first check runs.
    const std::vector<Case> cases = {
        {tempPath(QStringLiteral("absent.otx")), TransferFileState::Missing, 0, {}},
        {textFile, TransferFileState::NotSqlite, 0,
         QStringLiteral("The file %1 is not a Velloscribe transfer file. Cannot import events "
                        "from it.")
             .arg(textFile)},
        {emptyFile, TransferFileState::NotSqlite, 0, {}},
        {otherDatabase, TransferFileState::NotTransferFile, 0, {}},
        {eventFile(QStringLiteral("v19.otx"),
                   QStringLiteral("update tblSystem set Db_version='19'")),
         TransferFileState::TooOld, 19,
         QStringLiteral("Import file is out of date - version 19. Cannot import events from it.")},
        {eventFile(QStringLiteral("norow.otx"), QStringLiteral("delete from tblSystem")),
         TransferFileState::TooOld, 0,
         QStringLiteral("Import file is out of date - version 0. Cannot import events from it.")},
        {eventFile(QStringLiteral("words.otx"), quoted), TransferFileState::TooOld, 0, {}},
        {eventFile(QStringLiteral("v59.otx"),
                   QStringLiteral("update tblSystem set Db_version='59'")),
         TransferFileState::TooNew, 59,
         QStringLiteral("This version of Velloscribe is out of date. Please upgrade.")},
        {eventFile(QStringLiteral("v99.otx"),
                   QStringLiteral("update tblSystem set Db_version='99'")),
         TransferFileState::TooNew, 99, {}},
        {eventFile(QStringLiteral("v20.otx"),
                   QStringLiteral("update tblSystem set Db_version='20'")),
         TransferFileState::Readable, 20, {}},
        {eventFile(QStringLiteral("v58.otx")), TransferFileState::Readable, 58, {}},
    };
    for (const Case& c : cases) {
        const QByteArray before = fileHash(c.path);
        const TransferFileCheck check = CheckTransferFile(c.path, EventTransferFileRules());
        EXPECT_EQ(check.state, c.state) << c.path.toStdString();
        EXPECT_EQ(check.version, c.version) << c.path.toStdString();
        // A message is there exactly when the file is refused, so a caller can show it without
        // testing the state.
        EXPECT_EQ(check.isReadable(), check.message.isEmpty()) << c.path.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(check.message, c.message);
        }
        // The hash also catches a check that writes to the file, for example to bring an old
        // version up to date.
        EXPECT_EQ(fileHash(c.path), before) << "checking changed " << c.path.toStdString();
    }
}

TEST_F(TransferFileTest, TruncatedFileIsDamaged)
{
    const QString path = eventFile(QStringLiteral("full.otx"));
    ASSERT_TRUE(Db::open(WorkDb, path));
    DbTransaction rows(WorkDb);
    // 400 descriptions of 200 characters are at least 80000 bytes of rows, so cutting the file in
    // half takes away pages that the database needs.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"),
                             {{QStringLiteral("Description"), QString(200, QLatin1Char('x'))}},
                             WorkDb));
    }
    ASSERT_TRUE(rows.commit());
    Db::close(WorkDb);
    QFile file(path);
    // The start of the file, with the SQLite header, survives the cut. That is why the state is
    // Damaged and not NotSqlite.
    ASSERT_TRUE(file.resize(file.size() / 2));

    const TransferFileCheck check = CheckTransferFile(path, EventTransferFileRules());
    EXPECT_EQ(check.state, TransferFileState::Damaged);
    EXPECT_TRUE(check.message.contains(QStringLiteral("is damaged")))
        << check.message.toStdString();
}

TEST_F(TransferFileTest, OpenedFileCanBeReadButNotChanged)
{
    const QString path = eventFile(QStringLiteral("event240115mondaypairs.otx"));
    ASSERT_TRUE(Db::open(WorkDb, path));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"),
                         {{QStringLiteral("Description"), QStringLiteral("Monday Pairs")}}, WorkDb));
    Db::close(WorkDb);
    // Hashed only after the slot is closed, so the inserted row is part of what must stay
    // unchanged.
    const QByteArray before = fileHash(path);

    const TransferFileCheck check = OpenTransferFile(WorkDb, path, EventTransferFileRules());
    ASSERT_TRUE(check.isReadable()) << check.message.toStdString();
    ASSERT_TRUE(Db::isOpen(WorkDb));
    // the slot's own statements run on the connection that is open now, a read-only one
    EXPECT_TRUE(IsSlotReadOnly(WorkDb));
    EXPECT_EQ(DbScalar(QStringLiteral("select Description from tblEvent"), WorkDb)->toString(),
              QStringLiteral("Monday Pairs"));
    EXPECT_FALSE(ExecuteCommand(QStringLiteral("delete from tblEvent"), WorkDb, false));
    ExecuteCommand(QStringLiteral("pragma query_only = 0"), WorkDb, false);
    EXPECT_FALSE(ExecuteCommand(QStringLiteral("delete from tblEvent"), WorkDb, false))
        << "a reader could turn the guard off and write";
    Db::close(WorkDb);
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(TransferFileTest, AFileInWalModeIsReadWithNothingMadeBesideIt) {
    // in a folder of its own, as the user's folder would be
    QDir().mkpath(tempPath(QStringLiteral("received")));
    const QString path = eventFile(QStringLiteral("received/event240115mondaypairs.otx"));
    ASSERT_TRUE(Db::open(WorkDb, path));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"),
                         {{QStringLiteral("Description"), QStringLiteral("Monday Pairs")}},
                         WorkDb));
    ASSERT_EQ(DbScalar(QStringLiteral("pragma journal_mode = wal"), WorkDb)->toString(),
              QStringLiteral("wal"));
    Db::close(WorkDb);
    const QDir folder(tempPath(QStringLiteral("received")));
    const QStringList alone{QStringLiteral("event240115mondaypairs.otx")};
    // Closing the last connection moves the log into the database and removes the files beside it.
    // The test needs this clean start, or files left from the preparation would be blamed on the
    // opening below.
    ASSERT_EQ(folder.entryList(QDir::Files | QDir::Hidden), alone);
    const QByteArray before = fileHash(path);

    // An ordinary connection to a database in WAL mode makes a -wal and a -shm file next to it.
    // The folder is listed both while the slot is open and after it is closed, so files that exist
    // only for a moment in between are noticed.
    const TransferFileCheck check = OpenTransferFile(WorkDb, path, EventTransferFileRules());
    ASSERT_TRUE(check.isReadable()) << check.message.toStdString();
    EXPECT_EQ(DbScalar(QStringLiteral("select Description from tblEvent"), WorkDb)->toString(),
              QStringLiteral("Monday Pairs"));
    // while it is open, so that a kill at any moment leaves nothing beside it either
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), alone);
    Db::close(WorkDb);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), alone);
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(TransferFileTest, RefusedFileLeavesTheSlotClosed)
{
    const QString path = tempPath(QStringLiteral("renamed.otx"));
    writeBytes(path, "plain text");
    // The name ends like that of a transfer file, but the content decides.
    const TransferFileCheck check = OpenTransferFile(WorkDb, path, EventTransferFileRules());
    EXPECT_EQ(check.state, TransferFileState::NotSqlite);
    // A caller that overlooks the refusal finds no open connection, neither to this file nor to an
    // earlier one.
    EXPECT_FALSE(Db::isOpen(WorkDb));
}

TEST_F(TransferFileTest, RulesOfAnotherKindOfFileApply)
{
    // Just enough of a movement file for the rules below: the version column has another name and
    // holds a number, where event files keep theirs as text.
    const QString movementDdl = QStringLiteral(
        "CREATE TABLE tblSystem (Db_move_version INTEGER);\n"
        "CREATE TABLE tblMovement (Movement_Key INTEGER PRIMARY KEY, Description TEXT);\n"
        "CREATE TABLE tblMoveMatrix (Movement_Key INTEGER, Round_no INTEGER);\n"
        "INSERT INTO tblSystem VALUES (16);\n");
    const QString path = tempPath(QStringLiteral("movementhowell7.otx"));
    AppError error;
    ASSERT_TRUE(CreateTransferFile(path, movementDdl, &error)) << error.description.toStdString();
    // The rules name the version column, the oldest and newest version accepted, the tables that
    // must exist and the word for the messages. The file has version 16, the upper end of the
    // range, which still counts as readable.
    const TransferFileRules movements{QStringLiteral("Db_move_version"), 1, 16,
                                      {QStringLiteral("tblMovement"),
                                       QStringLiteral("tblMoveMatrix")},
                                      QStringLiteral("movements")};

    const TransferFileCheck check = OpenTransferFile(WorkDb, path, movements);
    EXPECT_TRUE(check.isReadable()) << check.message.toStdString();
    EXPECT_EQ(check.version, 16);
    Db::close(WorkDb);

    // an event file is not a movement file, nor the other way round
    const QString events = eventFile(QStringLiteral("events.otx"));
    // Both kinds have a tblSystem, so that table alone does not tell them apart; the required
    // tables and the version column do.
    EXPECT_EQ(CheckTransferFile(events, movements).state, TransferFileState::NotTransferFile);
    const TransferFileCheck asEvents = CheckTransferFile(path, EventTransferFileRules());
    EXPECT_EQ(asEvents.state, TransferFileState::NotTransferFile);
    // The word in the message comes from the rules applied, not from the file: a movement file
    // judged as an event file speaks of events.
    EXPECT_TRUE(asEvents.message.endsWith(QStringLiteral("Cannot import events from it.")));
}

TEST_F(TransferFileTest, AWrittenFileIsWholeOrNotThereAndTheWorkFileNeverStays)
{
    const QString work = tempPath(QStringLiteral("emailevents.otx"));
    const QString finished = tempPath(QStringLiteral("event.otx"));
    // An earlier export under the final name shows whether a failed write touches it: its hash
    // must stay the same through both failures.
    writeBytes(finished, "the file of an earlier export");
    const QByteArray before = fileHash(finished);
    // The first step of WriteTransferFile, which makes the empty work file.
    const auto blank = [&](AppError* e) { return CreateEventTransferFile(work, e); };
    // The second step, which adds rows through WorkDb. It relies on WriteTransferFile having
    // opened the work file in that slot and opens nothing itself.
    const auto addRow = [](AppError*) {
        return Db::execCommand(WorkDb, QStringLiteral("insert into tblEvent (Description) values (?)"),
                               SqlParams{QStringLiteral("Monday Pairs")}, nullptr);
    };

    struct Case {
        const char* what;
        QString finishedPath;
        bool fills;
        QString message;
    };
    // One failure for each late stage: in the first the fill step itself reports an error, in the
    // second the rows go in but the folder for the finished file does not exist.
    const Case failures[] = {
        {"the rows cannot be copied", finished, false, QStringLiteral("rows not copied")},
        {"the finished file cannot be put in place", tempPath(QStringLiteral("no/such/folder/event.otx")), true,
         QStringLiteral("could not be made")},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        AppError error;
        const bool written = WriteTransferFile(
            work, c.finishedPath, blank,
            [&](AppError* e) {
                if (!c.fills) {
                    *e = AppError{QStringLiteral("rows not copied"), 0};
                }
                // When the case is meant to fail, addRow is skipped and false is returned with the
                // error set above, which must reach the caller unchanged.
                return c.fills && addRow(e);
            },
            &error);
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.description.contains(c.message)) << error.description.toStdString();
        // Whichever stage fails, the work file is gone, the earlier export is untouched and the
        // slot is closed, so the next attempt starts afresh.
        EXPECT_FALSE(QFile::exists(work));
        EXPECT_EQ(fileHash(finished), before);
        EXPECT_FALSE(Db::isOpen(WorkDb));
    }

    AppError error;
    // The earlier export still stands under the final name, so success also means replacing an
    // existing file.
    ASSERT_TRUE(WriteTransferFile(work, finished, blank, addRow, &error)) << error.description.toStdString();
    EXPECT_FALSE(QFile::exists(work));
    // Opened under its final name and judged by the usual rules, so the result is a complete
    // transfer file and not just a renamed one.
    ASSERT_TRUE(OpenTransferFile(WorkDb, finished, EventTransferFileRules()).isReadable());
    auto q = DbSelect(QStringLiteral("select Description from tblEvent"), WorkDb);
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("Monday Pairs"));
    Db::close(WorkDb);
}

// Each file would take more memory than the check may have if its schema ran: the check runs in
// a child that may add 100 MB and a minute of processor time, which a check that reads no row of
// such a file never comes near.
TEST_F(TransferFileTest, AFileWhoseSchemaWouldRunItsMakersCodeIsRefusedBeforeAnyRowIsRead) {
    // In SQLite's printf the precision of %c repeats the character, so working this out once
    // builds a text of 150 million bytes, more than the 100 MB that the child may add.
    const QString heavy = QStringLiteral("length(printf('%.*c', 150000000, 'x'))");
    QStringList computed;
    // A column added this way is not stored but worked out whenever it is read. Two are added, and
    // the refusal names the first.
    for (int i = 1; i <= 2; ++i) {
        computed
            << QStringLiteral("alter table tblEvent add column Heavy%1 as (%2)").arg(i).arg(heavy);
    }
    struct Case {
        const char* name;
        QStringList statements;  // run on a blank event file before one event is added
        QString reason;
    };
    // The view takes the name of a table that event files have, so looking for the name alone
    // would find it. Its recursion has no end, and counting its rows would never finish. The
    // trigger would spend its memory on an update of tblSystem, and the rtree table stands for
    // those served by a module.
    const std::vector<Case> cases = {
        {"computed.otx", computed,
         QStringLiteral("it holds the computed column \"Heavy1\" of \"tblEvent\"")},
        {"view.otx",
         {QStringLiteral("drop table tblTravellers"),
          QStringLiteral("create view tblTravellers as with recursive n(i) as (select 1 union all "
                         "select i + 1 from n) select 1 as Event_Key, i as Board_no from n")},
         QStringLiteral("it holds the view \"tblTravellers\"")},
        {"trigger.otx",
         {QStringLiteral("create trigger Spend after update on tblSystem begin select %1; end")
              .arg(heavy)},
         QStringLiteral("it holds the trigger \"Spend\"")},
        {"virtual.otx",
         {QStringLiteral("create virtual table Shapes using rtree(id, x0, x1)")},
         QStringLiteral("it holds the virtual table \"Shapes\"")},
    };
    // The preparation runs outside the child, without its limits, and only adds to the schema and
    // inserts a row; it does not read the heavy columns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = eventFile(QString::fromLatin1(c.name));
        ASSERT_TRUE(Db::open(WorkDb, path));
        for (const QString& sql : c.statements) {
            ASSERT_TRUE(Db::execCommand(WorkDb, sql, SqlParams{}, nullptr)) << sql.toStdString();
        }
        // With no row in tblEvent the computed columns would never be worked out, and even a
        // careless check would stay within the limits.
        ASSERT_TRUE(Db::execCommand(
            WorkDb, QStringLiteral("insert into tblEvent (Description) values ('Heavy')"),
            SqlParams{}, nullptr));
        Db::close(WorkDb);
        const QByteArray before = fileHash(path);

        // The child hands back a single text, so state, slot and message are joined with bars. The
        // message goes in last, so that a percent sign in it is not taken for a place to fill.
        const BoundedChildEnd end = RunBoundedChild([&] {
            const TransferFileCheck check =
                OpenTransferFile(WorkDb, path, EventTransferFileRules());
            return QStringLiteral("%1|%2|%3")
                .arg(int(check.state))
                .arg(Db::isOpen(WorkDb))
                .arg(check.message)
                .toStdString();
        });
        // A check that ran the schema would pass a limit and be ended; the signal then tells how.
        ASSERT_TRUE(end.finished) << "ended by signal " << end.signal;
        // The 0 between the bars means that the slot is closed. Path and reason are filled in by
        // one call, so a percent marker in the path is left alone.
        EXPECT_EQ(end.text,
                  QStringLiteral("%1|0|The file %2 is refused: %3. Cannot import events from it.")
                      .arg(int(TransferFileState::Unsafe))
                      .arg(QDir::toNativeSeparators(path), c.reason)
                      .toStdString());
        EXPECT_EQ(fileHash(path), before);
    }
}

TEST_F(TransferFileTest, AFileWhoseLastChangesAreInTheLogBesideItIsRefused) {
    QDir().mkpath(tempPath(QStringLiteral("received")));
    const QString path = eventFile(QStringLiteral("received/event240115mondaypairs.otx"));
    // The new event now stands only in the log. Read without it, the file would look sound but
    // lack its latest row, so it is refused and not shown incomplete.
    ASSERT_TRUE(LeaveChangeInLog(
        path, QStringLiteral("insert into tblEvent (Description) values ('Monday Pairs')")));
    const QByteArray before = fileHash(path);
    // SQLite names the log after the database with -wal added, here
    // event240115mondaypairs.otx-wal.
    const QByteArray logBefore = fileHash(path + QStringLiteral("-wal"));

    const TransferFileCheck check = OpenTransferFile(WorkDb, path, EventTransferFileRules());
    EXPECT_EQ(check.state, TransferFileState::Unsafe);
    // The database is named by its full path in the platform's form, the log by its file name
    // alone.
    EXPECT_EQ(
        check.message,
        QStringLiteral("The file %1 is refused: its last changes are in the log "
                       "event240115mondaypairs.otx-wal beside it. Cannot import events from it.")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(Db::isOpen(WorkDb));
    // Opening the file in the ordinary way could move the log into it, which would change the
    // database and empty or remove the log. Both hashes must therefore stay the same.
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(fileHash(path + QStringLiteral("-wal")), logBefore);
}
