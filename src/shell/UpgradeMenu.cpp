/*
 * Serves the four Upgrade commands from one shared path, with a Product record telling the program
 * and the server package apart. A command gets the checked server address, fetches the small
 * version file into the work folder, shows that version beside the installed one, and then opens
 * the release notes or goes on to the installer. The helpers that can fail tell the user
 * themselves and return an empty value or false, so their callers simply stop.
 */
#include "shell/UpgradeMenu.h"

#include "core/Clock.h"
#include "core/Downloads.h"
#include "core/OutsideServicesPointer.h"
#include "core/ProcessHelpers.h"
#include "core/TextFileLines.h"
#include "core/WaitCursor.h"
#include "core/WindowChain.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <optional>

namespace {
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kSection = QStringLiteral("Upgrade");

// One product on the download server: the program itself or the Nimbalink server package.
struct Product {
    QString title;            // as the messages name it
    QString versionPath;      // remote version file
    // It ends in "?time=", ready for ReleaseNotesTimeStamp to be appended.
    QString notesPath;        // remote release notes
    QString installerFolder;  // remote folder of the installers
    // This is the start of the installer's file name, and also the pattern by which earlier
    // downloads are cleared.
    QString installerPrefix;
    QString versionFile;  // local name of the version file
};

const Product kProgram{QStringLiteral("Velloscribe"),
                       QStringLiteral("/velloscribe/downloads/versionvelloscribe.txt"),
                       QStringLiteral("/velloscribe/downloads/ReleaseNotes.txt?time="),
                       QStringLiteral("/velloscribe/downloads/"),
                       QStringLiteral("VelloscribeInstall"),
                       QStringLiteral("versionvelloscribe.txt")};
const Product kServerPackage{QStringLiteral("Nimbalink Server"),
                             QStringLiteral("/nimbalink/downloads/versionnimbalinkpkg.txt"),
                             QStringLiteral("/nimbalink/downloads/relnotesnimbalinkpkg.txt?time="),
                             QStringLiteral("/nimbalink/downloads/"),
                             QStringLiteral("NimbalinkPkg"),
                             QStringLiteral("versionnimbalinkpkg.txt")};

void warn(const QString& text) {
    MsgBox(text, MsgStyle::Exclamation | MsgStyle::OkCancel);
}

// The download server's address without its final "/"; empty after a message when it is not an
// HTTPS address, since an installer fetched over an unchecked connection could be anyone's.
QString serverAddress() {
    const QString setting =
        AppSettings::value(kSection, QStringLiteral("DownloadServer")).toString().trimmed();
    const QUrl url(setting);
    // A bare host name has no scheme and is refused too, as is an empty setting.
    if (setting.isEmpty() ||
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        MsgBox(QStringLiteral("The download server address \"") + setting +
                   QStringLiteral("\" is not an https:// address. Upgrades are fetched only over "
                                  "a checked connection. ") +
                   kSetInOutsideServices,
               MsgStyle::Exclamation);
        return QString();
    }
    QString address = setting;
    // The remote paths begin with "/", so all final slashes go, and joining the two parts gives
    // exactly one.
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    return address;
}

QString workFile(const QString& name) {
    return QDir(WorkFolder()).filePath(name);
}

// Only plain files directly in the work folder are matched; subfolders are neither removed nor
// searched.
void deleteMatching(const QString& pattern) {
    const QDir work(WorkFolder());
    for (const QString& name : work.entryList({pattern}, QDir::Files)) {
        QFile::remove(work.filePath(name));
    }
}

// The first line of the file without surrounding spaces; empty when it cannot be read.
QString firstLine(const QString& path) {
    const TextFileLines read = ReadTextFileLines(path);
    return read.isRead() && !read.lines.isEmpty() ? read.lines.first().trimmed() : QString();
}

bool fileHasContent(const QString& path) {
    // A missing file has size 0 as well, so the answer is false for it just as for an empty one.
    return QFileInfo(path).size() > 0;
}

// Downloads one remote file into the work folder; false after the message when it failed.
bool fetch(const QString& server, const QString& remotePath, const QString& localPath) {
    // Without a work folder the local path would be a bare name in the current directory, so
    // nothing is fetched then.
    if (WorkFolder().isEmpty() || !DownloadFile(server + remotePath, localPath)) {
        warn(QStringLiteral("Couldn't download files."));
        return false;
    }
    if (!fileHasContent(localPath)) {
        warn(QStringLiteral("Couldn't download files. Please check Internet connection"));
        return false;
    }
    return true;
}

// The latest version of the product on the server; nullopt after the message.
std::optional<QString> fetchLatestVersion(const QString& server, const Product& product,
                                          bool clearInstallers) {
    const QString local = workFile(product.versionFile);
    // The old copy goes first, so that the version read below can only come from this download.
    QFile::remove(local);
    if (clearInstallers) {
        // For the program the pattern is "VelloscribeInstall*.*", which takes in an earlier
        // VelloscribeInstall408.exe.
        deleteMatching(product.installerPrefix + QStringLiteral("*.*"));
    }
    if (!fetch(server, product.versionPath, local)) {
        return std::nullopt;
    }
    return firstLine(local);
}

QString installedServerVersion() {
    // The server's version is not asked of the server itself but read from the file that the
    // setting names; it shows as blank when that file cannot be read.
    return firstLine(
        AppSettings::value(QStringLiteral("Nimbalink"), QStringLiteral("VersionFile")).toString());
}

QString serverExecutable() {
    return AppSettings::value(QStringLiteral("Nimbalink"), QStringLiteral("Executable"),
                              QStringLiteral("Nimbalink.exe"))
        .toString();
}

QString versionsText(const Product& product, const QString& latest, const QString& yours) {
    return QStringLiteral("Latest ") + product.title + QStringLiteral(" live release version: ") +
           latest + kCrLf2 + QStringLiteral("Your version: ") + yours;
}

void showReleaseNotes(const Product& product, const QString& yours) {
    const QString server = serverAddress();
    if (server.isEmpty()) {
        return;
    }
    // Passing false keeps installers that are already in the work folder; looking at the notes
    // must not delete them.
    const auto latest = fetchLatestVersion(server, product, false);
    if (!latest) {
        return;
    }
    MsgBox(versionsText(product, *latest, yours));
    // The time stamp makes the address differ from one second to the next, so a copy cached under
    // an earlier address does not answer for it.
    ShellOpen(server + product.notesPath + ReleaseNotesTimeStamp());
}

bool yes(const QString& text, MsgStyles style) {
    return MsgBox(text, style | MsgStyle::YesNo) == MsgResult::Yes;
}

// Asks, downloads the installer and asks again; its path when the user wants it started here.
std::optional<QString> downloadInstaller(const QString& server, const Product& product,
                                         const QString& yours) {
    const auto latest = fetchLatestVersion(server, product, true);
    if (!latest || !yes(versionsText(product, *latest, yours) + kCrLf2 +
                            QStringLiteral("Do you wish to download the latest release?"),
                        MsgStyle::OkOnly)) {
        return std::nullopt;
    }
    const QString name = InstallerName(product.installerPrefix, *latest);
    const QString path = workFile(name);
    bool fetched = false;
    {
        // The inner block ends the wait cursor before the next question appears.
        WaitCursor busy;
        fetched = fetch(server, product.installerFolder + name, path);
    }
    if (!fetched) {
        return std::nullopt;
    }
    // No is not a failure here: the file stays in the work folder for another PC, and the empty
    // result only keeps the caller from starting it on this one.
    if (!yes(QStringLiteral("Do you wish to upgrade this PC?") + kCrLf2 +
                 QStringLiteral("Answer Yes to upgrade this PC and No") + kCrLf2 +
                 QStringLiteral("to upgrade another PC (without Internet access)."),
             MsgStyle::Question)) {
        MsgBox(
            QStringLiteral("Upgrade file ") + name + QStringLiteral(" has been downloaded to ") +
            QDir::toNativeSeparators(WorkFolder()) + QStringLiteral(".") + kCrLf2 +
            QStringLiteral("You can copy it to a memory stick if you wish to upgrade another PC."));
        return std::nullopt;
    }
    // This is asked only after the download, since another PC may need the file even when this one
    // is up to date. The versions are compared as text, so they must match character for
    // character.
    if (*latest == yours && !yes(QStringLiteral("You are already on the latest release.") + kCrLf2 +
                                     QStringLiteral("Do you want to upgrade anyway?"),
                                 MsgStyle::Question)) {
        return std::nullopt;
    }
    return path;
}

// The installer goes to the desktop's handler for its kind of file, as any opened file does.
bool startInstaller(const QString& path) {
    if (ShellOpen(path)) {
        return true;
    }
    MsgBox(QStringLiteral("Upgrade failed. Please try again."));
    return false;
}
// The server must not run while its installer replaces it.
bool stopServer(const QString& executableName) {
    if (!StopStartedPrograms(executableName, 10000)) {
        MsgBox(QStringLiteral("The program ") + executableName +
                   QStringLiteral(" is still running and could not be stopped. Please close it "
                                  "and try again."),
               MsgStyle::Exclamation);
        return false;
    }
    // The settings file is removed only after the server has stopped, because it belongs to a
    // running one. An executable set under another name leaves the file alone.
    if (executableName.compare(QLatin1String("Nimbalink.exe"), Qt::CaseInsensitive) == 0) {
        QFile::remove(workFile(QStringLiteral("Nimbalink.ini")));
    }
    return true;
}
}  // namespace

