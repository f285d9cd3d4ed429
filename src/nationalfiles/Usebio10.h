// The older USEBIO 1.0 result file of one scored event, which Scottish and Welsh clubs send
// while they have not chosen version 1.2.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <optional>

// "MP_PAIRS", "BUTLER_PAIRS", "CROSS_IMP", "TEAMS_OF_FOUR", "SWISS_TEAMS" or empty.
QString GetUsebio10EventType(const ResultEvent& event);
// The file's whole text; nullopt when a player is missing from the register.
std::optional<QString> BuildUsebio10File(const ResultFileInput& in, PlayerLists& lists);
// Writes the current event's file into the club's P2P folder, as P2PGenerateUsebioFile does.
bool P2PGenerateUsebio10File(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                             QString& fileName, bool purge);
