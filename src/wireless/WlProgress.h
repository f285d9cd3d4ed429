// How far a section of a wireless session has got: the highest round each table has sent, the
// boards still without a score up to that round, and the figures the control panel's poll
// decides on.
#pragma once

#include <QString>
#include <vector>

struct WlTableProgress {
    int table = 0;
    int round = 1;   // the highest round received from the table, 1 when none yet
    QString boards;  // its missing boards up to that round, "3,4"; empty when complete
};

struct WlProgress {
    std::vector<WlTableProgress> tables;
    QString completeTables;    // "2,5": the tables with nothing outstanding
    int missingThisRound = 0;  // missing rows up to the highest round any table has reached
    int totalMissing = 0;      // every missing row of the event
};

// Element t-1 is table t's highest round over the enabled families; 1 when none has come.
std::vector<int> GetMaxRoundsPerTable(int sectionId, int tables);
WlProgress GetWlProgress(qint64 eventKey);
