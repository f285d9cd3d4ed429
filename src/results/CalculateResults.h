// The one entry that turns an event's stored scores into results: it sets up the context,
// scores the event when it needs it, asks about missing scores and names, keeps the event's
// Data_changed flag and loads the ranking that the window and the outputs read.
//
// Everything a calculation stores (pair totals, travellers' values, Data_changed) is kept as
// one pending write and stored in one transaction, so a failure leaves the stored results
// whole and the event still marked for scoring.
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
};

// The write that the last calculation left to do; empty once done or when there was none.
inline std::optional<PendingResultsWrite> gPendingResultsWrite;

// What the window does while it calculates: shows a progress text and lets it paint.
using ProgressText = std::function<void(const QString& text)>;

// quiet: no questions, no progress, and the write-back is done at once. Without quiet the
// caller runs WritePendingResults once the list is shown.
bool CalculateResults(qint64 eventKey, qint64 sectionKey, bool quiet,
                      const ProgressText& progress = {});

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
