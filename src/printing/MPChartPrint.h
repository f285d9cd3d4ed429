// The match-point chart: one column per pair number and one row per board, each cell the
// score the pair earned on the board; a two-winner event gets a chart per direction.
#pragma once

#include "results/ResultsContext.h"

#include <vector>

class PrintSurface;

// Read from the event's travellers each time the chart is drawn afresh.
inline std::vector<BoardScoreEntry> gChartScores;
inline int gChartMaxNS = 0;
inline int gChartMaxEW = 0;

// Fills the chart values from the current event's travellers.
void LoadChartScores();
// The printer zoom (percent, 0 to leave it) and orientation that make the chart's columns fit.
struct ChartPage {
    int zoom = 0;
    bool landscape = false;
};
ChartPage GetChartPage(const QString& winners, int maxNS, int maxEW);

double GetChartColumnWidth(PrintSurface& target);
void MPChartPrint(double x, double y, PrintSurface& target);
