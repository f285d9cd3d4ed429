// What score entry asks of the wireless scoring, filled by that subsystem at start-up. An empty
// hook is not called.
#pragma once

#include "scoring/SuspiciousScores.h"

#include <QString>
#include <functional>

// One saved traveller line as the smartphone scorer database mirrors it.
struct WlTravellerLine {
    QString contract;
    QString declarer;
    QString tricks;
    QString lead;
    QString average;
    QString nsScore;
    QString ewScore;
    qint64 eventKey = 0;
    int boardNo = 0;
    int pairNS = 0;
    int pairEW = 0;
};

struct ScoreEntryHooks {
    std::function<void(const WlTravellerLine& line)> updateWlTraveller;
    // Resumes the reading of received results for the event's section when it was paused.
    std::function<void(qint64 eventKey)> bridgePadsOn;
    // The deals of the event's hand-record file by board; none when it keeps none.
    std::function<HandRecordBoards(qint64 eventKey)> readHandRecords;
};
ScoreEntryHooks& GetScoreEntryHooks();
