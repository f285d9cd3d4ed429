// The results window's two club web-site service commands: make the results file (export), or
// make it and post it with an optional deal file to the service, judge the reply and offer the
// club's page.
#pragma once

#include "core/StepOutcome.h"

#include <QString>
#include <functional>

// What a later subsystem supplies: the national USEBIO file of a league event, written into
// the folder under the name given; false when it was not made (the user has been told).
struct WebHooks {
    std::function<bool(const QString& folder, const QString& fileName)> generateUsebioFile;
    // The event's masterpoint colour, "BLACK" or "BLUE"; while empty the points are black.
    std::function<QString(qint64 eventKey)> masterPointType;
    // Posts the results site's JSON file and hand file (empty name: none) from the folder;
    // asking, a missing password is asked for and the outcome shown.
    std::function<StepOutcome(const QString& folder, const QString& jsonFile,
                              const QString& gibFile, bool asking)>
        directWebsiteUpload;
};
WebHooks& GetWebHooks();

void WebServiceUpload(bool exportOnly);

// The file the service takes for the current event, made in <ClubFolder>/BridgeWebs: a league's
// USEBIO file, any other event's results file. Asks nothing.
StepOutcome MakeClubSiteUploadFile(QString& folder, QString& fileName);
// Posts the file (and the deal file, unless empty) with the login given and judges the reply.
// Not set up when the service's address is not an https:// address.
StepOutcome SendClubSiteFile(const QString& folder, const QString& fileName,
                             const QString& clubCode, const QString& password,
                             const QString& dealFile);
// The two steps of finishing a session: the file made, then sent with the stored login and the
// event's hand-record file; nothing is asked, and a missing setting is named.
StepOutcome MakeClubSiteFileStep();
StepOutcome SendClubSiteFileStep();

// Stores the service's event id found in a reply message as the event's: from 8 characters
// before its first "_" to the end. Nothing without a "_".
void StoreBwebEventId(const QString& message, qint64 eventKey);
QString BwebEventIdOf(const QString& message);

// The service's public address of the club's pages: setting ClubWebService/PublicAddress.
QString ClubSitePublicAddress();
