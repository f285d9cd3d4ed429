#include "printing/PrintingRegistration.h"

#include "printing/frmPrintPreview.h"
#include "results/ResultsHooks.h"

void RegisterPrinting()
{
    GetResultsHooks().showPrintPreview = ShowPrintPreview;
}
