// The movement of an event or of the movement window: generated, or taken from the library,
// with the event's first-round, missing pair and rover options applied.
#pragma once

#include "core/MovementReaders.h"
#include "movements/MovementAdjust.h"
#include "movements/MovementGenerators.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

inline const QString kMitchell = QStringLiteral("Mitchell");
inline const QString kAwOdd = QStringLiteral("AwOdd");
inline const QString kAwScoreBr = QStringLiteral("AwScoreBr");
inline const QString kPreDef = QStringLiteral("PreDef");

struct MovementRequest {
    qint64 eventKey = 0;
    QString kind;
    qint64 movementKey = 0;
    int tables = 0;
    int rounds = 0;
    int boardsPerRound = 0;
    int boards = 0;
    int firstSetTable = 1;          // 0 is replaced by the skip/relay table + 1
    int skipRelay = 1;
    int firstNS = 1;
    int firstEW = 1;
    QString skipOrShare = kSkip;
    QString winners = kTwoWinners;
    int initEWMove = 0;
    bool firstRoundFlag = false;    // pairs: first round not played; teams: boards made up in round 0
    bool down = true;
    QString arrowSwitch;
    MissRoverSetting missRover;
};

// An unknown kind gives an empty array.
MovementArray GetMovement(MovementRequest& request);

// The rover's seat in a round: from the event's stored path once its movement is defined,
// otherwise from the rover path window while it is loaded.
RoverSeat GetRover(qint64 eventKey, int round);

// Rows 2 to the last of the rover path grid, each [round, table, direction] as typed; nullopt
// while the rover path window is not loaded. The window registers this while it is loaded.
using RoverGridReader = std::function<std::optional<std::vector<QStringList>>()>;
void SetRoverGridReader(RoverGridReader reader);
