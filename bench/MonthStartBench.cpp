// The first start of a month on a club of twenty years: the start-up compacts the score database,
// and the main window must go on answering meanwhile. The figure is the longest the window thread
// goes without turning its event loop, from the end of the start-up until the compacted files are
// in place (their swap on the window thread included), with the window thread's CPU time over that
// longest gap: the compaction's own thread is not counted. Then the wall of the scorer's first
// save once the files are in place.
#include "UserPath.h"

#include "core/Clock.h"
#include "shell/DatabaseMaintenance.h"

#include <QTimer>
#include <ctime>

namespace {
using namespace UserPath;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Turns the window thread's event loop until the compacted files are in place and the
// compaction's date is recorded in them.
void waitForTheCompaction() {
    const QString thisMonth = Now().toString(QStringLiteral("yyyy-MM"));
    while (!Db::isOpen(ScoreDb) ||
           !GetSystemValue(QStringLiteral("Date_compacted")).startsWith(thisMonth)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

Figure coldMonthStart() {
    MainWindowOnTheClub club(true);
    QElapsedTimer sinceTick;
    double cpuAtTick = 0;
    double longestGap = 0;
    double longestGapCpu = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap = double(sinceTick.nsecsElapsed()) / 1e6;
        const double cpu = threadCpuMs();
        if (gap > longestGap) {
            longestGap = gap;
            longestGapCpu = cpu - cpuAtTick;
        }
        sinceTick.restart();
        cpuAtTick = cpu;
    });
    Figure figure = measure(
        [&] {
            club.main->timCheckTimer();
            sinceTick.start();
            cpuAtTick = threadCpuMs();
            ticker.start();
            waitForTheCompaction();
            QCoreApplication::processEvents();
        },
        false);
    figure.wallMs = longestGap;
    figure.cpuMs = longestGapCpu;
    return figure;
}
// The scorer's first save on the window thread once the compacted files are in place, while the
// files they replaced are still being freed: a synced commit of the score database.
Figure coldFirstSaveAfterTheSwap() {
    MainWindowOnTheClub club(true);
    club.main->timCheckTimer();
    waitForTheCompaction();
    return measure([] { UpdateSystem({{QStringLiteral("Backup_reminder"), 1}}); }, false);
}

// The same compaction as the menu runs it, on the window thread: the window waits for all of it,
// as it did at the month's start before the compaction moved off the window thread.
Figure coldCompactionOnTheWindowThread() {
    MainWindowOnTheClub club;
    club.startUp();
    return measure([] { CompactDatabase(); }, false);
}
}  // namespace

int main(int argc, char** argv) {
    return RunUserPathBenchmarks(
        argc, argv,
        [](const QString& step) -> std::optional<Figure> {
            if (step == QLatin1String("month-start")) {
                return coldMonthStart();
            }
            if (step == QLatin1String("first-save")) {
                return coldFirstSaveAfterTheSwap();
            }
            if (step == QLatin1String("window-thread-compaction")) {
                return coldCompactionOnTheWindowThread();
            }
            return std::nullopt;
        },
        [] {
            QTemporaryDir dir;
            TwentyYearClub::installInto(dir.filePath(QStringLiteral("club")),
                                        TwentyYearClub::kNames);
            cold("Cold_MonthStart", "month-start");
            cold("Cold_MonthStartFirstSave", "first-save");
            cold("Cold_WindowThreadCompaction", "window-thread-compaction");
        },
        {{"Cold_MonthStart", "first start of a month: longest wait", "< 50 ms"},
         {"Cold_MonthStartFirstSave", "first save after the swap, while the old files go",
          "< 50 ms"},
         {"Cold_WindowThreadCompaction", "the wait with the compaction on the window thread",
          "none"}});
}
