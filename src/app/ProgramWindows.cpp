/*
 * Fills the program's hooks in one pass: it installs the message reporter, has the subsystems
 * register themselves, and joins printing with wireless scoring. main calls it after the
 * application object exists and before Main runs.
 */
#include "app/ProgramWindows.h"

#include "admin/AdminRegistration.h"
#include "events/EventRegistration.h"
#include "movements/LibraryRegistration.h"
#include "names/NamesRegistration.h"
#include "national/NationalRegistration.h"
#include "nationalfiles/NationalFilesRegistration.h"
#include "players/PlayersRegistration.h"
#include "printing/PrinterCommands.h"
#include "printing/PrintingRegistration.h"
#include "platform/MessageBoxReporter.h"
#include "printing/RankingPrintHooks.h"
#include "results/ResultsRegistration.h"
#include "scoring/ScoreEntryRegistration.h"
#include "transfer/TransferRegistration.h"
#include "web/WebRegistration.h"
#include "wireless/PhoneTables.h"
#include "wireless/WirelessPrintHooks.h"
#include "wireless/WirelessRegistration.h"

void RegisterProgramWindows() {
    InstallMessageBoxReporter();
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
    RegisterTransfers();
    RegisterWireless();
    // Printing and wireless scoring stand side by side: the program joins them.
    GetWirelessPrintHooks().printQrCards = PrintQrCards;
    // Like the hook above, this takes the function without calling it, so the address is worked
    // out when the hook is used. Both come after the two subsystems have registered, so these
    // values are the ones that stay.
    GetRankingPrintHooks().resultsAddress = TableServerResultsAddress;
    RegisterAdministration();
}
