// The USEBIO 1.2 result file of one scored event: for the national body, or as the club
// web-site copy of a league event.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <optional>

// The file's whole text; nullopt when a player is missing from the register (the lists say who).
// lookup, when given, is in.names's look-up made once for many files.
std::optional<QString> BuildUsebio12File(const ResultFileInput& in, const QString& chargeCode,
                                         bool webSite, PlayerLists& lists,
                                         const PlayerRegister* lookup = nullptr);
// The web-site copy's name: "bweb", the date as yymmdd, the description's letters and digits.
QString UsebioWebsiteFileName(const ResultEvent& event);

// Writes the current event's file from the last results calculation into the club's P2P folder
// (or its BridgeWebs folder with webSite). A changed event is refused with a message; a missing
// player, a charge rate without a code, a name that cannot be built or a file that cannot be
// written leave no file and answer false. folder (with its trailing separator) and fileName are
// set only when the file is written. purge removes the folder's other XML files (with webSite
// those 30 days old). clubRegister, when given, is the club's register read once for a run
// over many events.
bool P2PGenerateUsebioFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                           QString& fileName, bool purge, bool webSite,
                           const ClubRegister* clubRegister = nullptr);
// The club web-site copy of the current event under the web-site service's folder and name
// (its hook for a league event's file); a missing player is shown. False when no file was made.
bool MakeUsebioWebsiteCopy(const QString& folder, const QString& fileName);
