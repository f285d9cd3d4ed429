/*
 * Fills the function hooks of the results, movement and names windows, so that they can start
 * printouts without calling the printing code by name. A hook keeps its earlier value until this
 * has run, so it belongs before the first use of those windows.
 */
#include "printing/PrintingRegistration.h"

#include "movements/MovementPrintHooks.h"
#include "names/NamesHooks.h"
#include "printing/NamesPrint.h"
#include "printing/PrintFrame.h"
#include "printing/PrinterCommands.h"
#include "printing/RankingPdf.h"
#include "printing/TableCardsCommand.h"
#include "printing/frmPrintPreview.h"
#include "results/ResultsHooks.h"

void RegisterPrinting() {
    GetResultsHooks().showPrintPreview = ShowPrintPreview;
    GetResultsHooks().saveRankingFile = SaveRankingPdf;
    GetResultsHooks().printCorrections = PrintCorrectionLog;
    MovementPrintHooks& movement = GetMovementPrintHooks();
    movement.hasPrinter = IsPrinterInstalled;
    movement.printTableCards = PrintTableCards;
    movement.preTravelPrint = PreTravelPrint;
    GetNamesHooks().printNames = PrintNamesList;
}
