#include "core/ErrorLog.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/HookList.h"
#include "platform/Reporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <mutex>

namespace {
// What is reported goes to the user through the installed reporter, a hook like the others: the
// program's registration must fill it.
[[maybe_unused]] const bool reporterListed =
    ListHookStruct<Reporter>("Reporter", &InstalledReporter,
                             std::tuple{VS_HOOK_FIELD(Reporter, message),
                                        VS_HOOK_FIELD(Reporter, input)});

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

// Kept open between lines, as the poll logs every row it takes; opened again when the data
// path changes or the file was moved away (the monthly housekeeping does).
QFile& openLog() {
    static QFile file;
    const QString path = LogFilePath();
    if (file.isOpen() && (file.fileName() != path || !QFileInfo::exists(path))) {
        file.close();
    }
    if (!file.isOpen()) {
        QDir().mkpath(QFileInfo(path).path());
        file.setFileName(path);
        file.open(QIODevice::Append);
    }
    return file;
}

// A log that cannot be written must never disturb the caller: failures are dropped here.
void appendLogLine(const QString& entry)
{
    static std::mutex logMutex;  // workers log too
    const std::lock_guard guard(logMutex);
    QFile& file = openLog();
    if (file.isOpen()) {
        file.write((logTimestamp() + entry + kCrLf).toUtf8());
        file.flush();  // whole lines on the disk at once, as a reader or a crash would want
    }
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
