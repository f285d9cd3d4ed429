// One line of a traveller (one table's result on a board) in memory, shared by score entry, the
// results engine, printing and the wireless scoring; and the per-board scorers that the results
// engine supplies to the windows below it.
//
// Score convention kept by every reader and writer of traveller lines: a real result is one
// positive score on the side that scored it and 0 on the other; -1 in both scores means no result
// yet; 0 and 0 with an empty Average is a passed-out board; 0 and 0 with an Average code is an
// artificial score, the code being the N/S percentage in three digits then the E/W percentage.
#pragma once

#include <QString>
#include <functional>
#include <vector>

struct TravellerRecord {
    qint64 Event_key = 0;
    int Board_no = 0;
    int Round_no = 0;
    int Pair_NS = 0;
    int Pair_EW = 0;
    QString Contract;
    QString Declarer;
    int Result_tricks = 0;
    QString Lead_card;
    int NS_score = -1;
    int EW_score = -1;
    QString Average;
    float Fine_NS = 0;
    float Fine_EW = 0;
    float FMP_NS = 0;
    float FMP_EW = 0;
    float Cross_imps_NS = 0;  // second figure beside the match points; never stored
    float Cross_imps_EW = 0;
};

// A board's lines in list order, element 0 first.
using TravellerRows = std::vector<TravellerRecord>;

// No result entered: either score negative.
inline bool IsScoreMissing(int nsScore, int ewScore) { return nsScore < 0 || ewScore < 0; }
inline bool HasNoFines(float fineNS, float fineEW) { return fineNS == 0 && fineEW == 0; }

// The results engine's per-board scorers, registered by it at start-up so that score entry can
// show a board's match points while it is typed. Each scores the rows in place.
struct BoardScorers {
    // Matchpoints; boardSize is the fullest board's number of results, raised when this board has
    // more. Returns the number of missing rows.
    std::function<int(int& boardSize, TravellerRows& rows)> matchpointBoard;
    // Cross-IMPs; with secondFigure the results go to the Cross_imps fields instead of FMP.
    std::function<void(int boardSize, TravellerRows& rows, bool secondFigure)> crossImpBoard;
    // Butler IMPs against the datum left after omitting that many top and bottom results.
    std::function<void(TravellerRows& rows, int scoresOmitted)> butlerImpBoard;
    // IMPs of a teams-of-four match against the same match's line at the other table.
    std::function<void(TravellerRows& rows)> teamImpBoard;
};
BoardScorers& GetBoardScorers();
