// A scorer's evening and month on a club of twenty years, with the program's own windows as its
// registration fills them: the event window opened from the list on the biggest event (a
// 15-table Mitchell); its traveller window opened from Enter Scores, and the click on the board
// spinner's up arrow that shows the next board; the click on Score/Display until the results are
// stored (the results window's 50 ms timer included); the administration window opened from the
// club window over the whole of the club's twenty years; and the pay-to-play files of a busy
// month's 45 events made from the administration window.
#include "UserPath.h"

#include "admin/AdminEvents.h"
#include "admin/AdminFiles.h"
#include "admin/AdminGrid.h"
#include "admin/P2PFiles.h"
#include "admin/frmP2PAdmin.h"
#include "app/ProgramWindows.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "platform/ListGrid.h"
#include "results/frmResults.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmTraveller.h"
#include "shell/frmClub.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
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
    MainWindowOnTheClub::wholeListIn(*list);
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

// The event window up on the biggest event, as after the scorer's Open event.
frmEvent* eventWindowOnTheBiggestEvent(MainWindowOnTheClub& club) {
    listOnTheBiggestEvent(club)->LoadEvent(QStringLiteral("1"));
    return MainWindowOnTheClub::shown<frmEvent>();
}

// The biggest event's lines of one board: every table of the Mitchell plays each board once.
constexpr int kLinesPerBoard = TwentyYearClub::kMitchellTables;

// The traveller shows the board with every line of it.
bool showsBoard(frmTraveller& traveller, int board) {
    Grid& grid = *traveller.fgTraveller;
    int lines = 0;
    for (int row = grid.fixedRows(); row < grid.rows(); ++row) {
        lines += grid.textMatrix(row, kTrNS).isEmpty() ? 0 : 1;
    }
    std::fprintf(stderr, "board %s shown with %d lines\n", qPrintable(traveller.lblBoardNo->text()),
                 lines);
    return traveller.lblBoardNo->text() == QString::number(board) && lines == kLinesPerBoard;
}

// The traveller window of the biggest event opened from the event window's Enter Scores.
frmTraveller* openTraveller(frmEvent& event) {
    event.findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
    return MainWindowOnTheClub::shown<frmTraveller>();
}

std::optional<Figure> coldTravellerOpen() {
    MainWindowOnTheClub club;
    club.startUp();
    frmEvent* event = eventWindowOnTheBiggestEvent(club);
    frmTraveller* traveller = nullptr;
    const Figure figure = measure([&] { traveller = openTraveller(*event); });
    return showsBoard(*traveller, 1) ? std::optional(figure) : std::nullopt;
}

// A press and release of the left button in the middle of the spin box's up arrow.
void clickUpArrow(QSpinBox& spin) {
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin.hasFrame();
    const QPointF at =
        spin.style()
            ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin)
            .center();
    const QPointF global = spin.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&spin, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&spin, &release);
}

// The scorer's click on the board spinner's up arrow, from board 1 to board 2 shown.
std::optional<Figure> coldNextBoard() {
    MainWindowOnTheClub club;
    club.startUp();
    frmTraveller* traveller = openTraveller(*eventWindowOnTheBiggestEvent(club));
    const Figure figure = measure([&] {
        clickUpArrow(*traveller->udTraveller);
        MainWindowOnTheClub::shown<frmTraveller>();
    });
    return showsBoard(*traveller, 2) ? std::optional(figure) : std::nullopt;
}

// From the click to the results stored: the results window shown, its calculation done and its
// write-back run.
Figure coldResultsStored() {
    MainWindowOnTheClub club;
    club.startUp();
    frmEvent* event = eventWindowOnTheBiggestEvent(club);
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

// The administration window of a Scottish club that lists the whole of its twenty years, opened
// from the club window's button; read when the window is painted, before the scorer leaves it.
std::optional<Figure> coldAdministrationOpen() {
    MainWindowOnTheClub club;
    club.startUp();
    const int scotland = int(gUnionCodes.indexOf(QStringLiteral("SBU")));
    UpdateClub({{QStringLiteral("Club_country"), scotland},
                {QStringLiteral("Display_events"), kMaxDisplayDays}},
               gCurrentClubKey);
    const qint64 listed =
        DbScalar(QStringLiteral("select count(*) from tblEvent where P_Section_Key = 0 and "
                                "P_Session_Key = 0"),
                 ScoreDb)
            .value_or(0)
            .toLongLong();
    frmClub* clubWindow = club.open<frmClub>(club.main->cmdClubAdmin);
    std::optional<Stopwatch> stopwatch;
    std::optional<Figure> figure;
    qint64 rows = 0;
    club.ui.answerDialog([&](QDialog& dialog) {
        dialog.show();
        frmP2PAdmin* window = MainWindowOnTheClub::shown<frmP2PAdmin>();
        figure = stopwatch->read();
        rows = window->fgP2PEvents->rows() - window->fgP2PEvents->fixedRows();
        return int(QDialog::Accepted);
    });
    stopwatch.emplace();
    clubWindow->cmdP2PAdmin->click();
    std::fprintf(stderr, "%lld of %lld events listed\n", rows, listed);
    if (rows != listed || listed == 0) {
        return std::nullopt;
    }
    return figure;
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
            if (step == QLatin1String("traveller")) {
                return coldTravellerOpen();
            }
            if (step == QLatin1String("next-board")) {
                return coldNextBoard();
            }
            if (step == QLatin1String("administration")) {
                return coldAdministrationOpen();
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
            cold("Cold_TravellerOpen", "traveller");
            cold("Cold_NextBoard", "next-board");
            cold("Cold_ResultsStored", "results-stored");
            cold("Cold_AdministrationOpen", "administration");
            cold("Cold_MonthFiles", "month-files");
        },
        {{"Cold_EventWindowOpen", "event window of the biggest event", "< 50 ms"},
         {"Cold_TravellerOpen", "traveller of the biggest event, Enter Scores", "< 50 ms"},
         {"Cold_NextBoard", "next board, the spinner's up arrow", "< 50 ms"},
         {"Cold_ResultsStored", "results stored after the click, 50 ms timer in",
          "< 50 ms + timer"},
         {"Cold_AdministrationOpen", "administration window, the whole club", "< 1000 ms"},
         {"Cold_MonthFiles", "national result files of a busy month (45)", "< 300 ms"}});
}
