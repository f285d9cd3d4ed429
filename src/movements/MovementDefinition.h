// Defining and undoing an event's movement as whole operations: either every row and column
// of the definition is written, or the event stays exactly as it was and the user is told.
#pragma once

#include "movements/EventMovementWriter.h"

struct PairsDefinition {
    PairsMovementColumns columns;
    bool resetFirst = false;         // the event already has pairs or travellers
    MovementArray playersArray;      // a library movement's seating with its first round
    MovementArray array;             // the seating that is played: the travellers' source
    bool withRoverPath = false;
    std::vector<RoverRecord> roverPath;
};

struct TeamsDefinition {
    TeamsMovementColumns columns;
    bool resetFirst = false;
    MovementArray array;
};

// Reset (when asked), blank pairs, rover path, travellers, then the event's columns with
// Movement_defined.
bool DefinePairsMovement(qint64 eventKey, const PairsDefinition& definition);
bool DefineTeamsMovement(qint64 eventKey, const TeamsDefinition& definition);
// Clears a defined movement so that it can be chosen again.
bool UndefineMovement(qint64 eventKey, bool pairs);
