// The four simultaneous-pairs files are one set: a making killed at any moment leaves, once the
// next start has finished what it left, the earlier set or the new one whole and nothing else.
#include "transfer/EcatsFiles.h"

#include "core/AppContext.h"
#include "shell/StartUp.h"
#include "support/ChildLines.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QStringList kSet{QStringLiteral("p.txt"), QStringLiteral("r.txt"), QStringLiteral("c.txt"),
                       QStringLiteral("e.txt")};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The making a file's first line names ("p 17" gives 17); -1 for a missing or torn file.
qint64 makingOf(const QString& path, char kind) {
    const QByteArray text = readAll(path);
    const QByteArray stamp = text.left(text.indexOf("\r\n") + 2);
    if (stamp.size() < 4 || stamp[0] != kind ||
        text != stamp.repeated(text.size() / stamp.size())) {
        return -1;
    }
    return stamp.mid(2, stamp.size() - 4).toLongLong();
}

// The files of one making, each long enough that a kill often lands while it is written.
EcatsFileSet setOf(qint64 making) {
    const auto content = [making](char kind) {
        return (QByteArray(1, kind) + ' ' + QByteArray::number(making) + "\r\n").repeated(4096);
    };
    return {content('p'), content('r'), content('c'), QByteArray("End\r\n")};
}

class EcatsFileSetTest : public TestEnvironment {};

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(EcatsFileSetTest, ChildMakesSetsUntilItIsKilled) {
    const QString folder = qEnvironmentVariable("VS_ECATS_SET_FOLDER");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the killed-making test";
    }
    const qint64 first = qEnvironmentVariable("VS_ECATS_SET_MAKING").toLongLong();
    for (qint64 making = first;; ++making) {
        QString problem;
        ASSERT_TRUE(SaveEcatsFiles(folder, setOf(making), problem)) << problem.toStdString();
        if (making == first) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

TEST_F(EcatsFileSetTest, AKillAtAnyMomentLeavesOneWholeSetAndNothingElseAfterTheStart) {
    const QString folder =
        QDir(gDataPath).filePath(QStringLiteral("ashford/ecats")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList expected = kSet;
    expected.sort();
    int leftovers = 0;
    for (int kill = 0; kill < 25; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(KillChildAtRandomMoment(
            QStringLiteral("EcatsFileSetTest.ChildMakesSetsUntilItIsKilled"),
            {{QStringLiteral("VS_ECATS_SET_FOLDER"), folder},
             {QStringLiteral("VS_ECATS_SET_MAKING"), QString::number(qint64(kill + 1) * 1000000)}},
            "ready", std::chrono::milliseconds(120)));
        const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
        leftovers += QDir(folder).entryList(all) != expected ? 1 : 0;

        RemoveStaleWorkFiles();  // as the next start does
        ASSERT_EQ(QDir(folder).entryList(all, QDir::Name), expected);
        EXPECT_EQ(readAll(folder + QStringLiteral("e.txt")), QByteArray("End\r\n"));
        const qint64 making = makingOf(folder + QStringLiteral("p.txt"), 'p');
        EXPECT_GE(making, qint64(kill + 1) * 1000000);
        EXPECT_EQ(makingOf(folder + QStringLiteral("r.txt"), 'r'), making);
        EXPECT_EQ(makingOf(folder + QStringLiteral("c.txt"), 'c'), making);
    }
    std::printf("[          ] %d of 25 kills left more than the set until the start\n", leftovers);
}

TEST(EcatsFileSet, AFailedMakingLeavesTheEarlierSetWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QString problem;
    ASSERT_TRUE(SaveEcatsFiles(folder, {"p 1\r\n", "r 1\r\n", "c 1\r\n", "End\r\n"}, problem));
    // A folder in the way of one file's part: that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("c.txt.vs-part")));
    EXPECT_FALSE(SaveEcatsFiles(folder, {"p 2\r\n", "r 2\r\n", "c 2\r\n", "End\r\n"}, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("c.txt.vs-part"))) << problem.toStdString();
    for (const QString& name : kSet.mid(0, 3)) {
        EXPECT_EQ(makingOf(folder + name, name[0].toLatin1()), 1) << name.toStdString();
    }
    EXPECT_EQ(readAll(folder + QStringLiteral("e.txt")), QByteArray("End\r\n"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("p.txt.vs-part")));
}

}  // namespace
