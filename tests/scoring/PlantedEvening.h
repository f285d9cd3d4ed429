// A scored evening for the checks of suspicious scores: a five-table Mitchell of ten boards
// (two a round) in which every table bid four spades by North, with its hand record, and a few
// lines planted wrong. Every score is worked out from the Laws (tests/results/GameRules.h).
#pragma once

#include <QString>
#include <vector>

struct PlantedLine {
    int board = 0;
    int pairNS = 0;
    int pairEW = 0;
    QString fault;  // a word of the reason the check gives
};

struct PlantedEvening {
    qint64 eventKey = 0;
    std::vector<PlantedLine> planted;  // in board order
};

// Seeds the event for the current club, its hand record written to handRecordPath.
PlantedEvening SeedPlantedEvening(const QString& handRecordPath);
