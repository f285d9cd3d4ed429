// The program's entry point: the application object, then the start module.
#include "events/EventRegistration.h"
#include "movements/LibraryRegistration.h"
#include "nationalfiles/NationalFilesRegistration.h"
#include "names/NamesRegistration.h"
#include "national/NationalRegistration.h"
#include "players/PlayersRegistration.h"
#include "printing/PrintingRegistration.h"
#include "results/ResultsRegistration.h"
#include "scoring/ScoreEntryRegistration.h"
#include "shell/StartUp.h"
#include "web/WebRegistration.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloscribe"));
    QApplication::setOrganizationName(QStringLiteral("Velloscribe"));
    RegisterEventWindows();
    RegisterMovementLibrary();
    RegisterPlayersWindows();
    RegisterScoreEntryWindows();
    RegisterResultsWindows();
    RegisterNamesWindows();
    RegisterPrinting();
    RegisterWebPages();
    RegisterNationalFiles();
    RegisterNationalServices();
    return Main();
}
