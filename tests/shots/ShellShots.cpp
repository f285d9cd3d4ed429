// The main window and the club window.
#include "Shots.h"
#include "ShellTestEnvironment.h"

#include "app/ProgramWindows.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ExportFile.h"
#include "events/EventHooks.h"
#include "platform/Settings.h"
#include "shell/SchemaVersion.h"
#include "shell/ShellHooks.h"
#include "shell/StartUp.h"
#include "shell/frmClub.h"
#include "shell/frmMsgBoxwithChk.h"
#include "shell/frmOutsideServices.h"
#include "shell/frmUpgradeProgress.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A test prepares its data first and then calls start(), which closes the databases and runs the
// start-up on what was stored. Without clubIsSetUp the start-up ends in the club window, which
// FirstStartAsksForTheFirstClub relies on.
class ShellShots : public ShellTestEnvironment {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmClub*>(w)) {
                // Cleared so that a close during the deletion cannot ask for a second one.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        // The main window goes after the club windows, and before the hooks it may use are
        // emptied. The hooks live outside the fixture, so anything left in them would reach the
        // next test.
        main.reset();
        GetShellHooks() = ShellHooks{};
        GetEventHooks() = EventHooks{};
        ShellTestEnvironment::TearDown();
    }
    // The main window after its start-up timer, on the databases as they stand.
    frmVelloscribe& start()
    {
        CloseDatabases();
        main = std::make_unique<frmVelloscribe>();
        main->show();
        // The timer's handler is called directly, so the start-up has run when start() returns and
        // no test waits for the timer.
        main->timCheckTimer();
        return *main;
    }
    void clubIsSetUp()
    {
        const qint64 key = addClub(QStringLiteral("Riverside Bridge Club"));
        // The folder name comes from the club's row, so the club must be added first; the folder
        // is then made under the data path.
        QDir().mkpath(QDir(gDataPath).filePath(clubValue(key, QStringLiteral("Club_folder"))));
        UpdateSystem({{QStringLiteral("Last_Club_key"), key},
                      {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}});
    }
    // Gives the first visible club window and passes over hidden ones. It returns null when there
    // is none, so callers assert the result before using it.
    static frmClub* clubWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* club = qobject_cast<frmClub*>(w); club && club->isVisible())
                return club;
        }
        return nullptr;
    }
    std::unique_ptr<frmVelloscribe> main;
};

TEST_F(ShellShots, MainWindowWithAClub)
{
    // Done before start(), so the hooks are in place when the main window is built.
    RegisterProgramWindows();
    clubIsSetUp();
    Shot(start(), QStringLiteral("main-window"));
}

TEST_F(ShellShots, BackupReminderOverTheMainWindow) {
    clubIsSetUp();
    // The main window is the parent, but the reminder is a local and is destroyed at the end of
    // the test, before TearDown deletes the main window.
    frmMsgBoxwithChk reminder(&start());
    Shot(reminder, QStringLiteral("backup-reminder"));
}

// The message after an export when no mail program could be started: a real message box, so
// no scripted user stands in.
TEST(ExportShots, NoMailProgramMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings are turned to a file in the temporary folder before anything is written, so the
    // made-up mail program does not land in the user's own settings. The last line of the test
    // turns them back.
    AppSettings::useFileForTesting(dir.filePath(QStringLiteral("settings.ini")));
    // The folder is new and nothing creates this file, so starting the mail program has to fail.
    AppSettings::setValue(QStringLiteral("Components"), QStringLiteral("MailProgram"),
                          dir.filePath(QStringLiteral("no-such-mailer")));
    gExportFilePath =
        dir.filePath(QStringLiteral("ClubData/riverside/event261208tuesdaypairs.otx"));
    ShotMessage([] { SendExportMail(); }, QStringLiteral("export-no-mail-program"));
    AppSettings::useFileForTesting(QString());
}

TEST_F(ShellShots, FirstStartAsksForTheFirstClub)
{
    start();
    frmClub* club = clubWindow();
    ASSERT_NE(club, nullptr);
    Shot(*club, QStringLiteral("club-window-new"));
}

TEST_F(ShellShots, ClubWindowOfTheClub)
{
    clubIsSetUp();
    frmVelloscribe& window = start();
    // The click returns with the club window open, so it can be looked up straight afterwards.
    window.cmdClubAdmin->click();
    frmClub* club = clubWindow();
    ASSERT_NE(club, nullptr);
    Shot(*club, QStringLiteral("club-window"));
}

