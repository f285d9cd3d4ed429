// Making the program's databases: the score database and the movement library are created from
// the schema kept with the program when they are missing, and left untouched when present.
#pragma once

#include "platform/AppError.h"

#include <QString>

// The schema scripts compiled into the program.
QString ScoreSchemaDdl();
QString MovementSchemaDdl();
// The schema with the movements supplied with the program: what a fresh library is made from.
QString MovementLibraryDdl();

// Creates any of the two database files that is missing in gDataFolder (making the folder).
// False with the reason when a file could not be made.
bool EnsureDatabaseFiles(AppError* error);

// Gives a score database made before they were added the look-up indexes of later versions:
// the parent keys of tblMSections and tblMSessions, the player numbers of tblNames that players
// enter at the tables, and the names list's index, which holds every column of the list in its
// order and replaces the one of surnames and first names alone.
void EnsureLookupIndexes();
