// Fetching one file over HTTP into a target file (national bodies' lists, version files and
// installers).
#pragma once

#include <QString>
#include <functional>

// What a download may take and who watches it.
struct DownloadWatch {
    // The most bytes the file may have; 0 for no limit. A larger file stops the transfer.
    qint64 maxBytes = 0;
    // Told of the bytes received and expected (0 while unknown) as the download goes on; true
    // cancels it.
    std::function<bool(qint64 received, qint64 expected)> progress;
};

enum class DownloadOutcome { Done, Failed, TooLarge, Cancelled };

// GETs the address, asking for the whole file from its first byte, and writes the body to the
// target. Done only when the server answered with a success status and the whole body was
// written; on any other outcome no file is left at the target. The event loop runs while the
// download waits.
DownloadOutcome DownloadWatchedFile(const QString& url, const QString& targetPath,
                                    const DownloadWatch& watch);
// The same without a limit or a watcher; true when done.
bool DownloadFile(const QString& url, const QString& targetPath);
