// A set of files written by a job that is killed at any moment: once the next start has
// finished what it left, the folder holds the earlier set or the new one whole, and nothing else.
#include "core/FileSet.h"
#include "support/ChildLines.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

const QStringList kNames{QStringLiteral("p.txt"), QStringLiteral("r.txt"), QStringLiteral("c.txt"),
                         QStringLiteral("Range.csv"), QStringLiteral("e.txt")};

// Each file of a making repeats its name and the making's number, long enough that a kill often
// lands while a file is written.
QByteArray contentOf(const QString& name, qint64 making) {
    return (name + QLatin1Char(' ') + QString::number(making) + QStringLiteral("\r\n"))
        .toLatin1()
        .repeated(4000);
}

// The making a file holds; -1 for a file that is missing, torn or mixes makings.
qint64 makingOf(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray bytes = file.readAll();
    const qint64 making = bytes.left(bytes.indexOf("\r\n")).split(' ').value(1).toLongLong();
    return making > 0 && bytes == contentOf(name, making) ? making : -1;
}

const QDir::Filters kEverything =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

}  // namespace

class FileSetTest : public TestEnvironment {};

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(FileSetTest, ChildWritesSetsUntilItIsKilled) {
    const QString folder = qEnvironmentVariable("VS_FILE_SET_FOLDER");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the killed-set test";
    }
    for (qint64 making = qEnvironmentVariable("VS_FILE_SET_MAKING").toLongLong();; ++making) {
        std::vector<SetFile> files;
        for (const QString& name : kNames) {
            files.push_back({name, contentOf(name, making)});
        }
        QString problem;
        ASSERT_TRUE(SaveFileSet(folder, files, {}, problem)) << problem.toStdString();
        std::fputs("made\n", stdout);
        std::fflush(stdout);
    }
}

TEST_F(FileSetTest, ASetKilledAtAnyMomentIsTheEarlierOrTheNewOneWholeAfterTheStart) {
    const QString folder = tempPath(QStringLiteral("ecats"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList expected = kNames;
    expected.sort();
    int leftovers = 0;
    for (int kill = 0; kill < 25; ++kill) {
        SCOPED_TRACE(kill);
        // the first set is made whole before the kill can land
        ASSERT_TRUE(KillChildAtRandomMoment(
            QStringLiteral("FileSetTest.ChildWritesSetsUntilItIsKilled"),
            {{QStringLiteral("VS_FILE_SET_FOLDER"), folder},
             {QStringLiteral("VS_FILE_SET_MAKING"), QString::number(qint64(kill + 1) * 1000000)}},
            "made", std::chrono::milliseconds(30)));
        leftovers += QDir(folder).entryList(kEverything) != expected ? 1 : 0;

        FinishFileSets(folder);  // as the next start does
        ASSERT_EQ(QDir(folder).entryList(kEverything, QDir::Name), expected);
        const qint64 making = makingOf(folder, kNames.first());
        EXPECT_GE(making, qint64(kill + 1) * 1000000);
        for (const QString& name : kNames) {
            EXPECT_EQ(makingOf(folder, name), making) << name.toStdString();
        }
    }
    std::printf("[          ] %d of 25 kills left more than the set until the start\n", leftovers);
}

TEST_F(FileSetTest, AStepThatGivesUpOrAFileThatCannotBeWrittenLeavesTheEarlierSet) {
    const QString folder = tempPath(QStringLiteral("MasterPoints"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString problem;
    ASSERT_TRUE(SaveFileSet(folder, {{"a.csv", "a 1"}, {"b.csv", "b 1"}}, {}, problem));
    // a folder in the way of the second file's part
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("b.csv.vs-part")));
    EXPECT_FALSE(SaveFileSet(folder, {{"a.csv", "a 2"}, {"b.csv", "b 2"}}, {}, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("b.csv"))) << problem.toStdString();
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("b.csv.vs-part")));
    bool asked = false;
    EXPECT_FALSE(SaveFileSet(
        folder, {{"a.csv", "a 3"}, {"b.csv", "b 3"}},
        [&](QString& why) {
            asked = true;
            why = QStringLiteral("the events could not be marked");
            return false;
        },
        problem));
    EXPECT_TRUE(asked);
    EXPECT_EQ(problem, QStringLiteral("the events could not be marked"));
    EXPECT_EQ(QDir(folder).entryList(kEverything, QDir::Name),
              QStringList({QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
    for (const char* name : {"a.csv", "b.csv"}) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(name, 1) + " 1");
    }
}

TEST_F(FileSetTest, ANoteNamesOnlyFilesInItsOwnFolder) {
    const QString folder = tempPath(QStringLiteral("P2P"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"../outside.txt.vs-part", "P2P/inner.vs-part", "x.txt.vs-part"}) {
        QDir().mkpath(QFileInfo(QDir(folder).filePath(QLatin1String(name))).absolutePath());
        QFile part(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("part");
    }
    QFile note(QDir(folder).filePath(QStringLiteral(".vs-fileset")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("../outside.txt\nP2P/inner\nx.txt\n");
    note.close();
    FinishFileSets(folder);
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("outside.txt"))));
    EXPECT_TRUE(QFile::exists(tempPath(QStringLiteral("outside.txt.vs-part"))));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("P2P/inner"))));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("x.txt")});
}
