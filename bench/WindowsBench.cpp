// The windows of a club of ten years opened from their buttons on the main window and painted:
// the event list (cold, again, and reloaded) and the names window on the club's 5,000 names and
// on a national register's 60,000; the import of a 60,000-line names file; and the player
// statistics sheet over the ten years.
#include "UserPath.h"

#include "core/Database.h"
#include "events/EventRegistration.h"
#include "events/frmScorer.h"
#include "names/NamesRegistration.h"
#include "names/NamesTextFile.h"
#include "names/StatsSpreadsheet.h"
#include "names/frmNames.h"

#include <QToolButton>

namespace {
using namespace UserPath;

constexpr int kClubNames = 5000;
constexpr int kNationalNames = 60000;

Figure coldEventListOpen() {
    MainWindowOnTheClub club(kClubNames);
    club.startUp();
    return measure([&] { club.open<frmScorer>(club.main->cmdScorer); });
}

Figure coldNamesOpen(int names) {
    MainWindowOnTheClub club(names);
    club.startUp();
    return measure([&] { club.open<frmNames>(club.main->cmdNames); });
}

// The names file of the national register, written by the program's own export. The file's
// player numbers are whole numbers of 16 bits, too few for 60,000 players: the register's
// numbers are left for the import to give, one after another.
std::optional<Figure> coldNamesImport() {
    MainWindowOnTheClub club(kNationalNames);
    club.startUp();
    ExecuteCommand(QStringLiteral("update tblNames set Player_number = 0"), ScoreDb, true, {});
    const QString file = club.filePath(QStringLiteral("names.txt"));
    ExportNamesFile(file);
    bool imported = false;
    const Figure figure = measure([&] { imported = ImportNames(file, true); });
    const auto stored = DbScalar(QStringLiteral("select count(*) from tblNames where "
                                                "Player_number > 0"),
                                 ScoreDb);
    if (!imported || !stored || stored->toInt() != kNationalNames) {
        return std::nullopt;
    }
    return figure;
}

// The statistics sheet over all ten years, as the names window's menu writes it.
Figure coldPlayerStatistics() {
    MainWindowOnTheClub club(kClubNames);
    club.startUp();
    const QDate from(2016, 1, 1);
    const QDate to(2026, 12, 31);
    const QString sheet = club.filePath(QStringLiteral("VLnames.csv"));
    return measure([&] { WriteStatsSpreadsheet(sheet, &from, &to); });
}

// Back from the list, then the list again, as a scorer moves between the event and the list.
void BM_EventListWarmOpen(benchmark::State& state) {
    MainWindowOnTheClub club(kClubNames);
    club.startUp();
    MainWindowOnTheClub::exit(club.open<frmScorer>(club.main->cmdScorer));
    for (auto _ : state) {
        frmScorer* list = nullptr;
        report(state, measure([&] { list = club.open<frmScorer>(club.main->cmdScorer); }));
        MainWindowOnTheClub::exit(list);
    }
}

void BM_EventListReload(benchmark::State& state) {
    MainWindowOnTheClub club(kClubNames);
    club.startUp();
    frmScorer* list = club.open<frmScorer>(club.main->cmdScorer);
    for (auto _ : state) {
        report(state, measure([&] {
                   list->LoadEvents();
                   list->repaint();
               }));
    }
}

void BM_NamesWarmOpen(benchmark::State& state, int names) {
    MainWindowOnTheClub club(names);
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
            if (step == QLatin1String("names-open-5000")) {
                return coldNamesOpen(kClubNames);
            }
            if (step == QLatin1String("names-open-60000")) {
                return coldNamesOpen(kNationalNames);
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
                TenYearClub::installInto(dir.filePath(QStringLiteral("a")), kClubNames);
                TenYearClub::installInto(dir.filePath(QStringLiteral("b")), kNationalNames);
            }
            cold("Cold_EventListOpen", "event-list-open");
            warm(benchmark::RegisterBenchmark("BM_EventListWarmOpen", BM_EventListWarmOpen));
            warm(benchmark::RegisterBenchmark("BM_EventListReload", BM_EventListReload));
            cold("Cold_NamesOpen5000", "names-open-5000");
            cold("Cold_NamesOpen60000", "names-open-60000");
            warm(benchmark::RegisterBenchmark("BM_NamesWarmOpen/5000", BM_NamesWarmOpen,
                                              kClubNames));
            cold("Cold_NamesImport60000", "names-import-60000");
            cold("Cold_PlayerStatistics", "player-statistics");
        },
        {{"Cold_EventListOpen", "event list, first open", "< 100 ms"},
         {"BM_EventListWarmOpen", "event list, opened again", "< 100 ms"},
         {"BM_EventListReload", "event list, reload", "< 50 ms"},
         {"Cold_NamesOpen5000", "names window, 5,000 names", "< 50 ms"},
         {"Cold_NamesOpen60000", "names window, 60,000 names", "< 300 ms, < 100 MB"},
         {"BM_NamesWarmOpen/5000", "names window again, 5,000 names", "< 50 ms"},
         {"Cold_NamesImport60000", "names import, 60,000 lines", "< 1000 ms"},
         {"Cold_PlayerStatistics", "player statistics, ten years", "< 1000 ms"}});
}
