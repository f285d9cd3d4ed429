#include "core/ExportFile.h"

#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
void showSavedFile()
{
    const QString path = QDir::toNativeSeparators(gExportFilePath);
    ShellOpen(QFileInfo(gExportFilePath).absolutePath());
    MsgBox(QStringLiteral("No mail program could be started. The export file has been saved as ") + path +
               QStringLiteral("; attach it to a message yourself."),
           MsgStyle::Exclamation);
}
}  // namespace

QString MailProgram()
{
    return AppSettings::value(QStringLiteral("Components"), QStringLiteral("MailProgram"), QStringLiteral("xdg-email"))
        .toString();
}

bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QString& attachment, QString& failure)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                          QStringLiteral("--body"), body.trimmed().isEmpty() ? QStringLiteral("  ") : body};
    if (!attachment.trimmed().isEmpty()) {
        arguments << QStringLiteral("--attach") << attachment;
    }
    if (!recipient.isEmpty()) {
        arguments << recipient;
    }
    // Detached: the mail program may keep running as long as the user writes the message, and
    // the window must go on answering meanwhile. Whether it could start is known at once.
    QProcess mail;
    mail.setProgram(MailProgram());
    mail.setArguments(arguments);
    const bool sent = mail.startDetached();
    failure = mail.errorString();
    if (!sent) {
        WriteLog(QStringLiteral(" Send Email failed, ") + MailProgram() + QStringLiteral(": ") + failure);
    }
    return sent;
}

bool SendExportMail()
{
    QString failure;
    const bool sent = StartMailProgram(gMailRecipient, gMailSubject, gMailNoteText, gExportFilePath, failure);
    if (!sent) {
        showSavedFile();
    }
    return sent;
}

void ShowExportFile(QWidget* owner)
{
    if (gShowExportFileDialog) {
        gShowExportFileDialog(owner);
        return;
    }
    SendExportMail();
}
