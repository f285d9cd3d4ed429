/*
 * Reads and writes the per-user settings and hands out a private work folder. Each settings call
 * opens its own QSettings through open(), so no store object outlives a call; a read falls from
 * the stored value to the caller's default and then to the built-in table. WorkFolder() picks a
 * path, makes the folder if it is missing and returns it only after the privacy check. Two static
 * paths, both empty at the start, redirect the store and the folder for tests and have no lock.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QString& testingIniPath()
{
    static QString path;
    return path;
}

QString& workFolderOverride()
{
    static QString path;
    return path;
}

}  // namespace

std::unique_ptr<QSettings> AppSettings::open()
{
    if (!testingIniPath().isEmpty()) {
        return std::make_unique<QSettings>(testingIniPath(), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QStringLiteral("Velloscribe"), QStringLiteral("Velloscribe"));
}

void AppSettings::useFileForTesting(const QString& iniPath) { testingIniPath() = iniPath; }

QVariant AppSettings::value(const QString& section, const QString& key, const QVariant& defaultValue)
{
    auto settings = open();
    settings->beginGroup(section);
    return settings->value(key,
                           defaultValue.isValid() ? defaultValue : SettingDefault(section, key));
}

bool AppSettings::setValue(const QString& section, const QString& key, const QVariant& value)
{
    return setValues({{section, key, value}});
}

bool AppSettings::setValues(const std::vector<SettingChange>& changes) {
    // QSettings writes its file through a temporary file renamed into place.
    auto settings = open();
    // Changes are applied in order, so when a key occurs twice the later one wins.
    for (const SettingChange& change : changes) {
        settings->beginGroup(change.section);
        if (change.value.isValid()) {
            settings->setValue(change.key, change.value);
        } else {
            settings->remove(change.key);
        }
        // Without this the next section would open inside this one, and its keys would land under
        // "first/second".
        settings->endGroup();
    }
    // Writing now, rather than when the object is destroyed, lets status() report a failed write
    // to the caller.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

QVariant SettingDefault(const QString& section, const QString& key) {
    struct Default {
        const char* section;
        const char* key;
        const char* value;
    };
    // Only addresses the bodies publish themselves; a service whose address the program cannot
    // know stays unset, and the step that needs it says so.
    static constexpr Default kDefaults[] = {
        {"NationalFiles", "UsebioDtdHost", "http://www.ebu.co.uk"},
        {"Network", "EbuMembersHost", "www.ebu.co.uk"},
        {"Network", "NzbMembersHost", "www.nzbridge.co.nz"},
    };
    for (const Default& d : kDefaults) {
        // Section and key must both match exactly, case included.
        if (section == QLatin1String(d.section) && key == QLatin1String(d.key)) {
            return QString::fromLatin1(d.value);
        }
    }
    return {};
}

void SetWorkFolderForTesting(const QString& path) { workFolderOverride() = path; }

namespace {
// The execute bit is what lets the owner enter a folder, so read and write alone would not do.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString defaultWorkFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("velloscribe"));
}

// Files the program leaves in the folder (downloads, settings of a server it starts) must be
// neither readable nor replaceable by another user: the folder must be the user's own, and
// nobody else may enter it.
bool isPrivateFolder(const QString& path, QString* problem)
{
    const QFileInfo info(path);
    // QFileInfo follows links, so a link to a folder also passes isDir(); it has to be turned away
    // by its own test.
    if (info.isSymLink() || !info.isDir()) {
        *problem = QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(path));
        return false;
    }
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid()) {
        *problem = QStringLiteral("The work folder %1 belongs to another user and is not used.")
                       .arg(QDir::toNativeSeparators(path));
        return false;
    }
#endif
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    // Permissions are changed only when group or others hold some right: 0755 becomes 0700, while
    // 0700 is left alone.
    if ((info.permissions() & others).toInt() != 0 && !QFile::setPermissions(path, kOwnerOnly)) {
        *problem = QStringLiteral("The work folder %1 cannot be made private.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}
}  // namespace

QString WorkFolder(QString* problem)
{
    QString ignored;
    // Binding to a local string lets the code below set a reason even when the caller passed
    // nullptr. On success the caller's string is left as it was.
    QString& reason = problem ? *problem : ignored;
    const QString path = workFolderOverride().isEmpty() ? defaultWorkFolder() : workFolderOverride();
    if (path.isEmpty()) {
        reason = QStringLiteral("There is no cache folder for the work folder.");
        return QString();
    }
    if (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        // Missing parents get the usual permissions; only the last folder is made owner-only, and
        // from its creation on, so it is never open for a moment.
        if (!QDir().mkpath(parent) || !QDir().mkdir(path, kOwnerOnly)) {
            reason = QStringLiteral("The work folder %1 cannot be made.").arg(QDir::toNativeSeparators(path));
            return QString();
        }
    }
    // A folder made just above goes through the same check as one found there.
    return isPrivateFolder(path, &reason) ? path : QString();
}
