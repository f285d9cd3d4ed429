#include "platform/ProcessLock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// flock() rather than fcntl() locks: the server's own language takes its lock with flock, and
// on Linux the two kinds do not see each other.
int LockFileExclusive(const QString& path, AppError* error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        if (error) {
            error->description = QString::fromLocal8Bit(std::strerror(code));
            error->number = code;
        }
        return -1;
    }
    return fd;
}

void UnlockFile(int handle)
{
    if (handle < 0) {
        return;
    }
    ::flock(handle, LOCK_UN);
    ::close(handle);
}
