// A club of twenty years, made as a scorer makes it, through the program's own functions: its
// events created as the event window creates them, their movements defined by the movement
// generators and the movement library (Mitchells, Howells, teams of four on an American Whist
// movement, multi-sections of three Mitchells), the pairs and teams named from a register of
// 60,000 distinct names, every traveller line a seeded random contract and result scored by the
// program's scoring, every event closed by the results calculation, and the last year's evenings
// scored on table scorers with their sessions started as the event window starts them.
//
// Building it takes a few minutes and every cold run is a process of its own, so it is built
// once into a folder under the temporary folder and copied into each run's data path.
#pragma once

#include <QString>

namespace TwentyYearClub {
// Multi-sections of three 7-table Mitchells of 7 rounds of 4 boards.
constexpr int kMultiSections = 334;
constexpr int kSectionsPerMulti = 3;
constexpr int kSectionTables = 7;
constexpr int kSectionBoardsPerRound = 4;
// Teams of four: five teams on an American Whist movement of 4 rounds of 6 boards.
constexpr int kTeamsEvents = 2000;
constexpr int kTeams = 5;
constexpr int kTeamRounds = 4;
constexpr int kTeamBoardsPerRound = 6;
// The pairs evenings: every twentieth the club's biggest, a 15-table Mitchell of two boards a
// round; of the others, one in two a 9-table Mitchell of 9 rounds of 3 boards, the other a
// 7-table Howell of the movement library (13 rounds of 2 boards).
constexpr int kPairsEvents = 6998;
constexpr int kMitchellEvery = 20;
constexpr int kMitchellTables = 15;
constexpr int kEveningTables = 9;
constexpr int kEveningBoardsPerRound = 3;
constexpr int kHowellTables = 7;
constexpr int kHowellRounds = 13;
constexpr int kHowellBoardsPerRound = 2;
constexpr int kEvents = kPairsEvents + kTeamsEvents + kMultiSections * kSectionsPerMulti;
// The evenings of the last year (the last plain Mitchells) scored on table scorers.
constexpr int kWirelessEvenings = 52;

// The pairs evenings of each kind, the i-th of them (from 0) being the biggest when i % 20 is
// 19 and otherwise a Mitchell when i is even.
constexpr int kBigMitchells = kPairsEvents / kMitchellEvery;
constexpr int kEveningMitchells = (kPairsEvents + 1) / 2;
constexpr int kHowells = kPairsEvents - kBigMitchells - kEveningMitchells;
constexpr int kLines =
    kMultiSections * kSectionsPerMulti * kSectionTables * kSectionTables * kSectionBoardsPerRound +
    kTeamsEvents * kTeams * kTeamRounds * kTeamBoardsPerRound +
    kBigMitchells * kMitchellTables * kMitchellTables * 2 +
    kEveningMitchells * kEveningTables * kEveningTables * kEveningBoardsPerRound +
    kHowells * kHowellTables * kHowellRounds * kHowellBoardsPerRound;
// The register: every name distinct, every one of them playing.
constexpr int kNames = 60000;
// Bumped whenever the club's contents change, so that an old cached copy is not used.
constexpr int kVersion = 7;

// The register's names, by their number from 1.
QString firstname(int n);
QString surname(int n);

// Fills the open score and movement databases, the club folder under gDataPath: the club, its
// twenty years of events and its names; false when a step failed. Prints how long it took.
bool build(int names);

// The folder that keeps the built club with that many names; its "xdb" holds the databases.
QString cacheFolder(int names);
// The built club's score database, built first when it is not cached; empty when it failed.
QString builtScoreDatabase(int names);

// A data path at dataPath whose databases hold the club; both databases are closed.
void installInto(const QString& dataPath, int names);
}  // namespace TwentyYearClub
