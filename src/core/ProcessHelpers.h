// Reaching outside the program's own windows: finding and ending other programs (the wireless
// scorer programs), opening a file or address with the desktop's default handler, starting a
// program, and showing the wireless windows.
#pragma once

#include "core/HookList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QProcess;
class QUrl;

// Ends every process of this user whose executable has exactly that name (letters compared
// without regard to case). An empty name ends nothing.
void KillProcessByName(const QString& executableName);
// True when a process of this user has exactly that executable name (case ignored).
bool IsProcessRunning(const QString& executableName);
// A process this copy started, named for good by its id with its start time (ProcessStartTime).
struct StartedProgram {
    qint64 pid = 0;
    quint64 startTime = 0;
};
// The running processes of that executable name (case ignored) that this copy started through
// RunProgram or adopted; a process of that name started otherwise is none of them.
std::vector<StartedProgram> StartedPrograms(const QString& executableName);
// Takes a process that an earlier run of this program started as one this copy started, so that
// it is asked about and stopped as such. False, and nothing taken, when no process of this user
// with that executable name runs with that id and start time.
bool AdoptStartedProgram(const StartedProgram& program, const QString& executableName);
// Stops the processes of that executable name (case ignored) that this copy started through
// RunProgram, and no other: each is asked to end, and forced to once half of waitMs has passed.
// Waits with the event loop running; false when one of them still runs after waitMs.
bool StopStartedPrograms(const QString& executableName, int waitMs);
// Opens a file, folder or web address with the desktop's default handler. True when it was
// shown; otherwise the scorer has been told, with its path, that it could not be shown.
bool ShellOpen(const QString& target);
bool ShellOpen(const QUrl& url);
// The desktop's program that opens a page, file or folder with the user's chosen program.
inline const QString kDesktopOpener = QStringLiteral("xdg-open");
// From now on every page, file and folder the program opens goes to the desktop's opener, whose
// end is awaited (HandlerVerdict), so that one that fails is reported. The program's start
// installs it once.
void InstallDesktopOpener();

// What a desktop handler program (the opener, the mail handler) made of what it was handed.
struct HandlerOutcome {
    enum class Kind { Taken, NotStarted, Crashed, Failed } kind = Kind::Taken;
    int exitCode = 0;
    QString detail;  // the start error, or the handler's last words on its error output
};
// Starts the handler and waits for its end, at most a few seconds, the windows painting and the
// timers ticking meanwhile while the user's clicks wait, so that nothing is handed on twice. A
// handler still running then has taken the job (a browser or mail program showing it) and is left
// to run, past this program's end if need be.
HandlerOutcome RunHandlerProgram(const QString& program, const QStringList& arguments);
// Starts the program with its arguments (each passed as it is, never through a shell), and
// keeps its process as one this copy started. False after the "RunProgram - error - " report
// when it cannot be started.
bool RunProgram(const QString& program, const QStringList& arguments);

// The wireless scoring windows, shown through the functions that subsystem registers at
// start-up; nothing happens while none is registered.
inline ProgramHook<std::function<void()>> gShowWlControlPanel{"gShowWlControlPanel"};
inline ProgramHook<std::function<void()>> gReshowBrowserPage{"gReshowBrowserPage"};
void ShowWlControlPanel();
void ReshowBrowserPage();
