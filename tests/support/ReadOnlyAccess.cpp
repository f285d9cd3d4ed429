/*
 * Takes write permission from the given paths and, when run as root, switches the process to an
 * unprivileged user. Order matters: the constructor sets the modes while it still has its rights
 * and drops the user last, and the destructor becomes root again before it makes the paths
 * writable.
 */
#include "support/ReadOnlyAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
constexpr uid_t kUnprivilegedUser = 65534;  // "nobody"

void setMode(const QString& path, bool writable)
{
    QFile::Permissions mode = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (QFileInfo(path).isDir()) {
        // A folder without execute permission cannot be entered, which would block reading too.
        mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    }
    if (writable) {
        mode |= QFile::WriteOwner;
    }
    QFile::setPermissions(path, mode);
}
}  // namespace

ReadOnlyAccess::ReadOnlyAccess(const QString& root, const QStringList& paths) : m_paths(paths), m_root(root)
{
    setMode(m_root, true);
    for (const QString& path : m_paths) {
        // Climbs to just below the root: for root "/t" and path "/t/a/b/f" it opens "/t/a/b", then
        // "/t/a".
        for (QString folder = QFileInfo(path).absolutePath(); folder.startsWith(m_root) && folder != m_root;
             folder = QFileInfo(folder).absolutePath()) {
            setMode(folder, true);
        }
        setMode(path, false);
    }
    if (::geteuid() == 0) {
        // The saved user stays root, so that the destructor can switch back.
        m_switchedUser = ::setresuid(kUnprivilegedUser, kUnprivilegedUser, 0) == 0;
        m_active = m_switchedUser;
    } else {
        m_active = true;
    }
}

ReadOnlyAccess::~ReadOnlyAccess()
{
    if (m_switchedUser) {
        [[maybe_unused]] const int rc = ::setresuid(0, 0, 0);
    }
    for (const QString& path : m_paths) {
        setMode(path, true);
    }
}
