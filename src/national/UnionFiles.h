// Keeping the current club's national lists: the member and club lists fetched from the body's
// sources into the reference folder when missing, old or asked for, and all its lists read
// into memory at start-up and whenever the club or its body changes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The lists of the current club's body; never asks, fetches the member list only when its file
// is missing, and reads it only when loadMembers is set. quiet keeps download failures silent.
void LoadUnionFiles(bool loadMembers, bool quiet);

// The body's member list read into memory, offering a fetch first when its file is missing or
// older than maxAgeDays days; true when the list is in memory afterwards.
bool EnsureUnionMembersLoaded(QWidget* owner, int maxAgeDays);

// The body's procedure: fetch (the member list when forced or missing), read the lists; true
// when the member list is in memory.
bool GetUnionFiles(const QString& body, bool force, bool loadMembers, bool quiet);

// The New Zealand master player file as the member-list layout, in the work folder; empty text
// (after an error report) when it cannot be converted.
QString ConvertNZBFile(const QString& sourcePath);

// The file transfer that brings the New Zealand master player file (host, user name, password,
// remote file, local path); true when the file came. Filled by the FTP client; empty until then.
using NzbFileTransfer =
    std::function<bool(const QString& host, const QString& user, const QString& password,
                       const QString& remoteFile, const QString& localPath)>;
NzbFileTransfer& NzbFtpGetFile();
