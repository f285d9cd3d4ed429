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
bool EndProcess(qint64 pid);
