// Waiting in tests for what a timer, a window or a process brings about: the event loop turns
// until the condition holds, with a limit generous enough for a heavily loaded machine.
#pragma once

#include "platform/Grid.h"

#include <QProcess>
#include <QTest>

inline constexpr int kGenerousWaitMs = 30000;

template <typename Condition>
[[nodiscard]] bool WaitFor(Condition condition) {
    return QTest::qWaitFor(condition, kGenerousWaitMs);
}

// True once the process has ended. A wait that turned the event loop may already have taken in
// its end, and waitForFinished alone then says false.
[[nodiscard]] inline bool HasEnded(QProcess& process) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(kGenerousWaitMs);
}

// Every grid of the window has reopened its editor where a key, a page or the first focus asked.
[[nodiscard]] inline bool WaitForGridEditors(const QWidget* window) {
    return WaitFor([window] {
        for (const Grid* grid : window->findChildren<Grid*>()) {
            if (grid->isReopenPending()) {
                return false;
            }
        }
        return true;
    });
}
