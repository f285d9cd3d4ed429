// The columns of the printed ranking list: a centred section heading, the column titles with
// the rule under them, and one line per pair (two per team), all placed from the list's left
// edge on the printer page's width.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QString>

class PrintSurface;

// What every line of one printed list shares.
struct RankingColumns {
    double x = 0;
    int mpScale = 0;
    QString unit;  // the event's ranking unit ("IMPs" or "VPs")
    bool resultsOnly = false;
    int vpScale = 0;
    bool fullNames = true;
    int mostBoards = 0;             // the most boards a pair played
    bool wholeMatchpoints = false;  // every pair's matchpoints are whole
};

// The right-hand reference column c of the list (d is c - 1000).
double RankingRightColumn(const PrintSurface& target, const RankingColumns& columns);

void PrintRankingHeading(PrintSurface& target, const RankingColumns& columns, const QString& text);
void PrintRankingHeader(PrintSurface& target, const RankingColumns& columns);
void PrintRankingSectionHead(PrintSurface& target, const RankingColumns& columns,
                             const QString& text);

// One ranked entry; second names are printed for teams only.
struct RankingEntry {
    int number = 0;
    int masterPoints = 0;
    int greenPoints = 0;
    int position = 0;
    bool tie = false;
    int boardsPlayed = 0;
    QString total;       // the total as the list shows it
    double percent = 0;  // pairs only
    PairNames first;
    PairNames second;
    bool team = false;
};
RankingEntry PairEntry(const PairRecord& pair, const RankingColumns& columns);
RankingEntry TeamEntry(const TeamRecord& team, const RankingColumns& columns);
void PrintRankingRow(PrintSurface& target, const RankingColumns& columns, RankingEntry entry);
