#include "support/ProgramRegistration.h"

#include "app/ProgramWindows.h"
#include "core/HookList.h"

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
}
