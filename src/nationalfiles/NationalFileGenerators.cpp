/*
 * Picks the writer for the national body's format and gives it the current club and event from the
 * application's globals; the lists, folder and file name are passed through for that writer to
 * fill.
 */
#include "nationalfiles/NationalFileGenerators.h"

#include "core/AppContext.h"
#include "nationalfiles/AbfAwardFile.h"
#include "nationalfiles/NzbResultFile.h"
#include "nationalfiles/Usebio10.h"
#include "nationalfiles/Usebio12.h"

bool GenerateNationalFile(const QString& body, bool usebio12, PlayerLists& lists, QString& folder,
                          QString& fileName) {
    const qint64 club = gCurrentClubKey;
    const qint64 event = gCurrentEventKey;
    if (body == QLatin1String("NZB")) {
        return P2PGenerateNZBFile(club, event, lists, folder, fileName);
    }
    if (body == QLatin1String("ABF")) {
        return P2PGenerateABFFile(club, event, lists, folder, fileName);
    }
    // Of the bodies left here only SBU and WBU heed usebio12; any other text ends in the last
    // call.
    const bool ownVersion = body == QLatin1String("SBU") || body == QLatin1String("WBU");
    if (ownVersion && !usebio12) {
        return P2PGenerateUsebio10File(club, event, lists, folder, fileName, true);
    }
    return P2PGenerateUsebioFile(club, event, lists, folder, fileName, true, false);
}
