// The sections of the USEBIO 1.0 file that its driver calls.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"
#include "nationalfiles/ResultFileText.h"

// PARTICIPANTS of a teams event with each team's matches; false when a player is missing.
bool WriteUsebio10TeamParticipants(ResultFileText& file, const ResultFileInput& in,
                                   const QString& eventType, const PlayerRegister& names,
                                   PlayerLists& lists);
