// The progress windows of the national services' fetches, over the window the user works in.
#pragma once

#include "national/ServiceProgress.h"

// A list's download, shown only when it takes more than a moment, with a Cancel button.
DownloadWatcher ShowListDownload(const QString& fileName);
// The reading of the members' details; Cancel ends the request under way at once.
MemberDetailsProgress ShowMemberDetailsReading(size_t members);
