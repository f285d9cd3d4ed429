#include "platform/DbCompaction.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QFile>
#include <QtEndian>

namespace {
// Long enough for any write of the program's own to finish before the snapshot is taken.
constexpr int kBusyTimeoutMs = 30000;
constexpr qint64 kChangeCounterOffset = 24;

// One private SQLite connection, closed at the end of its scope.
class RawConnection {
public:
    RawConnection(const QString& filePath, int flags) {
        m_status =
            sqlite3_open_v2(QFile::encodeName(filePath).constData(), &m_handle, flags, nullptr);
        if (m_status == SQLITE_OK) {
            sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
        }
    }
    ~RawConnection() { sqlite3_close_v2(m_handle); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return m_status == SQLITE_OK; }
    bool exec(const char* sql) {
        return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool vacuumInto(const QString& target) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_handle, "vacuum into ?", -1, &stmt, nullptr) != SQLITE_OK) {
            return false;
        }
        const QByteArray name = target.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        return done;
    }
    QString failure(const QString& filePath) const {
        const char* text = m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(m_status);
        return QString::fromUtf8(text) + QStringLiteral(" (") + filePath + QLatin1Char(')');
    }

private:
    sqlite3* m_handle = nullptr;
    int m_status = SQLITE_CANTOPEN;
};

// The file's blocks written out to the disk. SQLite leaves the file of a VACUUM INTO unsynced, and
// a copy is written through the page cache: synced here, on the compaction's own thread, a rename
// over a live file later has nothing left to flush on the window thread.
bool syncToDisk(const QString& filePath) {
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool fail(AppError* error, const QString& description) {
    if (error) {
        *error = AppError{description, 0};
    }
    return false;
}

// Copies the file while a read transaction keeps every writer from changing it.
bool copySnapshot(const QString& source, const QString& snapshot, quint32* changeCounter,
                  AppError* error) {
    RawConnection reader(source, SQLITE_OPEN_READONLY);
    if (!reader.isOpen() || !reader.exec("begin; select count(*) from sqlite_master;")) {
        return fail(error, reader.failure(source));
    }
    QFile::remove(snapshot);
    const std::optional<quint32> counter = DatabaseFileChangeCounter(source);
    const bool copied = counter && QFile::copy(source, snapshot);
    reader.exec("commit");
    if (!copied) {
        return fail(error, QStringLiteral("The database could not be copied to ") + snapshot);
    }
    if (changeCounter) {
        *changeCounter = *counter;
    }
    return true;
}
}  // namespace

std::optional<quint32> DatabaseFileChangeCounter(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kChangeCounterOffset)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4) {
        return std::nullopt;
    }
    return qFromBigEndian<quint32>(bytes.constData());
}

bool CompactDatabaseFileInto(const QString& source, const QString& target, const QString& snapshot,
                             quint32* changeCounter, AppError* error) {
    if (!copySnapshot(source, snapshot, changeCounter, error)) {
        return false;
    }
    bool ok = false;
    {
        RawConnection compactor(snapshot, SQLITE_OPEN_READONLY);
        ok = compactor.isOpen() && compactor.vacuumInto(target);
        if (!ok) {
            fail(error, compactor.failure(target));
        }
    }
    if (ok && !(syncToDisk(target) && syncToDisk(snapshot))) {
        ok = fail(error,
                  QStringLiteral("The compacted database could not be written to the disk (") +
                      target + QLatin1Char(')'));
    }
    if (!ok) {
        QFile::remove(snapshot);
        QFile::remove(target);
    }
    return ok;
}
