// The four simultaneous-pairs files are one set: a making killed at any moment leaves, once the
// next start has finished what it left, the earlier set or the new one whole and nothing else.
#include "transfer/EcatsFiles.h"

#include "core/FileSet.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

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

TEST(EcatsFileSet, AKillAtAnyMomentLeavesOneWholeSetAndNothingElseOnceTheStartHasRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    QStringList expected = kSet;
    expected.sort();
    int leftovers = 0;
    for (int kill = 0; kill < 40; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(VS_ECATS_SET_WRITER),
                     {folder, QString::number(qint64(kill + 1) * 1000000)});
        ASSERT_TRUE(writer.waitForStarted(kGenerousWaitMs));
        ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        writer.kill();  // SIGKILL: nothing of the writer runs after it
        ASSERT_TRUE(HasEnded(writer));
        const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
        leftovers += QDir(folder).entryList(all) != expected ? 1 : 0;

        FinishFileSets(folder);  // as the next start does
        EXPECT_EQ(QDir(folder).entryList(all, QDir::Name), expected) << "kill " << kill;
        EXPECT_EQ(readAll(folder + QStringLiteral("e.txt")), QByteArray("End\r\n"));
        const qint64 making = makingOf(folder + QStringLiteral("p.txt"), 'p');
        EXPECT_GT(making, 0) << "kill " << kill;
        EXPECT_EQ(makingOf(folder + QStringLiteral("r.txt"), 'r'), making) << "kill " << kill;
        EXPECT_EQ(makingOf(folder + QStringLiteral("c.txt"), 'c'), making) << "kill " << kill;
    }
    std::printf("[          ] %d of 40 kills left more than the set until the start\n", leftovers);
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