QString RunningVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(VS_VERSION_MAJOR)
        .arg(VS_VERSION_MINOR)
        .arg(VS_VERSION_PATCH);
}

QString InstallerName(const QString& prefix, const QString& version) {
    // The copy is needed because remove changes the string it is called on. For "4.0.8" it leaves
    // "408", which goes between the prefix and ".exe".
    return prefix + QString(version).remove(QLatin1Char('.')) + QStringLiteral(".exe");
}

QString ReleaseNotesTimeStamp() {
    // The clock is read in whole seconds and scaled up, so the last three digits are always 0:
    // second 1700000000 gives "1700000000000".
    return QString::number(Now().toSecsSinceEpoch() * 1000);
}

void ReleaseNotesCommand() {
    showReleaseNotes(kProgram, RunningVersion());
}

void NimbalinkEnhancementsCommand() {
    showReleaseNotes(kServerPackage, installedServerVersion());
}

void UpgradeProgramCommand() {
    const QString server = serverAddress();
    if (server.isEmpty()) {
        return;
    }
    const auto installer = downloadInstaller(server, kProgram, RunningVersion());
    if (!installer ||
        !yes(QStringLiteral("Close Velloscribe and begin upgrade?"), MsgStyle::Question)) {
        return;
    }
    // The program ends only when the installer was handed over; if that failed, it keeps running
    // after the message.
    if (startInstaller(*installer)) {
        EndProgram();
    }
}

void UpgradeNimbalinkCommand() {
    const QString server = serverAddress();
    if (server.isEmpty()) {
        return;
    }
    const auto installer = downloadInstaller(server, kServerPackage, installedServerVersion());
    // The server is stopped only once the installer is downloaded and the user has agreed to use
    // it here, so that backing out earlier leaves a running server undisturbed.
    if (!installer || !stopServer(serverExecutable())) {
        return;
    }
    startInstaller(*installer);
}
