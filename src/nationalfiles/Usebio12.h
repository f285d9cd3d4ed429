// The USEBIO 1.2 result file of one scored event: for the national body, or as the club
// web-site copy of a league event.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <optional>

// The file's whole text; nullopt when a player is missing from the register (the lists say who).
std::optional<QString> BuildUsebio12File(const ResultFileInput& in, const QString& chargeCode,
                                         bool webSite, PlayerLists& lists);
// The web-site copy's name: "bweb", the date as yymmdd, the description's letters and digits.
QString UsebioWebsiteFileName(const ResultEvent& event);

// Writes the current event's file from the last results calculation into the club's P2P folder
// (or its BridgeWebs folder with webSite). A changed event is refused with a message; a missing
// player, a charge rate without a code, a name that cannot be built or a file that cannot be
// written leave no file and answer false. folder (with its trailing separator) and fileName are
// set only when the file is written. purge removes the folder's other XML files (with webSite
// those 30 days old).
bool P2PGenerateUsebioFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                           QString& fileName, bool purge, bool webSite);
// The club web-site copy of the current event under the web-site service's folder and name
// (its hook for a league event's file); a missing player is shown. False when no file was made.
bool MakeUsebioWebsiteCopy(const QString& folder, const QString& fileName);
