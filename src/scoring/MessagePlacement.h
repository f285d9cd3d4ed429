// Keeping a question clear of the row it is about, so that the scorer can read both.
#pragma once

#include "platform/Ui.h"  // PlaceClearOf

#include <QRect>

// While one lives, every message box shown is placed clear of a rectangle given in screen
// coordinates (a grid row, say), after it is centred on its window.
class MessagesClearOf {
public:
    explicit MessagesClearOf(const QRect& avoid) : m_previous(SetMessagesClearOf(avoid)) {}
    ~MessagesClearOf() { SetMessagesClearOf(m_previous); }
    MessagesClearOf(const MessagesClearOf&) = delete;
    MessagesClearOf& operator=(const MessagesClearOf&) = delete;

private:
    QRect m_previous;
};
