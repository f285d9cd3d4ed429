// Whether a window is loaded: a question about the windows, answered on their floor.
#pragma once

#include <QString>

// True when a window with exactly that object name exists (case matters).
bool IsFormLoaded(const QString& windowName);
