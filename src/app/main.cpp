// The program's entry point: the application object, then the start module.
#include "app/ProgramWindows.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloscribe"));
    QApplication::setOrganizationName(QStringLiteral("Velloscribe"));
    RegisterProgramWindows();
    return Main();
}
