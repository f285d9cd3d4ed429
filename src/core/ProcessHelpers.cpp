/*
 * Deals with other programs in two ways. Programs started by RunProgram, or adopted, go into one
 * record of id, start time and name, which the listing and stopping functions consult, while
 * KillProcessByName and IsProcessRunning look at the running processes by name alone. Pages and
 * files go from ShellOpen through QDesktopServices to the DesktopOpener object, which runs the
 * opener with RunHandlerProgram and leaves its verdict in lastShown for ShellOpen to return. That
 * route exists only after InstallDesktopOpener has run; before it, ShellOpen relies on the answer
 * of QDesktopServices alone.
 */
#include "core/ProcessHelpers.h"

#include "core/ErrorLog.h"
#include "platform/ProcessList.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {
// How long a handler has to say whether it could take what it was handed. The desktop's helpers
// end within moments, their status telling whether they found a program; one still running after
// this is that program showing the page or message, which is left to the user.
constexpr int kHandlerVerdictMs = 5000;

// Either the executable name or argv0 is enough, but it must match whole: "score" does not match
// "scorer".
bool hasName(const ProcessInfo& process, const QString& name)
{
    return process.executable.compare(name, Qt::CaseInsensitive) == 0 ||
           process.argv0.compare(name, Qt::CaseInsensitive) == 0;
}

// A process this copy started: its id, when it began, and the name of the program file.
struct StartedProcess {
    qint64 pid = 0;
    // Guards against a reused process id: the id alone could later belong to an unrelated program.
    quint64 startTime = 0;
    QString executable;
};

// The one record behind RunProgram, AdoptStartedProgram and startedProcesses. It is returned by
// reference, so callers change the shared list itself.
std::vector<StartedProcess>& startedRecord() {
    static std::vector<StartedProcess> started;
    return started;
}

