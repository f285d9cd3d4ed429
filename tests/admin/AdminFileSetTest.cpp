// An administration job's files are one set: a job killed at any moment while it writes them
// leaves, after the next start, its earlier files or all of its new ones, and nothing else; and
// the events the new files report are marked exactly when the new files are there.
#include "admin/AdminFiles.h"
#include "shell/StartUp.h"
#include "support/ChildLines.h"
#include "support/TestEnvironment.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/FileMoves.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

const QStringList kNames{QStringLiteral("Range.csv"), QStringLiteral("Points.csv"),
                         QStringLiteral("Report.txt"), QStringLiteral("Summary.txt"),
                         QStringLiteral("Award.csv")};

// The five files of one making, each long enough that a kill often lands while it is written.
std::vector<AdminFile> filesOf(qint64 making) {
    std::vector<AdminFile> files;
    for (const QString& name : kNames) {
        files.push_back(
            {name, QStringList(4000, name + QLatin1Char(' ') + QString::number(making))});
    }
    return files;
}

// The making each file's lines name; -1 for a file that is torn or mixes makings.
qint64 makingOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.size() != 4001 || !lines.last().isEmpty() || lines.count(lines.first()) != 4000) {
        return -1;
    }
    return lines.first().section(QLatin1Char(' '), 1).toLongLong();
}

}  // namespace

