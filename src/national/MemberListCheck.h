// Whether a downloaded member list may take the place of the one kept: it must read cleanly with
// the body's own reader, name its members and not be far shorter than the kept list, so that an
// error page, another file or a list cut short never replaces a good list.
#pragma once

#include <QString>
#include <optional>

// What is wrong with the downloaded list of the body, as a few words that follow "the file is
// not a member list: "; nullopt when it may replace the kept list.
std::optional<QString> MemberListFault(const QString& body, const QString& downloadedPath,
                                       const QString& keptPath);
