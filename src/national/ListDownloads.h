// Fetching a national list into the private work folder and putting it in place of the reference
// copy only when the whole file came and reads as a list, so a failed, partial or foreign
// download never replaces a good list. A download shows its progress with a Cancel button and
// stops at a size no list reaches.
#pragma once

#include <QString>
#include <functional>
#include <optional>

// Settings (section "Network") that hold each source's address with its scheme.
inline const QString kEbuListsHost = QStringLiteral("EbuListsHost");
inline const QString kWbuListsHost = QStringLiteral("WbuListsHost");
inline const QString kSbuListsHost = QStringLiteral("SbuListsHost");
inline const QString kListDownloadHost = QStringLiteral("ListDownloadHost");

// The most a list file may have: the largest body's member list is well below it.
inline constexpr qint64 kMaxListBytes = 8 * 1024 * 1024;

// The address of the setting followed by the path; empty when the setting is empty.
QString ListSourceUrl(const QString& hostSetting, const QString& path);

// The file's place in the work folder and in the reference folder.
QString WorkCopyPath(const QString& fileName);
QString ReferenceCopyPath(const QString& fileName);

// What became of one list's refresh.
struct ListRefresh {
    enum class Outcome {
        Replaced,    // the reference copy is the new file
        NotFetched,  // nothing came (no address, no connection, an error status, an empty file)
        Refused,     // a file came that is no list of its kind: fault says why
        Cancelled,   // the user stopped the download
        Reported     // nothing came, and the transfer has said why itself
    };
    Outcome outcome = Outcome::NotFetched;
    QString fault;
    bool replaced() const { return outcome == Outcome::Replaced; }
};

// What is wrong with the file at the work path, or nullopt when it may replace the kept copy.
using ListFault = std::function<std::optional<QString>(const QString& workPath)>;

// Fetches the address into the work copy of the file; a whole, non-empty file that is no web
// page and no larger than kMaxListBytes, with its line ends rewritten as CR LF when asked and
// without a fault when a check is given, replaces the reference copy. The work copy is gone
// afterwards.
ListRefresh RefreshListFile(const QString& url, const QString& fileName, bool normaliseLineEnds,
                            const ListFault& fault = {});

// Puts a file checked in the work folder in place of the reference copy (by rename, so the old
// copy stays whole when it fails).
bool ReplaceReferenceCopy(const QString& workPath, const QString& fileName);
