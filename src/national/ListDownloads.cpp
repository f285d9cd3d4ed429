#include "national/ListDownloads.h"

#include "core/AppContext.h"
#include "core/Downloads.h"
#include "core/Files.h"
#include "core/WaitCursor.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A server that answers a missing file with its own page still sends a success status.
bool isWebPage(const QString& path) {
    QFile file(path);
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
    QFile::remove(workPath);
    return replaced;
}

bool RefreshListFile(const QString& url, const QString& fileName, bool normaliseLineEnds,
                     const std::function<bool(const QString& workPath)>& acceptable) {
    const QString work = WorkCopyPath(fileName);
    QFile::remove(work);
    if (url.isEmpty()) {
        return false;
    }
    bool fetched = false;
    {
        WaitCursor wait;
        fetched = DownloadFile(url, work);
    }
    if (!fetched || QFileInfo(work).size() == 0 || isWebPage(work)) {
        QFile::remove(work);
        return false;
    }
    if (normaliseLineEnds) {
        NormaliseLineEnds(work);
    }
    if (acceptable && !acceptable(work)) {
        QFile::remove(work);
        return false;
    }
    return ReplaceReferenceCopy(work, fileName);
}
