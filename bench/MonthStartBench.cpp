// The first start of a month on a club of ten years: the start-up compacts the 80 MB score
// database, and the main window must go on answering meanwhile. The figure is the longest the
// window thread goes without turning its event loop, from the end of the start-up until the
// compacted files are in place (their swap on the window thread included).
#include "UserPath.h"

#include "core/Clock.h"
#include "shell/DatabaseMaintenance.h"

#include <QTimer>

namespace {
using namespace UserPath;

Figure coldMonthStart() {
    MainWindowOnTheClub club(5000, true);
    const QString thisMonth = Now().toString(QStringLiteral("yyyy-MM"));
    QElapsedTimer sinceTick;
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    Figure figure = measure(
        [&] {
            club.main->timCheckTimer();
            sinceTick.start();
            ticker.start();
            while (!Db::isOpen(ScoreDb) ||
                   !GetSystemValue(QStringLiteral("Date_compacted")).startsWith(thisMonth)) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            QCoreApplication::processEvents();
        },
        false);
    figure.wallMs = longestGap;
    return figure;
}
// The same compaction as the menu runs it, on the window thread: the window waits for all of it,
// as it did at the month's start before the compaction moved off the window thread.
Figure coldCompactionOnTheWindowThread() {
    MainWindowOnTheClub club(5000);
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
            if (step == QLatin1String("window-thread-compaction")) {
                return coldCompactionOnTheWindowThread();
            }
            return std::nullopt;
        },
        [] {
            QTemporaryDir dir;
            TenYearClub::installInto(dir.filePath(QStringLiteral("club")), 5000);
            cold("Cold_MonthStart", "month-start");
            cold("Cold_WindowThreadCompaction", "window-thread-compaction");
        },
        {{"Cold_MonthStart", "first start of a month: longest wait", "< 100 ms"},
         {"Cold_WindowThreadCompaction", "the wait with the compaction on the window thread",
          "none"}});
}
