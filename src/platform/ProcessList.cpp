#include "platform/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The variable that marks a scope's processes: each inherits it from the process that started it.
constexpr char kScopeVariable[] = "VS_PROCESS_SCOPE";

QByteArray& scopeEntry()
{
    static QByteArray entry;  // "VS_PROCESS_SCOPE=<scope>" while a scope is set
    return entry;
}

// A program just started may be caught inside its exec: the new program is in place (and its
// starter already told so) while its environment is not yet, and reads as empty for a moment.
// Such a process is read again briefly rather than taken for another scope's; kernel threads and
// the ended, which have no program file, are not waited on.
QByteArray environmentOf(const QString& procFolder, bool hasProgram)
{
    constexpr int kReadsWhileExecuting = 200;
    for (int read = 0;; ++read) {
        QFile file(procFolder + QStringLiteral("/environ"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QByteArray();
        }
        const QByteArray environment = file.readAll();
        if (!environment.isEmpty() || !hasProgram || read == kReadsWhileExecuting) {
            return environment;
        }
        ::usleep(500);
    }
}

bool isInScope(const QString& procFolder, bool hasProgram)
{
    if (scopeEntry().isEmpty()) {
        return true;
    }
    return environmentOf(procFolder, hasProgram).split('\0').contains(scopeEntry());
}

// The last part of a path written with either separator.
QString lastPart(const QString& path)
{
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString firstArgument(const QString& procFolder)
{
    QFile file(procFolder + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QByteArray words = file.readAll();
    return lastPart(QString::fromLocal8Bit(words.left(words.indexOf('\0'))));
}
}  // namespace

QList<ProcessInfo> RunningProcesses()
{
    QList<ProcessInfo> processes;
    const uid_t me = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber) {
            continue;
        }
        const QString folder = QStringLiteral("/proc/") + entry;
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != me) {
            continue;
        }
        ProcessInfo process;
        process.pid = pid;
        process.executable = lastPart(QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget());
        process.executable.remove(QStringLiteral(" (deleted)"));
        if (!isInScope(folder, !process.executable.isEmpty())) {
            continue;
        }
        process.argv0 = firstArgument(folder);
        processes << process;
    }
    return processes;
}

bool EndProcess(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0; }

bool AskProcessToEnd(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), SIGTERM) == 0;
}

quint64 ProcessStartTime(qint64 pid) {
    if (pid <= 0) {
        return 0;
    }
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so the fields are
    // counted from the last ')'; the state is the first after it, the start time the 20th.
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") {
        return 0;
    }
    return fields[19].toULongLong();
}

void LimitProcessesToOwnScope(const QString& scope)
{
    qputenv(kScopeVariable, scope.toUtf8());
    scopeEntry() = QByteArray(kScopeVariable) + '=' + scope.toUtf8();
}
