// The texts every ranking output shares: a pair's players by the club's name preferences, the
// longest such text of the ranking, and the forms of team totals and masterpoint awards.
#pragma once

#include "core/PairLoader.h"

#include <QString>

// A player without first name and surname is known by the nickname: it becomes the surname
// in the record itself.
void FillNamesFromNicknames(PairNames& names);
QString GetPairNames(PairNames& names);
// The club's choice of full names over nicknames (Fullname_pref), read once for a whole list.
bool ClubPrefersFullNames();
// As GetPairNames, with the club's choice already read.
QString GetPairNames(PairNames& names, bool fullNames);
QString GetScorecardNames(PairNames& names, bool merge);
QString GetMergedPairNames(PairNames& names, bool merge);
QString GetPairFullNames(PairNames& names);
// -1 when the current ranking holds no record.
int GetMaxNameLength();
QString GetRankingHeading(const QString& winners, int twoDivisions);
// True when a team total ranked in `unit` is held in hundredths of a VP (the continuous scale).
bool IsHundredthsOfVps(int vpScale, const QString& unit);
QString FormatMatchScore(float total, int vpScale, const QString& unit);
QString FormatMasterPoints(int points);
