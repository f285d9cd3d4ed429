#include "core/ExportFile.h"

#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {
// How long the mail handler has to say whether it could hand the message on. xdg-email ends
// within moments, its status telling whether it found a mail program; a handler still running
// after this is a mail program with the message open, which is left to the user.
constexpr int kMailHandlerVerdictMs = 5000;

void showSavedFile(const QString& failure) {
    const QString path = QDir::toNativeSeparators(gExportFilePath);
    ShellOpen(QFileInfo(gExportFilePath).absolutePath());
    MsgBox(QStringLiteral("The export file could not be mailed: the mail program ") + failure +
               QStringLiteral(". It has been saved as ") + path +
               QStringLiteral("; attach it to a message yourself."),
           MsgStyle::Exclamation);
}

// The mail handler puts the body into a mailto: address, where a CR LF reaches the message as a
// doubled line end.
QString withLineFeeds(const QString& body) {
    return QString(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The handler's last words on its error output, which say why it gave up ("no method
// available", say).
QString lastErrorLine(QProcess& mail) {
    const QStringList lines = QString::fromLocal8Bit(mail.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed().left(300);
}

// A handler still running after the wait has the user's message open: it is left to run, past
// this program's end if need be (destroying its process object would end it), and is held here
// meanwhile so that it is never lost track of.
void keepOpenHandler(QProcess* mail) {
    static auto* const openHandlers =
        new QList<QProcess*>;  // never destroyed, for the reason above
    openHandlers->append(mail);
    QObject::connect(mail, &QProcess::readyReadStandardError, mail,
                     [mail] { mail->readAllStandardError(); });
    QObject::connect(mail, &QProcess::finished, mail, [mail] {
        openHandlers->removeOne(mail);
        mail->deleteLater();
    });
}

// Waits for the handler to end or for the verdict time to pass, the event loop turning so that
// the windows paint and the timers tick; the user's clicks wait, so nothing is sent twice.
// True unless the handler ended in failure, which is then described.
bool awaitMailHandler(QProcess* mail, QString& failure) {
    if (mail->state() == QProcess::Running) {
        QEventLoop wait;
        QObject::connect(mail, &QProcess::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(kMailHandlerVerdictMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (mail->state() != QProcess::NotRunning) {
        keepOpenHandler(mail);
        return true;
    }
    mail->deleteLater();
    if (mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0) {
        return true;
    }
    failure = mail->exitStatus() == QProcess::CrashExit
                  ? QStringLiteral("stopped abnormally")
                  : QStringLiteral("ended with status %1").arg(mail->exitCode());
    const QString said = lastErrorLine(*mail);
    if (!said.isEmpty()) {
        failure += QStringLiteral(" (") + said + QStringLiteral(")");
    }
    return false;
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
    auto* mail = new QProcess;
    mail->setProgram(MailProgram());
    mail->setArguments(arguments);
    mail->setStandardOutputFile(QProcess::nullDevice());
    mail->start();
    bool sent = mail->waitForStarted();
    if (!sent) {
        failure =
            QStringLiteral("could not be started (") + mail->errorString() + QStringLiteral(")");
        delete mail;
    } else {
        sent = awaitMailHandler(mail, failure);
    }
    if (!sent) {
        WriteLog(QStringLiteral(" Send Email failed, ") + MailProgram() + QStringLiteral(": ") +
                 failure);
    }
    return sent;
}

bool SendExportMail() {
    QString failure;
    const bool sent =
        StartMailProgram(gMailRecipient, gMailSubject, gMailNoteText, gExportFilePath, failure);
    if (!sent) {
        showSavedFile(failure);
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
