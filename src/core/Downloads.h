// Fetching one file over HTTP into a target file (national bodies' lists, version files and
// installers).
#pragma once

#include <QString>

// GETs the address, asking for the whole file from its first byte, and writes the body to the
// target. True only when the server answered with a success status and the whole body was
// written; on any failure (error status, dropped connection, time-out, failed write) the result
// is false and no file is left at the target. The event loop runs while the download waits.
bool DownloadFile(const QString& url, const QString& targetPath);
