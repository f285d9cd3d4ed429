// The progress the national services show while they fetch: a list's download and the reading
// of every listed member's details. The engines ask for it through these hooks, which the
// national registration fills with its progress windows; without them the work goes on unseen
// and is never cancelled.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

// Told of the bytes received and expected (0 while unknown); true when the user has cancelled.
using DownloadWatcher = std::function<bool(qint64 received, qint64 expected)>;

// What the reading of the members' details shows while it lives.
struct MemberDetailsProgress {
    std::function<void(size_t done)> showMember;  // the member after the first done is read
    std::function<bool()> cancelled;
};

struct ServiceProgressHooks {
    // Shows the download of the named file for as long as the watcher returned lives.
    std::function<DownloadWatcher(const QString& fileName)> listDownload;
    // Shows the reading of the details of so many members for as long as what it returns lives.
    std::function<MemberDetailsProgress(size_t members)> memberDetails;
};

ServiceProgressHooks& GetServiceProgressHooks();
