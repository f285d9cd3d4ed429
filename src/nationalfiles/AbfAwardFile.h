// The Australian body's masterpoint award file of one event: one 13-digit line per awarded
// player, the member number in seven digits and the award in hundredths in six.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <optional>

// The line of one award; nullopt when the number is not 1 to 7 digits or the award does not fit
// six digits, which the body's reader could only take as another member or another award.
std::optional<QString> AbfAwardLine(const QString& memberNumber, int hundredths);
// The file's whole text.
QString BuildAbfAwardFile(const ResultFileInput& in, PlayerLists& lists);
// Writes the current event's file into the club's MasterPoints folder, first removing award
// files there that are 30 days old. True when the file was written and every player was found;
// folder and fileName are set whenever the file was written.
bool P2PGenerateABFFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                        QString& fileName);
