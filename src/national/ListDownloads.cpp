/*
 * Brings a list into the work folder, tests it there and only then renames it over the reference
 * copy. RefreshListFile runs the whole sequence: download, size, web page, line ends, the caller's
 * check, replacement. A step that fails returns before the reference copy is touched, and the
 * caller's check sees the file with its final line ends.
 */
#include "national/ListDownloads.h"

#include "core/AppContext.h"
#include "core/Downloads.h"
#include "core/Files.h"
#include "national/ServiceProgress.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A server that answers a missing file with its own page still sends a success status.
bool isWebPage(const QString& path) {
    QFile file(path);
    // A file that cannot be opened counts as a web page, so it is refused and not put in place.
    if (!file.open(QIODevice::ReadOnly)) {
        return true;
    }
    return file.read(512).trimmed().startsWith('<');
}
}  // namespace

QString ListSourceUrl(const QString& hostSetting, const QString& path) {
    QString host = AppSettings::value(QStringLiteral("Network"), hostSetting).toString().trimmed();
    if (host.isEmpty()) {
        return {};
    }
    // Trailing slashes go first, so "host//" and "a.csv" join as "host/a.csv".
    while (host.endsWith(QLatin1Char('/'))) {
        host.chop(1);
    }
    return host + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

QString WorkCopyPath(const QString& fileName) {
    return QDir(WorkFolder()).filePath(fileName);
}

QString ReferenceCopyPath(const QString& fileName) {
    return gReferenceFolder + QLatin1Char('/') + fileName;
}

bool ReplaceReferenceCopy(const QString& workPath, const QString& fileName) {
    QDir().mkpath(gReferenceFolder);
    const bool replaced = RenameFile(workPath, ReferenceCopyPath(fileName), true);
    // Clears the new file away when the rename failed; after a successful one nothing is left
    // here.
    QFile::remove(workPath);
    return replaced;
}

ListRefresh RefreshListFile(const QString& url, const QString& fileName, bool normaliseLineEnds,
                            const ListFault& fault) {
    const QString work = WorkCopyPath(fileName);
    // A copy left by an earlier run must not be taken for this download.
    QFile::remove(work);
    if (url.isEmpty()) {
        return {};
    }
    DownloadOutcome downloaded = DownloadOutcome::Failed;
    {
        // The watch and the progress callback it holds end with this block, before the file is
        // examined.
        DownloadWatch watch;
        watch.maxBytes = kMaxListBytes;
        if (const auto& show = GetServiceProgressHooks().listDownload) {
            watch.progress = show(fileName);
        }
        downloaded = DownloadWatchedFile(url, work, watch);
    }
    const auto refused = [&work](const QString& why) {
        QFile::remove(work);
        return ListRefresh{ListRefresh::Outcome::Refused, why};
    };
    switch (downloaded) {
        case DownloadOutcome::Cancelled:
            return {ListRefresh::Outcome::Cancelled, {}};
        case DownloadOutcome::TooLarge:
            // The shift by 20 turns bytes into megabytes: 8 * 1024 * 1024 gives 8.
            return refused(QStringLiteral("it is larger than %1 MB").arg(kMaxListBytes >> 20));
        case DownloadOutcome::Failed:
            return {};
        case DownloadOutcome::Done:
            break;
    }
    if (QFileInfo(work).size() == 0) {
        QFile::remove(work);
        return {};
    }
    if (isWebPage(work)) {
        return refused(QStringLiteral("it is a web page"));
    }
    if (normaliseLineEnds) {
        NormaliseLineEnds(work);
    }
    if (fault) {
        if (const std::optional<QString> why = fault(work)) {
            return refused(*why);
        }
    }
    if (!ReplaceReferenceCopy(work, fileName)) {
        return {};
    }
    return {ListRefresh::Outcome::Replaced, {}};
}
