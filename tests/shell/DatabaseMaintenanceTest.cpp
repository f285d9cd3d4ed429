/*
 * Runs backup, restore, compaction and the start's clean-up on real database files and checks what
 * is left on disk. A test queues the answers to coming dialogs and messages in ui or in a UiScript
 * of its own, calls the command, then looks at the open databases, the live folder and the folder
 * of the previous pair. The score file and the movement library are treated as one pair, tied
 * together by a stamp file. Where file bytes are compared, the databases are closed before hashing
 * and opened again for the next command. Two tests work together across processes: one runs the
 * other as a child and kills it.
 */
#include "shell/ShellTestEnvironment.h"
#include "support/ChildLines.h"
#include "support/WalLeftBeside.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "platform/Settings.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/DatabaseCommands.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/SchemaVersion.h"
#include "shell/StartUp.h"
#include "shell/frmMsgBoxwithChk.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {
// Reads the whole file into memory and gives its SHA-256 digest of 32 bytes. A file that cannot be
// opened gives an empty array, so two unreadable files would compare as equal.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The score database must be open when this is called, since the scalar is used without asking
// whether there is one.
int clubCount() { return DbScalar(QStringLiteral("select count(*) from tblClub"))->toInt(); }

// Answers the backup dialog: ticks or clears the reminder box and presses Yes or No.
std::function<int(QDialog&)> answerBackupDialog(bool yes, bool tick)
{
    // Both flags are captured by value because the dialog opens long after this function has
    // returned.
    return [yes, tick](QDialog& dialog) {
        // The cast to a reference throws if some other dialog comes up, so an answer cannot be
        // given to the wrong one.
        auto& box = dynamic_cast<frmMsgBoxwithChk&>(dialog);
        // A click toggles the box, so it is sent just when the present state differs from the
        // wanted one. A second click would undo the first.
        if (box.chkRemind->isChecked() != tick) {
            box.chkRemind->click();
        }
        (yes ? box.cmdYes : box.cmdNo)->click();
        // Accepted is returned for Yes and No alike, so the choice reaches the program through the
        // button that was clicked and not through this code.
        return int(QDialog::Accepted);
    };
}
}  // namespace

class DatabaseMaintenanceTest : public ShellTestEnvironment {
protected:
    // The path is worked out from gDataFolder on each call, so it follows a test that moves the
    // folder globals elsewhere.
    QString live(const QString& name) const { return QDir(gDataFolder).filePath(name); }
    // The pair kept by the last restore or compaction.
    QString work(const QString& name) const { return QDir(PreviousDatabaseFolder()).filePath(name); }

    // Names enough that compacting, copying or changing them takes a while.
    static void addNames(int count) {
        // One transaction spans the whole loop, which spares SQLite a commit for each row. A
        // failed ASSERT leaves just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. With 3000 rows the first names alone come to
        // 600,000 characters.
        DbTransaction rows(ScoreDb);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                                 {{QStringLiteral("Surname"), QStringLiteral("Player %1").arg(i)},
                                  {QStringLiteral("Firstname"), QString(200, QLatin1Char('x'))}},
                                 ScoreDb));
        }
        ASSERT_TRUE(rows.commit());
    }

    // Backs up through the dialog into a new folder; the dated backup folder.
    QString backUp()
    {
        const QString device = tempPath(QStringLiteral("usb"));
        // EXPECT is used here because ASSERT returns without a value and so cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(QDir().mkpath(device));
        // The answers follow the course of a backup: the dialog with the reminder box clear, the
        // folder, the confirmation that names the target, and the closing message.
        ui.answerDialog(answerBackupDialog(true, false))
            .answerFolder(device + QLatin1Char('/'))
            .answerMessage(MsgResult::Yes, QStringLiteral("Backup database to \""))
            .answerMessage(MsgResult::Ok, QStringLiteral("Database has been backed up."));
        BackupDatabaseQ(nullptr);
        // The name is asked for again after the backup and carries the date, so the clock must
        // still show the day on which BackupDatabaseQ ran.
        return QDir(device).filePath(BackupFolderName());
    }
};

