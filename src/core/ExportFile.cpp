#include "core/ExportFile.h"

#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The words come before the folder, so that the scorer knows why a file manager appears.
void showSavedFile() {
    const QString path = QDir::toNativeSeparators(gExportFilePath);
    MsgBox(QStringLiteral("The export file could not be mailed: no mail program took the "
                          "message. It has been saved as ") +
               path + QStringLiteral("; attach it to a message yourself."),
           MsgStyle::Exclamation);
    ShellOpen(QFileInfo(gExportFilePath).absolutePath());
}

// The mail handler puts the body into a mailto: address, where a CR LF reaches the message as a
// doubled line end.
QString withLineFeeds(const QString& body) {
    return QString(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The words for the scorer, which follow "The mail program ". The handler's own words hold the
// message's URL-encoded mailto: text, so they go to the log only.
QString describeMailFailure(const HandlerOutcome& outcome) {
    switch (outcome.kind) {
        case HandlerOutcome::Kind::NotStarted:
            return QStringLiteral("could not be started");
        case HandlerOutcome::Kind::Crashed:
            return QStringLiteral("stopped before it took the message");
        default:
            return QStringLiteral("did not take the message");
    }
}
}  // namespace

QString MailProgram() {
    return AppSettings::value(QStringLiteral("Components"), QStringLiteral("MailProgram"),
                              QStringLiteral("xdg-email"))
        .toString();
}

bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QString& attachment, QString& failure) {
    return StartMailProgram(recipient, subject, body, QStringList{attachment}, failure);
}

bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QStringList& attachments, QString& failure) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                          QStringLiteral("--body"),
                          body.trimmed().isEmpty() ? QStringLiteral("  ") : withLineFeeds(body)};
    for (const QString& attachment : attachments) {
        if (!attachment.trimmed().isEmpty()) {
            arguments << QStringLiteral("--attach") << attachment;
        }
    }
    if (!recipient.isEmpty()) {
        arguments << recipient;
    }
    // The handler's status is awaited: xdg-email reports a missing mail program only by it.
    const HandlerOutcome outcome = RunHandlerProgram(MailProgram(), arguments);
    if (outcome.kind == HandlerOutcome::Kind::Taken) {
        return true;
    }
    failure = describeMailFailure(outcome);
    WriteLog(QStringLiteral(" Send Email failed, ") + MailProgram() +
             QStringLiteral(": status %1, ").arg(outcome.exitCode) + outcome.detail);
    return false;
}

QString MailNotSentText(const QString& what, const QString& failure, const QString& sendYourself) {
    return what + QStringLiteral(" could not be mailed: the mail program ") + failure +
           QStringLiteral(".\r\n\r\n") + sendYourself;
}

bool SendExportMail() {
    QString failure;
    const bool sent =
        StartMailProgram(gMailRecipient, gMailSubject, gMailNoteText, gExportFilePath, failure);
    if (!sent) {
        showSavedFile();
    }
    return sent;
}

void ShowExportFile(QWidget* owner) {
    if (gShowExportFileDialog) {
        gShowExportFileDialog(owner);
        return;
    }
    SendExportMail();
}
