// Files from elsewhere that hold one huge value. The value is written by the sqlite3 program in
// a process of its own, so that this process never holds it and its peak memory shows whether
// reading such a file held it.
#pragma once

#include <sys/resource.h>
#include <QProcess>
#include <QString>

// Large enough that holding it once shows in the peak memory, small enough for a test's disk.
inline constexpr qint64 kHugeValueBytes = 110 * 1024 * 1024;

// Runs the statement on the file with the sqlite3 program; "%1" in it stands for kHugeValueBytes.
[[nodiscard]] inline bool WriteWithSqliteProgram(const QString& path, const QString& statement) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, statement.arg(kHugeValueBytes)});
    return sqlite.waitForFinished(120000) && sqlite.exitStatus() == QProcess::NormalExit &&
           sqlite.exitCode() == 0;
}

// A text of kHugeValueBytes letters, as the sqlite3 program makes it.
inline QString HugeText() {
    return QStringLiteral("replace(hex(zeroblob(%1 / 2)), '0', 'x')");
}

// The most memory this process has held so far, in KiB.
inline long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What reading such a file may add to the peak: far less than the value itself.
inline constexpr long kBoundedReadKiB = 32 * 1024;

// Under AddressSanitizer a freed block stays resident in its quarantine, so a reader that frees
// each piece once read shows the whole file in the peak: there the bound holds only for readers
// that free nothing as they go.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreedMemoryStaysResident = true;
#else
inline constexpr bool kFreedMemoryStaysResident = false;
#endif
