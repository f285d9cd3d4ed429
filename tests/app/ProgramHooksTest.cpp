// Every seam between the subsystems as the program's own start-up leaves it: each hook on the
// program's one list of hooks (where every hook object puts itself where it is defined) is filled
// by the registration main runs before the first window, or stands in the short list of hooks left
// empty on purpose. A hook struct whose listed fields do not make up the whole struct fails.
#include "support/ProgramRegistration.h"

#include "core/HookList.h"

#include <QStringList>

#include <map>

namespace {

// The hooks that the registration leaves empty on purpose, each with its reason.
const std::map<QString, QString>& leftEmpty() {
    static const std::map<QString, QString> reasons = {
        {QStringLiteral("DatabaseHooks.initMainForm"),
         QStringLiteral("the main window fills it with its own member when it is made")},
        {QStringLiteral("DatabaseHooks.disableMainMenus"),
         QStringLiteral("the main window fills it with its own member when it is made")},
    };
    return reasons;
}

// Every hook by its full name ("ShellHooks.openScorer", "gShowWlControlPanel"), with whether it is
// set now.
std::map<QString, bool> hookStates() {
    std::map<QString, bool> states;
    for (const HookListEntry& hook : ProgramHookList()) {
        for (const HookState& state : hook.states()) {
            const QString name =
                state.name == hook.name ? hook.name : hook.name + QLatin1Char('.') + state.name;
            EXPECT_EQ(states.count(name), 0u) << name.toStdString() << " is listed twice";
            states[name] = state.set;
        }
    }
    return states;
}

TEST(ProgramHooks, EveryHookStructListsEachOfItsFields) {
    // Hooks of both kinds, from the lowest floor to the highest, put themselves on the list.
    QStringList listed;
    for (const HookListEntry& hook : ProgramHookList()) {
        listed << hook.name;
    }
    for (const char* hook : {"Reporter", "DatabaseHooks", "ShellHooks", "NationalFilesHooks",
                             "gShowWlControlPanel", "NzbFtpGetFile"}) {
        EXPECT_TRUE(listed.contains(QLatin1String(hook))) << hook << " is not on the list";
    }
    for (const HookListEntry& hook : ProgramHookList()) {
        EXPECT_EQ(hook.size, hook.listedSize)
            << hook.name.toStdString() << " has a field that its definition does not list";
    }
}

TEST(ProgramHooks, TheProgramsRegistrationFillsEveryHookButTheListedOnes) {
    const std::map<QString, bool> before = hookStates();
    {
        const ProgramRegistration registration;
        const std::map<QString, bool> after = hookStates();
        for (const auto& [name, set] : after) {
            const bool onPurpose = leftEmpty().count(name) != 0;
            EXPECT_NE(set, onPurpose)
                << name.toStdString()
                << (set ? " is listed as left empty but the registration fills it"
                        : " is not filled by the program's registration");
        }
        for (const auto& [name, reason] : leftEmpty()) {
            EXPECT_EQ(after.count(name), 1u) << name.toStdString() << " is no hook of the table";
            EXPECT_FALSE(reason.isEmpty()) << name.toStdString();
        }
    }
    // The tests that go through the registration leave the next test the hooks as they found them.
    for (const auto& [name, set] : hookStates()) {
        EXPECT_EQ(set, before.at(name)) << name.toStdString() << " is not put back as it was";
    }
}

}  // namespace
