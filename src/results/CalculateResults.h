// The one entry that turns an event's stored scores into results: it sets up the context,
// scores the event when it needs it, says what scores and names are missing, keeps the event's
// Data_changed flag and loads the ranking that the window and the outputs read. It asks nothing
// itself: the window asks the scorer once it returns and settles the event by the answer.
//
// Everything a calculation stores (pair totals, travellers' values, Data_changed) is stored in
// one transaction, so a failure leaves the stored results whole and the event still marked for
// scoring: at once when quiet (the pair totals as the scoring writes them), else kept as one
// pending write for the window to store once its list is shown.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct PendingResultsWrite {
    qint64 eventKey = 0;  // the event (or multi-section) scored
    QString winners;
    std::vector<PairList> pairTotals;  // written in order
    std::vector<TeamList> teamTotals;  // written in order
    // A teams event scored from travellers: its match scores rebuilt from the boards.
    std::optional<TeamScoresMatrix> teamMatchScores;
    bool writeTravellers = false;
    // Data_changed of these events, written with the rest.
    std::vector<std::pair<qint64, bool>> dataChanged;
    // The Data_changed writes that close the event, taken into dataChanged only when the scorer
    // settles it as closed.
    std::vector<std::pair<qint64, bool>> closing;
};

// The write that the last calculation left to do; empty once done or when there was none.
inline std::optional<PendingResultsWrite> gPendingResultsWrite;

// What the window does while it calculates: shows a progress text and lets it paint.
using ProgressText = std::function<void(const QString& text)>;

// What a scoring found missing, for the scorer to be told or asked about.
struct CalculationFindings {
    // "n score(s) missing - Board b." (and a teams event's missing matching scores); empty when
    // no score is missing.
    QString missingScores;
    bool namesMissing = false;
};

// quiet: no progress, the event kept open, and the write-back done at once. Without quiet the
// event waits to be settled (SettleCalculatedEvent) and the caller runs WritePendingResults
// once the list is shown; found, when given, receives what the scoring found missing.
bool CalculateResults(qint64 eventKey, qint64 sectionKey, bool quiet,
                      const ProgressText& progress = {}, CalculationFindings* found = nullptr);

// The scorer's answer to what the last calculation without quiet found: the event stays open
// (scored again next time) or is closed with the pending write. Nothing when nothing is pending.
void SettleCalculatedEvent(bool keepOpen);

// Scores the event without a question and closes it with the scores it has, as the scorer's No
// to "Do you wish to correct?" does, storing the results at once; missing says what was
// missing (empty when nothing was).
bool CalculateAndCloseResults(qint64 eventKey, qint64 sectionKey, QString& missing);

// Stores the pending write in one transaction. A failure is logged and reported (unless
// quiet), nothing of it is stored, and false is returned.
bool WritePendingResults(bool quiet = false);

// The traveller values of every board rank, one update per line whose stored values change;
// false when any failed.
bool WriteBackScores();
