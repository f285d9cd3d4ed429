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
    // On the heap: a mail program still running when the wait ends must not be killed with it.
    auto* mail = new QProcess;
    QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
    mail->start(MailProgram(), arguments);
    bool sent = mail->waitForStarted();
    failure = mail->errorString();
    if (sent && mail->waitForFinished(kMailWaitMs)) {
        sent = mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0;
        failure = QStringLiteral("exit code %1").arg(mail->exitCode());
    }
    if (mail->state() == QProcess::NotRunning) {
        mail->deleteLater();
    }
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
