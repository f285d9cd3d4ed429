// Starting, joining and stopping a session with stand-in scorer servers, headless: the files,
// the sections, the servers' command lines, and every failure said plainly.
#include "WirelessFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProcessHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "platform/ProcessList.h"
#include "platform/Settings.h"
#include "support/WaitFor.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScorerPrograms.h"
#include "wireless/SessionFiles.h"
#include "wireless/WirelessRegistration.h"
#include "wireless/WlSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace {
class WlSessionTest : public WirelessFixture {
protected:
    void SetUp() override {
        WirelessFixture::SetUp();
        // A callable that does nothing takes the place of the program's end during a test.
        // TearDown passes empty braces instead, which takes that replacement away again.
        SetProgramEndForTesting([] {});
        RegisterWireless();
    }
    void TearDown() override {
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            KillProcessByName(GetScorerFamily(family).program);
        }
        // The pointer is null if the window has already been deleted, and deleting null does
        // nothing. The window goes first, while the hooks and the fixture it was opened with are
        // still in place.
        delete form.data();
        // The hooks are shared by the whole process, so one set by a test, such as
        // closeControlPanel, must not reach the next.
        GetEventHooks() = EventHooks{};
        SetProgramEndForTesting({});
        WirelessFixture::TearDown();
    }
    // A file that cannot be opened gives an empty text, so a missing file shows up as a failed
    // comparison with the expected text instead of stopping the test.
    static QString readText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Turns null by itself when the window is deleted, which is why the tests check the pointer
    // before asking whether the window is visible.
    QPointer<frmEvent> form;
    QWidget parent;
};

