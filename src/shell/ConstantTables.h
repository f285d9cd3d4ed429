// The fixed tables that scoring, results, printing and the national-body code share: board
// vulnerability, the IMP scale, the victory-point scales, countries with their national bodies and
// the front pictures. Built once at start-up and read-only afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// All tables are 0-based, as the look-ups index them; their lengths come from the tables.
inline std::vector<QString> gVulnerabilityTable;  // element i: board i+1 of every 16
inline std::vector<int> gImpTable;                // band n in elements 2n and 2n+1
inline std::vector<std::vector<int>> gVpScaleTables;  // table t (1 to 45) at index t-1
inline QStringList gCountryNames;                 // by Club_country
inline QStringList gUnionCodes;                   // by Club_country
inline QStringList gFrontPictures;                // by tblClub.Front_picture

// Builds the tables above and the masterpoint tables, then sets the shared flags and the folder
// globals. A failure is reported as "InitGlobalData failed"; the tables built so far stay.
void InitGlobalData();
void BuildConstantTables();

// "None", "NS", "EW" or "All" for boards 1 and above, by the 16-board cycle.
QString GetVulnerability(int boardNo);

// The IMPs of an absolute score difference: the highest band starting at or below it, or 24 from
// kImpTopBandFrom on.
inline constexpr int kImpTopBandFrom = 4000;
int ScoreDiffToImps(int difference);

// The number (1 to 45) of the VP table for an event's VP scale and boards per match; nullopt
// for scale 1 (computed, not tabled), a scale outside 0 to 5 or fewer than 1 board.
std::optional<int> GetVPScaleTable(int vpScale, int boardsPerMatch);
// The VPs a match is worth in all: 30 for scale 5, 20 for the others.
int GetVPScaleTotal(int vpScale);
// The VPs of the two sides for a signed IMP margin (positive: the first side won); 0 and 0
// when no table applies.
std::pair<int, int> MarginToVictoryPoints(int vpScale, int boardsPerMatch, int impMargin);

// The current club's national body code ("EBU", ...) from its Club_country; empty for key < 1.
QString GetClubUnion(qint64 clubKey);
// The current club's national body club number as text: as stored for "ABF", "NZB" and "SBU",
// otherwise left-padded with zeros to width. A longer number is kept whole.
QString GetClubUnionIdPadded(int width);
// The text with every "EBU" (case as written) replaced by the club's body code.
QString ReplaceUnionName(qint64 clubKey, const QString& text);
