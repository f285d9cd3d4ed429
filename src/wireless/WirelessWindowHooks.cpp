/*
 * Lets wireless code question and notify the windows through optional hooks; each call tests its
 * std::function first, because calling an empty one throws std::bad_function_call.
 */
#include "wireless/WirelessWindowHooks.h"

#include "core/HookList.h"

VS_DEFINE_HOOKS(WirelessWindowHooks, GetWirelessWindowHooks,
                VS_HOOK_FIELD(WirelessWindowHooks, eventMenuChecked),
                VS_HOOK_FIELD(WirelessWindowHooks, refreshBrowserPage));

bool EventMenuChecked(const QString& actionName) {
    const auto& checked = GetWirelessWindowHooks().eventMenuChecked;
    return checked && checked(actionName);
}

void RefreshBrowserPage() {
    if (const auto& refresh = GetWirelessWindowHooks().refreshBrowserPage) {
        refresh();
    }
}