TEST_F(DatabaseMaintenanceTest, BackupThenChangeThenRestoreBringsBackTheBackedUpData)
{
    // A fixed clock makes both the dated folder name and the stored Date_backed_up predictable.
    SetClockForTesting(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    addClub(QStringLiteral("Before"));
    const QString folder = backUp();
    // The date goes through the system locale on both sides, so the check holds whatever the month
    // is called there; an English system gives 05-Mar-24.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("VelloscribeBackup") +
                                QLocale::system().toString(QDate(2024, 3, 5), QStringLiteral("dd-MMM-yy"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("velloscribe.mdb"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("rotaplan.mdb"))));
    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    EXPECT_EQ(systemValue(QStringLiteral("Date_backed_up")), QStringLiteral("2024-03-05T10:00:00"));
    // The stored value is the reverse of the box: the dialog was answered with the box clear,
    // which stores 1, while a ticked box stores 0.
    EXPECT_EQ(systemValue(QStringLiteral("Backup_reminder")), QStringLiteral("1"));

    addClub(QStringLiteral("After"));
    // Two clubs must be there before the restore, or the count of one afterwards would prove
    // nothing.
    ASSERT_EQ(clubCount(), 2);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to restore the database?"))
        .answerFolder(folder)
        .answerMessage(MsgResult::Ok, QStringLiteral("Database has been restored from "));
    RestoreDatabaseCommand();

    // The restore replaces the files under both connections, and the command has to hand both back
    // open so that the program can go on.
    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    EXPECT_EQ(clubCount(), 1);
    EXPECT_EQ(programEnds, 0);
    // The pair that was live before the restore is kept under the data path.
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("velloscribe.mdb"))));
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("rotaplan.mdb"))));
    // The restore's own work copy beside the live file must not outlive a successful swap.
    EXPECT_FALSE(QFile::exists(live(QStringLiteral("velloscribe.mdb.restore"))));
}

TEST_F(DatabaseMaintenanceTest, RestoreRefusesBadBackupsBeforeReplacingAnything)
{
    addClub(QStringLiteral("Live"));
    // Closing first lets the file on disk settle, so the digest taken here can be compared with
    // one taken after the refusals. The databases are opened again because a restore starts from a
    // running program.
    CloseDatabases();
    const QByteArray scoreBefore = fileHash(live(QStringLiteral("velloscribe.mdb")));
    ASSERT_TRUE(OpenDatabase());

    // Only the score database in the folder.
    const QString half = tempPath(QStringLiteral("half"));
    QDir().mkpath(half);
    QFile::copy(live(QStringLiteral("velloscribe.mdb")), QDir(half).filePath(QStringLiteral("velloscribe.mdb")));
    // RestoreDatabase takes the folder as an argument and asks nothing, so one message is all that
    // needs an answer. The command further down also asks for consent and for a folder.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Failed to restore database. Files not found."));
    EXPECT_FALSE(RestoreDatabase(half));

    // A backup made by a newer program.
    const QString newer = tempPath(QStringLiteral("newer"));
    QDir().mkpath(newer);
    CopyDatabase(gDataFolder, newer);
    // OpenWorkDatabase opens the file this global names, so the path has to be set first.
    gWorkDatabasePath = QDir(newer).filePath(QStringLiteral("velloscribe.mdb"));
    ASSERT_TRUE(OpenWorkDatabase());
    // The live database is at version 58, as checked below, so 59 is the smallest step that makes
    // the backup too new.
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_version"), QStringLiteral("59")}}, WorkDb));
    CloseWorkDatabase();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("older than the database file you are trying to read"));
    EXPECT_FALSE(RestoreDatabase(newer));

    // The current data folder itself.
    ui.answerMessage(MsgResult::Yes).answerFolder(gDataFolder).answerMessage(
        MsgResult::Ok, QStringLiteral("Cannot restore from the current database file!"));
    // This goes through the command, so the refusal of the current folder is checked for a folder
    // the user picked.
    RestoreDatabaseCommand();

    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    // The version 59 was written into the copy, so reading 58 here shows that neither the edit nor
    // the refused restore reached the live file.
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));
    CloseDatabases();
    EXPECT_EQ(fileHash(live(QStringLiteral("velloscribe.mdb"))), scoreBefore);
    // A swap would have put the old pair in this folder, so its absence shows that no replacement
    // was begun.
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("velloscribe.mdb"))));
}

