/*
 * Checks the two ways an error leaves the program: ReportError builds a text and shows it unless
 * told to be quiet, and WriteLog adds a line to the log file. Both use the same wording, but the
 * log flattens line breaks so that an entry stays on one line. Shown reports pass through a
 * replaceable Reporter, and the log's place follows gDataPath.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "platform/Reporter.h"
#include "support/TestEnvironment.h"

#include <QDir>

class ErrorLogTest : public TestEnvironment {};

TEST_F(ErrorLogTest, ReportTextAndLogLines)
{
    // The clock is fixed so that the time in the log lines can be compared as text.
    SetClockForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    const AppError error{QStringLiteral("Disk full\r\nTry again"), 61};
    const QString report = ReportError(QStringLiteral("SavePlayers"), error, true);
    EXPECT_EQ(report, QStringLiteral("SavePlayers - the following Error occurred:\r\n\r\nDisk full\r\nTry again\r\nNumber:61"));
    EXPECT_TRUE(ui.shown().empty());

    WriteLog(QStringLiteral(" Velloscribe started"));
    // With an error the time is followed by a colon, and each line break becomes a comma: the
    // blank line after "occurred:" turns into ",,".
    WriteLog(QStringLiteral(" DbSelect failed"), error);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("14:07:09  Velloscribe started")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("14:07:09:  DbSelect failed - the following Error occurred:,,Disk full,Try again,Number:61")));
}

TEST_F(ErrorLogTest, ShownReportKeepsItsLineBreaks)
{
    ui.answerMessage(MsgResult::Ok);
    ReportError(QStringLiteral("Main"), AppError{QStringLiteral("a\r\nb"), 5});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first(), QStringLiteral("Main - the following Error occurred:\r\n\r\na\r\nb\r\nNumber:5"));
}

TEST_F(ErrorLogTest, AReportGoesToTheInstalledReporterWhateverItIs)
{
    QStringList told;
    const Reporter before = InstallReporter(Reporter{
        [&](const QString& text, MsgStyles style, const QString& title,
            const std::function<void()>&) {
            told << title + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(int(style));
            return MsgResult::Ok;
        },
        {}});
    const QString report = ReportError(QStringLiteral("Main"), AppError{QStringLiteral("Disk full"), 61});
    // A quiet report must not reach the reporter either, so the list below holds one entry, not
    // two.
    ReportError(QStringLiteral("Quiet"), AppError{QStringLiteral("unseen"), 1}, true);
    // The reporter writes to the local list by reference, so the former one is put back before
    // that list goes away.
    InstallReporter(before);
    EXPECT_EQ(told, QStringList{kProgramTitle + QLatin1Char('|') + report + QStringLiteral("|0")});
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ErrorLogTest, MissingLogFolderIsMadeAndAnUnwritableLogIsIgnored)
{
    QDir(gDataPath + QStringLiteral("/xlogs")).removeRecursively();
    WriteLog(QStringLiteral(" first"));
    EXPECT_EQ(logLines().size(), 1);
    // the monthly housekeeping moves the log away between two lines
    ASSERT_TRUE(QFile::remove(LogFilePath()));
    // Works only because the log is found by its path again; a handle kept from the first line
    // would write to the removed file.
    WriteLog(QStringLiteral(" second"));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().endsWith(QStringLiteral(" second")));

    // The data path now names a plain file, so no log folder can be made below it and writing must
    // fail.
    gDataPath = tempPath(QStringLiteral("file-not-folder"));
    QFile blocker(gDataPath);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteLog(QStringLiteral(" lost"));  // must neither throw nor crash
    EXPECT_FALSE(QFile::exists(LogFilePath()));
}