// The first event answers Yes to a new session and No to all being started, so it gets file 1,
// section 1 and no server. The second answers No and then Yes, so it joins file 1 as section 2,
// and only then do both servers start.
TEST_F(WlSessionTest, ParallelEventsShareOneSessionWhoseServersStartOnceAllHaveJoined) {
    enableFamilies({BridgepadDb, SmartphoneDb});
    allowParallel(true);
    const QString bridgePad = installStandIn(BridgepadDb);
    const QString nimbalink = installStandIn(SmartphoneDb);
    // The scripts must be in place before the servers start, which happens inside the second
    // StartWlScoring call.
    writeText(bridgePad + QStringLiteral(".script"), QStringLiteral("sections\n"));
    // The seat line comes back in the database check below: section 2, table 1, direction N,
    // number 1234. The single result line is what makes the highest ID in ReceivedData 1. The lock
    // path is the same one the server is given with --lock.
    writeText(nimbalink + QStringLiteral(".script"),
              QStringLiteral("lock %1\nseat 2 1 N 1234\nresult 2 1 1 1 1 1 4S =\nsections\n")
                  .arg(GetSmartphoneServerFolder() + QStringLiteral("phpsem123456.txt")));
    const qint64 first = seedMitchell(3, 3, 2);
    const qint64 second =
        seedMitchell(3, 3, 2, {{QStringLiteral("Description"), QStringLiteral("Second Pairs")}});

    // Both answers are queued ahead because StartWlScoring asks its questions while it runs.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start a new wireless scoring session?"))
        .answerMessage(MsgResult::No, QStringLiteral("Have all Events been started?"));
    StartWlScoring(first);
    EXPECT_EQ(eventValue(first, QStringLiteral("Bridgepad_file_no")).toInt(), 1);
    EXPECT_EQ(eventValue(first, QStringLiteral("Bridgepad_section_id")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(WlFilePath(BridgepadDb, QStringLiteral("1.bws"))));
    EXPECT_TRUE(QFile::exists(WlFilePath(SmartphoneDb, QStringLiteral("1.bws"))));
    // Files are made only for the enabled families, and Bridgemate is not one of them here.
    EXPECT_FALSE(QFile::exists(WlFilePath(BridgemateDb, QStringLiteral("1.bws"))));
    EXPECT_FALSE(IsWlProgramRunning()) << "the servers wait for the last parallel event";

    ui.answerMessage(MsgResult::No, QStringLiteral("Start a new wireless scoring session?"))
        .answerMessage(MsgResult::Yes, QStringLiteral("Have all Events been started?"));
    StartWlScoring(second);
    EXPECT_EQ(eventValue(second, QStringLiteral("Bridgepad_file_no")).toInt(), 1);
    EXPECT_EQ(eventValue(second, QStringLiteral("Bridgepad_section_id")).toInt(), 2);
    // The program's own connection is closed when StartWlScoring returns, while the servers work
    // on the same files.
    EXPECT_FALSE(gWlDatabaseOpen);

    // Both .done files are awaited together, since the two servers run side by side and either may
    // finish first.
    ASSERT_TRUE(WaitFor([&] {
        return QFile::exists(bridgePad + QStringLiteral(".done")) &&
               QFile::exists(nimbalink + QStringLiteral(".done"));
    }));
    // The quotes around the path belong to the argument itself, and the switches follow as one run
    // without spaces.
    EXPECT_EQ(readText(bridgePad + QStringLiteral(".argv")),
              QStringLiteral("/f:\"%1\"\n/s/m/cins/vidovidezud\n")
                  .arg(QDir::toNativeSeparators(WlFilePath(BridgepadDb, QStringLiteral("1.bws")))));
    // The folder %2 serves twice, as the --data value and as the start of the lock path, so it has
    // to end in a separator. The three values go in with one arg call, which keeps a percent sign
    // inside a path from being taken for another placeholder.
    EXPECT_EQ(
        readText(nimbalink + QStringLiteral(".argv")),
        QStringLiteral("/f:[%1]\n--data\n%2\n--lock\n%2phpsem123456.txt\n--listen\n%3\n"
                       "--port\n8080\n")
            .arg(QDir::toNativeSeparators(WlFilePath(SmartphoneDb, QStringLiteral("1.bws"))),
                 QDir::toNativeSeparators(GetSmartphoneServerFolder()), TableServerAddress()));
    // By default the server listens on one address of this computer, never on every interface.
    EXPECT_TRUE(QNetworkInterface::allAddresses().contains(QHostAddress(TableServerAddress())))
        << TableServerAddress().toStdString();
    // Section, tables, rounds and seats as the tables read them.
    EXPECT_EQ(readText(bridgePad + QStringLiteral(".sections")),
              QStringLiteral("1 A 3 3 9 12\n2 B 3 3 9 12\n"));
    // Both families must describe the same session: section 1 is A and section 2 is B, each with 3
    // tables, and 3 tables of 4 seats give the 12 at the end.
    EXPECT_EQ(readText(nimbalink + QStringLiteral(".sections")),
              QStringLiteral("1 A 3 3 9 12\n2 B 3 3 9 12\n"));
    EXPECT_TRUE(IsWlProgramRunning());

    // StartWlScoring left the files closed, so they are opened again for the queries below, while
    // the servers are still running.
    ASSERT_TRUE(OpenScorerFiles(QStringLiteral("1.bws")));
    EXPECT_TRUE(IsEventInWlSession(first));
    EXPECT_TRUE(IsEventInWlSession(second));
    EXPECT_EQ(scalar(SmartphoneDb,
                     QStringLiteral(
                         "select [Number] from PlayerNumbers where [Section]=2 and [Table]=1 and "
                         "[Direction]='N'"))
                  .toString(),
              QStringLiteral("1234"));
    EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select max(ID) from ReceivedData")).toInt(), 1);
    // The test gives up its own connection before the servers are stopped.
    CloseWlDatabase();

    // Leaving the event window asks; Cancel keeps it open and the servers running.
    gCurrentEventKey = first;
    // The constructor is given no event, so gCurrentEventKey has to be set before the window is
    // made.
    form = new frmEvent(&parent, nullptr);
    form->show();
    ui.answerMessage(MsgResult::Cancel, QStringLiteral("Stop wireless scoring?"));
    form->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(form && form->isVisible());
    EXPECT_TRUE(IsWlProgramRunning());
    EXPECT_FALSE(logLines().filter(QStringLiteral("cancel stop wireless frmEvent")).isEmpty());

    const QString ini = SmartphoneServerIniFile();
    // The test writes this file itself, so its absence after the stop shows that stopping removed
    // it.
    writeText(ini, QStringLiteral("[server]\n"));
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Stop wireless scoring?"));
    // Calls the hook directly, without the event window; it asks the same question the window's
    // Exit does.
    EXPECT_TRUE(GetEventHooks().stopWlScoring());
    EXPECT_FALSE(IsWlProgramRunning());
    EXPECT_FALSE(QFile::exists(ini));
    // The session files outlast the stop and must still be sound after the servers working on them
    // were ended.
    for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
        EXPECT_EQ(integrity(WlFilePath(family, QStringLiteral("1.bws"))), QStringLiteral("ok"));
    }
}

