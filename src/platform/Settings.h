// Per-user settings (the stand-in for the registry) and the private work folder.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The program's settings store: organisation "Velloscribe", one group per section.
// Tests point it at an ini file of their own so that the user's settings are never touched.
class AppSettings {
public:
    static std::unique_ptr<QSettings> open();
    static void useFileForTesting(const QString& iniPath);  // empty: back to the user's store

    static QVariant value(const QString& section, const QString& key,
                          const QVariant& defaultValue = QVariant());
    static bool setValue(const QString& section, const QString& key, const QVariant& value);
};

// A private per-user folder in the user's cache location for downloads and other short-lived
// files; made owner-only when missing. Empty (with the reason) when it cannot be made, or when
// the folder there is not a folder of this user's own.
QString WorkFolder(QString* problem = nullptr);
void SetWorkFolderForTesting(const QString& path);  // empty: back to the default
