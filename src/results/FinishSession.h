// Finishing a session: from the last board to the results everywhere, as a list of steps taken
// in order (score, masterpoints, the national result file, the web page, the club web-site
// service's file and its upload, the other uploads the club has set up, the ranking saved). Each
// step takes what it needs from the
// event's and the club's settings, asks nothing, and says what it came to.
#pragma once

#include "core/StepOutcome.h"

#include <QString>
#include <functional>
#include <vector>

struct FinishStep {
    QString id;                // as the event keeps the steps that were done
    QString name;              // as the checklist shows it
    bool needsScores = false;  // only after the event has been scored
    std::function<StepOutcome()> run;
    // Not empty for a step taken only when the scorer asks for it on its line, as nothing in the
    // event says whether it applies: why it waits, as the line shows it until asked.
    QString onRequest;
};

// The steps in the order they are taken for the current event; a step no part of the program
// provides fails.
std::vector<FinishStep> FinishSessionSteps();
// Sending a finished session's files again after a correction: the event scored again, then
// each step that was done for it before, in the same order.
std::vector<FinishStep> SendAgainSteps(qint64 eventKey);

// Scores the current event without a question, closes it with the scores it has (the
// scorer has been offered the suspicious lines, missing results among them) and stores it. The
// session counts as finished from then on, and the ranking is kept as its files carry it.
StepOutcome ScoreSessionStep();
// The masterpoints the scoring awarded, or the setting that awards them when none is set.
StepOutcome MasterpointsStep();
