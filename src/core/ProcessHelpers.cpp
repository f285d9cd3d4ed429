#include "core/ProcessHelpers.h"

#include "core/ErrorLog.h"
#include "platform/ProcessList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace {
bool hasName(const ProcessInfo& process, const QString& name)
{
    return process.executable.compare(name, Qt::CaseInsensitive) == 0 ||
           process.argv0.compare(name, Qt::CaseInsensitive) == 0;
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

bool EndProgramProcesses(const QString& executableName, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    while (IsProcessRunning(executableName)) {
        if (deadline.hasExpired()) {
            return false;
        }
        KillProcessByName(executableName);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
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
    if (process.startDetached()) {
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
