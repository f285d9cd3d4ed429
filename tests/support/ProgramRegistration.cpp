#include "support/ProgramRegistration.h"

#include "app/ProgramWindows.h"
#include "core/HookList.h"
#include "platform/MessageBoxReporter.h"

ProgramRegistration::ProgramRegistration() {
    RegisterProgramWindows();
}

ProgramRegistration::~ProgramRegistration() {
    ClearProgramHooks();
}

void ClearProgramHooks() {
    for (const HookListEntry& hook : ProgramHookList()) {
        hook.clear();
    }
    // The reporter was there before: the test's main installs it.
    InstallMessageBoxReporter();
}
