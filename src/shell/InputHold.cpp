/*
 * Filters the events of the window thread's objects from construction to destruction, through an
 * event filter on the application object. Each event is first tested for its receiver; what the
 * allowed window does not receive is then dropped if it is user input or a close asked for from
 * outside.
 */
#include "shell/InputHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}
}  // namespace

InputHold::InputHold(QWidget* window) : m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputHold::letThrough(QObject* receiver) const {
    // The window system's own windows pass: what they take in reaches a widget, held there.
    if (qobject_cast<QWindow*>(receiver)) {
        return true;
    }
    // isAncestorOf stops at the window's edge, so a separate dialog owned by the window is held
    // too. Once the window is destroyed, the QPointer is null and no widget passes.
    const auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && m_window && (widget == m_window || m_window->isAncestorOf(widget));
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (letThrough(watched)) {
        return false;
    }
    if (isUserInput(event->type())) {
        return true;
    }
    // A window closed from its close box would close the databases under the work.
    if (event->type() == QEvent::Close && event->spontaneous()) {
        // Ignoring the event tells Qt that the close was refused; a close() called by the program
        // is not spontaneous and passes.
        event->ignore();
        return true;
    }
    return false;
}
