// Makes files and folders read-only for the program while an object lives, as they would be on
// a read-only share or for a user without write rights. A test run as root writes everywhere
// whatever the modes say, so there it also takes on an unprivileged user until the end.
#pragma once

#include <QString>
#include <QStringList>

class ReadOnlyAccess {
public:
    // Each path is made read-only; the folders above `root` (which must hold every path) are
    // opened for reading so that the other user can still reach them.
    ReadOnlyAccess(const QString& root, const QStringList& paths);
    ~ReadOnlyAccess();
    ReadOnlyAccess(const ReadOnlyAccess&) = delete;
    ReadOnlyAccess& operator=(const ReadOnlyAccess&) = delete;

    // False when the read-only state could not be made (the test should then stop).
    bool isActive() const { return m_active; }

private:
    QStringList m_paths;
    QString m_root;
    bool m_switchedUser = false;
    bool m_active = false;
};
