#include "app/ProgramWindows.h"

#include "events/EventRegistration.h"
#include "movements/LibraryRegistration.h"
#include "names/NamesRegistration.h"
#include "national/NationalRegistration.h"
#include "nationalfiles/NationalFilesRegistration.h"
#include "players/PlayersRegistration.h"
#include "printing/PrintingRegistration.h"
#include "results/ResultsRegistration.h"
#include "scoring/ScoreEntryRegistration.h"
#include "web/WebRegistration.h"

void RegisterProgramWindows() {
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
}
