// The New Zealand body's awards: a fixed list of awards for each field size read down the
// ranking, ties taking the award of their best place, halved or cancelled for short events.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QString>
#include <vector>

// The awards by place for a field of n (n up to 4 takes the list of 4, 50 or more that of 50).
std::vector<int> GetNZBMptsArr(int n);

// Pairs: one list for the whole field, or with two winners one list shared by both directions.
// A field of more than 50 pairs is warned about and awarded nothing.
void LoadMPsNZB(const QString& winners, int pairCount, int boards, PairList& pairs);
// Teams: the list of the tables in play; more than 25 tables is warned about and awarded nothing.
void LoadMPsTmNZB(int tables, int boards, TeamList& teams);
