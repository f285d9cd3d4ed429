// An administration job's files are one set: a job killed at any moment while it writes them
// leaves, after the next start, its earlier files or all of its new ones, and nothing else.
#include "admin/AdminFiles.h"
#include "shell/StartUp.h"
#include "support/ChildLines.h"
#include "support/TestEnvironment.h"

#include "core/AppContext.h"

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
