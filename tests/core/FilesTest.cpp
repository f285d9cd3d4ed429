/*
 * Exercises the file helpers against real files under a temporary path: renaming, copying,
 * purging, path splitting, line ends, text decoding and encoding, dialogs, the trash, the lock and
 * whole-file saves. The fixture's write and read put bytes on disk and fetch them back, so checks
 * compare exact contents as well as return values. Answers to dialogs and messages are queued on
 * ui before the call that needs them, and ui also records what was shown. Two tests rely on a
 * second process: one holds the lock from outside, the other runs a test of this file as a child
 * that ends at its rename.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/FileMoves.h"
#include "core/FileChoosers.h"
#include "core/Files.h"
#include "platform/ProcessLock.h"
#include "support/ChildLines.h"
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
class FilesTest : public TestEnvironment {
protected:
    // The QFile closes as it leaves scope, so the bytes are on disk before the caller uses the
    // path. An existing file is cut to nothing first, which lets a test reuse a name. Opening
    // makes no folders, so a name such as web/res1.htm needs its folder made beforehand.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened gives a marker text and not empty bytes, so that a check can
    // tell a missing file from an empty one.
    QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};
}  // namespace

TEST_F(FilesTest, RenameHonoursTheReplaceFlag)
{
    const QString source = write("a.txt", "new");
    const QString target = write("b.txt", "old");
    // The refused rename must leave both files as they were, because the same pair is used again
    // with the flag set. After that second call the source is gone and the target holds its bytes.
    EXPECT_FALSE(RenameFile(source, target, false));
    EXPECT_EQ(read(source), "new");
    EXPECT_EQ(read(target), "old");
    EXPECT_TRUE(RenameFile(source, target, true));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(read(target), "new");

    // The replace flag does not help any of these: a source that does not exist, an empty name,
    // and a name that begins with a dot are all refused.
    EXPECT_FALSE(RenameFile(tempPath("missing.txt"), tempPath("c.txt"), true));
    EXPECT_FALSE(RenameFile(QString(), tempPath("c.txt"), true));
    EXPECT_FALSE(RenameFile(write(".hidden", "h"), tempPath("c.txt"), true));
    // A move that cannot be made is reported, and the source stays.
    EXPECT_FALSE(RenameFile(target, tempPath("no-such-folder/b.txt"), true));
    EXPECT_EQ(read(target), "new");
}

TEST_F(FilesTest, CopyHonoursTheOverwriteFlag)
{
    const QString source = write("a.txt", "new");
    const QString target = write("b.txt", "old");
    // A missing source must be refused before the target is touched, even with overwriting
    // allowed. The check for "old" two lines down covers both refusals.
    EXPECT_FALSE(CopyFileTo(tempPath("missing.txt"), target, true));
    EXPECT_FALSE(CopyFileTo(source, target, false));
    EXPECT_EQ(read(target), "old");
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(read(source), "new");
    EXPECT_FALSE(CopyFileTo(source, tempPath("no-such-folder/b.txt"), true));
    EXPECT_TRUE(IsFilePresent(target));
    // A folder exists at this path, but only a file counts as present.
    EXPECT_FALSE(IsFilePresent(m_dir.path()));
}

TEST_F(FilesTest, PurgeDeletesFilesOfTheGivenAgeToTheSecond)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0, 0));
    // With the clock fixed the limit is one exact moment: 30 days before noon on 1 May is noon on
    // 1 April. The first file lies right on it and goes, the second is 60 seconds younger and
    // stays, and the third is far older but does not match *.htm.
    SetClockForTesting(now);
    QDir().mkpath(tempPath("web"));
    const QString due = write("web/res1.htm", "x");
    const QString young = write("web/res2.htm", "x");
    const QString other = write("web/keep.txt", "x");
    // ASSERT_TRUE returns from the lambda only, so a failure here is recorded but the test runs
    // on. The file is opened ReadWrite because setFileTime needs an open file, and this mode keeps
    // its contents.
    auto age = [](const QString& path, const QDateTime& when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    age(due, now.addDays(-30));
    age(young, now.addDays(-30).addSecs(60));
    age(other, now.addDays(-90));
    EXPECT_TRUE(PurgeOldFiles(tempPath("web") + "/", "*.htm", 30));
    EXPECT_FALSE(QFile::exists(due));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(FilesTest, SplitPathTable)
{
    // The outputs start with a marker value because a path without a separator must leave both of
    // them alone. With a separator, slash or backslash, the folder keeps it at its end, so folder
    // and name joined give the path again.
    QString name = "unchanged";
    QString folder = "unchanged";
    SplitPath(name, folder, "x.txt");
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(folder, "unchanged");
    SplitPath(name, folder, "/home/club/ClubData/x.txt");
    EXPECT_EQ(name, "x.txt");
    EXPECT_EQ(folder, "/home/club/ClubData/");
    SplitPath(name, folder, "C:\\ClubData\\y.txt");
    EXPECT_EQ(name, "y.txt");
    EXPECT_EQ(folder, "C:\\ClubData\\");
}

TEST_F(FilesTest, LineEndsBecomeCrLfEverywhere)
{
    // The cases cover LF, CR and CR LF, and a last line without an end, which gains one: "a\r\nb"
    // becomes "a\r\nb\r\n". Blank lines are kept, and an empty file stays empty and gains no line
    // end.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\rb\r\n\r\n", "a\r\nb\r\n\r\n"},
        {"", ""},
    };
    for (const auto& [before, after] : cases) {
        const QString path = write("lines.txt", before);
        NormaliseLineEnds(path);
        EXPECT_EQ(read(path), after) << before.toStdString();
    }
    // A call on a missing file must not create it.
    NormaliseLineEnds(tempPath("missing.txt"));
    EXPECT_FALSE(QFile::exists(tempPath("missing.txt")));
}

TEST_F(FilesTest, ReadFileTextReadsUtf8AndWindows1252Alike) {
    // The byte E9 followed by a blank is not valid UTF-8, so these bytes can only be read as
    // Windows-1252, where E9 is é and 80 is €.
    EXPECT_EQ(ReadFileText(write("t.txt", "caf\xe9 \x80")), QString::fromUtf8("café €"));
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and c, a and f are all hex digits. The mark itself must not appear in the text
    // read.
    EXPECT_EQ(ReadFileText(write("u.txt",
                                 "\xEF\xBB\xBF"
                                 "caf\xC3\xA9 \xE2\x82\xAC")),
              QString::fromUtf8("café €"));
    EXPECT_EQ(ReadFileText(tempPath("missing.txt")), "");
}

TEST_F(FilesTest, TheScorerIsToldOnceWhichNamesTheFilesCannotHold) {
    ui.answerMessage(MsgResult::Ok, "p.txt, c.txt");
    // All four files go through one call so that a single message can cover them. Ł becomes L,
    // each letter without a near equivalent becomes one question mark (four for Иван), and ë has a
    // byte of its own, EB. The page loses nothing, since Ł is written as &#321;, and so it is not
    // named in the message; neither is r.txt. Łukasz stands in two of the named files but is
    // listed once.
    const std::vector<QByteArray> bytes = EncodeOutsideFiles(
        {{"p.txt", QString::fromUtf8("\"Łukasz Nowak\"\t\"Иван Zoë\"\r\n")},
         {"r.txt", "1\t2\r\n"},
         {"c.txt", QString::fromUtf8("Łukasz & 王\r\n")},
         {"page.htm", QString::fromUtf8("<td>Łukasz"), Unencodable::CharacterReference}});
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], "\"Lukasz Nowak\"\t\"???? Zo\xEB\"\r\n");
    EXPECT_EQ(bytes[1], "1\t2\r\n");
    EXPECT_EQ(bytes[2], "Lukasz & ?\r\n");
    EXPECT_EQ(bytes[3], "<td>&#321;ukasz");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(
        ui.messages()[0],
        QString::fromUtf8("The files p.txt, c.txt cannot hold every letter of these names, so "
                          "they are written as shown:\r\n\r\nŁukasz → Lukasz\r\n"
                          "Иван → ????\r\n王 → ?"));
    EXPECT_TRUE(ui.unexpected().isEmpty());

    // Nothing to tell: no message at all.
    EXPECT_EQ(EncodeOutsideFile("names.txt", QString::fromUtf8("Renée,Brontë\r\n")),
              "Ren\xE9"
              "e,Bront\xEB\r\n");
    // Still the one message from the batch above: é and ë both have a Windows-1252 byte.
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(FilesTest, ALongListOfChangedNamesEndsWithTheCountOfTheRest) {
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QString::fromUtf8("Łukasz%1\r\n").arg(i);
    }
    ui.answerMessage(MsgResult::Ok, "cannot hold every letter of these names");
    EncodeOutsideFile("names.txt", text);
    ASSERT_EQ(ui.messages().size(), 1);
    const QStringList lines = ui.messages()[0].split("\r\n");
    // The forty names all differ, so each is an entry of its own. The sentence and the blank line
    // after it make two lines, 25 names follow, and the last line counts the other 40 - 25 = 15.
    EXPECT_EQ(lines.size(), 2 + 25 + 1);
    EXPECT_EQ(lines.last(), "... and 15 more.");
}

TEST_F(FilesTest, OpenAndFolderDialogsComeFromTheUserAndCancelGivesEmpty)
{
    gClubFolder = tempPath("club");
    // Answers are used in the order they were queued. The empty one stands for the user
    // cancelling, which the caller sees as an empty path.
    ui.answerFile(tempPath("club/hands/h1.pbn")).answerFile(QString());
    EXPECT_EQ(SelectOpenFile("Hand records", "/hands/*.pbn", "PBN files (*.pbn)|*.pbn"),
              tempPath("club/hands/h1.pbn"));
    EXPECT_EQ(SelectOpenFile("Hand records", "/hands/*.pbn", "PBN files (*.pbn)|*.pbn"), "");

    ui.answerFolder(tempPath("backup")).answerFolder(QString());
    EXPECT_EQ(BrowseForFolder(QString(), tempPath("club")), tempPath("backup"));
    EXPECT_EQ(BrowseForFolder("Backup folder", QString()), "");
    ASSERT_EQ(ui.shown().size(), 4u);
    // Entries 0 and 1 are the two open dialogs above, so the folder dialogs are 2 and 3. An empty
    // title is replaced by a default one.
    EXPECT_EQ(ui.shown()[2].title, "Select a Folder");
    EXPECT_EQ(ui.shown()[3].title, "Backup folder");
}

// Runs with another home folder and data location, and in another current folder, putting the
// test process's own back afterwards.
class OtherHome {
public:
    // The old values are taken in the initialiser list, before the body changes anything. An empty
    // dataHome removes the variable, so that the default under the home folder applies. These
    // settings belong to the whole process, so the object should live only around the call under
    // test.
    OtherHome(const QString& home, const QByteArray& dataHome, const QString& current)
        : m_home(qgetenv("HOME")),
          m_dataHome(qgetenv("XDG_DATA_HOME")),
          m_current(QDir::currentPath()) {
        qputenv("HOME", QFile::encodeName(home));
        if (dataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", dataHome);
        }
        QDir::setCurrent(current);
    }
    ~OtherHome() {
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_dataHome);
        QDir::setCurrent(m_current);
    }

private:
    QByteArray m_home;
    QByteArray m_dataHome;
    QString m_current;
};

TEST_F(FilesTest, DeleteToRecycleBinUsesTheTrashOfAFreshHomeOrKeepsTheFile) {
    const QString home = tempPath("fresh-home");
    const QString current = tempPath("current");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(current));
    // A plain file under this name makes it impossible to create any folder below it, which is
    // what the second case needs.
    write("not-a-folder", "x");
    struct Case {
        const char* name;
        QByteArray dataHome;  // empty: the desktop's default under the home folder
        QString trash;        // empty: the file cannot go to a trash and stays
    };
    const Case cases[] = {
        {"fresh home without a data folder", {}, home + "/.local/share/Trash"},
        {"data location that cannot be made", QFile::encodeName(tempPath("not-a-folder/data")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write("gone.txt", "backup");
        QString trashed;
        {
            // The inner block ends the changed environment before any check runs, so a failing
            // check cannot leave it in place.
            OtherHome other(home, c.dataHome, current);
            trashed = DeleteToRecycleBin(path);
        }
        if (c.trash.isEmpty()) {
            EXPECT_EQ(trashed, "");
            EXPECT_EQ(read(path), "backup");
        } else {
            EXPECT_EQ(trashed, c.trash + "/files/gone.txt");
            // By now the test's own home is back, so the path must be known as a trash path
            // without HOME pointing to it. The check after the loop gives the same file name
            // outside a trash.
            EXPECT_TRUE(IsInTrash(trashed));
            EXPECT_EQ(read(trashed), "backup");
            EXPECT_TRUE(QFile::exists(c.trash + "/info/gone.txt.trashinfo"));
            EXPECT_FALSE(QFile::exists(path));
        }
        EXPECT_TRUE(QDir(current).isEmpty()) << "something was put in the current folder";
        EXPECT_FALSE(QFile::exists(home + "/files")) << "a trash was set up in the home folder";
    }
    EXPECT_FALSE(IsInTrash(tempPath("gone.txt")));
}

TEST_F(FilesTest, SemaphoreHeldByAnotherProcessFailsAtOnce)
{
    const QString lock = tempPath(kServerLockFileName);
    // With sh -c the first argument after the script is $0, so the lock path reaches the script
    // without being quoted into it. The lock belongs to the open descriptor 9, which sleep
    // inherits through exec.
    QProcess holder;
    // The holder keeps the lock in its own process, so ending it frees the lock.
    holder.start("sh", {"-c", "exec 9>\"$0\" && flock -x 9 && echo held && exec sleep 30", lock});
    // The lock may be asked for only after the holder has reported it; without this wait
    // GetSemaphore could get there first and succeed.
    ASSERT_TRUE(holder.waitForReadyRead(kGenerousWaitMs)) << "flock(1) is needed for this test";
    ASSERT_EQ(holder.readAll().trimmed(), "held");

    const qsizetype before = logLines().size();
    EXPECT_EQ(GetSemaphore(lock), -1);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_TRUE(lines.last().contains("GetSemaphore failed - the following Error occurred:"))
        << lines.last().toStdString();

    holder.kill();
    // The lock is freed when the holder has really ended, and kill does not wait for that.
    holder.waitForFinished();
    const int handle = GetSemaphore(lock);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(GetSemaphore(lock), -1);  // exclusive within this process too
    UnlockFile(handle);
    const int again = GetSemaphore(lock);
    EXPECT_GT(again, 0);
    UnlockFile(again);
}

// Run by the test below in a process of its own, stopped before its rename as a kill would stop it.
TEST_F(FilesTest, ChildSavesAFileWhole) {
    // The parent test sets this variable, so in an ordinary run it is empty and the test skips
    // itself.
    const QString path = qEnvironmentVariable("VS_WHOLE_FILE_PATH");
    if (path.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the stopped-save test";
    }
    // The child works on the parent's data path, so that the clean-up the parent runs later looks
    // at the same data folder.
    gDataPath = qEnvironmentVariable("VS_WHOLE_FILE_DATA");
    StopBeforeRenameForTesting(1);
    SaveWholeFile(path, "new");
}

TEST_F(FilesTest, AFileStoppedAtItsRenameStaysOldAndTheStartRemovesItsPartWhereverItLies) {
    // a hand-record file the user keeps outside the data path
    ASSERT_TRUE(QDir().mkpath(tempPath("elsewhere")));
    const QString path = write("elsewhere/hands.pbn", "old");
    QByteArray output;
    ASSERT_EQ(RunChildToItsEnd(QStringLiteral("FilesTest.ChildSavesAFileWhole"),
                               {{QStringLiteral("VS_WHOLE_FILE_PATH"), path},
                                {QStringLiteral("VS_WHOLE_FILE_DATA"), gDataPath}},
                               &output),
              kStoppedForTestingExitCode)
        << output.toStdString();
    // The new bytes were complete in the part file but had not yet taken the old file's place.
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(read(PartFilePath(path)), "new");

    RemoveUnfinishedWrites();  // as the next start does
    // Hidden files are listed too, so a left-over part cannot escape the check by its name.
    EXPECT_EQ(QDir(tempPath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("hands.pbn")});
    EXPECT_EQ(read(path), "old");

    QString problem;
    ASSERT_TRUE(SaveWholeFile(path, "newer", &problem)) << problem.toStdString();
    EXPECT_EQ(read(path), "newer");
    EXPECT_EQ(QDir(tempPath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("hands.pbn")});
    // A folder in the part's way: the old file stays and the reason is told.
    ASSERT_TRUE(QDir().mkpath(PartFilePath(path)));
    EXPECT_FALSE(SaveWholeFile(path, "lost", &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("hands.pbn"))) << problem.toStdString();
    EXPECT_EQ(read(path), "newer");
}
