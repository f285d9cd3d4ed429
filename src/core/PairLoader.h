// The pairs of a pairs event in memory: the records every window and the results engine share,
// and the one loader that fills them from tblPlayers.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <vector>

// The two players of one pair; nested in PairRecord and (twice) in TeamRecord.
struct PairNames {
    QString First1;
    QString Sur1;
    QString Nick1;
    QString First2;
    QString Sur2;
    QString Nick2;
    bool Nam_merge = false;
    int NGS_exempt1 = 0;
    int NGS_exempt2 = 0;
    int Pair_boards_played = 0;  // filled for the pairs of a team only
};

// One pair of an event; also the element of the pairs ranking, whose handicap, boards played,
// place and tie the results engine fills.
struct PairRecord {
    qint64 Event_key = 0;
    PairNames Names;
    int Pair_Number = 0;
    QString Pair_direction;  // "N/S" or "E/W"
    QString Direction;
    int Table_no = 0;
    float Total_MPs = 0;
    float Total_percent = 0;
    float Handicap = 0;  // -100: no handicap
    int Boards_played = 0;
    int Master_points = 0;
    int Green_points = 0;
    int Position = 0;
    bool Tie = false;
};

// Lists of pairs are plain vectors indexed from 0: element 0 is the first pair.
using PairList = std::vector<PairRecord>;

// The pairs of the event (sectionKey <= 0) or of every member of the multi-section, ordered by
// event key, then pair number, then (unless winners is "One") "N/S" before "E/W". The columns
// read follow the schema version of the database on the slot.
PairList LoadEventPlayers(qint64 eventKey, qint64 sectionKey, const QString& winners, int slot = ScoreDb);

// Pairs whose Pair_direction is exactly "E/W".
int CountEWPairs(const PairList& pairs);
// Sets played to the pairs with boards played and returns the full tables they make up.
int CountScoredPairs(const PairList& pairs, int& played);
