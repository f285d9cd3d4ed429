#include "core/ErrorLog.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString logTimestamp()
{
    const QDateTime now = Now();
    QString text = QLocale::system().toString(now.date(), QLocale::ShortFormat);
    if (now.time() != QTime(0, 0)) {
        text += QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

// A log that cannot be written must never disturb the caller: failures are dropped here.
void appendLogLine(const QString& entry)
{
    const QString folder = QDir(gDataPath).filePath(QStringLiteral("xlogs"));
    QDir().mkpath(folder);
    QFile file(LogFilePath());
    if (!file.open(QIODevice::Append)) {
        return;
    }
    file.write((logTimestamp() + entry + kCrLf).toUtf8());
}
}  // namespace

QString LogFilePath()
{
    return QDir(gDataPath).filePath(QStringLiteral("xlogs/velloscribe.txt"));
}

QString ReportError(const QString& name, const AppError& error, bool silent)
{
    const QString report = name + QStringLiteral(" - the following Error occurred:") + kCrLf +
                           kCrLf + error.description + kCrLf + QStringLiteral("Number:") +
                           QString::number(error.number);
    if (!silent) {
        MsgBox(report, MsgStyle::OkOnly, kProgramTitle);
    }
    return report;
}

void ReportServiceFailure(const QString& routine, const QString& plainText, const AppError& error) {
    WriteLog(routine, error);
    MsgBox(plainText, MsgStyle::Exclamation, kProgramTitle);
}

void WriteLog(const QString& message) { appendLogLine(QLatin1Char(' ') + message); }

void WriteLog(const QString& message, const AppError& error)
{
    QString report = ReportError(message, error, true);
    report.replace(kCrLf, QStringLiteral(","));
    appendLogLine(QStringLiteral(": ") + report);
}
