/*
 * Streams an HTTP body into a QSaveFile, which holds the bytes in a temporary file until commit
 * puts them at the target. Two flags, one for size and one for the caller's cancel, are set in the
 * transfer's callbacks, never go back to false, stop the transfer and then decide the outcome.
 * Success is reported only after the commit.
 */
#include "core/Downloads.h"

#include "core/ErrorLog.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

DownloadOutcome DownloadWatchedFile(const QString& url, const QString& targetPath,
                                    const DownloadWatch& watch) {
    QCoreApplication::processEvents();
    // The caller judges an old file at the target as this download's result, so it goes first.
    QFile::remove(targetPath);
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        WriteLog(QStringLiteral(" DownloadFile - cannot write ") + targetPath);
        return DownloadOutcome::Failed;
    }
    // The limit itself is allowed: with maxBytes 100, 100 bytes pass and 101 do not.
    const auto tooLarge = [&watch](qint64 bytes) {
        return watch.maxBytes > 0 && bytes > watch.maxBytes;
    };
    bool oversized = false;
    bool cancelled = false;
    HttpClient client;
    HttpClient::Request request;
    request.url = url;
    request.headers << "Range: bytes=0-";
    // A server that announces more than the limit is left before its body comes.
    request.progress = [&](qint64 received, qint64 expected) {
        oversized = oversized || tooLarge(expected);
        // Once the watcher has returned true it is not asked again, so a later false cannot revive
        // the download.
        cancelled = cancelled || (watch.progress && watch.progress(received, expected));
    };
    request.cancelled = [&] { return oversized || cancelled; };
    qint64 written = 0;
    const HttpClient::Result result = client.perform(request, [&](const char* data, size_t size) {
        written += qint64(size);
        // Needed besides the announced size, which may be unknown: with a limit of 100 and 90
        // bytes taken, a block of 20 makes 110 and is not written.
        if (tooLarge(written)) {
            oversized = true;
            return false;
        }
        return file.write(data, qint64(size)) == qint64(size);
    });
    // The flags come before the result, so that a transfer stopped here is reported by its reason
    // and not as a plain failure.
    const DownloadOutcome outcome = oversized     ? DownloadOutcome::TooLarge
                                    : cancelled   ? DownloadOutcome::Cancelled
                                    : result.ok() ? DownloadOutcome::Done
                                                  : DownloadOutcome::Failed;
    if (outcome != DownloadOutcome::Done) {
        file.cancelWriting();
        WriteLog(QStringLiteral(" DownloadFile failed, ") +
                 QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString() +
                 QStringLiteral(": ") +
                 (oversized   ? QStringLiteral("larger than %1 bytes").arg(watch.maxBytes)
                  : cancelled ? QStringLiteral("cancelled")
                              : result.error));
        return outcome;
    }
    return file.commit() ? DownloadOutcome::Done : DownloadOutcome::Failed;
}

bool DownloadFile(const QString& url, const QString& targetPath) {
    return DownloadWatchedFile(url, targetPath, {}) == DownloadOutcome::Done;
}
