/*
 * Keeps the hook entries in one list, built on first use because hooks join it during static
 * initialisation.
 */
#include "core/HookList.h"

namespace {
std::vector<HookListEntry>& hookList() {
    static std::vector<HookListEntry> list;
    return list;
}
}  // namespace

const std::vector<HookListEntry>& ProgramHookList() {
    return hookList();
}

bool AddToProgramHookList(HookListEntry entry) {
    hookList().push_back(std::move(entry));
    return true;
}