TEST_F(DatabaseMaintenanceTest, RestoreChecksBothFilesOfTheBackupBeforeReplacingAnything)
{
    addClub(QStringLiteral("Live"));
    CloseDatabases();
    const QByteArray scoreBefore = fileHash(live(QStringLiteral("velloscribe.mdb")));
    const QByteArray movementBefore = fileHash(live(QStringLiteral("rotaplan.mdb")));
    ASSERT_TRUE(OpenDatabase());

    // One way to spoil a good backup, with a part of the message that must refuse it. The function
    // gets the paths of both files and changes the one it is about.
    struct Case {
        const char* name;
        std::function<void(const DatabasePair&)> spoil;
        QString message;
    };
    // Changes one file through the work connection, whether it is the score database or the
    // library. The connection is closed again so that the change is in the file before the restore
    // examines it. A failed ASSERT leaves the lambda, not the test.
    const auto onWorkSlot = [](const QString& file, const QString& sql) {
        gWorkDatabasePath = file;
        ASSERT_TRUE(OpenWorkDatabase());
        ASSERT_TRUE(ExecuteCommand(sql, WorkDb));
        CloseWorkDatabase();
    };
    const std::vector<Case> cases = {
        {"library not an SQLite file",
         [](const DatabasePair& pair) {
             // Truncating leaves 15 bytes of text. An SQLite file begins with a header string of
             // 16 bytes, so this one fails at its first bytes.
             QFile file(pair.movement);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("Standard Jet DB");
         },
         QStringLiteral("is not a Velloscribe database")},
        {"library from a newer program",
         [&](const DatabasePair& pair) {
             // The version is taken from the program's constant plus one, so the case stays one
             // step too new when the constant is raised.
             onWorkSlot(pair.movement, QStringLiteral("update tblSystem set Db_move_version = %1")
                                           .arg(kCurrentMoveLibraryVersion + 1));
         },
         QStringLiteral("older than the database file")},
        {"library without its version",
         [&](const DatabasePair& pair) { onWorkSlot(pair.movement, QStringLiteral("drop table tblSystem")); },
         QStringLiteral("movement library")},
        {"score database without a readable version",
         [&](const DatabasePair& pair) {
             onWorkSlot(pair.score, QStringLiteral("update tblSystem set Db_version = 'unknown'"));
         },
         QStringLiteral("has no readable version")},
        // what the program's schema never holds would run on the program's own writes
        {"score database with a trigger of its own",
         [&](const DatabasePair& pair) {
             // With this trigger in the live file, updating a club would empty tblNames without a
             // word from the program.
             onWorkSlot(pair.score,
                        QStringLiteral("create trigger Spy after update on tblClub begin "
                                       "delete from tblNames; end"));
         },
         QStringLiteral("is refused: it holds the trigger \"Spy\"; nothing was restored.")},
        {"library with a computed column",
         [&](const DatabasePair& pair) {
             // The column is virtual, which is the sort SQLite lets ALTER TABLE add, so its
             // expression runs when it is read. Here printf repeats the x 1000 times and length
             // makes 1000 of it.
             onWorkSlot(pair.movement, QStringLiteral("alter table tblMovement add column Spent as "
                                                      "(length(printf('%.*c', 1000, 'x')))"));
         },
         QStringLiteral("is refused: it holds the computed column \"Spent\" of \"tblMovement\"")},
        {"score database whose last change is in the log beside it",
         [](const DatabasePair& pair) {
             // The version 20 stands in the write-ahead log and not yet in the main file, so
             // taking the .mdb file alone would silently lose the last change.
             ASSERT_TRUE(LeaveChangeInLog(pair.score,
                                          QStringLiteral("update tblSystem set Db_version = 20")));
         },
         QStringLiteral(
             "is refused: its last changes are in the log velloscribe.mdb-wal beside it")},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, named after it: "library from a newer program"
        // becomes library-from-a-newer-program. Nothing spoiled in one case can carry over to the
        // next.
        const QString folder = tempPath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(QDir().mkpath(folder));
        CopyDatabase(gDataFolder, folder);
        c.spoil(DatabasePair::in(folder));
        // A script for this case alone keeps the counts apart, so the checks below can ask for
        // exactly one message and nothing unexpected.
        UiScript script;
        script.answerMessage(MsgResult::Ok, c.message);
        EXPECT_FALSE(RestoreDatabase(folder)) << c.name;
        EXPECT_EQ(script.messages().size(), 1) << c.name;
        EXPECT_TRUE(script.unexpected().isEmpty()) << c.name;
    }
    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    CloseDatabases();
    // Both files are compared here, because several cases spoil just the library and a restore
    // that swapped the score file first would show up in one digest alone.
    EXPECT_EQ(fileHash(live(QStringLiteral("velloscribe.mdb"))), scoreBefore);
    EXPECT_EQ(fileHash(live(QStringLiteral("rotaplan.mdb"))), movementBefore);
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("velloscribe.mdb"))));
}

