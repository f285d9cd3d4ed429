#include "national/ServiceProgressWindows.h"

#include "core/AppContext.h"
#include "national/MemberServiceClient.h"
#include "platform/Ui.h"

#include <QProgressDialog>
#include <memory>

namespace {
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

// The progress of reading the members' details, over every window of the program, so that no
// other command (and no other request to the member service) starts while the sync runs. Cancel
// ends the request under way at once.
class DetailsProgress {
public:
    explicit DetailsProgress(size_t members) : m_dialog(DialogOwner()) {
        m_dialog.setObjectName(QStringLiteral("dlgMemberSyncProgress"));
        m_dialog.setWindowTitle(kProgramTitle);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setRange(0, int(members));
        m_dialog.setMinimumDuration(0);
        QObject::connect(&m_dialog, &QProgressDialog::canceled,
                         [] { AbortMemberServiceRequest(); });
        showMember(0);
        m_dialog.show();
    }
    void showMember(size_t done) {
        m_dialog.setLabelText(QStringLiteral("Reading the ranks and post codes of the club's "
                                             "members: %1 of %2")
                                  .arg(done + 1)
                                  .arg(m_dialog.maximum()));
        m_dialog.setValue(int(done));
    }
    bool cancelled() const { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};
}  // namespace

DownloadWatcher ShowListDownload(const QString& fileName) {
    auto progress = std::make_shared<DownloadProgress>(fileName);
    return [progress](qint64 received, qint64 expected) {
        return progress->update(received, expected);
    };
}

MemberDetailsProgress ShowMemberDetailsReading(size_t members) {
    auto progress = std::make_shared<DetailsProgress>(members);
    return {[progress](size_t done) { progress->showMember(done); },
            [progress] { return progress->cancelled(); }};
}
