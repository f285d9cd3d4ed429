// The running processes of the current user, read from /proc, and ending one of them.
#pragma once

#include <QList>
#include <QString>

struct ProcessInfo {
    qint64 pid = 0;
    QString executable;  // file name of the running executable
    QString argv0;       // file name of the first command-line word (a program run by a loader)
};

// Processes of other users are never listed, so never ended.
QList<ProcessInfo> RunningProcesses();
// Forces the process to end at once (SIGKILL).
bool EndProcess(qint64 pid);
// Asks the process to end (SIGTERM), so that it may close its files first.
bool AskProcessToEnd(qint64 pid);
// When the process began, in clock ticks since the system started; 0 when no process of that id
// runs (one that has ended and not been waited for counts as none). Ids are given again once a
// process has gone: the id with its start names one process for good.
quint64 ProcessStartTime(qint64 pid);

// From now on this process lists (and so finds and ends) only the processes that it and its
// descendants start. Programs are found by name, and test runs side by side start programs of
// the same names: each sees only its own. A process started earlier is never listed again.
void LimitProcessesToOwnScope(const QString& scope);
