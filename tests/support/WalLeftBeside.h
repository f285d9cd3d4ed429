// A database file in WAL mode whose last changes are still in its log ("-wal") beside it, as a
// copy of a file taken while a program had it open leaves it: a reader that takes the file alone
// reads it without those changes.
#pragma once

#include <sqlite3.h>
#include <QFile>
#include <QString>

// Puts the file into WAL mode, runs the statement on it, and leaves the file as it was before the
// statement with the statement's change only in the log beside it. False when a step fails.
[[nodiscard]] inline bool LeaveChangeInLog(const QString& path, const QString& statement) {
    const QString log = path + QStringLiteral("-wal");
    const QString keptFile = path + QStringLiteral(".kept");
    const QString keptLog = log + QStringLiteral(".kept");
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                nullptr) == SQLITE_OK;
    for (const QString& sql : {QStringLiteral("pragma journal_mode = wal"),
                               QStringLiteral("pragma wal_autocheckpoint = 0"), statement}) {
        done = done &&
               sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // taken while the change is only in the log; closing then moves it into the file
    done = done && QFile::copy(path, keptFile) && QFile::copy(log, keptLog);
    sqlite3_close(db);
    QFile::remove(path);
    QFile::remove(log);
    QFile::remove(path + QStringLiteral("-shm"));
    return done && QFile::rename(keptFile, path) && QFile::rename(keptLog, log);
}
