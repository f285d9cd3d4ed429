// Every page, file and folder the program opens goes to the desktop's opener, whose end is
// awaited: one that fails is reported with the path, one still running (a browser showing the
// page) is left to run, and the windows answer meanwhile.
#include "core/HelpPages.h"
#include "core/ProcessHelpers.h"
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <csignal>

// Puts a shell script in the place of the desktop's opener by way of PATH, so each test decides
// how the opener ends and can read which addresses it was given.
class DesktopOpenerTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // Kept because useOpener puts a folder in front of it; TearDown restores this value for
        // the tests that follow.
        m_searchPath = qgetenv("PATH");
        InstallDesktopOpener();
    }
    void TearDown() override {
        // The check matters beyond tidiness: kill with pid 0 would signal the test's whole process
        // group.
        if (m_openerPid > 0) {
            ::kill(m_openerPid, SIGTERM);
        }
        // URL handlers belong to the whole process, so those for the three schemes are removed
        // lest they outlive the fixture.
        for (const char* scheme : {"file", "http", "https"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        qputenv("PATH", m_searchPath);
        TestEnvironment::TearDown();
    }
    // A stand-in found first on the search path under the opener's own name; it notes each
    // address it is given, then runs the rest of the script.
    QString useOpener(const QByteArray& rest) {
        const QString folder = tempPath(QStringLiteral("bin"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(kDesktopOpener);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // In the script $0 is its own path, so the addresses collect in a .urls file next to it,
        // one to a line. The line is appended, which lets a second call show up as a second entry.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.urls\"\n" + rest);
        script.close();
        // Without the execute permission the search along PATH would pass the script over and
        // might find the real opener.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.toLocal8Bit() + ':' + m_searchPath);
        return path;
    }
    // Gives the addresses noted by the script, oldest first. An opener that was never run has no
    // .urls file, which reads as an empty list.
    static QStringList handedOn(const QString& opener) {
        QFile urls(opener + QStringLiteral(".urls"));
        return urls.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(urls.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

    QByteArray m_searchPath;
    // Zero until a test leaves an opener running and notes its process here for TearDown to end.
    pid_t m_openerPid = 0;
};

TEST_F(DesktopOpenerTest, AnOpenerThatFailsIsReportedWithThePath) {
    const QString page = tempPath(QStringLiteral("results.htm"));
    // Opening the temporary object for writing creates an empty page, and it closes at the end of
    // the statement.
    QFile(page).open(QIODevice::WriteOnly);
    const QString folder = tempPath(QStringLiteral("ecats"));
    QDir().mkpath(folder);
    struct Case {
        QByteArray script;
        QString target;
        bool shown;
        QString told;  // the message's start, "" for none
    };
    // The opener's status is said in words, never as a number.
    const QString failed = QStringLiteral(
        " could not be shown: the desktop's opener, xdg-open, handed it on, and the program that "
        "shows it failed.");
    // Each way of ending has its own wording: status 4 is a program that failed, 3 no program
    // found, 2 a missing target, and a death by signal gives no status at all. The target decides
    // whether the message speaks of a page or a folder, a web address counting as a page.
    const Case cases[] = {
        {"exit 4\n", page, false, QStringLiteral("The page ") + page + failed},
        {"exit 4\n", folder, false, QStringLiteral("The folder ") + folder + failed},
        {"exit 3\n", QStringLiteral("https://results.example/club"), false,
         QStringLiteral("The page https://results.example/club could not be shown: the desktop's "
                        "opener, xdg-open, found no program on this computer that shows it.")},
        {"exit 2\n", page, false,
         QStringLiteral("The page ") + page +
             QStringLiteral(" could not be shown: the desktop's opener, xdg-open, did not find "
                            "it.")},
        {"kill -SEGV $$\n", page, false,
         QStringLiteral("The page ") + page +
             QStringLiteral(" could not be shown: the desktop's opener, xdg-open, stopped")},
        {"exit 0\n", page, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString() + c.target.toStdString());
        UiScript script;
        const QString opener = useOpener(c.script);
        // The script has the same path in each case and appends to its list, so the old list must
        // go for the count of one to hold.
        QFile::remove(opener + QStringLiteral(".urls"));
        EXPECT_EQ(ShellOpen(c.target), c.shown);
        EXPECT_EQ(handedOn(opener).size(), 1);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(script.messages().isEmpty());
        } else {
            ASSERT_EQ(script.messages().size(), 1);
            // Only the start is compared, because the message for an opener ended by a signal goes
            // on after "stopped".
            EXPECT_TRUE(script.messages().front().startsWith(c.told))
                << script.messages().front().toStdString();
            EXPECT_FALSE(script.messages().front().contains(QStringLiteral("status")));
        }
    }
}

TEST_F(DesktopOpenerTest, HelpSaysWhichPageCouldNotBeShown) {
    const QString opener = useOpener("exit 4\n");
    ui.answerMessage(MsgResult::Ok, QStringLiteral(" could not be shown: "));
    ShowHelpContext(1150);
    ASSERT_EQ(handedOn(opener).size(), 1);
    EXPECT_TRUE(
        handedOn(opener).front().endsWith(QStringLiteral("typing-scores.html#context-1150")));
    ASSERT_EQ(ui.messages().size(), 1);
    // The message names the page's file without the #context-1150 mark, though the opener is given
    // the address with it.
    const QString page = QDir(QFileInfo(GetHelpFilePath(1)).path()).filePath("typing-scores.html");
    EXPECT_TRUE(ui.messages().front().startsWith(QStringLiteral("The page ") + page +
                                                 QStringLiteral(" could not be shown")))
        << ui.messages().front().toStdString();
}

TEST_F(DesktopOpenerTest, AnOpenerStillRunningHasThePageOpenAndTheWindowsAnswerMeanwhile) {
    // The process number is written under another name and then moved into place, so a reader
    // never sees half a number. The exec keeps that number for the sleep, so ending it in TearDown
    // ends the sleep itself.
    const QString opener =
        useOpener("echo $$ > \"$0.part\"\nmv \"$0.part\" \"$0.pid\"\nexec sleep 600\n");
    bool answered = false;
    // A timer of zero fires only when events are processed, so it can set the flag before the
    // check only if ShellOpen keeps the event loop going while it waits.
    QTimer::singleShot(0, [&answered] { answered = true; });
    EXPECT_TRUE(ShellOpen(tempPath(QString())));
    EXPECT_TRUE(answered) << "the wait for the opener froze the windows";
    // ShellOpen may return before the script has written its number, so the file is waited for.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(opener + QStringLiteral(".pid")); }));
    QFile pid(opener + QStringLiteral(".pid"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    // Stored before the last check so that TearDown stops the sleep whether or not that check
    // holds.
    m_openerPid = pid_t(pid.readAll().trimmed().toLongLong());
    EXPECT_TRUE(ui.shown().empty());
}
