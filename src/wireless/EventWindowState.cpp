/*
 * Finds the event window by object name among the top-level widgets, and its menu action or button
 * by name below it. The search is repeated at each call, so no pointer is kept here after the
 * window closes.
 */
#include "wireless/EventWindowState.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace {
QWidget* eventWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmEvent")) {
            return window;
        }
    }
    return nullptr;
}
}  // namespace

bool IsEventMenuChecked(const QString& actionName) {
    QWidget* window = eventWindow();
    const QAction* action = window ? window->findChild<QAction*>(actionName) : nullptr;
    return action && action->isChecked();
}

QPushButton* EventHandRecordsButton() {
    QWidget* window = eventWindow();
    return window ? window->findChild<QPushButton*>(QStringLiteral("cmdLoadHandRecords")) : nullptr;
}
