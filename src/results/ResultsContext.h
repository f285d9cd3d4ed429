// The results context: what one calculation learns about the event being scored and an
// in-memory copy of its travellers grouped by board. It lives from one calculation to the next,
// so printing, web pages and the wireless rankings read the last calculation's values.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

inline QString gEventDescription;
inline QString gEventDate;  // as stored (ISO date)
inline int gScoresOmitted = 0;
inline int gScoringMethod = 0;  // 0 matchpoints, 1 Butler, 2 cross-IMPs, 3 IMPs, 4 VPs, 99 none
inline int gMpScale = 0;
inline bool gCurEventIsPairs = false;
inline bool gCurEventIsTeams = false;
inline bool gCurEventIsTeamsT = false;
inline bool gCurEventIsSwiss = false;
inline bool gClubFactorWarned = false;
inline int gNoOfBoards = 0;
inline int gTwoDivisions = 0;
inline QString gEventWinners;
inline std::vector<qint64> gSectionEventKeys;
// Every traveller line of the event (or of all member events), by board, event, N/S pair.
inline TravellerRows gTravellerStore;
// For board rank k (element k-1): the store positions [first, last) of its lines.
inline std::vector<std::pair<int, int>> gBoardRowIndex;
// A line of the store as the database held it when it was loaded: its row, and its match points
// (empty when the stored value was not a number).
struct StoredLine {
    qint64 rowid = 0;
    std::optional<double> ns;
    std::optional<double> ew;
};
// Element i: what the database held for gTravellerStore[i], so that a write-back can leave alone
// the lines whose values the calculation did not change and find the others by their row.
inline std::vector<StoredLine> gStoredLines;
inline std::vector<int> gButlerDatums;  // element b-1: board b
inline int gBoardTop = -1;
inline PairList gPairResults;
inline TeamList gTeamResults;

// Sets up the context for a single event (sectionKey <= 0) or a multi-section.
void InitResultsData(qint64 eventKey, qint64 sectionKey);

// The traveller lines of the event or of the multi-section's members; fills the board index
// for ranks 1 to gNoOfBoards (lines of boards beyond that belong to no rank).
TravellerRows LoadTravellerStore(qint64 eventKey, qint64 sectionKey,
                                 std::vector<std::pair<int, int>>& index,
                                 std::vector<StoredLine>& stored);
// Copies of a board rank's lines in store order; none for a rank without lines.
TravellerRows GetBoardRows(int rank);
// Puts back lines taken with GetBoardRows for the same rank.
void PutBoardRows(int rank, const TravellerRows& rows);
// One update of a write-back: the line's values for its row, or, with rowid 0, for every row of
// its event, board and pairs.
struct TravellerWrite {
    qint64 rowid = 0;
    const TravellerRecord* line = nullptr;
};
// The updates that store a board rank's values, in store order, leaving out lines whose stored
// values they would not change. A line alone with its event, board and pairs is found by its
// row; lines that share them are all updated by those, each update setting every one of them
// and the last one winning, as the values were always stored.
std::vector<TravellerWrite> GetBoardWriteBack(int rank);
// The most lines with a result (artificial ones included) on any of the boards 1 to boards.
int GetBoardTop(int boards);

// --- tests on one line
// False for a real result; otherwise counts the line as artificial or missing.
bool CountNonRealScore(const QString& average, int nsScore, int ewScore, int& artificial,
                       int& missing);
void CountMissingWithoutFine(const TravellerRecord& row, int& count);
// The N/S (first three digits) and E/W (last three) percentages of an artificial score code.
QString GetAverageNS(const QString& average);
QString GetAverageEW(const QString& average);

// One cell of the match-point chart: a pair's value on a board.
struct BoardScoreEntry {
    int pairNumber = 0;
    QString direction;  // "N/S" or "E/W" with two winners, "N/E" with one
    float score = 0;
    int boardNo = 0;
};
// Two entries per stored traveller line of the event (N/S then E/W), by board; the highest
// N/S and E/W pair numbers go to maxNS and maxEW.
std::vector<BoardScoreEntry> GetPairBoardScores(qint64 eventKey, int& maxNS, int& maxEW,
                                                const QString& winners);
