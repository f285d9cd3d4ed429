// The results window's two club web-site service commands: make the results file (export), or
// make it and post it with an optional deal file to the service, judge the reply and offer the
// club's page.
#pragma once

#include <QString>
#include <functional>

// What a later subsystem supplies: the national USEBIO file of a league event, written into
// the folder under the name given; false when it was not made (the user has been told).
struct WebHooks {
    std::function<bool(const QString& folder, const QString& fileName)> generateUsebioFile;
    // The event's masterpoint colour, "BLACK" or "BLUE"; while empty the points are black.
    std::function<QString(qint64 eventKey)> masterPointType;
    // Posts the results site's JSON file and hand file (empty name: none) from the folder.
    std::function<void(const QString& folder, const QString& jsonFile, const QString& gibFile)>
        directWebsiteUpload;
};
WebHooks& GetWebHooks();

void WebServiceUpload(bool exportOnly);

// Stores the service's event id found in a reply message as the event's: from 8 characters
// before its first "_" to the end. Nothing without a "_".
void StoreBwebEventId(const QString& message, qint64 eventKey);
QString BwebEventIdOf(const QString& message);

// The service's public address of the club's pages: setting ClubWebService/PublicAddress.
QString ClubSitePublicAddress();
