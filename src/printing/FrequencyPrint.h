// The score frequencies printout: per board, each distinct net score with how many tables
// scored it, that count scaled to the fullest board, and its matchpoints.
#pragma once

#include "core/TravellerRecord.h"

#include <vector>

class PrintSurface;

struct ScoreFrequency {
    int NetScore = 0;
    float Count = 0;
    float Factored = 0;
    float MpNS = 0;
    float MpEW = 0;
};

// The lines of one board, best north-south score first; artificial and missing results are
// left out of the lines but still count in the factor's divisor.
std::vector<ScoreFrequency> GetScoreFrequencies(const TravellerRows& rows);

void FrequencyPrint(double x, double y, int firstBoard, int& nextBoard, int pageNo,
                    PrintSurface& target);
// Every page from board 1, pages apart.
void FreqPrintAll(PrintSurface& target);
