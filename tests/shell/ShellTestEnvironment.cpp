/*
 * Sets up the shell tests in layers: the general test world, then the constant tables and a
 * counter in place of the real program end, then the main window for tests that need it. Teardown
 * takes the layers down in reverse order.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "shell/ClubAdmin.h"
#include "shell/ShellHooks.h"

void ShellTestEnvironment::SetUp()
{
    TestEnvironment::SetUp();
    BuildConstantTables();
    SetProgramEndForTesting([this] { ++programEnds; });
}

void ShellTestEnvironment::TearDown()
{
    // The installed callback captures this fixture, so it must not outlive it.
    SetProgramEndForTesting({});
    TestEnvironment::TearDown();
}

qint64 ShellTestEnvironment::addClub(const QString& name, int country, const QString& folder)
{
    NewClubInput input;
    input.Club_name = name;
    input.Club_country = country;
    // Without a folder, the name is lowercased and stripped of spaces: "Old Mill" gives "oldmill".
    const auto key = DbInsert(QStringLiteral("tblClub"),
                              NewClubRow(input, folder.isEmpty() ? name.toLower().remove(QLatin1Char(' ')) : folder),
                              ScoreDb);
    EXPECT_TRUE(key.has_value());
    // A failed insert marks the test as failed and gives key 0.
    return key.value_or(0);
}

QString ShellTestEnvironment::clubValue(qint64 key, const QString& column) const
{
    return GetClubValue(key, column);
}

QString ShellTestEnvironment::systemValue(const QString& column) const { return GetSystemValue(column); }

void MainWindowTestEnvironment::SetUp()
{
    ShellTestEnvironment::SetUp();
    main = std::make_unique<frmVelloscribe>();
    main->timCheck->stop();
}

void MainWindowTestEnvironment::TearDown()
{
    main.reset();
    GetShellHooks() = ShellHooks{};
    ShellTestEnvironment::TearDown();
}
