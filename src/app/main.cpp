// The program's entry point: the application object, then the start module.
#include "app/ProgramWindows.h"
#include "core/ProcessHelpers.h"
#include "platform/QuitSignals.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloscribe"));
    QApplication::setOrganizationName(QStringLiteral("Velloscribe"));
    // Ties the windows to the installed menu entry, whose icon the desktop shows for them.
    QGuiApplication::setDesktopFileName(QStringLiteral("velloscribe"));
    QuitOnTerminationSignals();
    InstallDesktopOpener();
    RegisterProgramWindows();
    return Main();
}
