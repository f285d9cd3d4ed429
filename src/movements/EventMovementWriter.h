// Writing an event's movement: its blank pairs or teams, the rover's path, one blank traveller
// row per board played, and the event's movement columns; clearing them again before a
// movement is re-defined. Each routine tells whether all of its statements succeeded.
#pragma once

#include "core/MovementReaders.h"
#include "movements/MovementAdjust.h"

#include <QString>
#include <functional>
#include <vector>

// One stored rover row: in round Round_no the rover plays at Table_no in Direction.
struct RoverRecord {
    qint64 Event_key = 0;
    int Round_no = 0;
    int Table_no = 0;
    QString Direction;
};

// One blank pair of a movement, before it is written.
struct BlankPair {
    int pairNumber = 0;
    QString pairDirection;  // "N/S", "E/W", or "N/E" for a one-winner movement
    QString seatLetter;     // "N" or "E": the seat the pair starts in
    int table = 0;
};

// The teams entry adds each new team's match rows; it registers this at start-up.
using CreateTeamMatchesHook = std::function<bool(qint64 eventKey, int teams, int team)>;
void SetCreateTeamMatchesHook(CreateTeamMatchesHook hook);

bool InsertBlankPair(qint64 eventKey, const BlankPair& pair, bool nameMerge);
bool CreateMitchellPlayers(qint64 eventKey, const QString& winners, int firstNS, int firstEW,
                           int tables, const MissRoverSetting& missRover);
// Round 1's pairs in pair-number order (a stable sort keeps NS before EW of one number).
std::vector<BlankPair> GetMovementPairs(const QString& winners, const MovementArray& array);
bool CreatePreDefPlayers(qint64 eventKey, const QString& winners, const MovementArray& array,
                         const MissRoverSetting& missRover);
bool CreateTeams(qint64 eventKey, int teams);
bool SaveRoverPath(qint64 eventKey, const std::vector<RoverRecord>& path);
bool CreatePairsTravellers(qint64 eventKey, int boardsPerRound, const MovementArray& array);
bool CreateTeamsTravellers(qint64 eventKey, int boardsPerRound, int rounds,
                           const MovementArray& array);

// The movement columns of a pairs event, as the movement window shows them.
struct PairsMovementColumns {
    qint64 movementKey = 0;
    int tables = 0;
    int boards = 0;
    int rounds = 0;
    int boardsPerRound = 0;
    QString arrowSwitch;
    QString kind;
    QString winners;
    MissRoverSetting missRover;
    bool dblHow2Div = false;
    bool boardsDealtAtTable = false;
    int firstNS = 1;
    int firstEW = 1;
    int firstSetTable = 1;
    int skipRelayTable = 1;
    bool skip = true;
};

struct TeamsMovementColumns {
    qint64 movementKey = 0;
    int tables = 0;
    int boards = 0;
    int rounds = 0;
    int boardsPerRound = 0;
    int initEWMove = 0;
    QString kind;
    bool down = true;
    bool boardsDealtAtTable = false;
};

bool SavePairsEventMovement(qint64 eventKey, const PairsMovementColumns& columns);
bool SaveTeamsEventMovement(qint64 eventKey, const TeamsMovementColumns& columns);
bool ResetEventMovement(qint64 eventKey, bool pairs);
bool HasEventPlayersOrTravellers(qint64 eventKey);