// Those of this copy's processes of that name that still run; the ended ones are forgotten.
std::vector<StartedProcess> startedProcesses(const QString& executableName) {
    std::vector<StartedProcess>& record = startedRecord();
    // Drops entries of every name, not just the one asked for. If id 4120 was recorded with start
    // time 900 and now reports 1500, the id has passed to another process and the entry goes. A
    // start time of 0 is never recorded, so it cannot match by accident.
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
// The handler's last words on its error output, which say why it gave up.
QString lastErrorLine(QProcess& handler) {
    // Empty lines are skipped, so a trailing line break does not hide the message. The text is cut
    // to 300 characters, and a silent handler gives an empty string.
    const QStringList lines = QString::fromLocal8Bit(handler.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed().left(300);
}

// A handler still running after the wait is left to run, past this program's end if need be
// (destroying its process object would end it), and is held here meanwhile so that it is never
// lost track of.
void keepRunningHandler(QProcess* handler) {
    static auto* const running = new QList<QProcess*>;  // never destroyed, for the reason above
    running->append(handler);
    // Nobody reads the error output any more, so it is read and dropped; otherwise it would pile
    // up in the process object for as long as the handler runs.
    QObject::connect(handler, &QProcess::readyReadStandardError, handler,
                     [handler] { handler->readAllStandardError(); });
    QObject::connect(handler, &QProcess::finished, handler, [handler] {
        running->removeOne(handler);
        // The object is still sending its finished signal here, so it must be deleted later and
        // not at once.
        handler->deleteLater();
    });
}

QString describeTarget(const QUrl& url) {
    if (!url.isLocalFile()) {
        // The fragment is left out of the message only; the opener still gets the full address.
        return QStringLiteral("The page ") + url.toString(QUrl::RemoveFragment);
    }
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    const QFileInfo info(url.toLocalFile());
    if (info.isDir()) {
        return QStringLiteral("The folder ") + path;
    }
    const QString suffix = info.suffix().toLower();
    // The prefix test takes in both "htm" and "html".
    return (suffix.startsWith(QStringLiteral("htm")) ? QStringLiteral("The page ")
                                                     : QStringLiteral("The file ")) +
           path;
}

// What the opener's status means, in the words of its own manual page; the number itself goes
// to the log only.
QString openerStatusWords(int status) {
    switch (status) {
        case 1:
            return QStringLiteral("could not make sense of what it was given");
        case 2:
            return QStringLiteral("did not find it");
        case 3:
            return QStringLiteral("found no program on this computer that shows it");
        case 4:
            return QStringLiteral("handed it on, and the program that shows it failed");
        default:
            return QStringLiteral("could not show it");
    }
}

QString describeOpenerFailure(const HandlerOutcome& outcome) {
    const QString opener = QStringLiteral("the desktop's opener, ") + kDesktopOpener;
    switch (outcome.kind) {
        case HandlerOutcome::Kind::NotStarted:
            return opener + QStringLiteral(", could not be started");
        case HandlerOutcome::Kind::Crashed:
            return opener + QStringLiteral(", stopped abnormally");
        // Reached for Failed, the one failing kind that has an exit status worth putting into
        // words.
        default:
            return opener + QStringLiteral(", ") + openerStatusWords(outcome.exitCode);
    }
}

// Takes every page, file and folder handed to the desktop and waits for the opener's word, so
// that one it could not show is reported rather than lost.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A URL handler slot cannot return a value to the caller of openUrl, so the verdict is left
    // here. ShellOpen resets it before the call and reads it afterwards.
    bool lastShown = true;

public slots:
    void open(const QUrl& url) {
        const HandlerOutcome outcome = RunHandlerProgram(kDesktopOpener, {url.toString()});
        lastShown = outcome.kind == HandlerOutcome::Kind::Taken;
        if (lastShown) {
            return;
        }
        // The log gets the raw status and the handler's own last line; the message box below shows
        // only the plain wording.
        WriteLog(QStringLiteral(" Open failed, ") + url.toString() + QStringLiteral(": ") +
                 describeOpenerFailure(outcome) +
                 QStringLiteral(" (status %1) ").arg(outcome.exitCode) + outcome.detail);
        const bool folder = url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
        MsgBox(
            describeTarget(url) + QStringLiteral(" could not be shown: ") +
                describeOpenerFailure(outcome) +
                (folder ? QStringLiteral(". Open the folder in your file manager.")
                        : QStringLiteral(". Open it yourself in a web browser or file manager.")),
            MsgStyle::Exclamation);
    }
};

DesktopOpener* gDesktopOpener = nullptr;
}  // namespace

void KillProcessByName(const QString& executableName)
{
    if (executableName.isEmpty()) {
        return;
    }
    // The list is a snapshot: a process that starts after it was taken is not ended. Unlike
    // StopStartedPrograms, this also hits processes that this copy did not start.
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

std::vector<StartedProgram> StartedPrograms(const QString& executableName) {
    std::vector<StartedProgram> running;
    for (const StartedProcess& process : startedProcesses(executableName)) {
        running.push_back({process.pid, process.startTime});
    }
    return running;
}

bool AdoptStartedProgram(const StartedProgram& program, const QString& executableName) {
    // The start time is compared first, so a saved id that has since passed to another process is
    // refused before the process list is read.
    if (program.pid <= 0 || program.startTime == 0 ||
        ProcessStartTime(program.pid) != program.startTime) {
        return false;
    }
    const QList<ProcessInfo> processes = RunningProcesses();
    const bool named = std::any_of(processes.cbegin(), processes.cend(), [&](const ProcessInfo& p) {
        return p.pid == program.pid && hasName(p, executableName);
    });
    // A process already in the record is not added twice, but the answer is still true. The entry
    // is stored under the name given here, which is the name later lookups must use.
    const std::vector<StartedProcess> known = startedProcesses(executableName);
    const bool isKnown = std::any_of(known.begin(), known.end(),
                                     [&](const StartedProcess& p) { return p.pid == program.pid; });
    if (named && !isKnown) {
        startedRecord().push_back({program.pid, program.startTime, executableName});
    }
    return named;
}

bool StopStartedPrograms(const QString& executableName, int waitMs) {
    std::vector<StartedProcess> own = startedProcesses(executableName);
    for (const StartedProcess& process : own) {
        AskProcessToEnd(process.pid);
    }
    // With waitMs at 5000, processes still running after 2500 ms are forced to end, and the
    // function gives up at 5000 ms. With nothing to stop, the loop is skipped and the answer is
    // true at once.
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
        // All events are handled, user input included, so other code of the program can run during
        // the wait. The short sleep keeps the loop from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        // Asking the record again drops the processes that have ended; an empty list is what ends
        // the loop with success.
        own = startedProcesses(executableName);
    }
    return true;
}

