#include "core/ExportFile.h"
#include "support/MailProgram.h"
#include "support/TestEnvironment.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <csignal>

class ExportFileTest : public TestEnvironment {
protected:
    void TearDown() override {
        if (m_mailerPid > 0) {
            ::kill(m_mailerPid, SIGTERM);
        }
        TestEnvironment::TearDown();
    }
    // A mail program that, like one the user is writing a message in, never ends by itself; it
    // writes its process id and its arguments first.
    QString endlessMailer() {
        const QString path = tempPath(QStringLiteral("endless-mailer.sh"));
        UseMailProgram(path,
                       "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\necho $$ > \"$0.part\"\n"
                       "mv \"$0.part\" \"$0.pid\"\nexec sleep 600\n");
        return path;
    }
    pid_t m_mailerPid = 0;
};

TEST_F(ExportFileTest, AMailProgramThatNeverEndsLeavesTheWindowAnswering) {
    const QString mailer = endlessMailer();
    gExportFilePath = tempPath(QStringLiteral("event240115mondaypairs.otx"));
    gMailSubject = QStringLiteral("Results");
    gMailNoteText = QStringLiteral("Attached");
    gMailRecipient.clear();

    // While the hand-over waits for the mail program's word, the timers go on.
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    EXPECT_TRUE(SendExportMail()) << "a mail program still running has the message open";
    EXPECT_TRUE(answered);

    ASSERT_TRUE(WaitFor([&] { return QFile::exists(mailer + QStringLiteral(".pid")); }))
        << "the mail program was not started";
    QFile pidFile(mailer + QStringLiteral(".pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    m_mailerPid = pid_t(pidFile.readAll().trimmed().toLongLong());
    QFile arguments(mailer + QStringLiteral(".args"));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arguments.readAll())
                    .contains(QStringLiteral("--attach\n") + gExportFilePath + '\n'));
    EXPECT_TRUE(ui.shown().empty());
}

// xdg-email ends at once with a failing status when it finds no mail program, its last words
// being the whole URL-encoded mailto: text: the scorer is told in words, with where the file is,
// and shown the folder that keeps it; the handler's words go to the log.
TEST_F(ExportFileTest, AMailHandlerThatFailsIsToldInWordsAndTheFilesFolderShown) {
    UrlCatcher desktop;
    UseMailProgram(tempPath(QStringLiteral("failing-mailer.sh")),
                   "#!/bin/sh\necho \"gio: mailto:?subject=Results&body=Attached%20to%20the%20"
                   "databa: Operation not supported\" >&2\nexit 3\n");
    gExportFilePath = tempPath(QStringLiteral("event240115mondaypairs.otx"));
    gMailSubject = QStringLiteral("Results");
    gMailNoteText = QStringLiteral("Attached");
    ui.answerMessage(MsgResult::Ok);
    EXPECT_FALSE(SendExportMail());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().front(),
              QStringLiteral("The export file could not be mailed: no mail program took the "
                             "message. It has been saved as ") +
                  gExportFilePath + QStringLiteral("; attach it to a message yourself."));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.front().toLocalFile(), m_dir.path());
    EXPECT_EQ(logLines()
                  .filter(QStringLiteral("Send Email failed"))
                  .filter(QStringLiteral("mailto:"))
                  .size(),
              1);
}

TEST_F(ExportFileTest, TheNoteReachesTheMailHandlerWithLineFeeds) {
    QString mailed;
    useStandInMailer(mailed);
    gExportFilePath = tempPath(QStringLiteral("event240115mondaypairs.otx"));
    gMailSubject = QStringLiteral("Results");
    gMailNoteText = QStringLiteral("Monday's results.\r\n\r\nRegards");
    EXPECT_TRUE(SendExportMail());
    const QString arguments = mailedArguments(mailed);
    EXPECT_TRUE(arguments.contains(QStringLiteral("--body\nMonday's results.\n\nRegards\n")))
        << arguments.toStdString();
    EXPECT_FALSE(arguments.contains(QLatin1Char('\r')));
    EXPECT_TRUE(ui.shown().empty());
}
