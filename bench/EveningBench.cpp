// A scorer's evening and month on a club of twenty years, with the program's own windows as its
// registration fills them: the event window opened from the list on the biggest event (a
// 15-table Mitchell); the click on Score/Display until the results are stored (the results
// window's 50 ms timer included); and the pay-to-play files of a busy month's 45 events made from
// the administration window.
#include "UserPath.h"

#include "admin/AdminFiles.h"
#include "admin/AdminGrid.h"
#include "admin/P2PFiles.h"
#include "admin/frmP2PAdmin.h"
#include "app/ProgramWindows.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "platform/ListGrid.h"
#include "results/frmResults.h"

#include <QPushButton>
#include <QSet>
#include <QToolButton>

namespace {
using namespace UserPath;

// The key of the event with the most traveller lines, the newest of those.
qint64 biggestEvent() {
    return DbScalar(QStringLiteral("select Event_Key from tblTravellers group by Event_Key "
                                   "order by count(*) desc, Event_Key desc limit 1"),
                    ScoreDb)
        .value_or(0)
        .toLongLong();
}

// The event list up, the biggest event's row the current one, as the scorer has clicked it.
frmScorer* listOnTheBiggestEvent(MainWindowOnTheClub& club) {
    frmScorer* list = club.open<frmScorer>(club.main->cmdScorer);
    const qint64 event = biggestEvent();
    ListGrid* events = list->findChild<ListGrid*>(QStringLiteral("fgEvents"));
    for (int row = 1; row < events->rows(); ++row) {
        if (events->rowData(row) == event) {
            events->setRow(row);
        }
    }
    return list;
}

// The scorer's click on the biggest event's row, which marks it, then on Open event.
Figure coldEventWindowOpen() {
    MainWindowOnTheClub club;
    club.startUp();
    frmScorer* list = listOnTheBiggestEvent(club);
    ListGrid* events = list->findChild<ListGrid*>(QStringLiteral("fgEvents"));
    events->setMouseRowForTesting(events->row());
    return measure([&] {
        emit events->mouseUp(Qt::LeftButton, Qt::NoModifier);
        list->findChild<QPushButton*>(QStringLiteral("cmdOpenEvent"))->click();
        MainWindowOnTheClub::shown<frmEvent>();
    });
}

// From the click to the results stored: the results window shown, its calculation done and its
// write-back run.
Figure coldResultsStored() {
    MainWindowOnTheClub club;
    club.startUp();
    frmScorer* list = listOnTheBiggestEvent(club);
    list->LoadEvent(QStringLiteral("1"));
    frmEvent* event = MainWindowOnTheClub::shown<frmEvent>();
    return measure([&] {
        event->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        frmResults* results = MainWindowOnTheClub::shown<frmResults>();
        // Idle until the next event, as the program's own event loop is: polling through the
        // timer's 50 ms would count the wait as CPU the program never spends.
        while (!results->IsSettled()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    });
}

constexpr int kMonthEvents = 45;

// A busy month's events: the newest closed pairs events of one section (the club's teams
// events hold no matches to score).
QSet<qint64> busyMonth() {
    QSet<qint64> keys;
    auto q = DbSelect(
        QStringLiteral("select Event_Key from tblEvent where Event_qual = 'Pairs' and "
                       "Data_changed = 0 and P_Section_Key = 0 order by Event_Date desc limit ?"),
        ScoreDb, {kMonthEvents});
    while (q && q->next()) {
        keys.insert(q->value(0).toLongLong());
    }
    return keys;
}

std::optional<Figure> coldMonthFiles() {
    MainWindowOnTheClub club;
    club.startUp();
    frmP2PAdmin window(club.main.get(), frmP2PAdmin::Mode::MasterPoints, 100000);
    window.loadEvents();
    const QSet<qint64> month = busyMonth();
    ListGrid& grid = *window.fgP2PEvents;
    int selected = 0;
    for (int row = 1; row < grid.rows(); ++row) {
        const bool chosen = month.contains(grid.rowData(row));
        PaintAdminRow(grid, row, chosen ? kSelectedRowColour : kWhiteRowColour);
        selected += chosen && IsSelectedEvent(grid, row) ? 1 : 0;
    }
    const Figure figure = measure([&] { CreateP2PFiles(grid, gCurrentClubKey); });
    const QDir files(ClubSubfolder(QStringLiteral("P2P")));
    const qsizetype made = files.entryList({QStringLiteral("*.xml")}, QDir::Files).size();
    std::fprintf(stderr, "%d events selected, %lld files made\n", selected, qlonglong(made));
    if (selected != kMonthEvents || made != selected) {
        return std::nullopt;
    }
    return figure;
}
}  // namespace

int main(int argc, char** argv) {
    return RunUserPathBenchmarks(
        argc, argv,
        [](const QString& step) -> std::optional<Figure> {
            RegisterProgramWindows();
            if (step == QLatin1String("event-window")) {
                return coldEventWindowOpen();
            }
            if (step == QLatin1String("results-stored")) {
                return coldResultsStored();
            }
            if (step == QLatin1String("month-files")) {
                return coldMonthFiles();
            }
            return std::nullopt;
        },
        [] {
            {
                QTemporaryDir dir;
                TwentyYearClub::installInto(dir.filePath(QStringLiteral("club")),
                                            TwentyYearClub::kNames);
            }
            cold("Cold_EventWindowOpen", "event-window");
            cold("Cold_ResultsStored", "results-stored");
            cold("Cold_MonthFiles", "month-files");
        },
        {{"Cold_EventWindowOpen", "event window of the biggest event", "< 50 ms"},
         {"Cold_ResultsStored", "results stored after the click, 50 ms timer in",
          "< 50 ms + timer"},
         {"Cold_MonthFiles", "national result files of a busy month (45)", "< 300 ms"}});
}
