// Fetching a national list into the private work folder and putting it in place of the reference
// copy only when the whole file came and reads as a list, so a failed or partial download never
// replaces a good list.
#pragma once

#include <QString>
#include <functional>

// Settings (section "Network") that hold each source's address with its scheme.
inline const QString kEbuListsHost = QStringLiteral("EbuListsHost");
inline const QString kWbuListsHost = QStringLiteral("WbuListsHost");
inline const QString kSbuListsHost = QStringLiteral("SbuListsHost");
inline const QString kListDownloadHost = QStringLiteral("ListDownloadHost");

// The address of the setting followed by the path; empty when the setting is empty.
QString ListSourceUrl(const QString& hostSetting, const QString& path);

// The file's place in the work folder and in the reference folder.
QString WorkCopyPath(const QString& fileName);
QString ReferenceCopyPath(const QString& fileName);

// Fetches the address into the work copy of the file; a whole, non-empty file that is no web
// page, with its line ends rewritten as CR LF when asked and accepted by the check when one is
// given, replaces the reference copy. True when it did; the work copy is gone afterwards.
bool RefreshListFile(const QString& url, const QString& fileName, bool normaliseLineEnds,
                     const std::function<bool(const QString& workPath)>& acceptable = {});

// Puts a file checked in the work folder in place of the reference copy (by rename, so the old
// copy stays whole when it fails).
bool ReplaceReferenceCopy(const QString& workPath, const QString& fileName);
