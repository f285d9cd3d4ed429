/*
 * Settles where the program's data lives and prepares the folders of a club. At start-up the path
 * from GetSetDataPath goes to SetFolderGlobals, and SetClubFolder then builds on gDataPath, so it
 * must come after both. The results are shared through globals, from which the database code makes
 * its file paths. Failures are reported here, and callers see just an empty path or false.
 */
#include "core/DataPath.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDir>

const QStringList& ClubSubfolders()
{
    static const QStringList folders = {
        QStringLiteral("BridgePad"),   QStringLiteral("results"),       QStringLiteral("ecats"),
        QStringLiteral("WebPages"),    QStringLiteral("hands"),         QStringLiteral("hands_entered"),
        QStringLiteral("MasterPoints"), QStringLiteral("P2P"),          QStringLiteral("BridgeWebs"),
        QStringLiteral("Handicaps")};
    return folders;
}

QString GetSetDataPath()
{
    const QString section = QStringLiteral("Application");
    const QString key = QStringLiteral("DataPath");
    const QString defaultPath = QDir(QDir::homePath()).filePath(QStringLiteral("ClubData"));
    const QString path = AppSettings::value(section, key, defaultPath).toString();
    const QString name = QStringLiteral("GetSetDataPath error writing to registry") +
                         QStringLiteral("\r\n\r\n");
    // Writing the value back stores the default at the first start, so later starts read a
    // definite path. It also shows early whether the settings can be written at all.
    if (!AppSettings::setValue(section, key, path)) {
        ReportError(name, AppError{QStringLiteral("The settings could not be written."), 0});
        return QString();
    }
    // Only the last level is made: a data path whose parent is missing is a mistake to report.
    if (!QDir(path).exists() && !QDir().mkdir(path)) {
        ReportError(name, AppError{QStringLiteral("Path not found: ") +
                                       QDir::toNativeSeparators(path), 76});
        return QString();
    }
    return path;
}

void SetFolderGlobals(const QString& dataPath)
{
    gDataPath = dataPath;
    gAppFolder = QCoreApplication::applicationDirPath();
    gAppDbFolder = QDir(gAppFolder).filePath(QStringLiteral("xdb"));
    // The order matters: gDataFolder is made from the gDataPath set above, and gReferenceFolder in
    // turn from gDataFolder.
    gDataFolder = QDir(gDataPath).filePath(QStringLiteral("xdb"));
    gReferenceFolder = QDir(gDataFolder).filePath(QStringLiteral("data"));
}

bool SetClubFolder(const QString& folderName, bool silent)
{
    if (folderName.trimmed().isEmpty()) {
        ReportError(QStringLiteral("SetClubFolder"),
                    AppError{QStringLiteral("The club has no folder name."), 0}, silent);
        return false;
    }
    // A relative name lands under the data path; QDir::filePath returns an absolute one unchanged.
    gClubFolder = QDir(gDataPath).filePath(folderName);
    if (!QDir(gClubFolder).exists()) {
        if (!silent) {
            MsgBox(QStringLiteral("Cannot find folder ") + QDir::toNativeSeparators(gClubFolder) +
                       QStringLiteral("\r\n\r\nIt will be recreated."),
                   MsgStyle::Critical);
        }
        // Unlike the mkdir for the data path, mkpath also makes missing parents, so a folder name
        // with several levels works.
        if (!QDir().mkpath(gClubFolder)) {
            ReportError(QStringLiteral("SetClubFolder"),
                        AppError{QStringLiteral("Path not found: ") +
                                     QDir::toNativeSeparators(gClubFolder), 76});
            return false;
        }
    }
    QDir club(gClubFolder);
    for (const QString& sub : ClubSubfolders()) {
        // For a subfolder that exists mkdir just returns false and changes nothing, so the loop
        // can run each time a club is made current and adds what is missing.
        club.mkdir(sub);
    }
    // The slash at the end is needed because OpenWlDatabase appends the file name to this text
    // directly.
    gWlDatabaseFolder = club.filePath(QStringLiteral("BridgePad")) + QLatin1Char('/');
    return true;
}

// For "The Oak Bridge Club" the text goes from "the oak bridge club" to "the oak ", then "oak ",
// and ends as "oak". Different clubs can give the same name, as nothing here looks at existing
// folders.
QString MakeClubFolderName(const QString& clubName)
{
    QString name = clubName.toLower();
    const int cut = name.lastIndexOf(QStringLiteral("bridge club"));
    // A cut at 0 would leave nothing, so a club called just "Bridge Club" keeps its words and
    // becomes "bridgeclub". Text after the last "bridge club" is dropped with it.
    if (name.size() > 1 && cut > 0) {
        name = name.left(cut);
    }
    // The length test keeps a name that is nothing but "the " from becoming empty.
    if (name.size() > 4 && name.startsWith(QStringLiteral("the "))) {
        name = name.mid(4);
    }
    return KeepAlphanumeric(name).left(25);
}
