/*
 * Checks how ConvertDatabase treats the version stored in the database: 58 passes, 20 and 40 go to
 * the upgrade hook, and 59, 19 or text that is no number end the program. The upgrade and renewal
 * hooks are replaced with recorders, so a test sees which step ran and with which version.
 * Refusals show up in programEnds, which the base fixture counts instead of exiting. The hooks
 * must be recorded before ConvertDatabase is called.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/Database.h"
#include "shell/SchemaCheck.h"
#include "shell/SchemaVersion.h"
#include "shell/ShellHooks.h"

class SchemaVersionTest : public ShellTestEnvironment {
protected:
    void TearDown() override
    {
        // The recorders capture this fixture, so default hooks go back before it is destroyed.
        GetShellHooks() = ShellHooks{};
        ShellTestEnvironment::TearDown();
    }
    void setVersion(const QString& version)
    {
        ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_version"), version}}));
    }
    std::vector<int> upgrades;
    std::vector<int> renewals;
    // Both settings report success. With true the hook also stores 58; with false Db_version stays
    // as it was, so the shortfall shows only in the stored version.
    void recordHooks(bool upgradeReachesCurrent)
    {
        GetShellHooks().upgradeScoreDatabase = [this, upgradeReachesCurrent](int v) {
            upgrades.push_back(v);
            if (upgradeReachesCurrent) {
                UpdateSystem({{QStringLiteral("Db_version"), QStringLiteral("58")}});
            }
            return true;
        };
        GetShellHooks().renewMovementLibrary = [this](int v) { renewals.push_back(v); };
    }
};

TEST_F(SchemaVersionTest, CurrentDatabasePassesWithoutUpgrade)
{
    recordHooks(true);
    EXPECT_TRUE(ConvertDatabase());
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(renewals.empty());  // the library is current
    EXPECT_EQ(programEnds, 0);
}

TEST_F(SchemaVersionTest, NewerOrTooOldDatabaseEndsTheProgramUnchanged)
{
    recordHooks(true);
    // 59 is one above the current 58, and 19 is one below 20, which a later test upgrades.
    const std::vector<std::pair<QString, QString>> cases = {
        {"59", "Your Velloscribe version is older than the database file you are trying to read. Please upgrade."},
        {"19", "Your Velloscribe version is too old to upgrade. Please reinstall."},
        {"not a number", "Your Velloscribe version is too old to upgrade. Please reinstall."}};
    for (const auto& [version, message] : cases) {
        setVersion(version);
        ui.answerMessage(MsgResult::Ok, message);
        // The count carries over between the cases, so a rise of one is checked.
        const int endsBefore = programEnds;
        EXPECT_FALSE(ConvertDatabase());
        EXPECT_EQ(programEnds, endsBefore + 1);
        EXPECT_EQ(systemValue(QStringLiteral("Db_version")), version);
    }
    EXPECT_TRUE(upgrades.empty());
}

TEST_F(SchemaVersionTest, OldLibraryIsRenewedEvenWhenTheDatabaseIsRefused)
{
    recordHooks(true);
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_move_version"), 12}}, MoveDb));
    setVersion(QStringLiteral("59"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("older than the database file"));
    EXPECT_FALSE(ConvertDatabase());
    EXPECT_EQ(renewals, std::vector<int>{12});
}

TEST_F(SchemaVersionTest, UpgradableDatabaseRunsTheUpgradeAndMustReachTheCurrentVersion)
{
    recordHooks(true);
    setVersion(QStringLiteral("20"));
    EXPECT_TRUE(ConvertDatabase());
    EXPECT_EQ(upgrades, std::vector<int>{20});
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("58"));

    // An upgrade that stops short ends the program rather than run on a half-made schema.
    recordHooks(false);
    // The list still holds the 20 from the first half.
    upgrades.clear();
    setVersion(QStringLiteral("40"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be upgraded from version 40"));
    EXPECT_FALSE(ConvertDatabase());
    EXPECT_EQ(upgrades, std::vector<int>{40});
    EXPECT_EQ(programEnds, 1);
}