// The current file number is 5, yet no 5.bws has been made, so there is nothing to join. The event
// starts with 4 and 2 left in its columns; the zeros at the end therefore show that the failed
// join cleared them, not that they were never set.
TEST_F(WlSessionTest, JoiningWhenTheSessionsFilesAreGoneSaysSoAndLeavesTheEventOutside) {
    enableFamilies({BridgemateDb});
    allowParallel(true);
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Bridgepad_db_no"), 5}}));
    const qint64 event = seedMitchell(
        3, 3, 2,
        {{QStringLiteral("Bridgepad_file_no"), 4}, {QStringLiteral("Bridgepad_section_id"), 2}});
    ui.answerMessage(MsgResult::No, QStringLiteral("Start a new wireless scoring session?"))
        .answerMessage(MsgResult::Ok, QStringLiteral("(Wireless database file not found.)"));
    StartWlScoring(event);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_file_no")).toInt(), 0);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_section_id")).toInt(), 0);
}

TEST_F(WlSessionTest, AFolderThatCannotHoldTheFilesAbandonsTheStart) {
    enableFamilies({BridgepadDb});
    writeText(tempPath(QStringLiteral("blocker")),
              QStringLiteral("a file where the folder should be"));
    // A folder cannot be made beneath a plain file, so creating the files fails whatever rights
    // the user has.
    gWlDatabaseFolder = tempPath(QStringLiteral("blocker/BridgePad/"));
    const qint64 event = seedMitchell(3, 3, 2);
    // Without parallel events the question is the plain "Start wireless scoring?" and nothing is
    // asked about other events.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("CreateWlDatabase - the following Error occurred:"));
    StartWlScoring(event);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_file_no")).toInt(), 0);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_section_id")).toInt(), 0);
    EXPECT_FALSE(IsWlProgramRunning());
}

// In contrast to a failure to create the files, a missing program undoes nothing: the event keeps
// section 1 and its database still exists after the message.
TEST_F(WlSessionTest, AServerThatIsNotInstalledIsNamedAndTheSessionStays) {
    enableFamilies({BridgemateDb});
    const qint64 event = seedMitchell(3, 3, 2);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("Program expected in ") + WlProgramPath(BridgemateDb));
    StartWlScoring(event);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_section_id")).toInt(), 1);
    EXPECT_TRUE(WlDatabaseExists(event));
}

TEST_F(WlSessionTest, StartingWithNoFamilyEnabledIsRefused) {
    enableFamilies({});
    const qint64 event = seedMitchell(3, 3, 2);
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("No wireless scorers are enabled for this club."));
    StartWlScoring(event);
    EXPECT_EQ(eventValue(event, QStringLiteral("Bridgepad_file_no")).toInt(), 0);
    // The refusal comes before a file number is used up, so the counter is still 0.
    EXPECT_EQ(GetSystemValue(QStringLiteral("Bridgepad_db_no")).toInt(), 0);
}

// Stopping a server ends the one this copy started, asked to end first, and leaves a program of
// the same name that the user started from another shell running.
TEST_F(WlSessionTest, AStopEndsOnlyTheServerThisCopyStarted) {
    enableFamilies({BridgepadDb});
    const QString bridgePad = installStandIn(BridgepadDb);
    const QString done = bridgePad + QStringLiteral(".done");
    // Started by the test itself from the same executable, so it differs from the program's own
    // server only in who started it.
    QProcess outside;
    outside.start(bridgePad, {QStringLiteral("/f:none")});
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(done); }));
    // Both processes write the same .done file. Without removing the first one's, the next wait
    // would be satisfied at once, before the second server is ready.
    QFile::remove(done);
    StartWlServer(QStringLiteral("1.bws"));
    // Its answer to a request to end is set before it writes that it is done.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(done); }));
    // Takes a fresh process list on each call. The count must be 2 before the stop, or the 1 after
    // it would prove nothing.
    const auto running = [] {
        const QList<ProcessInfo> processes = RunningProcesses();
        return std::count_if(processes.begin(), processes.end(), [](const ProcessInfo& p) {
            return p.executable == QLatin1String("BridgePad.exe");
        });
    };
    ASSERT_EQ(running(), 2);
    EXPECT_TRUE(StopWlProgram(QStringLiteral("BridgePad.exe")));
    EXPECT_EQ(running(), 1);
    EXPECT_EQ(outside.state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(bridgePad + QStringLiteral(".asked"))) << "asked before forced";
    outside.kill();
    EXPECT_TRUE(HasEnded(outside));
}

