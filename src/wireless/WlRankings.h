// The running ranking sent to the table devices: one Results row per pair (two per team) in the
// section's scorer file, the section's completion status for the smartphone devices, and the
// smartphone ranking switch.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QString>
#include <optional>
#include <vector>

struct WlResultRow {
    QString orientation;  // "N", "E" or empty
    int number = 0;
    QString score;
    QString rank;
};

// The ranking a calculation left, as the devices show it.
struct WlRankingInput {
    bool teamsT = false;
    QString ovimps;  // the teams event's Event_ovimps
    TeamList teams;
    PairList pairs;
    int scoringMethod = 0;
    bool handicapped = false;
    QString winners;
};

// Reads the ranking of the last calculation (which must have been of this event).
WlRankingInput CurrentWlRankingInput(qint64 eventKey);
std::vector<WlResultRow> MakeWlResultRows(const WlRankingInput& in);
// A pair's score as the devices and the scrolling pages show it; empty for a scoring method
// that ranks no pairs.
QString WlPairScore(const PairRecord& pair, int scoringMethod, bool handicapped);
// The pairs in the order they are ranked: handicapped events by handicapped percentage.
PairList RankedPairsCopy(const PairList& pairs, bool handicapped, const QString& winners);
// "Finished", or "<n> score(s) missing".
QString WlStatusText(qint64 eventKey);
// The same for a count of missing scores the caller has just read.
QString WlStatusOfMissing(int missing);

// Replaces the section's rows in the family's file (3 or 5) with the current ranking, and sets
// the smartphone status text. False when the smartphone server's lock could not be taken: the
// old rows then stay and the caller tries again later. The status, when given, is the one read
// since the scores last changed; otherwise it is read now.
bool LoadWlResults(qint64 eventKey, int sectionId, int family,
                   const std::optional<QString>& status = std::nullopt);
// BM2Ranking of the section in the smartphone file: -1 enabled, 0 disabled.
void SetBM2Ranking(int sectionId, int value);
// Removes the section's ranking rows from the BridgePad and smartphone files.
void ClearWlResults(int sectionId);
