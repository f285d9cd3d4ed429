// The national bodies' club lists and the Scottish body's event types, read from the reference
// folder. A club list that is missing or cannot be read to its end becomes the reader's one
// built-in club, so there is always a list to choose from.
#pragma once

#include "national/UnionLists.h"

#include <vector>

// Fetches the English list first (a failed fetch keeps the old copy, without a word).
std::vector<ClubRecord> GetEBUClubs();
// Whether a reader that falls back on the body's sample club tells the scorer so, or only the log
// (when the scorer has just been told the lists' address is missing, or the reading is quiet).
enum class SampleNotice { Tell, LogOnly };
std::vector<UnionClubEntry> GetWBUClubs(SampleNotice notice = SampleNotice::Tell);
std::vector<UnionClubEntry> GetSBUClubs(SampleNotice notice = SampleNotice::Tell);
std::vector<UnionClubEntry> GetNZBClubs(SampleNotice notice = SampleNotice::Tell);
std::vector<UnionClubEntry> GetABFClubs(SampleNotice notice = SampleNotice::Tell);
// Fetches the Irish list first, with a message when that fails.
std::vector<UnionClubEntry> GetCBAIClubs(SampleNotice notice = SampleNotice::Tell);
// The event types of all clubs and of the current club, found by name in the Scottish club
// list (which must be loaded first).
std::vector<SbuEventType> GetSBUEvents();

inline const QString kEbuClubsPath = QStringLiteral("/mpsysfiles/ebuclubs.csv");
inline const QString kCbaiClubsPath = QStringLiteral("/velloscribe/downloads/cbaiclubs.csv");
