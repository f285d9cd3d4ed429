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

bool SendExportMail()
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), gMailSubject,
                          QStringLiteral("--body"),
                          gMailNoteText.trimmed().isEmpty() ? QStringLiteral("  ") : gMailNoteText};
    if (!gExportFilePath.trimmed().isEmpty()) {
        arguments << QStringLiteral("--attach") << gExportFilePath;
    }
    if (!gMailRecipient.isEmpty()) {
        arguments << gMailRecipient;
    }
    // Detached: the mail program may keep running as long as the user writes the message, and
    // the window must go on answering meanwhile. Whether it could start is known at once.
    QProcess mail;
    mail.setProgram(MailProgram());
    mail.setArguments(arguments);
    const bool sent = mail.startDetached();
    const QString failure = mail.errorString();
    if (!sent) {
        WriteLog(QStringLiteral(" Send Email failed, ") + MailProgram() + QStringLiteral(": ") + failure);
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
