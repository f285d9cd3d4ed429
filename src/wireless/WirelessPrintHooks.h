// What the control panel asks of printed output, which stands beside wireless scoring rather
// than under it; filled at start-up. A menu item whose hook is empty stays disabled.
#pragma once

#include "core/QrCard.h"

#include <functional>
#include <vector>

class QWidget;

struct WirelessPrintHooks {
    // The sheet of the tables' QR codes, under its title.
    std::function<void(const QString& title, const std::vector<QrCard>& cards, QWidget* owner)>
        printQrCards;
};
WirelessPrintHooks& GetWirelessPrintHooks();
