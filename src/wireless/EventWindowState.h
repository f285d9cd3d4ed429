// What the wireless set-up reads of the event window while it is open: the ticks of its
// scoring menus and its hand-record button.
#pragma once

#include <QString>

class QPushButton;

// The tick of the event window's menu entry of that name; false with no event window open.
bool IsEventMenuChecked(const QString& actionName);
// The event window's "Load Hand Records" button; null with no event window open.
QPushButton* EventHandRecordsButton();
