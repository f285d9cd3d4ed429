// Tests that run part of themselves in a child process wait for the line the child prints once
// it has reached the point the test needs (the child's test runner prints lines of its own first).
#pragma once

#include <QByteArray>
#include <QProcess>

// True once the child has printed the line; false when it ended or stayed silent first.
[[nodiscard]] inline bool WaitForLine(QProcess& child, const QByteArray& line) {
    for (;;) {
        while (child.canReadLine()) {
            if (child.readLine().trimmed() == line) {
                return true;
            }
        }
        if (child.state() != QProcess::Running || !child.waitForReadyRead(60000)) {
            return false;
        }
    }
}