bool ShellOpen(const QString& target)
{
    // Text with "://" or a leading "mailto:" is parsed as an address, and the rest is taken as a
    // local path. Without the split, a path holding characters such as "#" could be misread as
    // parts of a URL.
    return ShellOpen(target.contains(QStringLiteral("://")) ||
                             target.startsWith(QStringLiteral("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target));
}

bool ShellOpen(const QUrl& url) {
    if (gDesktopOpener) {
        // A scheme not routed to the opener never touches lastShown. Without this reset, such a
        // call would return the failure of an earlier one.
        gDesktopOpener->lastShown = true;
    }
    // False here means nothing took the address at all. A failure inside the opener has already
    // been reported by its open slot, so the last line only passes it on.
    if (!QDesktopServices::openUrl(url)) {
        MsgBox(describeTarget(url) +
                   QStringLiteral(" could not be shown: no program is set up to open it."),
               MsgStyle::Exclamation);
        return false;
    }
    return !gDesktopOpener || gDesktopOpener->lastShown;
}

void InstallDesktopOpener() {
    if (!gDesktopOpener) {
        // The application object owns the opener, so it must exist before this call. A repeated
        // call reuses the same object.
        gDesktopOpener = new DesktopOpener(qApp);
    }
    for (const char* scheme : {"file", "http", "https"}) {
        // The slot is found by its name at run time, so renaming open, or dropping Q_OBJECT or the
        // moc include at the end, would break the link without a compile error here.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), gDesktopOpener, "open");
    }
}

HandlerOutcome RunHandlerProgram(const QString& program, const QStringList& arguments) {
    // Created on the heap because it may have to outlive this call. It is deleted at once if it
    // never started, deleted later if it ended, and passed to keepRunningHandler if it is still
    // running.
    auto* handler = new QProcess;
    handler->setProgram(program);
    handler->setArguments(arguments);
    handler->setStandardOutputFile(QProcess::nullDevice());
    handler->start();
    if (!handler->waitForStarted()) {
        const HandlerOutcome outcome{HandlerOutcome::Kind::NotStarted, 0, handler->errorString()};
        delete handler;
        return outcome;
    }
    // A very short handler may have ended already; its finished signal would then be past, and the
    // loop would wait the full time for nothing.
    if (handler->state() == QProcess::Running) {
        QEventLoop wait;
        QObject::connect(handler, &QProcess::finished, &wait, &QEventLoop::quit);
        // The timer is tied to the loop object, so it is dropped if the handler ends first and the
        // function returns.
        QTimer::singleShot(kHandlerVerdictMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (handler->state() != QProcess::NotRunning) {
        keepRunningHandler(handler);
        // The default outcome is Taken with exit code 0, here and for a normal end with status 0.
        return {};
    }
    // Deletion waits for the event loop, so the exit status and error output can still be read
    // below.
    handler->deleteLater();
    if (handler->exitStatus() == QProcess::CrashExit) {
        return {HandlerOutcome::Kind::Crashed, 0, lastErrorLine(*handler)};
    }
    if (handler->exitCode() != 0) {
        return {HandlerOutcome::Kind::Failed, handler->exitCode(), lastErrorLine(*handler)};
    }
    return {};
}

bool RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    qint64 pid = 0;
    if (process.startDetached(&pid)) {
        const quint64 startTime = ProcessStartTime(pid);
        // If the start time cannot be read, the process is not recorded, although the start counts
        // as a success. StartedPrograms will not list it and StopStartedPrograms will not stop it.
        // For the others the file name without its folder is kept, which is what those functions
        // compare.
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

#include "ProcessHelpers.moc"
