/*
 * Moves single files to and from an FTP server through one shared client and puts each failure
 * into words. FtpPutFile and FtpGetFile tell the user in message boxes, and UploadNZBResultFile
 * builds on the first of them. SendNZBResultFile calls the client itself and returns the same
 * wording in a StepOutcome. Each way in checks that no transfer is running before it reaches the
 * client.
 */
#include "transfer/NzbFtpExchange.h"

#include "core/Files.h"
#include "core/WaitCursor.h"
#include "national/NzbCredentials.h"
#include "platform/FtpClient.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QCoreApplication>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// One client for every exchange, as the program runs one transfer at a time.
FtpClient& client() {
    static FtpClient theClient;
    return theClient;
}

// True means that the start was refused and the user already told, so the caller just returns.
bool refuseSecondStart() {
    if (!FtpClient::busy()) {
        return false;
    }
    MsgBox(QStringLiteral("A file transfer is still running. Please try again when it has ended."),
           MsgStyle::Exclamation);
    return true;
}

// How a transfer failed, in the words the user is shown. `verb` is "uploading" or
// "downloading", `from` and `to` the two files in the order they travel.
QString failureText(const FtpClient::Result& result, const QString& verb, const QString& from,
                    const QString& to) {
    // The order decides the wording: a refusal shows the server's reply alone, a missing
    // connection leaves out code and file names, and other failures name the code and both files.
    if (result.refused()) {
        return result.replyText;
    }
    if (result.notConnected()) {
        return QStringLiteral("Error ") + verb + QStringLiteral(" files. ") + kCrLf + result.error +
               kCrLf + QStringLiteral("Please try again.");
    }
    return QStringLiteral("Error ") + QString::number(result.errorCode) + QLatin1Char(' ') + verb +
           QStringLiteral(" files ") + kCrLf + QLatin1Char('\'') + from +
           QStringLiteral("' to '") + to + QStringLiteral("' and ") + kCrLf + QLatin1Char('\'') +
           result.error + kCrLf + QStringLiteral("Please try again.");
}

// Tells the user how a transfer ended; true when it succeeded.
bool report(const FtpClient::Result& result, const QString& verb, const QString& from,
            const QString& to, const QString& title) {
    if (result.ok) {
        return true;
    }
    // A refusal appears as a plain message; only the other failures get the exclamation style and
    // the title.
    if (result.refused()) {
        MsgBox(failureText(result, verb, from, to));
    } else {
        MsgBox(failureText(result, verb, from, to), MsgStyle::Exclamation, title);
    }
    return false;
}
}  // namespace

// False can also mean that nothing was started, because another transfer was running.
bool FtpPutFile(const QString& localPath, const QString& remoteName, const QString& host,
                const QString& user, const QString& password) {
    if (refuseSecondStart()) {
        return false;
    }
    return report(client().put(localPath, remoteName, host, user, password),
                  QStringLiteral("uploading"), localPath, remoteName,
                  QStringLiteral("Upload Error"));
}

bool FtpGetFile(const QString& remoteName, const QString& localPath, const QString& host,
                const QString& user, const QString& password) {
    if (refuseSecondStart()) {
        return false;
    }
    // The remote file comes first here, since the message names the files in the order they
    // travel.
    return report(client().get(remoteName, localPath, host, user, password),
                  QStringLiteral("downloading"), remoteName, localPath,
                  QStringLiteral("Download Error"));
}

void UploadNZBResultFile(QWidget* owner, const QString& folder, const QString& fileName) {
    QString host;
    QString user;
    QString password;
    if (!GetNZBFtpCredentials(owner, host, user, password, false)) {
        return;
    }
    const WaitCursor wait;
    // Handles events still waiting, such as repaints, before the transfer begins.
    QCoreApplication::processEvents();
    const QString path = folder + fileName;
    // With no file at the path nothing is sent or shown. A failed upload has already been reported
    // by FtpPutFile, so only success needs a message here.
    if (IsFilePresent(path) && FtpPutFile(path, fileName, host, user, password)) {
        MsgBox(QStringLiteral("Upload Complete"), MsgStyle::Information, QStringLiteral("Done"));
    }
}

StepOutcome SendNZBResultFile(const QString& folder, const QString& fileName) {
    QString host;
    QString user;
    QString password;
    if (!StoredNZBFtpCredentials(host, user, password)) {
        // Names the first setting that is blank, in the order host, user, password; the password
        // is what remains when the other two are there.
        const char* field = host.isEmpty() ? "txtNzbFtpHost"
                            : user.isEmpty() ? "txtNzbFtpUser"
                                             : "txtNzbFtpPassword";
        return StepOutcome::NotSetUp(ServiceSettingNotSetText(QString::fromLatin1(field)));
    }
    // Tested directly because refuseSecondStart would open a message box, and this step must show
    // nothing.
    if (FtpClient::busy()) {
        return StepOutcome::Failed(QStringLiteral("A file transfer is still running."));
    }
    const QString path = folder + fileName;
    const FtpClient::Result sent = client().put(path, fileName, host, user, password);
    if (!sent.ok) {
        // simplified turns the line breaks of failureText into single blanks, so the outcome reads
        // as one line.
        return StepOutcome::Failed(
            failureText(sent, QStringLiteral("uploading"), path, fileName).simplified());
    }
    return StepOutcome::Done(QStringLiteral("The result file ") + fileName +
                                 QStringLiteral(" was sent to the NZB's server."),
                             path);
}