class AdminFileSetTest : public TestEnvironment {};

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(AdminFileSetTest, ChildWritesFileSetsUntilItIsKilled) {
    const QString folder = qEnvironmentVariable("VS_ADMIN_SET_FOLDER");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the killed-job test";
    }
    const qint64 first = qEnvironmentVariable("VS_ADMIN_SET_MAKING").toLongLong();
    for (qint64 making = first;; ++making) {
        ASSERT_TRUE(SaveAdminFiles(folder, filesOf(making)));
        if (making == first) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

TEST_F(AdminFileSetTest, AJobKilledAtAnyMomentLeavesOneWholeSetAndNothingElseAfterTheStart) {
    const QString folder =
        QDir(QDir(gDataPath).filePath(QStringLiteral("ashford"))).filePath("MasterPoints") +
        QLatin1Char('/');
    QStringList expected = kNames;
    expected.sort();
    int leftovers = 0;
    for (int kill = 0; kill < 25; ++kill) {
        SCOPED_TRACE(kill);
        // Over a few makings: the kill lands anywhere in one, while it writes as often as not.
        ASSERT_TRUE(KillChildAtRandomMoment(
            QStringLiteral("AdminFileSetTest.ChildWritesFileSetsUntilItIsKilled"),
            {{QStringLiteral("VS_ADMIN_SET_FOLDER"), folder},
             {QStringLiteral("VS_ADMIN_SET_MAKING"), QString::number(qint64(kill + 1) * 1000000)}},
            "ready", std::chrono::milliseconds(300)));
        const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
        leftovers += QDir(folder).entryList(all) != expected ? 1 : 0;

        RemoveStaleWorkFiles();  // as the next start does
        ASSERT_EQ(QDir(folder).entryList(all, QDir::Name), expected);
        const qint64 making = makingOf(folder + kNames.first());
        EXPECT_GT(making, 0);
        for (const QString& name : kNames) {
            EXPECT_EQ(makingOf(folder + name), making) << name.toStdString();
        }
    }
    std::printf("[          ] %d of 25 kills left more than the set until the start\n", leftovers);
}

namespace {
const QString kMarked = QStringLiteral("17/12/2026");

QString masterPointsFolder() {
    return QDir(QDir(gDataPath).filePath(QStringLiteral("ashford"))).filePath("MasterPoints") +
           QLatin1Char('/');
}

std::vector<qint64> eventKeys() {
    std::vector<qint64> keys;
    DbReadRows(QStringLiteral("select Event_Key from tblEvent order by Event_Key"), ScoreDb, {},
               [&keys](const DbRow& row) { keys.push_back(row.integer(0)); });
    return keys;
}
}  // namespace

// Run by the test below in a process of its own, which it stops at the rename or the step given.
TEST_F(AdminFileSetTest, ChildMakesTheFilesAndMarksOfAJob) {
    const QString data = qEnvironmentVariable("VS_ADMIN_MARKS_DATA");
    if (data.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the stopped-job test";
    }
    CloseDatabases();
    SetFolderGlobals(data);
    ASSERT_TRUE(OpenDatabase());
    StopBeforeRenameForTesting(qEnvironmentVariableIntValue("VS_ADMIN_MARKS_RENAME"));
    StopAtStepForTesting(qEnvironmentVariable("VS_ADMIN_MARKS_STEP"));
    ASSERT_TRUE(SaveAdminFiles(masterPointsFolder(), filesOf(2), {},
                               {QStringLiteral("BwebEventID"), kMarked, eventKeys()}));
}

TEST_F(AdminFileSetTest, AJobStoppedAtAnyRenameOrStepHasItsNewFilesAndMarksOrNeitherAfterTheStart) {
    for (int event = 0; event < 50; ++event) {
        ASSERT_TRUE(DbInsert(
            QStringLiteral("tblEvent"),
            {{QStringLiteral("Description"), QStringLiteral("Event %1").arg(event)}}, ScoreDb));
    }
    const QString folder = masterPointsFolder();
    // Stopped at each step, then at each rename until the job ends by itself.
    std::vector<std::pair<int, QString>> stops{{0, QStringLiteral("set noted")},
                                               {0, QStringLiteral("set marked")}};
    QStringList outcomes;
    for (size_t stop = 0;; ++stop) {
        if (stop >= stops.size()) {
            stops.emplace_back(int(stop - 1), QString());
        }
        const auto& [rename, step] = stops[stop];
        SCOPED_TRACE(step.isEmpty() ? QStringLiteral("rename %1").arg(rename).toStdString()
                                    : step.toStdString());
        ASSERT_LT(rename, 20) << "the job never ended";
        ASSERT_TRUE(SaveAdminFiles(folder, filesOf(1)));
        ASSERT_TRUE(
            ExecuteCommand(QStringLiteral("update tblEvent set BwebEventID = ''"), ScoreDb));
        CloseDatabases();
        QByteArray output;
        const int exit =
            RunChildToItsEnd(QStringLiteral("AdminFileSetTest.ChildMakesTheFilesAndMarksOfAJob"),
                             {{QStringLiteral("VS_ADMIN_MARKS_DATA"), gDataPath},
                              {QStringLiteral("VS_ADMIN_MARKS_RENAME"), QString::number(rename)},
                              {QStringLiteral("VS_ADMIN_MARKS_STEP"), step}},
                             &output);
        ASSERT_TRUE(exit == kStoppedForTestingExitCode || exit == 0) << output.toStdString();

        // The next start: work files before the databases open, the sets once they are.
        RemoveStaleWorkFiles();
        ASSERT_TRUE(OpenDatabase());
        FinishStoppedFileSets();
        QStringList expected = kNames;
        expected.sort();
        ASSERT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  expected);
        const qint64 making = makingOf(folder + kNames.first());
        for (const QString& name : kNames) {
            EXPECT_EQ(makingOf(folder + name), making) << name.toStdString();
        }
        const int marked = DbScalar(QStringLiteral("select count(*) from tblEvent where "
                                                   "BwebEventID = ?"),
                                    ScoreDb, {kMarked})
                               ->toInt();
        EXPECT_TRUE((making == 1 && marked == 0) || (making == 2 && marked == 50))
            << "making " << making << ", " << marked << " events marked";
        outcomes << QString::number(making);
        if (exit == 0) {
            break;
        }
    }
    // From the note on the start finishes the job, and the job itself ends with its new set.
    EXPECT_EQ(outcomes.first(), QStringLiteral("2"));
    EXPECT_GT(outcomes.size(), 5) << "a rename for each of the five files";
    EXPECT_EQ(outcomes.last(), QStringLiteral("2"));
}
