// What the wireless engine reads of the windows above it and tells them, filled by the wireless
// registration. While nothing is registered no such window can be open: no menu entry is ticked
// and there is no page to refresh.
#pragma once

#include <QString>
#include <functional>

struct WirelessWindowHooks {
    // The tick of the event window's menu entry of that name; false with no event window open.
    std::function<bool(const QString& actionName)> eventMenuChecked;
    // Shows the scrolling pages anew in the browser page window, when it is open.
    std::function<void()> refreshBrowserPage;
};
WirelessWindowHooks& GetWirelessWindowHooks();

// The hooks' answers, as above while nothing is registered.
bool EventMenuChecked(const QString& actionName);
void RefreshBrowserPage();
