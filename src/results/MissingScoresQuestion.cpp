/*
 * Passes the gaps a calculation found through message boxes into one keep-open flag, and that flag
 * settles the event. CalculateResultsAsking scores first and fills the findings, AskKeepEventOpen
 * turns them into the answer, and SettleCalculatedEvent acts on it.
 */
#include "results/MissingScoresQuestion.h"

#include "platform/Messages.h"
#include "results/ResultsHooks.h"

bool AskKeepEventOpen(const CalculationFindings& found) {
    const bool panel = IsControlPanelLoaded();
    // With nothing missing this start value is the result: false without the panel, so no box
    // appears and the event is not kept open.
    bool keepOpen = panel;
    if (!found.missingScores.isEmpty()) {
        if (panel) {
            MsgBox(found.missingScores);
        } else {
            keepOpen = MsgBox(found.missingScores +
                                  QStringLiteral("\r\n\r\nDo you wish to correct?\r\n\r\nIf you "
                                                 "answer No, the event will be marked as closed, "
                                                 "\r\n\r\nand no further warning messages about "
                                                 "the missing scores will be issued."),
                              MsgStyle::YesNo) == MsgResult::Yes;
        }
    }
    if (found.namesMissing) {
        if (panel) {
            MsgBox(QStringLiteral("Some names are missing."));
        } else {
            // The answer replaces the earlier one instead of joining it: Yes to the scores and
            // then No to the names returns false.
            keepOpen =
                MsgBox(QStringLiteral("Some names are missing. Do you wish to correct?\r\n\r\n"
                                      "If you answer No, the event will be regarded as "
                                      "closed, \r\n\r\nand no further warning messages "
                                      "about the missing scores will be issued."),
                       MsgStyle::YesNo) == MsgResult::Yes;
        }
    }
    return keepOpen;
}

bool CalculateResultsAsking(qint64 eventKey, qint64 sectionKey, const ProgressText& progress) {
    CalculationFindings found;
    // When there are no results the scorer is asked nothing and the event is not settled.
    if (!CalculateResults(eventKey, sectionKey, false, progress, &found)) {
        return false;
    }
    SettleCalculatedEvent(AskKeepEventOpen(found));
    return true;
}
