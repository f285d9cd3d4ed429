// The New Zealand body's comma-separated result file: a header line describing the event, then
// one line per pair (a teams event: per team's pair) with place, score and member numbers.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"

#include <QString>

// The file's whole text. A pair with a player missing from the register gets no line; the lists
// name the missing and unnumbered players.
QString BuildNzbResultFile(const ResultFileInput& in, PlayerLists& lists);
// Writes the current event's file into the club's P2P folder, first removing the body's result
// files there that are 30 days old. True when the file was written and every player was found;
// folder and fileName are set whenever the file was written.
bool P2PGenerateNZBFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                        QString& fileName);
