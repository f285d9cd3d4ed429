#include "core/ProcessHelpers.h"

#include "core/ErrorLog.h"
#include "platform/ProcessList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {
bool hasName(const ProcessInfo& process, const QString& name)
{
    return process.executable.compare(name, Qt::CaseInsensitive) == 0 ||
           process.argv0.compare(name, Qt::CaseInsensitive) == 0;
}

// A process this copy started: its id, when it began, and the name of the program file.
struct StartedProcess {
    qint64 pid = 0;
    quint64 startTime = 0;
    QString executable;
};

std::vector<StartedProcess>& startedRecord() {
    static std::vector<StartedProcess> started;
    return started;
}

// Those of this copy's processes of that name that still run; the ended ones are forgotten.
std::vector<StartedProcess> startedProcesses(const QString& executableName) {
    std::vector<StartedProcess>& record = startedRecord();
    std::erase_if(record, [](const StartedProcess& process) {
        return ProcessStartTime(process.pid) != process.startTime;
    });
    std::vector<StartedProcess> named;
    std::copy_if(record.begin(), record.end(), std::back_inserter(named),
                 [&](const StartedProcess& process) {
                     return process.executable.compare(executableName, Qt::CaseInsensitive) == 0;
                 });
    return named;
}
}  // namespace

void KillProcessByName(const QString& executableName)
{
    if (executableName.isEmpty()) {
        return;
    }
    const QList<ProcessInfo> processes = RunningProcesses();
    for (const ProcessInfo& process : processes) {
        if (hasName(process, executableName)) {
            EndProcess(process.pid);
        }
    }
}

bool IsProcessRunning(const QString& executableName)
{
    if (executableName.isEmpty()) {
        return false;
    }
    const QList<ProcessInfo> processes = RunningProcesses();
    return std::any_of(processes.cbegin(), processes.cend(), [&](const ProcessInfo& process) {
        return hasName(process, executableName);
    });
}

bool StopStartedPrograms(const QString& executableName, int waitMs) {
    std::vector<StartedProcess> own = startedProcesses(executableName);
    for (const StartedProcess& process : own) {
        AskProcessToEnd(process.pid);
    }
    const QDeadlineTimer forceAt(waitMs / 2);
    const QDeadlineTimer deadline(waitMs);
    bool forced = false;
    while (!own.empty()) {
        if (!forced && forceAt.hasExpired()) {
            for (const StartedProcess& process : own) {
                EndProcess(process.pid);
            }
            forced = true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        own = startedProcesses(executableName);
    }
    return true;
}

bool ShellOpen(const QString& target)
{
    const QUrl url = target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

bool RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    qint64 pid = 0;
    if (process.startDetached(&pid)) {
        const quint64 startTime = ProcessStartTime(pid);
        if (startTime != 0) {
            startedRecord().push_back({pid, startTime, QFileInfo(program).fileName()});
        }
        return true;
    }
    const QString crLf = QStringLiteral("\r\n");
    ReportError(QStringLiteral("RunProgram - error - ") + crLf + crLf +
                    QStringLiteral("Program expected in ") + program + crLf + crLf,
                AppError{process.errorString(), qint64(process.error())});
    return false;
}

bool IsFormLoaded(const QString& windowName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWidget* window) { return window->objectName() == windowName; });
}

void ShowWlControlPanel()
{
    if (gShowWlControlPanel) {
        gShowWlControlPanel();
    }
}

void ReshowBrowserPage()
{
    if (gReshowBrowserPage) {
        gReshowBrowserPage();
    }
}
