// The program's entry point: finds the data path, makes the databases when missing, opens them
// and shows the main window.
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorLog.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloscribe"));
    QApplication::setOrganizationName(QStringLiteral("Velloscribe"));

    SetFolderGlobals(GetSetDataPath());
    AppError error;
    if (!EnsureDatabaseFiles(&error)) {
        ReportError(QStringLiteral("EnsureDatabaseFiles"), error);
        return 1;
    }
    WriteLog(QStringLiteral(" Velloscribe started"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velloscribe"));
    window.resize(660, 477);
    if (!OpenDatabase()) {
        return 1;
    }
    window.show();
    return app.exec();
}