// The two files of a backup folder were backed up together, or the folder is refused before
// anything is replaced; a sound pair backed up by an older version, which wrote no stamp, still
// restores.
TEST_F(DatabaseMaintenanceTest, RestoreRefusesAPairThatWasNotBackedUpTogether) {
    // BackupDatabase writes straight into the folder it is given, without the dated folder that
    // the dialog's way makes, so the returned path is where the files and the stamp lie.
    const auto backUpInto = [this](const QString& name) {
        const QString folder = tempPath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been backed up."));
        EXPECT_TRUE(BackupDatabase(folder));
        return folder;
    };
    addClub(QStringLiteral("First"));
    const QString first = backUpInto(QStringLiteral("first"));
    // Both files change between the two backups. The first pair holds one club and no movement,
    // the second two clubs and one movement, so either file can be told from its namesake.
    ASSERT_TRUE(DbMovInsert(QStringLiteral("tblMovement"),
                            {{QStringLiteral("Description"), QStringLiteral("Second")}}));
    addClub(QStringLiteral("Second"));
    const QString second = backUpInto(QStringLiteral("second"));
    EXPECT_EQ(CheckPairStamp(first), PairStamp::Matches);
    EXPECT_EQ(CheckPairStamp(second), PairStamp::Matches);

    // Puts a backup folder together from single files, each taken from the folder named beside it.
    // Leaving the stamp out of the list gives a folder like those of older versions.
    const auto folderOf = [this](const QString& name,
                                 const std::vector<std::pair<QString, QString>>& files) {
        const QString folder = tempPath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const auto& [from, fileName] : files) {
            EXPECT_TRUE(
                QFile::copy(QDir(from).filePath(fileName), QDir(folder).filePath(fileName)));
        }
        return folder;
    };
    const QString score = QStringLiteral("velloscribe.mdb");
    const QString movement = QStringLiteral("rotaplan.mdb");
    // The score file and the stamp agree here, and the library is sound but comes from the other
    // backup, so nothing but the stamp can tell that it is out of place.
    const QString mixed = folderOf(QStringLiteral("mixed"),
                                   {{second, score}, {first, movement}, {second, kPairStampName}});
    // The files start as a true pair with its stamp; the score database is then altered below.
    const QString changed = folderOf(QStringLiteral("changed"),
                                     {{first, score}, {first, movement}, {first, kPairStampName}});
    gWorkDatabasePath = DatabasePair::in(changed).score;
    ASSERT_TRUE(OpenWorkDatabase());
    // The file remains a valid database with the right schema and version, so the refusal has to
    // come from comparing it with the stamp.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblClub"), WorkDb));
    CloseWorkDatabase();
    CloseDatabases();
    const QByteArray scoreBefore = fileHash(live(score));
    ASSERT_TRUE(OpenDatabase());
    for (const QString& folder : {mixed, changed}) {
        UiScript script;
        script.answerMessage(MsgResult::Ok, QStringLiteral(" were not backed up together"));
        EXPECT_FALSE(RestoreDatabase(folder)) << folder.toStdString();
        EXPECT_TRUE(script.unexpected().isEmpty()) << folder.toStdString();
        // An unused answer would mean that the restore was refused without the expected message.
        EXPECT_TRUE(script.allAnswersUsed()) << folder.toStdString();
    }
    CloseDatabases();
    EXPECT_EQ(fileHash(live(score)), scoreBefore);
    ASSERT_TRUE(OpenDatabase());

    const QString older = folderOf(QStringLiteral("older"), {{first, score}, {first, movement}});
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been restored from "));
    EXPECT_TRUE(RestoreDatabase(older));
    // One club and no movement are the contents of the first backup, so both files of the pair
    // were really taken from it.
    EXPECT_EQ(clubCount(), 1);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMovement"), MoveDb)->toInt(), 0);
}

