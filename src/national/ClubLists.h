// The national bodies' club lists and the Scottish body's event types, read from the reference
// folder. A club list that is missing or cannot be read to its end becomes the reader's one
// built-in club, so there is always a list to choose from.
#pragma once

#include "national/UnionLists.h"

#include <vector>

// Fetches the English list first (a failed fetch keeps the old copy, without a word).
std::vector<ClubRecord> GetEBUClubs();
std::vector<UnionClubEntry> GetWBUClubs();
std::vector<UnionClubEntry> GetSBUClubs();
std::vector<UnionClubEntry> GetNZBClubs();
std::vector<UnionClubEntry> GetABFClubs();
// Fetches the Irish list first, with a message when that fails.
std::vector<UnionClubEntry> GetCBAIClubs();
// The event types of all clubs and of the current club, found by name in the Scottish club
// list (which must be loaded first).
std::vector<SbuEventType> GetSBUEvents();

inline const QString kEbuClubsPath = QStringLiteral("/mpsysfiles/ebuclubs.csv");
inline const QString kCbaiClubsPath = QStringLiteral("/velloscribe/downloads/cbaiclubs.csv");