// The outside-services window opened from the club window, each of its pages, with the
// addresses a club would have set.
TEST_F(ShellShots, OutsideServicesWindow) {
    clubIsSetUp();
    const QString web = QStringLiteral("ClubWebService");
    AppSettings::setValue(web, QStringLiteral("Address"),
                          QStringLiteral("https://www.clubsites.example/cgi-bin/upload.cgi"));
    AppSettings::setValue(web, QStringLiteral("PublicAddress"),
                          QStringLiteral("https://www.clubsites.example/club/"));
    AppSettings::setValue(web, QStringLiteral("ReplayAddress"),
                          QStringLiteral("https://replay.example.org/hand"));
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                          QStringLiteral("members.national-body.example"));
    frmVelloscribe& window = start();
    // This follows start() because it needs gCurrentClubKey, which clubIsSetUp does not set
    // itself.
    UpdateClub({{QStringLiteral("NZB_ftphost"), QStringLiteral("ftp.nzbridge.example")}},
               gCurrentClubKey);
    window.cmdClubAdmin->click();
    frmClub* club = clubWindow();
    ASSERT_NE(club, nullptr);
    int pages = 0;
    // The callback runs within the click on cmdOutsideServices below, while the dialog is open.
    // The cast is unchecked, so that click must open this dialog and no other.
    ui.answerDialog([&pages](QDialog& dialog) {
        auto& services = static_cast<frmOutsideServices&>(dialog);
        services.box(QStringLiteral("txtNzbFtpUser"))->setText(QStringLiteral("club0421"));
        services.box(QStringLiteral("txtNzbFtpPassword"))->setText(QStringLiteral("typed"));
        // The loop counts in the outer variable, so after it pages holds the number of tabs. If
        // the dialog never opened it would still be 0, and the check for 6 at the end catches both
        // cases.
        for (pages = 0; pages < services.tabPages->count(); ++pages) {
            services.tabPages->setCurrentIndex(pages);
            // The tab's text becomes part of the file name, in lower case with hyphens for spaces:
            // "Two Words" would give outside-services-two-words. The first page keeps the plain
            // name.
            const QString page = services.tabPages->tabText(pages).toLower().replace(
                QLatin1Char(' '), QLatin1Char('-'));
            Shot(services, pages == 0 ? QStringLiteral("outside-services")
                                      : QStringLiteral("outside-services-") + page);
        }
        return int(QDialog::Rejected);
    });
    club->cmdOutsideServices->click();
    EXPECT_EQ(pages, 6);
}

// The window while a Test waits for a host that never answers, drawn once the connection is
// taken, and then the test cancelled.
TEST_F(ShellShots, OutsideServicesTesting) {
    clubIsSetUp();
    QTcpServer silent;
    // Port 0 lets the system choose a free port, which is then put into the address. The server
    // takes the connection but never reads or writes, so the client is left waiting.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    frmOutsideServices services;
    services.show();
    services.tabPages->setCurrentIndex(1);
    services.box(QStringLiteral("txtMemberServiceHost"))
        ->setText(QStringLiteral("127.0.0.1:") + QString::number(silent.serverPort()));
    bool drawn = false;
    QTimer poll;
    poll.setInterval(5);
    // This runs from the event loop while the click on the test button is still waiting. The
    // connection is not taken from the queue, so the condition stays true on later ticks, and
    // drawn keeps the picture and the cancel to one time.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!drawn && silent.hasPendingConnections()) {
            drawn = true;
            Shot(services, QStringLiteral("outside-services-testing"));
            services.cmdCancelTest->click();
        }
    });
    poll.start();
    // Queued before the click, which returns only once the test has ended and its message has been
    // answered.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("the test was cancelled"));
    services.testButton(QStringLiteral("txtMemberServiceHost"))->click();
    EXPECT_TRUE(drawn);

    // A long address: the line wraps and the window keeps its width.
    services.tabPages->setCurrentIndex(0);
    // The repeated part alone is 15 x 12 = 180 characters long.
    services.box(QStringLiteral("txtClubWebServiceAddress"))
        ->setText(QStringLiteral("https://127.0.0.1:") + QString::number(silent.serverPort()) +
                  QStringLiteral("/cgi-bin/") + QStringLiteral("results-upload/").repeated(12));
    drawn = false;
    // The first connection is still in the queue. Left there, it would set off the next picture
    // before the second test had connected.
    delete silent.nextPendingConnection();
    // Without this the first handler would run as well, set drawn and save its picture under the
    // earlier name.
    QObject::disconnect(&poll, nullptr, nullptr, nullptr);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!drawn && silent.hasPendingConnections()) {
            drawn = true;
            Shot(services, QStringLiteral("outside-services-testing-long-address"));
            services.cmdCancelTest->click();
        }
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("the test was cancelled"));
    services.testButton(QStringLiteral("txtClubWebServiceAddress"))->click();
    EXPECT_TRUE(drawn);
}

}  // namespace

// The About window over the main window, opened from the Help menu.
TEST_F(ShellShots, AboutWindow)
{
    clubIsSetUp();
    frmVelloscribe& window = start();
    // Set up before the menu entry is triggered, because the dialog is answered while trigger() is
    // still running.
    ui.answerDialog([](QDialog& dialog) {
        Shot(dialog, QStringLiteral("about"));
        return int(QDialog::Accepted);
    });
    window.mnuHelpAbout->trigger();
}

// The window shown while an old score database is upgraded, part-way through.
TEST_F(ShellShots, UpgradeProgressWindow) {
    frmUpgradeProgress window(20, kCurrentSchemaVersion);
    // No database is upgraded here; the window is simply handed one progress report, 7 of 43.
    window.showProgress({QStringLiteral("Rewriting tblTravellers"), 7, 43});
    Shot(window, QStringLiteral("upgrade-progress"));
}
