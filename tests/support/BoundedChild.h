// Work that a hostile file could make endless or huge, run in a child of this test process
// under limits of its own: the address space it may add and the processor time it may use. The
// limits are the safety net, not the measure: a reader that honours its own bounds finishes far
// inside them, and one that does not is stopped by them (its allocations fail, or the processor
// limit ends it) rather than holding the test for minutes or taking the machine's memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <csignal>
#include <functional>
#include <string>

// What the child gave back: the text its work returned, or how it ended without one.
struct BoundedChildEnd {
    bool finished = false;  // the work returned and the child exited normally
    int signal = 0;         // the signal that ended the child, 0 when none did
    std::string text;       // what the work returned
};

// The address space this process holds now, in bytes (VmSize).
inline qint64 AddressSpaceBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

// Runs work in a forked child that may add at most extraBytes of address space to what this
// process holds and use at most cpuSeconds of processor time more than it has used, and gives
// back what the work returned. Only work that needs no other thread of this process may run
// there.
inline BoundedChildEnd RunBoundedChild(const std::function<std::string()>& work,
                                       qint64 extraBytes = 100 * 1024 * 1024, int cpuSeconds = 60) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    const qint64 space = AddressSpaceBytes() + extraBytes;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        rusage used{};
        getrusage(RUSAGE_SELF, &used);
        const rlim_t cpu = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec + cpuSeconds);
        const rlimit cpuLimit{cpu, cpu + 5};
        const rlimit spaceLimit{rlim_t(space), rlim_t(space)};
        setrlimit(RLIMIT_CPU, &cpuLimit);
        setrlimit(RLIMIT_AS, &spaceLimit);
        const std::string text = work();
        for (size_t written = 0; written < text.size();) {
            const ssize_t n = write(channel[1], text.data() + written, text.size() - written);
            if (n <= 0) {
                break;
            }
            written += size_t(n);
        }
        _exit(0);  // nothing of the parent's state is torn down twice
    }
    close(channel[1]);
    BoundedChildEnd end;
    char buffer[4096];
    ssize_t n = 0;
    while (child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0) {
        end.text.append(buffer, size_t(n));
    }
    close(channel[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        end.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return end;
}
