#include "core/ExportFile.h"

#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
// xdg-email hands the message to the mail program and returns; a program that keeps it waiting
// longer is taken as started.
constexpr int kMailWaitMs = 20000;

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
    // On the heap: a mail program still running when the wait ends must not be killed with it.
    auto* mail = new QProcess;
    QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
    mail->start(MailProgram(), arguments);
    bool sent = mail->waitForStarted();
    QString failure = mail->errorString();
    if (sent && mail->waitForFinished(kMailWaitMs)) {
        sent = mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0;
        failure = QStringLiteral("exit code %1").arg(mail->exitCode());
    }
    if (mail->state() == QProcess::NotRunning) {
        mail->deleteLater();
    }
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
