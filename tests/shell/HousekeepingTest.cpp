/*
 * Checks the monthly housekeeping: how many month boundaries lie behind the last compaction, the
 * name of the month before, and the purge of the log files. The month checks need just a stored
 * text and a given time, while the purge works on real files in the log folder, whose ages the
 * test sets itself.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "shell/Housekeeping.h"

#include <QDir>
#include <QFile>

class HousekeepingTest : public ShellTestEnvironment {};

TEST_F(HousekeepingTest, MonthBoundariesSinceTheLastCompaction)
{
    const QDateTime now(QDate(2025, 3, 1), QTime(9, 0));
    const std::vector<std::pair<QString, int>> cases = {
        {"2025-02-28T23:59:00", 1},  // yesterday, across a month's end
        {"2025-03-01T08:00:00", 0},  // earlier the same month
        {"2024-12-15T10:00:00", 3},
        {"0", 1},                    // never compacted
        {"", 1}};
    // Calendar months are counted, not elapsed time: nine hours from 28 February to 1 March give
    // 1, and 15 December to 1 March gives 3.
    for (const auto& [stored, months] : cases) {
        EXPECT_EQ(MonthsSinceCompaction(stored, now), months) << stored.toStdString();
    }
    EXPECT_EQ(PreviousMonthName(QDateTime(QDate(2025, 1, 10), QTime(12, 0))),
              QLocale::system().toString(QDate(2024, 12, 1), QStringLiteral("MMM")));
}

TEST_F(HousekeepingTest, PurgeCopiesTheLogAsideAndDeletesOldLogs)
{
    const QDir logs(QDir(gDataPath).filePath(QStringLiteral("xlogs")));
    WriteLog(QStringLiteral(" last line of December"));
    auto writeFile = [&](const QString& name, const QDateTime& modified) {
        QFile file(logs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        // The data is flushed before the time is set, since a later write would make the file new
        // again.
        file.flush();
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    const QDateTime now = QDateTime::currentDateTime();
    // The present log must replace this file, not be added to last year's. Of the other two, 200
    // days is old enough to be deleted and 60 is not.
    writeFile(QStringLiteral("velloscribeDec.txt"), now.addDays(-400));  // last year's December
    writeFile(QStringLiteral("velloscribeJun.txt"), now.addDays(-200));
    writeFile(QStringLiteral("velloscribeOct.txt"), now.addDays(-60));

    PurgeLogFiles(QStringLiteral("Dec"));

    EXPECT_FALSE(logs.exists(QStringLiteral("velloscribeJun.txt")));
    EXPECT_TRUE(logs.exists(QStringLiteral("velloscribeOct.txt")));
    QFile december(logs.filePath(QStringLiteral("velloscribeDec.txt")));
    ASSERT_TRUE(december.open(QIODevice::ReadOnly));
    EXPECT_TRUE(december.readAll().contains("last line of December"));
    const QStringList fresh = logLines();
    // The log starts afresh, so the purge's own line is the sole one in it.
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_TRUE(fresh.first().endsWith(QStringLiteral(" PurgeLogFiles - log files have been purged")));
}
