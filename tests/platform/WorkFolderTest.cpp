/*
 * Checks where the work folder is and who may enter it. WorkFolder makes the folder, takes away
 * the rights of group and others, and returns its path; when the place cannot be used it returns
 * an empty path and gives the reason through its argument. Most tests point it into a temporary
 * folder first, and TearDown removes that setting again.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

class WorkFolderTest : public ::testing::Test {
protected:
    void TearDown() override { SetWorkFolderForTesting(QString()); }
    // Only names the path; nothing is made on disk, so a test can first put a folder or a file
    // there.
    QString use(const QString& name)
    {
        const QString path = dir.filePath(name);
        SetWorkFolderForTesting(path);
        return path;
    }
    // An empty result means that neither the group nor others have any right to the path.
    static QFile::Permissions othersBits(const QString& path)
    {
        return QFileInfo(path).permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                QFile::ExeOther);
    }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(WorkFolderTest, IsMadeOwnerOnlyAndAnOpenOneOfTheUsersOwnIsClosed)
{
    // The parent "cache" does not exist either, so WorkFolder has to make both levels.
    const QString fresh = use(QStringLiteral("cache/velloscribe"));
    EXPECT_EQ(WorkFolder(), fresh);
    EXPECT_EQ(othersBits(fresh), QFile::Permissions());

    const QString open = use(QStringLiteral("open"));
    // An existing folder of the user's own is tightened and used, not refused.
    ASSERT_TRUE(QDir().mkdir(open, kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    EXPECT_EQ(WorkFolder(), open);
    EXPECT_EQ(othersBits(open), QFile::Permissions());
}

TEST_F(WorkFolderTest, AFolderOfAnotherUserOrAFileIsRefused)
{
    const QString file = use(QStringLiteral("plain"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QString problem;
    EXPECT_EQ(WorkFolder(&problem), QString());
    EXPECT_TRUE(problem.contains(QStringLiteral("not a folder")));

    // The file check above has already run for every user; only the rest needs root, because chown
    // to another user does.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    // Another local user made the folder first, open to all.
    const QString foreign = use(QStringLiteral("foreign"));
    ASSERT_TRUE(QDir().mkdir(foreign, kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    // The test runs as root here, with user id 0, so an owner of 65534 is another user. Root could
    // change the rights of such a folder, but it is still refused.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    EXPECT_EQ(WorkFolder(&problem), QString());
    EXPECT_TRUE(problem.contains(QStringLiteral("belongs to another user")));
}

TEST_F(WorkFolderTest, DefaultsToTheUsersCacheLocation)
{
    SetWorkFolderForTesting(QString());
    // This folder does not exist yet. The variable must stay set until WorkFolder has been called,
    // since the default path is taken from it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg-cache"))));
    const QString folder = WorkFolder();
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(folder, dir.filePath(QStringLiteral("xdg-cache/velloscribe")));
    EXPECT_EQ(othersBits(folder), QFile::Permissions());
}
