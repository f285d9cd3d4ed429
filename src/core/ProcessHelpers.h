// Reaching outside the program's own windows: finding and ending other programs (the wireless
// scorer programs), opening a file or address with the desktop's default handler, starting a
// program, asking whether a window is loaded, and showing the wireless windows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Ends every process of this user whose executable has exactly that name (letters compared
// without regard to case). An empty name ends nothing.
void KillProcessByName(const QString& executableName);
// True when a process of this user has exactly that executable name (case ignored).
bool IsProcessRunning(const QString& executableName);
// Stops the processes of that executable name (case ignored) that this copy started through
// RunProgram, and no other: each is asked to end, and forced to once half of waitMs has passed.
// Waits with the event loop running; false when one of them still runs after waitMs.
bool StopStartedPrograms(const QString& executableName, int waitMs);
// Opens a file or a web address with the desktop's default handler; true when it was handed on.
bool ShellOpen(const QString& target);
// Starts the program with its arguments (each passed as it is, never through a shell), and
// keeps its process as one this copy started. False after the "RunProgram - error - " report
// when it cannot be started.
bool RunProgram(const QString& program, const QStringList& arguments);
// True when a window with exactly that object name exists (case matters).
bool IsFormLoaded(const QString& windowName);

// The wireless scoring windows, shown through the functions that subsystem registers at
// start-up; nothing happens while none is registered.
inline std::function<void()> gShowWlControlPanel;
inline std::function<void()> gReshowBrowserPage;
void ShowWlControlPanel();
void ReshowBrowserPage();
