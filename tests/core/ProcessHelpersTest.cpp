/*
 * Checks the helpers that start, find and stop programs, open addresses, look up forms and ask for
 * a printer, using real processes and Qt objects. Copies of a sleeping program under chosen names
 * stand for the programs looked for; the fixture keeps them in m_processes and ends them in
 * TearDown. Messages and dialogs are answered through ui, where the answer has to be set before
 * the call that shows them.
 */
#include "core/PrinterChoice.h"
#include "core/LoadedForms.h"
#include "core/ProcessHelpers.h"
#include "platform/ProcessList.h"
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include <QDesktopServices>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace {
// Takes the addresses the program hands to the desktop, in place of the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        // Qt calls the handler by its name, so open has to stay a slot of that name taking a QUrl.
        QDesktopServices::setUrlHandler("file", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~UrlCatcher() override {
        // Handlers are set for the whole program, so they are taken back to leave later tests with
        // the usual handling.
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class ProcessHelpersTest : public TestEnvironment {
protected:
    // A copy of sleep(1) under the given name, started for a minute; with another scope it is
    // started as a test running beside this one would start it.
    QProcess* startAs(const QString& name, const QString& otherScope = QString()) {
        const QString path = tempPath(name);
        // QFile::copy does not overwrite, so a second start under the same name uses the copy
        // already there.
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy("/usr/bin/sleep", path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        auto* process = new QProcess();
        if (!otherScope.isEmpty()) {
            // The other scope is added to the full system environment; without one the process
            // simply inherits the environment of this test.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("VS_PROCESS_SCOPE"), otherScope);
            process->setProcessEnvironment(environment);
        }
        process->start(path, {"60"});
        // The tests search for the process right after this returns, so it has to be running by
        // then.
        EXPECT_TRUE(process->waitForStarted());
        // The fixture owns the process; the returned pointer is good until the fixture is
        // destroyed.
        m_processes.emplace_back(process);
        return process;
    }

    void TearDown() override {
        for (auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
        TestEnvironment::TearDown();
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};
}  // namespace

TEST_F(ProcessHelpersTest, ProcessesAreFoundAndEndedByTheirWholeName) {
    // Both names end in bmpro-test.exe and the second contains the whole of the first, so a match
    // on a part of the name would show.
    QProcess* tail = startAs("vsbmpro-test.exe");
    QProcess* longer = startAs("x-vsbmpro-test.exe");
    EXPECT_TRUE(IsProcessRunning("VSBMPRO-TEST.EXE"));
    EXPECT_FALSE(IsProcessRunning("bmpro-test.exe"));

    // An empty name must not match every process.
    KillProcessByName("");
    KillProcessByName("bmpro-test.exe");  // only the end of both names: nothing ends
    EXPECT_FALSE(tail->waitForFinished(200));
    KillProcessByName("vsbmpro-test.exe");
    EXPECT_TRUE(HasEnded(*tail));
    EXPECT_EQ(longer->state(), QProcess::Running);
    EXPECT_FALSE(IsProcessRunning("vsbmpro-test.exe"));
    EXPECT_TRUE(IsProcessRunning("x-vsbmpro-test.exe"));
}

// Tests run side by side start programs of the same names: each finds only its own.
TEST_F(ProcessHelpersTest, AProgramOfTheSameNameStartedByAnotherTestIsNotFound) {
    QProcess* other = startAs("vsnimbalink-test.exe", QStringLiteral("a test beside this one"));
    EXPECT_FALSE(IsProcessRunning("vsnimbalink-test.exe"));
    startAs("vsnimbalink-test.exe");
    EXPECT_TRUE(IsProcessRunning("vsnimbalink-test.exe"));
    // The first process still runs, so it was passed over for its scope and not because it had
    // ended.
    EXPECT_EQ(other->state(), QProcess::Running);
}

// A program of the same name started from another shell is the user's, not this copy's: a stop
// ends only the processes this copy started.
TEST_F(ProcessHelpersTest, OnlyTheProcessesThisCopyStartedAreStopped) {
    // Started through QProcess and not RunProgram, so it does not count as started by this copy.
    QProcess* outside = startAs("vsnimbalink-test.exe");
    const auto named = [] {
        const QList<ProcessInfo> processes = RunningProcesses();
        return std::count_if(processes.begin(), processes.end(), [](const ProcessInfo& p) {
            return p.executable == QLatin1String("vsnimbalink-test.exe");
        });
    };
    for (int copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(RunProgram(tempPath("vsnimbalink-test.exe"), {"60"}));
    }
    // One from outside and two from RunProgram make 3; the stop below takes away two and leaves 1.
    EXPECT_EQ(named(), 3);
    EXPECT_TRUE(StopStartedPrograms("VSNIMBALINK-TEST.EXE", kGenerousWaitMs));
    EXPECT_EQ(named(), 1);
    EXPECT_EQ(outside->state(), QProcess::Running);
    EXPECT_TRUE(StopStartedPrograms("vsnimbalink-test.exe", kGenerousWaitMs))
        << "none of its own is left";
    EXPECT_EQ(outside->state(), QProcess::Running);
}

TEST_F(ProcessHelpersTest, RunProgramPassesArgumentsAsTheyAreAndReportsAMissingProgram) {
    // The spaces and the semicolon would split this name in a shell. The file appears under its
    // whole name only if the argument is passed as one piece.
    const QString marker = tempPath("made by touch; rm -rf nothing");
    EXPECT_TRUE(RunProgram("/usr/bin/touch", {marker}));
    // Polled for, because touch may still be at work when RunProgram returns.
    EXPECT_TRUE(WaitFor([&marker] { return QFile::exists(marker); }));

    ui.answerMessage(MsgResult::Ok, "RunProgram - error - \r\n\r\nProgram expected in ");
    EXPECT_FALSE(RunProgram(tempPath("no-such-program"), {}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(tempPath("no-such-program")));
}

TEST_F(ProcessHelpersTest, FormsAreFoundByTheirExactName) {
    // The window is not shown: having the object with its name is enough to count as loaded.
    QWidget window;
    window.setObjectName("frmTraveller");
    EXPECT_TRUE(IsFormLoaded("frmTraveller"));
    EXPECT_FALSE(IsFormLoaded("frmtraveller"));
    EXPECT_FALSE(IsFormLoaded("frmResults"));
}

TEST_F(ProcessHelpersTest, WebAddressesGoToTheDesktopsBrowser) {
    UrlCatcher catcher;
    EXPECT_TRUE(ShellOpen("https://example.invalid/page"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.last().toString(), "https://example.invalid/page");
}

TEST_F(ProcessHelpersTest, PrinterChoiceGivesTheCopiesOrMinusOneWhenCancelled) {
    // The dialog sets 3 copies on its own printer before it is accepted, and GetPrinter must hand
    // back that 3.
    ui.answerDialog([](QDialog& dialog) {
        static_cast<QPrintDialog&>(dialog).printer()->setCopyCount(3);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(GetPrinter(nullptr), 3);
    ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(GetPrinter(nullptr), -1);
    EXPECT_TRUE(ui.messages().isEmpty());
}

#include "ProcessHelpersTest.moc"
