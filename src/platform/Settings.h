// Per-user settings (the stand-in for the registry) and the private work folder.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <vector>

// One value to store in a section; an invalid value removes the key.
struct SettingChange {
    QString section;
    QString key;
    QVariant value;
};

// The program's settings store: organisation "Velloscribe", one group per section.
// Tests point it at an ini file of their own so that the user's settings are never touched.
class AppSettings {
public:
    static std::unique_ptr<QSettings> open();
    static void useFileForTesting(const QString& iniPath);  // empty: back to the user's store

    // The stored value; while none is stored, defaultValue or, when that is not given, the
    // program's own default of the key (SettingDefault).
    static QVariant value(const QString& section, const QString& key,
                          const QVariant& defaultValue = QVariant());
    static bool setValue(const QString& section, const QString& key, const QVariant& value);
    // Stores every change in one write of the store, which replaces the file whole: a reader,
    // or the program after a kill, sees all of them or none.
    static bool setValues(const std::vector<SettingChange>& changes);
};

// The value a key has while none is stored: the published addresses of the national bodies
// that the program knows; an invalid value for a key without one.
QVariant SettingDefault(const QString& section, const QString& key);

// A private per-user folder in the user's cache location for downloads and other short-lived
// files; made owner-only when missing. Empty (with the reason) when it cannot be made, or when
// the folder there is not a folder of this user's own.
QString WorkFolder(QString* problem = nullptr);
void SetWorkFolderForTesting(const QString& path);  // empty: back to the default
