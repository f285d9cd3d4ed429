// The windows of a club of twenty years opened from their buttons on the main window and painted:
// the event list (cold, again, and reloaded) and the names window on the club's 60,000 names,
// each with the rest of its list coming in after the paint; the import of a 60,000-line names file;
// and the player statistics sheet over the twenty years.
#include "UserPath.h"

#include "core/Database.h"
#include "events/EventRegistration.h"
#include "events/frmScorer.h"
#include "names/NamesRegistration.h"
#include "names/NamesTextFile.h"
#include "names/StatsSpreadsheet.h"
#include "names/frmNames.h"
#include "platform/ListGrid.h"

#include <QToolButton>

namespace {
using namespace UserPath;

// From the click to the first paint of the list with its first screen of events.
Figure coldEventListOpen() {
    MainWindowOnTheClub club;
    club.startUp();
    return measure([&] {
        club.main->cmdScorer->click();
        MainWindowOnTheClub::painted<frmScorer>();
    });
}

Figure coldNamesOpen() {
    MainWindowOnTheClub club;
    club.startUp();
    return measure([&] { club.open<frmNames>(club.main->cmdNames); });
}

// After the list window is painted, the rest of its list comes in a slice at a time: the window
// thread's longest stall while it comes (the goal is that of a click), or the whole of the
// reading, from the click to the last row in the list.
template <class Window, class Button>
std::optional<Figure> coldRest(Button button, bool longestStall) {
    MainWindowOnTheClub club;
    club.startUp();
    const Stopwatch whole;
    button(*club.main)->click();
    Window* window = MainWindowOnTheClub::painted<Window>();
    Figure longest;
    for (int turn = 0; !window->WholeListRead(); ++turn) {
        if (turn == 100000) {
            return std::nullopt;
        }
        const Stopwatch stall(false);
        QCoreApplication::processEvents();
        const Figure figure = stall.read();
        longest = figure.wallMs > longest.wallMs ? figure : longest;
    }
    return longestStall ? longest : whole.read();
}

std::optional<Figure> coldNamesRest(bool longestStall) {
    return coldRest<frmNames>([](frmVelloscribe& main) { return main.cmdNames; }, longestStall);
}

std::optional<Figure> coldEventListRest(bool longestStall) {
    return coldRest<frmScorer>([](frmVelloscribe& main) { return main.cmdScorer; }, longestStall);
}

// The names file of the national register, written by the program's own export, loaded from
// the names window over the register it replaces: the register backed up first, the file read in
// and the window's list read again. The register's numbers are left for the import to give, one
// after another.
std::optional<Figure> coldNamesImport() {
    MainWindowOnTheClub club;
    club.startUp();
    ExecuteCommand(QStringLiteral("update tblNames set Player_number = 0"), ScoreDb, true, {});
    const QString file = club.filePath(QStringLiteral("names.txt"));
    ExportNamesFile(file);
    frmNames* window = club.open<frmNames>(club.main->cmdNames);
    for (int box = 0; box < 4; ++box) {
        club.ui.answerMessage(MsgResult::Ok);
    }
    const Figure figure = measure([&] {
        window->LoadNames(file);
        window->repaint();
    });
    const auto stored = DbScalar(QStringLiteral("select count(*) from tblNames where "
                                                "Player_number > 0"),
                                 ScoreDb);
    if (!stored || stored->toInt() != TwentyYearClub::kNames ||
        !QFile::exists(gClubFolder + QStringLiteral("/namesbackup.txt"))) {
        return std::nullopt;
    }
    return figure;
}

// The statistics sheet over all twenty years, as the names window's menu writes it.
Figure coldPlayerStatistics() {
    MainWindowOnTheClub club;
    club.startUp();
    const QDate from(2007, 1, 1);
    const QDate to(2026, 12, 31);
    const QString sheet = club.filePath(QStringLiteral("VLnames.csv"));
    return measure([&] { WriteStatsSpreadsheet(sheet, &from, &to); });
}

// Back from the list, then the list again, as a scorer moves between the event and the list.
void BM_EventListWarmOpen(benchmark::State& state) {
    MainWindowOnTheClub club;
    club.startUp();
    MainWindowOnTheClub::exit(club.open<frmScorer>(club.main->cmdScorer));
    for (auto _ : state) {
        frmScorer* list = nullptr;
        report(state, measure([&] { list = club.open<frmScorer>(club.main->cmdScorer); }));
        MainWindowOnTheClub::exit(list);
    }
}

void BM_EventListReload(benchmark::State& state) {
    MainWindowOnTheClub club;
    club.startUp();
    frmScorer* list = club.open<frmScorer>(club.main->cmdScorer);
    for (auto _ : state) {
        report(state, measure([&] {
                   list->LoadEvents();
                   list->repaint();
               }));
    }
}

void BM_NamesWarmOpen(benchmark::State& state) {
    MainWindowOnTheClub club;
    club.startUp();
    MainWindowOnTheClub::exit(club.open<frmNames>(club.main->cmdNames));
    for (auto _ : state) {
        frmNames* window = nullptr;
        report(state, measure([&] { window = club.open<frmNames>(club.main->cmdNames); }));
        MainWindowOnTheClub::exit(window);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunUserPathBenchmarks(
        argc, argv,
        [](const QString& step) -> std::optional<Figure> {
            RegisterEventWindows();
            RegisterNamesWindows();
            if (step == QLatin1String("event-list-open")) {
                return coldEventListOpen();
            }
            if (step == QLatin1String("event-list-rest-stall")) {
                return coldEventListRest(true);
            }
            if (step == QLatin1String("event-list-whole")) {
                return coldEventListRest(false);
            }
            if (step == QLatin1String("names-open")) {
                return coldNamesOpen();
            }
            if (step == QLatin1String("names-rest-stall")) {
                return coldNamesRest(true);
            }
            if (step == QLatin1String("names-whole-list")) {
                return coldNamesRest(false);
            }
            if (step == QLatin1String("names-import-60000")) {
                return coldNamesImport();
            }
            if (step == QLatin1String("player-statistics")) {
                return coldPlayerStatistics();
            }
            return std::nullopt;
        },
        [] {
            RegisterEventWindows();
            RegisterNamesWindows();
            {
                QTemporaryDir dir;
                TwentyYearClub::installInto(dir.path(), TwentyYearClub::kNames);
            }
            cold("Cold_EventListOpen", "event-list-open");
            cold("Cold_EventListRestStall", "event-list-rest-stall");
            cold("Cold_EventListWholeList", "event-list-whole");
            warm(benchmark::RegisterBenchmark("BM_EventListWarmOpen", BM_EventListWarmOpen));
            warm(benchmark::RegisterBenchmark("BM_EventListReload", BM_EventListReload));
            cold("Cold_NamesOpen", "names-open");
            warm(benchmark::RegisterBenchmark("BM_NamesWarmOpen", BM_NamesWarmOpen));
            cold("Cold_NamesRestStall", "names-rest-stall");
            cold("Cold_NamesWholeList", "names-whole-list");
            cold("Cold_NamesImport60000", "names-import-60000");
            cold("Cold_PlayerStatistics", "player-statistics");
        },
        {{"Cold_EventListOpen", "event list, first open", "< 50 ms"},
         {"Cold_EventListRestStall", "event list, longest stall as the rest comes", "< 50 ms"},
         {"Cold_EventListWholeList", "event list, every event in the list", "none: read while the window waits"},
         {"BM_EventListWarmOpen", "event list, opened again", "< 100 ms"},
         {"BM_EventListReload", "event list, reload", "< 50 ms"},
         {"Cold_NamesOpen", "names window, 60,000 names", "< 50 ms, < 100 MB"},
         {"BM_NamesWarmOpen", "names window again, 60,000 names", "< 50 ms"},
         {"Cold_NamesRestStall", "names window, longest stall as the rest comes", "< 50 ms"},
         {"Cold_NamesWholeList", "names window, all 60,000 names in the list", "none: read while the window waits"},
         {"Cold_NamesImport60000", "names import, 60,000 lines, window's path", "< 1000 ms"},
         {"Cold_PlayerStatistics", "player statistics, twenty years", "< 1000 ms"}});
}
