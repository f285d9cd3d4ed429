/*
 * Works out from dates when the monthly work is due and what the old log is called, then moves the
 * log aside and deletes outdated copies.
 */
#include "shell/Housekeeping.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "shell/DatabaseFileSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
constexpr int kLogKeepDays = 180;
}

int MonthsSinceCompaction(const QString& dateCompacted, const QDateTime& now)
{
    const QDate date = QDateTime::fromString(dateCompacted, Qt::ISODate).date();
    if (!date.isValid()) {
        return 1;
    }
    // Days are not looked at: 31 January to 1 February gives 1, and December 2023 to January 2024
    // gives 12 + 1 - 12 = 1.
    return (now.date().year() - date.year()) * 12 + now.date().month() - date.month();
}

QString PreviousMonthName(const QDateTime& now)
{
    // addMonths shortens the day where needed, so 31 March becomes the last day of February and
    // never slips back into March.
    return QLocale::system().toString(now.date().addMonths(-1), QStringLiteral("MMM"));
}

void PurgeLogFiles(const QString& monthName)
{
    const QDir logs(QDir(gDataPath).filePath(QStringLiteral("xlogs")));
    const QString monthCopy = logs.filePath(QStringLiteral("velloscribe") + monthName + QStringLiteral(".txt"));
    QFile::remove(monthCopy);
    CopyFileReplacing(LogFilePath(), monthCopy);
    QFile::remove(LogFilePath());
    const QDateTime now = Now();
    const QFileInfoList logFiles =
        logs.entryInfoList({QStringLiteral("velloscribe*.txt")}, QDir::Files);
    for (const QFileInfo& file : logFiles) {
        // A file last changed exactly 180 days ago already goes.
        if (file.lastModified().addDays(kLogKeepDays) <= now) {
            QFile::remove(file.filePath());
        }
    }
    WriteLog(QStringLiteral(" PurgeLogFiles - log files have been purged"));
}
