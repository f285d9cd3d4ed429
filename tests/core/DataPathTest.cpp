/*
 * Checks how the data path is found and stored, how a club's name becomes a folder name, and how a
 * club's folder tree is built. GetSetDataPath works through the Application/DataPath setting,
 * while SetClubFolder builds below gDataPath and leaves its result in gClubFolder and
 * gWlDatabaseFolder. A failure shows as a scripted message box together with an empty or false
 * return.
 */
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "platform/Settings.h"
#include "support/TestEnvironment.h"

#include <QDir>

class DataPathTest : public TestEnvironment {};

TEST_F(DataPathTest, FirstStartStoresTheDefaultAndMakesItsFolder)
{
    const QString home = tempPath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray oldHome = qgetenv("HOME");
    // HOME is swapped for this one call and put back before the checks, so a failed check cannot
    // leave the process with the temporary home.
    qputenv("HOME", home.toUtf8());
    const QString path = GetSetDataPath();
    qputenv("HOME", oldHome);
    EXPECT_EQ(path, QDir(home).filePath(QStringLiteral("ClubData")));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_EQ(AppSettings::value(QStringLiteral("Application"), QStringLiteral("DataPath")).toString(), path);
}

TEST_F(DataPathTest, StoredPathIsRemadeWhenItsParentExistsAndReportedWhenNot)
{
    const QString stored = tempPath(QStringLiteral("moved"));
    AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("DataPath"), stored);
    EXPECT_EQ(GetSetDataPath(), stored);
    EXPECT_TRUE(QDir(stored).exists());

    // The parent folder no/such is itself missing, so the path is not made: the user gets a box
    // and the caller an empty string.
    AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("DataPath"),
                          tempPath(QStringLiteral("no/such/parent")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("GetSetDataPath error writing to registry"));
    EXPECT_EQ(GetSetDataPath(), QString());
}

TEST_F(DataPathTest, MakeClubFolderName)
{
    // The trailing "Bridge Club" goes before a leading "The " does, which is why "The Bridge Club"
    // ends as "the". Letters outside a-z are dropped, not replaced, and 40 letters are cut to 25.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Riverside Bridge Club", "riverside"},
        {"The Riverside Bridge Club", "riverside"},
        {"Bridge Club of Riverside", "bridgeclubofriverside"},
        {"The Bridge Club", "the"},
        {"St. Mary's Bridge Club", "stmarys"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", "abcdefghijklmnopqrstuvwxy"},
        {"Zürich (Nord) 2", "zrichnord2"},
        {"!!! ...", ""},
    };
    for (const auto& [name, folder] : cases) {
        EXPECT_EQ(MakeClubFolderName(name), folder) << name.toStdString();
    }
}

TEST_F(DataPathTest, SetClubFolderMakesOnlyWhatIsMissing)
{
    const QString club = QDir(gDataPath).filePath(QStringLiteral("riverside"));
    ASSERT_TRUE(QDir().mkpath(club + QStringLiteral("/results")));
    QFile keep(club + QStringLiteral("/results/rank.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    EXPECT_TRUE(SetClubFolder(QStringLiteral("riverside"), false));  // exists: no message
    for (const QString& sub : ClubSubfolders()) {
        EXPECT_TRUE(QDir(club).exists(sub)) << sub.toStdString();
    }
    EXPECT_TRUE(QFile::exists(club + QStringLiteral("/results/rank.txt")));
    EXPECT_EQ(gClubFolder, club);
    EXPECT_EQ(gWlDatabaseFolder, club + QStringLiteral("/BridgePad/"));

    // With true a missing club folder is made silently; with false, as for "loud" below, the user
    // is told first.
    EXPECT_TRUE(SetClubFolder(QStringLiteral("quiet"), true));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("It will be recreated."));
    EXPECT_TRUE(SetClubFolder(QStringLiteral("loud"), false));
    EXPECT_TRUE(QDir(gDataPath).exists(QStringLiteral("loud/Handicaps")));
}

TEST_F(DataPathTest, EmptyFolderNameNeverFillsTheDataPath)
{
    // An empty name would make the club folder the data path itself, so it is refused before a
    // subfolder is made.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("SetClubFolder"));
    EXPECT_FALSE(SetClubFolder(QString(), false));
    EXPECT_FALSE(QDir(gDataPath).exists(QStringLiteral("BridgePad")));
}
