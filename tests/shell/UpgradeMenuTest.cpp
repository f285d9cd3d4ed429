/*
 * Runs the upgrade menu commands and the About window against local substitutes. A loopback HTTPS
 * server plays the download site, UrlCatcher records what would be opened on the desktop, and
 * scripted answers stand for the user's clicks. Routes and answers must be in place before a
 * command is called; afterwards a test reads the caught addresses, the messages, the work folder
 * or programEnds. The About tests check the window's keys and compare its address with the package
 * files.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/Clock.h"
#include "core/OutsideServicesPointer.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "shell/UpgradeMenu.h"
#include "shell/frmAbout.h"
#include "support/ClosedPort.h"
#include "support/LoopbackHttpsServer.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QByteArray kProgramVersionPath = "/velloscribe/downloads/versionvelloscribe.txt";
const QByteArray kServerVersionPath = "/nimbalink/downloads/versionnimbalinkpkg.txt";

LoopbackHttpsServer::Reply text(const QByteArray& body, int status = 200) {
    LoopbackHttpsServer::Reply reply;
    reply.body = body;
    reply.status = status;
    return reply;
}

// The running version with every number written with a leading zero ("0.1.0" as "00.01.00"):
// the same numbers, a different text.
QString paddedRunningVersion() {
    QStringList parts = RunningVersion().split(QLatin1Char('.'));
    for (QString& part : parts) {
        part.prepend(QLatin1Char('0'));
    }
    return parts.join(QLatin1Char('.'));
}
}  // namespace

class UpgradeMenuTest : public ShellTestEnvironment {
protected:
    // The order matters: the folder is made before the server is given it, and the server must be
    // running before its certificate path and base address go into the settings that the commands
    // read.
    void SetUp() override {
        ShellTestEnvironment::SetUp();
        QDir().mkpath(tempPath(QStringLiteral("https")));
        server = std::make_unique<LoopbackHttpsServer>(tempPath(QStringLiteral("https")));
        ASSERT_TRUE(server->isRunning());
        // The server's own certificate is named as the CA file, so the checked HTTPS connection
        // can accept it.
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                              server->certificatePath());
        AppSettings::setValue(QStringLiteral("Upgrade"), QStringLiteral("DownloadServer"),
                              server->baseUrl());
        // With the clock fixed, the time stamp in a release notes address can be worked out
        // beforehand.
        SetClockForTesting(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    }
    void TearDown() override {
        server.reset();
        ShellTestEnvironment::TearDown();
    }
    QString workFile(const QString& name) const { return QDir(WorkFolder()).filePath(name); }
    // Serves the version file and the installer of that version.
    void serveRelease(const QByteArray& versionPath, const QByteArray& installerFolder,
                      const QString& prefix, const QString& version) {
        server->route("GET", versionPath, text(" " + version.toUtf8() + " \r\nnotes follow\r\n"));
        server->route("GET", installerFolder + InstallerName(prefix, version).toUtf8(),
                      text("installer bytes"));
    }

    std::unique_ptr<LoopbackHttpsServer> server;
    UrlCatcher desktop;
};

TEST_F(UpgradeMenuTest, ReleaseNotesShowBothVersionsAndOpenTheNotes) {
    // This file is never created, which is how the second case gets an empty installed version.
    const QString installedFile = tempPath(QStringLiteral("versionnimbalinkpkg.txt"));
    struct Case {
        void (*command)();
        QByteArray versionPath;
        QString expected;
        QString notesPath;
    };
    const Case cases[] = {{ReleaseNotesCommand, kProgramVersionPath,
                           QStringLiteral("Latest Velloscribe live release version: 4.0.9") +
                               kCrLf2 + QStringLiteral("Your version: ") + RunningVersion(),
                           QStringLiteral("velloscribe/downloads/ReleaseNotes.txt?time=")},
                          // No server package installed: its version is empty.
                          {NimbalinkEnhancementsCommand, kServerVersionPath,
                           QStringLiteral("Latest Nimbalink Server live release version: 4.0.9") +
                               kCrLf2 + QStringLiteral("Your version: "),
                           QStringLiteral("nimbalink/downloads/relnotesnimbalinkpkg.txt?time=")}};
    AppSettings::setValue(QStringLiteral("Nimbalink"), QStringLiteral("VersionFile"),
                          installedFile);
    // The command's own call to Now() gives the same value as this one, because SetUp fixed the
    // clock.
    const QString stamp = QString::number(Now().toMSecsSinceEpoch());
    for (const Case& c : cases) {
        // Addresses pile up in the catcher, so it is emptied for the count of one below to hold
        // for this case alone.
        desktop.urls.clear();
        server->route("GET", c.versionPath, text(" 4.0.9 \r\nnotes follow\r\n"));
        ui.answerMessage(MsgResult::Ok, c.expected);
        c.command();
        ASSERT_EQ(ui.messages().last(), c.expected);
        ASSERT_EQ(desktop.urls.size(), 1);
        EXPECT_EQ(desktop.urls[0].toString(), server->baseUrl() + c.notesPath + stamp);
        // Thirteen digits at the end mean milliseconds since the epoch; the same moment in seconds
        // would have ten.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\?time=\\d{13}$"))
                        .match(desktop.urls[0].toString())
                        .hasMatch());
    }
}

TEST_F(UpgradeMenuTest, NoToThisPcLeavesTheInstallerInTheWorkFolder) {
    serveRelease(kProgramVersionPath, "/velloscribe/downloads/",
                 QStringLiteral("VelloscribeInstall"), QStringLiteral("4.0.8"));
    // The first answer agrees to the download and the second declines to upgrade this PC. The
    // command then has to end with the message that tells where the file lies, without asking to
    // close the program.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Latest Velloscribe live release version: 4.0.8") + kCrLf2 +
                         QStringLiteral("Your version: ") + RunningVersion() + kCrLf2 +
                         QStringLiteral("Do you wish to download the latest release?"))
        .answerMessage(MsgResult::No, QStringLiteral("Do you wish to upgrade this PC?"))
        .answerMessage(
            MsgResult::Ok,
            QStringLiteral("Upgrade file VelloscribeInstall408.exe has been downloaded to ") +
                QDir::toNativeSeparators(WorkFolder()) + QStringLiteral(".") + kCrLf2 +
                QStringLiteral("You can copy it to a memory stick"));
    UpgradeProgramCommand();
    QFile installer(workFile(QStringLiteral("VelloscribeInstall408.exe")));
    // The file must exist under the name built from 4.0.8 and hold the served bytes, which shows
    // that the installer really was fetched before the second question was declined.
    ASSERT_TRUE(installer.open(QIODevice::ReadOnly));
    EXPECT_EQ(installer.readAll(), QByteArray("installer bytes"));
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(UpgradeMenuTest, YesHandsTheInstallerToTheDesktopAndEndsTheProgram) {
    // The same version as text asks whether to upgrade anyway; the same numbers written
    // otherwise count as another version.
    for (const QString& latest : {RunningVersion(), paddedRunningVersion()}) {
        desktop.urls.clear();
        serveRelease(kProgramVersionPath, "/velloscribe/downloads/",
                     QStringLiteral("VelloscribeInstall"), latest);
        ui.answerMessage(MsgResult::Yes,
                         QStringLiteral("Do you wish to download the latest release?"))
            .answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to upgrade this PC?"));
        // This question is scripted for the first pass alone, since the padded version does not
        // equal the running one as text.
        if (latest == RunningVersion()) {
            ui.answerMessage(MsgResult::Yes,
                             QStringLiteral("You are already on the latest release.") + kCrLf2 +
                                 QStringLiteral("Do you want to upgrade anyway?"));
        }
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Close Velloscribe and begin upgrade?"));
        // programEnds is not reset between the passes, so the rise is measured from here.
        const int endsBefore = programEnds;
        UpgradeProgramCommand();
        ASSERT_EQ(desktop.urls.size(), 1);
        EXPECT_EQ(desktop.urls[0].toLocalFile(),
                  workFile(InstallerName(QStringLiteral("VelloscribeInstall"), latest)));
        EXPECT_EQ(programEnds, endsBefore + 1);
    }
}

TEST_F(UpgradeMenuTest, FailedDownloadsAndUncheckedServersStopWithTheirMessage) {
    // Held until the test ends, as its port number goes into the address used by the third case.
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    const QString closedServer = QStringLiteral("https://127.0.0.1:%1/").arg(closed.port());
    struct Case {
        QString serverSetting;  // empty: the stand-in
        LoopbackHttpsServer::Reply versionReply;
        QString message;
    };
    // Four ways to fail: an empty version file, a 404 reply, a server that cannot be reached and
    // an address without https. The message for the empty file begins with the same words as the
    // one for the 404, so the exact comparison below is what tells them apart.
    const Case cases[] = {
        {QString(), text(""),
         QStringLiteral("Couldn't download files. Please check Internet connection")},
        {QString(), text("not here", 404), QStringLiteral("Couldn't download files.")},
        {closedServer, text("4.0.8"), QStringLiteral("Couldn't download files.")},
        {QStringLiteral("http:"), text("4.0.8"),
         QStringLiteral("is not an https:// address. Upgrades are fetched only over a checked "
                        "connection. ") +
             kSetInOutsideServices}};
    for (const Case& c : cases) {
        QString setting = c.serverSetting.isEmpty() ? server->baseUrl() : c.serverSetting;
        // "http:" is a marker, not an address. The server's port is known only at run time, so the
        // marker is replaced here by the server's own address with the scheme changed.
        if (setting == QLatin1String("http:")) {
            setting = server->baseUrl().replace(QStringLiteral("https:"), QStringLiteral("http:"));
        }
        AppSettings::setValue(QStringLiteral("Upgrade"), QStringLiteral("DownloadServer"), setting);
        server->route("GET", kProgramVersionPath, c.versionReply);
        ui.answerMessage(MsgResult::Ok, c.message);
        UpgradeProgramCommand();
        ASSERT_FALSE(ui.messages().isEmpty());
        // The expected text for the http case starts in mid-sentence, after the refused address,
        // so it cannot equal the whole message.
        if (c.serverSetting != QLatin1String("http:")) {
            EXPECT_EQ(ui.messages().last(), c.message);
        }
    }
    EXPECT_TRUE(desktop.urls.isEmpty());
    // The server has logged the requests of all the cases, so one look at the end covers them.
    for (const auto& request : server->parsedRequests()) {
        EXPECT_EQ(request.path(), kProgramVersionPath);  // no installer was asked for
    }
}

TEST_F(UpgradeMenuTest, ServerPackageUpgradeStopsTheRunningServerFirst) {
    const QString installedFile = tempPath(QStringLiteral("installed.txt"));
    QFile installed(installedFile);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    // The line end is written on purpose: the message expected below shows a bare 4.0.7, so the
    // reader has to strip it.
    installed.write("4.0.7\r\n");
    // Closing flushes the text to disk before the command reads the file.
    installed.close();
    AppSettings::setValue(QStringLiteral("Nimbalink"), QStringLiteral("VersionFile"),
                          installedFile);
    // A stand-in server program under a name of its own.
    const QString standIn = tempPath(QStringLiteral("nlserver-standin"));
    // A copy under a name of its own keeps the process lookup from matching some other sleep on
    // the machine.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), standIn));
    AppSettings::setValue(QStringLiteral("Nimbalink"), QStringLiteral("Executable"),
                          QStringLiteral("nlserver-standin"));
    // Sleeping for 600 seconds, the process should outlast the test unless the command stops it.
    ASSERT_TRUE(RunProgram(standIn, {QStringLiteral("600")}));
    // Without this check, the later one that the process is gone would also pass if it had never
    // started.
    ASSERT_TRUE(IsProcessRunning(QStringLiteral("nlserver-standin")));

    serveRelease(kServerVersionPath, "/nimbalink/downloads/", QStringLiteral("NimbalinkPkg"),
                 QStringLiteral("4.0.8"));
    // There is no answer for a question about closing Velloscribe, because this upgrade replaces
    // the server package and leaves the program running.
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Latest Nimbalink Server live release version: 4.0.8") +
                         kCrLf2 + QStringLiteral("Your version: 4.0.7") + kCrLf2 +
                         QStringLiteral("Do you wish to download the latest release?"))
        .answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to upgrade this PC?"));
    UpgradeNimbalinkCommand();
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("nlserver-standin")));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0].toLocalFile(), workFile(QStringLiteral("NimbalinkPkg408.exe")));
    EXPECT_EQ(programEnds, 0);  // the program goes on
}

class AboutWindowTest : public MainWindowTestEnvironment {};

TEST_F(AboutWindowTest, ShowsTheRunningVersionAndClosesWithEnterOrEsc) {
    // Return must close the window as accepted and Escape as rejected.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Set inside the callback, so the check after the trigger proves that the About window
        // really came up.
        bool seen = false;
        ui.answerDialog([&seen, key](QDialog& dialog) {
            auto* about = qobject_cast<frmAbout*>(&dialog);
            EXPECT_NE(about, nullptr);
            // EXPECT_NE does not stop the callback, so a dialog of another type has to leave here
            // before it is used. The cast to int gives this return the same type as
            // about->result() below, as a lambda without a declared return type requires.
            if (!about) {
                return int(QDialog::Rejected);
            }
            seen = true;
            EXPECT_EQ(about->windowTitle(), QStringLiteral("About Velloscribe"));
            EXPECT_EQ(about->lblTitle->text(),
                      QStringLiteral("Velloscribe  Version ") + RunningVersion());
            EXPECT_TRUE(about->lblCompanyName->text().contains(QLatin1String("https://")));
            EXPECT_TRUE(about->lblDescription->text().contains(QLatin1Char('@')));
            // The window has to be visible first, or the check that the key hid it would pass
            // without the key doing anything.
            about->show();
            QTest::keyClick(about, key);
            EXPECT_FALSE(about->isVisible());
            EXPECT_EQ(about->result(),
                      key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
            return about->result();
        });
        main->mnuHelpAbout->trigger();
        EXPECT_TRUE(seen);
    }
}

// One address for the project: About names the one the package's Homepage and the
// software-centre metadata give, and the metadata promises no picture it does not ship.
TEST_F(AboutWindowTest, NamesTheAddressThePackageAndItsMetadataGive) {
    // A file that cannot be opened fails the test with its path and yields empty text, so the
    // patterns below then find nothing.
    const auto read = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    };
    // The paths come from macros that must expand to string literals, as QStringLiteral accepts
    // nothing else.
    const QString metainfo = read(QStringLiteral(VS_METAINFO_FILE));
    const QString homepage =
        QRegularExpression(QStringLiteral("<url type=\"homepage\">([^<]+)</url>"))
            .match(metainfo)
            .captured(1);
    const QString control =
        QRegularExpression(QStringLiteral("set\\(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"([^\"]+)\"\\)"))
            .match(read(QStringLiteral(VS_CPACK_CONFIG)))
            .captured(1);
    EXPECT_TRUE(homepage.startsWith(QStringLiteral("https://"))) << metainfo.toStdString();
    EXPECT_EQ(control, homepage);
    EXPECT_FALSE(metainfo.contains(QStringLiteral("<screenshot")));

    frmAbout about(nullptr);
    // The label is split at spaces and the words holding "://" are kept. Comparing them with a
    // list of one demands exactly one address in the label, with no punctuation attached to it.
    const QStringList words = about.lblCompanyName->text().split(QLatin1Char(' '));
    EXPECT_EQ(words.filter(QStringLiteral("://")), QStringList{homepage});
}
