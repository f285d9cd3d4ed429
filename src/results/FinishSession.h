// Finishing a session: from the last board to the results everywhere, as a list of steps taken
// in order (score, masterpoints, the national result file, the web page, the club web-site
// service's file and its upload, the ranking saved). Each step takes what it needs from the
// event's and the club's settings, asks nothing, and says what it came to.
#pragma once

#include "core/StepOutcome.h"

#include <QString>
#include <functional>
#include <vector>

struct FinishStep {
    QString name;              // as the checklist shows it
    bool needsScores = false;  // only after the event has been scored
    std::function<StepOutcome()> run;
};

// The steps in the order they are taken; a step no part of the program provides fails.
std::vector<FinishStep> FinishSessionSteps();

// Scores the current event without a question, closes it with the scores it has (the
// scorer has been offered the suspicious lines, missing results among them) and stores it.
StepOutcome ScoreSessionStep();
// The masterpoints the scoring awarded, or the setting that awards them when none is set.
StepOutcome MasterpointsStep();
