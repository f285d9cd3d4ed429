// Scoring a pairs event (or a multi-section of pairs events) from its travellers: every board
// by the event's method, each line's values added to its two pairs, the totals turned into
// percentages and factored to the most boards played.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QString>

// The pairs of the event or multi-section with zero totals.
PairList GetPairDirections(qint64 eventKey, qint64 sectionKey);
// Scores every board rank 1 to boards in the store and adds the lines to the pairs' totals;
// returns the number of missing scores and sets the first board that has one.
int ScoreBoards(int boardSize, int boards, int omit, const QString& winners, PairList& pairs,
                int& firstMissingBoard);
void AddToPairTotals(const TravellerRecord& row, const QString& winners, PairList& pairs);
void CalcPairPercentages(int boardSize, PairList& pairs);
int GetMaxBoardsPlayed(const PairList& pairs);
int GetMaxTeamBoardsPlayed(const TeamList& teams);
// One update per pair; false when any failed (each failure is logged).
bool WritePairTotals(const QString& winners, const PairList& pairs);

// What a pairs scoring produced: the totals of every pair (unplayed ones included) and the
// ranking read back with its awards. Both are written to tblPlayers on the way, as the ranking
// is read back in order from there; the caller decides whether those writes stand.
struct PairsOutcome {
    bool scored = false;
    // Every write of the totals (from which the ranking is read back in order) succeeded.
    bool totalsWritten = false;
    int missing = 0;
    int firstMissingBoard = 0;
    bool namesMissing = false;
    PairList totals;
    PairList ranking;
    // The ranked pairs whose written values differ from their totals (their awards): what is
    // written of the ranking after the totals.
    PairList rankingChanges;
};
PairsOutcome ScorePairsEvent(qint64 eventKey, qint64 sectionKey, const QString& winners,
                             int boardSize, int boards, int omit);
