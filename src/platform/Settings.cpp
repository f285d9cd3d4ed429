#include "platform/Settings.h"

#include <QDir>
#include <QFile>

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

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        name = qEnvironmentVariable("USERNAME");
    }
    return name.isEmpty() ? QStringLiteral("user") : name;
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
    return settings->value(key, defaultValue);
}

bool AppSettings::setValue(const QString& section, const QString& key, const QVariant& value)
{
    auto settings = open();
    settings->beginGroup(section);
    settings->setValue(key, value);
    settings->endGroup();
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void SetWorkFolderForTesting(const QString& path) { workFolderOverride() = path; }

QString WorkFolder()
{
    const QString path = workFolderOverride().isEmpty()
                             ? QDir(QDir::tempPath()).filePath(QStringLiteral("velloscribe-") + userName())
                             : workFolderOverride();
    if (!QDir(path).exists()) {
        if (!QDir().mkpath(path)) {
            return QString();
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}