TEST_F(DatabaseMaintenanceTest, CompactionKeepsEveryRowAndTheOldPair)
{
    DbTransaction rows(ScoreDb);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                             {{QStringLiteral("Surname"), QStringLiteral("Player %1").arg(i)},
                              {QStringLiteral("Firstname"), QString(200, QLatin1Char('x'))}},
                             ScoreDb));
    }
    // Deleting the even keys, about half of the rows, leaves free space inside the file. Without
    // it the size check after compacting would have little to measure.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblNames where Names_key % 2 = 0"), ScoreDb));
    ASSERT_TRUE(rows.commit());
    addClub(QStringLiteral("Kept"));
    // The counts are taken after the deletion and compared after the swap, so a row lost in
    // compacting would show.
    const int names = DbScalar(QStringLiteral("select count(*) from tblNames"))->toInt();
    const int movements = DbScalar(QStringLiteral("select count(*) from tblMovement"), MoveDb)->toInt();
    const qint64 sizeBefore = QFileInfo(live(QStringLiteral("velloscribe.mdb"))).size();

    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to compact the database?"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Database compacted. The old database is in "));
    CompactDatabaseCommand();

    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames"))->toInt(), names);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblMovement"), MoveDb)->toInt(), movements);
    EXPECT_EQ(clubCount(), 1);
    EXPECT_LT(QFileInfo(live(QStringLiteral("velloscribe.mdb"))).size(), sizeBefore);
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("velloscribe.mdb"))));
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("rotaplan.mdb"))));
    // The names with a c before the extension are the compacted files while they are being made.
    // They must have been moved into place, with no copy left behind.
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("velloscribec.mdb"))));
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("rotaplanc.mdb"))));
    EXPECT_EQ(CheckPairStamp(PreviousDatabaseFolder()), PairStamp::Matches);
    // The value 0 stands for a database that was never compacted, so anything else shows that the
    // date was stored.
    EXPECT_NE(systemValue(QStringLiteral("Date_compacted")), QStringLiteral("0"));
}

