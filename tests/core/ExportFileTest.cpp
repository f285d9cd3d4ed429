#include "core/ExportFile.h"
#include "support/MailProgram.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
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

    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(SendExportMail());
    const qint64 blocked = clock.elapsed();
    // The old hand-over waited up to 20 s for the mail program to end.
    EXPECT_LT(blocked, 3000) << "the window thread was held for " << blocked << " ms";
    EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 1000));

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(mailer + QStringLiteral(".pid")); }, 10000))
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
