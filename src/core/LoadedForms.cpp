/*
 * Searches the application's top-level widgets for the object name; a window that exists but is
 * hidden counts as loaded.
 */
#include "core/LoadedForms.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

bool IsFormLoaded(const QString& windowName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWidget* window) { return window->objectName() == windowName; });
}