// The retired folder's files are cut down before they go; a file that still has a name elsewhere
// (a swap that failed after the link) holds data and keeps every byte of it.
TEST_F(DatabaseMaintenanceTest, RemovingRetiredFilesLeavesAFileWithAnotherNameWhole)
{
    const QString folder = RetiredFilesFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // This makes 41,943,045 bytes. The five bytes over 40 MiB mean that the length is not a whole
    // number of MiB, so a loss at the very end would be noticed too.
    const QByteArray bytes(40 * 1024 * 1024 + 5, 'v');
    const QString kept = work(QStringLiteral("still-named.mdb"));
    for (const QString& path : {kept, QDir(folder).filePath(QStringLiteral("alone.mdb"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    std::error_code error;
    // A hard link is a second name for the same data, so shortening linked.mdb would shorten the
    // kept file as well. The other file, alone.mdb, has a single name and may be cut.
    std::filesystem::create_hard_link(
        QFile::encodeName(kept).toStdString(),
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("linked.mdb"))).toStdString(),
        error);
    ASSERT_FALSE(error);

    RemoveRetiredFiles(folder);

    // The folder itself has to go too, and with it the linked name; the data then lives on under
    // the kept name.
    EXPECT_FALSE(QFileInfo::exists(folder));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == bytes);
}

TEST_F(DatabaseMaintenanceTest, FailedCompactionLeavesTheLiveFilesAndReopensThem)
{
    addClub(QStringLiteral("Kept"));
    CloseDatabases();
    const QByteArray score = fileHash(live(QStringLiteral("velloscribe.mdb")));
    const QByteArray movement = fileHash(live(QStringLiteral("rotaplan.mdb")));
    ASSERT_TRUE(OpenDatabase());
    // A folder where the compacted library would go makes its compaction fail.
    ASSERT_TRUE(QDir().mkpath(work(QStringLiteral("rotaplanc.mdb"))));

    ui.answerMessage(MsgResult::Ok, QStringLiteral("CompactDatabase - compact to "));
    EXPECT_FALSE(CompactDatabase());

    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    // The date is stored although the compaction failed, so a failure counts as this month's
    // attempt.
    EXPECT_NE(systemValue(QStringLiteral("Date_compacted")), QStringLiteral("0"));
    EXPECT_EQ(clubCount(), 1);
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("velloscribec.mdb"))));
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.filter(QStringLiteral("CompactDatabase - compact to ")).size() == 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("successfully compacted")).isEmpty());
    CloseDatabases();
    // Only Date_compacted changed in the score database; the library is untouched.
    EXPECT_EQ(fileHash(live(QStringLiteral("rotaplan.mdb"))), movement);
    // The stored date alters the score file, so its digest cannot be compared; this confirms
    // merely that the file could be read before the attempt.
    EXPECT_NE(score, QByteArray());
}

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(DatabaseMaintenanceTest, ChildCompactsAndRestoresUntilItIsKilled) {
    // The parent passes the folders in the environment. In an ordinary run the variable is not set
    // and the test skips itself, which it must, as the loop below has no end of its own.
    const QString dataPath = qEnvironmentVariable("VS_MAINTENANCE_CHILD_DATA");
    if (dataPath.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the killed-maintenance test";
    }
    // The set-up has opened databases in this process's own folder. They are closed before the
    // globals move to the parent's folder, so that the work happens on the files the parent will
    // examine.
    CloseDatabases();
    SetFolderGlobals(dataPath);
    ASSERT_TRUE(OpenDatabase());
    const QString backup = qEnvironmentVariable("VS_MAINTENANCE_CHILD_BACKUP");
    for (int round = 0;; ++round) {
        ASSERT_TRUE(CompactDatabase());
        ASSERT_TRUE(RestoreDatabase(backup));
        // The line is printed after one whole compaction and restore, so the parent knows that the
        // work runs before it kills. The flush is needed because output to a pipe is held in a
        // buffer.
        if (round == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

TEST_F(DatabaseMaintenanceTest,
       CompactionsAndRestoresKilledAtAnyMomentLeaveNoWorkFileAfterTheStart) {
    ASSERT_NO_FATAL_FAILURE(addNames(3000));
    CloseDatabases();
    // The globals are pointed at the child's data further down, so the path of the environment is
    // kept here to go back to at the end.
    const QString original = gDataPath;
    const QString dataPath = tempPath(QStringLiteral("Killed"));
    const QString backup = tempPath(QStringLiteral("Backup"));
    ASSERT_TRUE(QDir().mkpath(QDir(dataPath).filePath(QStringLiteral("xdb"))));
    ASSERT_TRUE(QDir().mkpath(backup));
    // The live pair and the backup begin with the same contents, so the names must number 3000
    // whether the kill falls in a compaction or in a restore.
    CopyDatabase(gDataFolder, QDir(dataPath).filePath(QStringLiteral("xdb")));
    CopyDatabase(gDataFolder, backup);
    // The names stand in alphabetical order because they are compared with a listing sorted by
    // name.
    const QStringList pair{QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb")};
    const QDir::Filters files =
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    int leftovers = 0;
    for (int kill = 0; kill < 15; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(KillChildAtRandomMoment(
            QStringLiteral("DatabaseMaintenanceTest.ChildCompactsAndRestoresUntilItIsKilled"),
            {{QStringLiteral("VS_MAINTENANCE_CHILD_DATA"), dataPath},
             {QStringLiteral("VS_MAINTENANCE_CHILD_BACKUP"), backup}},
            "ready", std::chrono::milliseconds(200)));

        // The next start: work files go, then the pair opens whole.
        SetFolderGlobals(dataPath);
        // A kept pair with its stamp makes three entries, so a fourth means that the kill left a
        // work file. This is counted before the clean-up removes the evidence.
        leftovers += QDir(PreviousDatabaseFolder()).entryList(files).size() > 3 ? 1 : 0;
        // The clean-up runs before the databases are opened, in the order of a real start.
        RemoveStaleWorkFiles();
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames"))->toInt(), 3000);
        EXPECT_EQ(DbScalar(QStringLiteral("pragma quick_check"))->toString(), QStringLiteral("ok"));
        CloseDatabases();
        QStringList xdb = QDir(gDataFolder).entryList(files, QDir::Name);
        // The folder of the kept pair lies inside the data folder and may or may not exist yet, so
        // it is taken out before the comparison.
        xdb.removeAll(QStringLiteral("previous"));
        EXPECT_EQ(xdb, pair);
        const QStringList kept = QDir(PreviousDatabaseFolder()).entryList(files, QDir::Name);
        // the pair kept with its stamp
        EXPECT_TRUE(kept.isEmpty() || kept == pair + QStringList{kPairStampName})
            << kept.join(QLatin1Char(' ')).toStdString();
        // A missing stamp is allowed, as the folder may be empty. What must not happen is a stamp
        // beside files it does not belong to.
        EXPECT_NE(CheckPairStamp(PreviousDatabaseFolder()), PairStamp::Differs);
    }
    // The number is printed and not checked, because it depends on where the random kills happened
    // to fall.
    std::printf("[          ] %d of 15 kills left work files until the start\n", leftovers);
    SetFolderGlobals(original);
    ASSERT_TRUE(OpenDatabase());
}

// A write to the score database stopped by a kill leaves a journal beside it: one that holds the
// change, which the open rolls back, or one that SQLite had only just made and never rolls back.
// After the start neither is there and the names are those before the write.
TEST_F(DatabaseMaintenanceTest, AJournalAKillLeftBesideTheDatabaseIsGoneAfterTheStart) {
    ASSERT_NO_FATAL_FAILURE(addNames(2000));
    CloseDatabases();
    const QString score = live(QStringLiteral("velloscribe.mdb"));
    const QString journal = score + QStringLiteral("-journal");
    const QByteArray before = fileHash(score);
    {
        QFile made(journal);  // made, its header not yet written
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        // SQLite does not roll back a journal whose header is zeros, so opening the database would
        // not deal with this one and the clean-up has to remove it.
        made.write(QByteArray(512, '\0'));
    }
    RemoveStaleWorkFiles();
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(fileHash(score), before);

    // A change spilled into the file half-way, its journal whole: the files as a kill leaves them.
    const QString stopped = tempPath(QStringLiteral("stopped"));
    {
        QSqlDatabase writer =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killed writer"));
        writer.setDatabaseName(score);
        ASSERT_TRUE(writer.open());
        QSqlQuery write(writer);
        // With a cache of a single page SQLite must write changed pages to the file before the
        // commit. That gives a file with part of the change in it, while the journal holds the old
        // pages.
        ASSERT_TRUE(write.exec(QStringLiteral("pragma cache_size = 1")));
        ASSERT_TRUE(write.exec(QStringLiteral("begin")));
        ASSERT_TRUE(write.exec(QStringLiteral("update tblNames set Firstname = 'changed'")));
        // Both copies are taken inside the open transaction. After the rollback the journal would
        // be gone and the file whole again.
        ASSERT_TRUE(QFile::copy(score, stopped));
        ASSERT_TRUE(QFile::copy(journal, stopped + QStringLiteral("-journal")));
        write.exec(QStringLiteral("rollback"));
        writer.close();
    }
    // The connection may be removed once no object uses it, which is why the database and the
    // query live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("killed writer"));
    // QFile::rename does not replace an existing file, so the score database has to go first.
    ASSERT_TRUE(QFile::remove(score));
    ASSERT_TRUE(QFile::rename(stopped, score));
    // SQLite finds a journal by its name, the database's with -journal added, so it must be
    // renamed along with the file.
    ASSERT_TRUE(QFile::rename(stopped + QStringLiteral("-journal"), journal));
    ASSERT_NE(fileHash(score), before) << "the change reached the file";

    // This journal must survive the clean-up: it holds the pages that undo the half-written
    // change, and the open after it needs them.
    RemoveStaleWorkFiles();
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames where Firstname = 'changed'"))
                  ->toInt(),
              0);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblNames"))->toInt(), 2000);
    EXPECT_EQ(DbScalar(QStringLiteral("pragma quick_check"))->toString(), QStringLiteral("ok"));
    CloseDatabases();
    EXPECT_FALSE(QFile::exists(journal));
    // The test ends with the databases open, as the set-up handed them over.
    ASSERT_TRUE(OpenDatabase());
}

// A copy stopped by a kill leaves its part-written file beside its target, named as the target
// and six characters more or as its part: after the start those are gone, and the whole copies
// stay.
TEST_F(DatabaseMaintenanceTest, PartWrittenCopiesAKillLeftAreGoneAfterTheStart) {
    CloseDatabases();
    // The folder for a copy of an older version lies one level further down, so the clean-up is
    // checked there as well.
    ASSERT_TRUE(QDir().mkpath(work(QStringLiteral("version20"))));
    const QStringList kept{work(QStringLiteral("version20/velloscribe.mdb")),
                           work(QStringLiteral("velloscribe.mdb")),
                           live(QStringLiteral("velloscribe.mdb"))};
    // Both forms of a part are here. In velloscribe.mdb.restore.Zx9Qw1 the target is itself a work
    // file, velloscribe.mdb.restore, and Zx9Qw1 are the six characters added to it.
    const QStringList parts{work(QStringLiteral("version20/velloscribe.mdb.vs-part")),
                            work(QStringLiteral("rotaplan.mdb.a1B2c3")),
                            work(QStringLiteral("rotaplan.mdb.vs-part")),
                            live(QStringLiteral("velloscribe.mdb.restore.Zx9Qw1")),
                            live(QStringLiteral("rotaplan.mdb.vs-part"))};
    for (const QString& path : kept + parts) {
        // The live score database exists already and must not be overwritten, since it is opened
        // at the end. The rest are small placeholders, so it is the names that decide what is
        // removed.
        if (!QFile::exists(path)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
            file.write("part");
        }
    }
    RemoveStaleWorkFiles();
    for (const QString& path : kept) {
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    }
    for (const QString& path : parts) {
        EXPECT_FALSE(QFile::exists(path)) << qPrintable(path);
    }
    ASSERT_TRUE(OpenDatabase());
}

TEST_F(DatabaseMaintenanceTest, BackupDialogStoresTheReminderWhateverTheAnswer)
{
    // Yes is followed by an empty folder, so no backup is made, and yet the ticked box must have
    // been stored as 0.
    ui.answerDialog(answerBackupDialog(true, true))
        .answerFolder(QString())
        .answerMessage(MsgResult::Ok, QStringLiteral("No folder selected!"));
    BackupDatabaseQ(nullptr);
    EXPECT_EQ(systemValue(QStringLiteral("Backup_reminder")), QStringLiteral("0"));

    // The dialog opens with the box ticked; clearing it stores the reminder again.
    bool openedTicked = false;
    ui.answerDialog([&openedTicked](QDialog& dialog) {
        auto& box = dynamic_cast<frmMsgBoxwithChk&>(dialog);
        openedTicked = box.chkRemind->isChecked();
        // The box opened ticked because 0 was stored before. One click clears it, and although No
        // is pressed the value has to return to 1.
        box.chkRemind->click();
        box.cmdNo->click();
        return int(QDialog::Accepted);
    });
    BackupDatabaseQ(nullptr);
    EXPECT_TRUE(openedTicked);
    EXPECT_EQ(systemValue(QStringLiteral("Backup_reminder")), QStringLiteral("1"));
}

TEST_F(DatabaseMaintenanceTest, FailedBackupCopyIsReportedAndTheProgramKeepsItsDatabases)
{
    // A plain file stands where the target folder should be, so nothing can be copied into it.
    const QString notAFolder = tempPath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("BackupDatabase - failed to copy database files"));
    EXPECT_FALSE(BackupDatabase(notAFolder));
    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    // A failed copy must not set the date, or the reminder would speak of a backup that does not
    // exist.
    EXPECT_EQ(systemValue(QStringLiteral("Date_backed_up")), QStringLiteral("0"));
}

TEST_F(DatabaseMaintenanceTest, ReminderTextSaysWhenTheLastBackupWas)
{
    // The stored time is in ISO form, while the text shows the day alone in the system's locale. A
    // stored 0 gives the other wording, for a database not backed up yet.
    EXPECT_EQ(frmMsgBoxwithChk::BackupMessage(QStringLiteral("2024-03-05T10:00:00")),
              QStringLiteral("The database was last backed up on ") +
                  QLocale::system().toString(QDate(2024, 3, 5), QStringLiteral("d MMM yyyy")) +
                  QStringLiteral(".\n\nDo you wish to back up the database now?"));
    EXPECT_TRUE(frmMsgBoxwithChk::BackupMessage(QStringLiteral("0")).startsWith(
        QStringLiteral("The database has not been backed up yet.")));
}