// A process of the table server's name that this copy did not start (a second copy's, a stray
// one) is no session of this copy's: leaving a manual event asks nothing, and the stop that ends
// this copy's own server leaves it running.
TEST_F(WlSessionTest, OnlyTheTableServerThisCopyStartedIsAskedAboutAndStopped) {
    enableFamilies({SmartphoneDb});
    const QString program = GetScorerFamily(SmartphoneDb).program;
    ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("stray"))));
    const QString stray = tempPath(QStringLiteral("stray/") + program);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), stray));
    QFile::setPermissions(stray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess outside;
    outside.start(stray, {QStringLiteral("600")});
    ASSERT_TRUE(outside.waitForStarted());
    ASSERT_TRUE(IsProcessRunning(program)) << "the process list shows it by the server's name";
    const qint64 manual = seedMitchell(3, 3, 2);
    // A moment after it opens, the event window offers to start wireless scoring: the offer is
    // awaited and declined, so that the leaving does not race it, and then the window is left.
    const QString startQuestion = QStringLiteral("Start wireless scoring?");
    // Opens the event window, declines the start offer and leaves. Without a stopAnswer no reply
    // is queued, because no stop question is expected. A failed ASSERT in here returns from the
    // lambda only, and the test goes on after the call.
    const auto leaveEvent = [&](std::optional<MsgResult> stopAnswer) {
        gCurrentEventKey = manual;
        // The list of messages keeps growing through the test, so a new offer is recognised by a
        // higher count: from 0 to 1 in the first call, from 1 to 2 in the second.
        const qsizetype offered = ui.messages().filter(startQuestion).size();
        ui.answerMessage(MsgResult::No, startQuestion);
        form = new frmEvent(&parent, nullptr);
        form->show();
        ASSERT_TRUE(WaitFor([&] { return ui.messages().filter(startQuestion).size() > offered; }));
        if (stopAnswer) {
            ui.answerMessage(*stopAnswer, QStringLiteral("Stop wireless scoring?"));
        }
        form->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        // Leaving counts as done whether the window is merely hidden or already deleted.
        EXPECT_FALSE(form && form->isVisible());
    };

    leaveEvent(std::nullopt);
    EXPECT_TRUE(ui.messages().filter(QStringLiteral("Stop wireless scoring?")).isEmpty())
        << ui.messages().join(QLatin1Char('\n')).toStdString();
    // The stray is in the process list under the server's name, as checked above, yet it does not
    // count as a running wireless program.
    EXPECT_FALSE(IsWlProgramRunning());

    const QString server = installStandIn(SmartphoneDb);
    StartWlServer(QStringLiteral("1.bws"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    EXPECT_TRUE(IsWlProgramRunning());
    leaveEvent(MsgResult::Yes);
    // An unused Yes would still be queued, so this shows that the stop question really was asked
    // the second time.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_FALSE(IsWlProgramRunning());
    EXPECT_TRUE(QFile::exists(server + QStringLiteral(".asked"))) << "this copy's server ended";
    EXPECT_EQ(outside.state(), QProcess::Running) << "the process of the same name left running";
    outside.kill();
    EXPECT_TRUE(HasEnded(outside));
}

// A table server that an earlier run of the program started and left running is known again from
// the record it left and stopped as this copy's; a record naming any other process is not taken.
TEST_F(WlSessionTest, ATableServerAnEarlierRunLeftIsKnownByItsRecordAlone) {
    enableFamilies({SmartphoneDb});
    const QString server = installStandIn(SmartphoneDb);
    // Started by the test and not through StartWlServer, so only the record file can tie this
    // process to the program.
    QProcess earlier;
    earlier.start(server, {QStringLiteral("/f:none")});
    ASSERT_TRUE(earlier.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    ASSERT_TRUE(QDir().mkpath(GetSmartphoneServerFolder()));
    const QString record =
        GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.process");
    // A record is the process number and its start time, separated by a space. The start time is
    // needed because the system may give the number of an ended process to a new one.
    const auto recordOf = [](qint64 pid, quint64 startTime) {
        return QStringLiteral("%1 %2\n").arg(pid).arg(startTime);
    };
    const qint64 pid = earlier.processId();
    const qint64 self = QCoreApplication::applicationPid();
    // Three records that must not match: the right number with a start time off by one, a live
    // process with its correct start time that is a different program (the test itself), and text
    // that holds no numbers.
    for (const QString& other : {recordOf(pid, ProcessStartTime(pid) + 1),
                                 recordOf(self, ProcessStartTime(self)), QStringLiteral("x y\n")}) {
        writeText(record, other);
        EXPECT_FALSE(IsWlProgramRunning()) << other.toStdString();
    }

    writeText(record, recordOf(pid, ProcessStartTime(pid)));
    EXPECT_TRUE(IsWlProgramRunning());
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Stop wireless scoring?"));
    EXPECT_TRUE(GetEventHooks().stopWlScoring());
    EXPECT_TRUE(HasEnded(earlier));
    // The record goes with the server it named, so it cannot be matched again later.
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_FALSE(IsWlProgramRunning());
}

TEST_F(WlSessionTest, AServerThatDoesNotEndWhenAskedIsForcedAfterTheWait) {
    enableFamilies({BridgepadDb});
    const QString bridgePad = installStandIn(BridgepadDb);
    // Only the presence of this empty file matters, and it has to be there before the server
    // starts.
    writeText(bridgePad + QStringLiteral(".deaf"), QString());
    StartWlServer(QStringLiteral("1.bws"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(bridgePad + QStringLiteral(".done")); }));
    EXPECT_TRUE(StopWlProgram(QStringLiteral("BridgePad.exe")));
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("BridgePad.exe")));
    EXPECT_FALSE(QFile::exists(bridgePad + QStringLiteral(".asked")));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(WlSessionTest, RemovingSectionsKeepsTheFilesUntilTheLastGoes) {
    enableFamilies({BridgemateDb, SmartphoneDb});
    // The name matches the file number 3 that both events carry, which is how removing a section
    // finds its files.
    openNewFiles(QStringLiteral("3.bws"));
    const qint64 first = seedMitchell(3, 3, 2, {{QStringLiteral("Bridgepad_file_no"), 3}});
    const qint64 second = seedMitchell(3, 3, 2, {{QStringLiteral("Bridgepad_file_no"), 3}});
    WriteWlSessionData(first, 0, false);
    WriteWlSessionData(second, 0, true);
    CloseWlDatabase();
    bool closed = false;
    // Records whether the control panel is told to close, which must happen with the last section
    // and not before.
    GetEventHooks().closeControlPanel = [&] { closed = true; };
    DeleteWlSection(first);
    ASSERT_TRUE(OpenScorerFiles(QStringLiteral("3.bws")));
    // Section 2 is checked beside section 1 so that a removal that emptied whole tables would fail
    // too.
    for (const char* table : {"PlayerNumbers", "RoundData", "Tables", "Settings"}) {
        EXPECT_EQ(count(BridgemateDb, QLatin1String(table), QStringLiteral("[Section]=1")), 0)
            << table;
        EXPECT_GT(count(BridgemateDb, QLatin1String(table), QStringLiteral("[Section]=2")), 0)
            << table;
    }
    EXPECT_EQ(count(SmartphoneDb, QStringLiteral("[Events]"), QStringLiteral("ID=1")), 0);
    EXPECT_EQ(count(SmartphoneDb, QStringLiteral("[Section]"), QStringLiteral("ID=2")), 1);
    // Closed again because removing the last section deletes the files themselves.
    CloseWlDatabase();
    EXPECT_FALSE(closed);
    DeleteWlSection(second);
    EXPECT_FALSE(QFile::exists(WlFilePath(BridgemateDb, QStringLiteral("3.bws"))));
    EXPECT_FALSE(QFile::exists(WlFilePath(SmartphoneDb, QStringLiteral("3.bws"))));
    EXPECT_TRUE(closed);
}
}  // namespace
