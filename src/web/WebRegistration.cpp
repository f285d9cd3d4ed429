/*
 * Connects the web pages to the windows that use them: it fills entries in the results, web-window
 * and score-entry hook tables, then registers the export dialog and the hand-record commands. It
 * has to run before any window calls one of those hooks.
 */
#include "web/WebRegistration.h"

#include "analysis/frmAnalysisProgress.h"
#include "core/FileChoosers.h"
#include "events/EventHandRecordsFile.h"
#include "events/HandRecordsFileChoice.h"
#include "results/ResultsHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "web/EventHandRecords.h"
#include "web/HandRecordCommands.h"
#include "web/ResultsWebPage.h"
#include "web/WebServiceUpload.h"
#include "web/WebWindowHooks.h"
#include "web/frmMapiMail.h"

void RegisterWebPages() {
    GetResultsHooks().makeWebPage = MakeResultsWebPage;
    GetResultsHooks().makeClubSiteFile = MakeClubSiteFileStep;
    GetResultsHooks().sendClubSiteFile = SendClubSiteFileStep;
    GetResultsHooks().webServiceUpload = [](bool exportOnly) { WebServiceUpload(exportOnly); };
    GetWebWindowHooks().selectOpenFile = SelectOpenFile;
    GetWebWindowHooks().askHandRecordsFile = AskHandRecordsFile;
    GetWebWindowHooks().solveDeals = SolveDeals;
    RegisterExportFileDialog();
    RegisterHandRecordCommands();
    // The key comes from the caller, so the records read need not be those of the current event.
    GetScoreEntryHooks().readHandRecords = [](qint64 eventKey) {
        return ReadEventHandRecords(eventKey);
    };
}
