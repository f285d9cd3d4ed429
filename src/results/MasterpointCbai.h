// The Irish body's awards: a club factor that grades the club's players, turned into awards by a
// ready reckoner (blue points) or a linear formula (black points).
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QString>
#include <vector>

// The club factor to award by: the club's own, or (when it is 0) one calculated from the ranks
// of the event's players in the names register, rounded up. 0 or below: no awards. The
// messages about a calculated factor are shown once per results calculation.
int GetCBAIClubFactor(qint64 eventKey, qint64 sectionKey);
// The factor from the register ranks of the players of the event (for a multi-section, of its
// first member) and the working shown to the user; false when none of them has a counted rank.
bool CalcCBAIClubFactor(qint64 eventKey, qint64 sectionKey, float& factor, QString& text);

// The ready reckoner's awards by place; empty for a club factor other than 4, 5 or 6, and for a
// one-winner field of fewer than 3.
std::vector<int> GetCBAIMptsArr(int clubFactor, int n, const QString& winners, bool teamsT);

// What the three rules share: the scale factor, the club factor and blue (ready reckoner) or
// black (formula) points.
struct CbaiAward {
    float scaleFactor = 0;
    int clubFactor = 0;
    bool bluePoints = false;
};

void LoadMPs2WCBAI(const CbaiAward& award, int tables, PairList& pairs);
void LoadMPs1WCBAI(const CbaiAward& award, int pairCount, PairList& pairs);
void LoadMPsTmCBAI(const CbaiAward& award, int tables, bool teamsT, TeamList& teams);
