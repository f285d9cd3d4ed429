// The award tables of the bodies that award by bands of field size (the EBU and its
// neighbours): pairs from their place in each part of the ranking, teams from their place plus
// a bonus per match won in long matches, and a fixed award per match in a league.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "results/MasterpointShared.h"

#include <vector>

// Awards the rows of the part from the award at band (the first place) down the award table;
// band -1 awards nothing. Rows past the table keep their value.
void LoadMPsTable(float factor, int band, const std::vector<int>& awards, PairList& pairs, RankingPart part);

// The settings of a teams event that the team rules read.
struct TeamAwardEvent {
    int rounds = 0;
    int boardsPerRound = 0;
    int boards = 0;  // the event's No_of_boards (a league converts its IMPs by it)
    bool league = false;
    QString rankedBy;  // Event_ovimps: "VPs" or "IMPs"
    int vpScale = 0;
};

// Every team's award from the band of the award table (0 for all with band -1), with the
// long-match bonus; for a league event 27 to the winner of each match and 14 each for a draw.
void LoadMPsTmTable(const TeamAwardEvent& event, float factor, int band, const std::vector<int>& awards,
                    TeamList& teams);
