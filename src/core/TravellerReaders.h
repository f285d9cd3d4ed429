// Reading a board's traveller lines and the questions asked of an event's lines: the fullest
// board, whether a line still lacks a result, the missing result of a teams match, and how many
// lines of an event have none.
#pragma once

#include "core/TravellerRecord.h"

#include <QString>

// The ORDER BY lists a board's lines may be read in: "Pair_NS" or "Round_no,Pair_NS".
bool IsTravellerOrder(const QString& order);

// The stored lines of one board in the order given, scored by the event's scoring method (a
// scorer the results engine has not registered leaves the stored figures). An order outside the
// fixed lists, or a failed read, gives no lines and ok false.
TravellerRows GetTravellerRows(qint64 eventKey, int boardNo, const QString& order,
                               bool* ok = nullptr);

// Scores one board's lines in place by the event's method, as GetTravellerRows does.
void ScoreBoardRows(qint64 eventKey, TravellerRows& rows);

// The largest number of complete results on any board from 1 to boards (0 for none).
int GetMaxScoresPerBoard(qint64 eventKey, int boards);

// No result and no fine.
bool IsTravellerRowUnscored(const TravellerRecord& line);

// For a teams-of-four board: the match whose result at the other table is missing. text names
// the pairing ("2 vs 1") and count the lines of matches unscored at both tables.
bool FindPairClash(const TravellerRows& lines, QString& text, int& count);

// The event's lines with neither a result nor an artificial score.
int CountMissingScores(qint64 eventKey);
