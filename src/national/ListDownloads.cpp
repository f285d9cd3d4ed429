#include "national/ListDownloads.h"

#include "core/AppContext.h"
#include "core/Downloads.h"
#include "core/Files.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace {
// A server that answers a missing file with its own page still sends a success status.
bool isWebPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return true;
    }
    return file.read(512).trimmed().startsWith('<');
}

QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// The download's progress over the window the user works in, with a Cancel button. It shows
// itself only when the download takes more than a moment, and keeps every other window from
// starting something while the download waits.
class DownloadProgress {
public:
    explicit DownloadProgress(const QString& fileName)
        : m_fileName(fileName), m_dialog(DialogOwner()) {
        m_dialog.setObjectName(QStringLiteral("dlgDownloadProgress"));
        m_dialog.setWindowTitle(kProgramTitle);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setLabelText(QStringLiteral("Downloading ") + fileName);
        m_dialog.setRange(0, 0);
        m_dialog.setValue(0);
    }

    // True when the user has pressed Cancel.
    bool update(qint64 received, qint64 expected) {
        const int kilobytes = int(received / 1024);
        if (expected > 0) {
            m_dialog.setMaximum(int(expected / 1024) + 1);
            m_dialog.setLabelText(QStringLiteral("Downloading %1: %2 of %3 MB")
                                      .arg(m_fileName, megabytes(received), megabytes(expected)));
        } else {
            m_dialog.setLabelText(
                QStringLiteral("Downloading %1: %2 MB").arg(m_fileName, megabytes(received)));
        }
        if (kilobytes != m_dialog.value() && kilobytes <= m_dialog.maximum()) {
            m_dialog.setValue(kilobytes);
        }
        return m_dialog.wasCanceled();
    }

private:
    QString m_fileName;
    QProgressDialog m_dialog;
};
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

ListRefresh RefreshListFile(const QString& url, const QString& fileName, bool normaliseLineEnds,
                            const ListFault& fault) {
    const QString work = WorkCopyPath(fileName);
    QFile::remove(work);
    if (url.isEmpty()) {
        return {};
    }
    DownloadOutcome downloaded = DownloadOutcome::Failed;
    {
        DownloadProgress progress(fileName);
        DownloadWatch watch;
        watch.maxBytes = kMaxListBytes;
        watch.progress = [&progress](qint64 received, qint64 expected) {
            return progress.update(received, expected);
        };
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
