// The national result file writer of each body, chosen for the current club and event.
#pragma once

#include "nationalfiles/PlayerLists.h"

#include <QString>

// Writes the current event's file with the body's writer (USEBIO 1.2 unless a Scottish or Welsh
// club has usebio12 clear). True when the file was written; folder and fileName name it.
bool GenerateNationalFile(const QString& body, bool usebio12, PlayerLists& lists, QString& folder,
                          QString& fileName);
