// The names exchange with the club web-site service: the register goes up as the service's
// names file, and comes down as a reply that is turned into a names text file and imported.
// Both requests carry the service password, so they go only to an HTTPS address.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The service's address (setting "ClubWebService", "Address"), such as https://host/.
QString ClubSiteAddress();

// True when the address is an https:// address with a host; otherwise the user is told and
// false. Checked before the club code and password are asked for, which would go nowhere.
bool IsClubSiteAddressUsable();

// One form POST of the exchange, fields in order, each encoded from its Windows-1252 bytes; the
// reply is also saved as bwebresponse.txt in the work folder. nullopt when no request could be
// made (no HTTPS address set); the user has been told. The password never reaches the log.
struct ClubSiteReply {
    bool reached = false;  // the server answered at all
    QString error;         // why not, when it did not
    QString text;          // the reply's body ("" when none came)
};
std::optional<ClubSiteReply> ClubSiteExchange(const QString& path,
                                              const std::vector<std::pair<QString, QString>>& fields);

// A file of the exchange in the private work folder.
QString ClubSiteWorkPath(const QString& name);

// Writes the club's names as the service's names file (no file when the club has none).
void WriteWebsiteNamesCsv(const QString& path);

// Posts the names file; the reply ("" when none came), also saved as bwebresponse.txt. nullopt
// when no request could be made (no HTTPS address set); the user has been told.
std::optional<QString> BridgeWebsNamesUpload(const QString& path, const QString& clubCode,
                                             const QString& password);
// Shows the upload's reply: the service's own words when they report success, else a warning.
void ShowUploadReply(const QString& reply);

// Turns the download reply into names text file lines (header first); the uploader's signature
// of each reply line is asked about through confirm, and a No gives nothing.
struct DownloadedNames {
    bool confirmed = false;
    QStringList lines;  // the names text file, header included
};
DownloadedNames ConvertDownloadedNames(const QString& reply);

// Requests the names, converts them, asks, and on Yes replaces the register with them (backup
// first, one transaction). True when the register was replaced.
bool BridgeWebsNamesDownload(const QString& clubCode, const QString& password);
