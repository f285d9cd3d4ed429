// What the benchmarks on the user's path share: a data path holding the club of twenty years with
// the main window up on it, a step measured with its CPU and wall time, statements and memory, a
// cold step run once in a process of its own (the benchmark program started again with --step),
// and the figures printed beside their goals with their min, median and max.
#pragma once

#include "BenchDatabase.h"
#include "BenchTimes.h"
#include "TwentyYearClub.h"

#include "core/Clock.h"
#include "core/WindowChain.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"
#include "shell/frmVelloscribe.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace UserPath {
constexpr int kColdRuns = 7;

inline double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The resident memory of the process in MB, from /proc.
inline double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Counts the statements the score database runs while it lives.
class StatementCounter {
public:
    StatementCounter() : m_db(handle()) {
        if (m_db) {
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::count, this);
        }
    }
    ~StatementCounter() {
        if (m_db) {
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        }
    }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    qint64 statements = 0;

private:
    static sqlite3* handle() {
        if (!Db::isOpen(ScoreDb)) {
            return nullptr;
        }
        const QVariant h = Db::connection(ScoreDb).driver()->handle();
        return *static_cast<sqlite3* const*>(h.data());
    }
    static int count(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCounter*>(self)->statements;
        return 0;
    }
    sqlite3* m_db;
};

// What one measured step cost.
struct Figure {
    double wallMs = 0;
    double cpuMs = 0;
    double statements = 0;
    double memoryMb = 0;
};

// Times from its start to a point of the step's own choosing, with the statements (of a score
// database open throughout) and the memory added: a step that ends in a modal window is read
// when the window is painted, not when the scorer has left it.
class Stopwatch {
public:
    explicit Stopwatch(bool countStatements = true) : m_memory(residentMb()) {
        if (countStatements) {
            m_counter.emplace();
        }
        m_wall.start();
        m_cpu = cpuMs();
    }
    Figure read() const {
        return {double(m_wall.nsecsElapsed()) / 1e6, cpuMs() - m_cpu,
                m_counter ? double(m_counter->statements) : 0.0, residentMb() - m_memory};
    }

private:
    double m_memory;
    std::optional<StatementCounter> m_counter;
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// Times what the step does.
template <class Step>
inline Figure measure(Step&& step, bool countStatements = true) {
    const Stopwatch stopwatch(countStatements);
    step();
    return stopwatch.read();
}

// A data path holding the club, the main window up on it as after the start-up.
class MainWindowOnTheClub {
public:
    explicit MainWindowOnTheClub(bool newMonth = false) {
        AppSettings::useFileForTesting(m_dir.filePath(QStringLiteral("settings.ini")));
        SetWorkFolderForTesting(m_dir.filePath(QStringLiteral("work")));
        const QString dataPath = m_dir.filePath(QStringLiteral("ClubData"));
        AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("DataPath"), dataPath);
        TwentyYearClub::installInto(dataPath, TwentyYearClub::kNames);
        if (newMonth) {
            OpenScoreDatabase();
            UpdateSystem(
                {{QStringLiteral("Date_compacted"), Now().addMonths(-1).toString(Qt::ISODate)},
                 {QStringLiteral("Backup_reminder"), 0}});
            CloseScoreDatabase();
        }
        SetProgramEndForTesting([] {});
        main = std::make_unique<frmVelloscribe>();
        main->timCheck->stop();
        main->show();
    }
    ~MainWindowOnTheClub() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != main.get() && w->isVisible()) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->hide();
            }
        }
        main.reset();
        for (int slot = 0; slot < kDbSlotCount; ++slot) {
            Db::close(slot);
        }
        AppSettings::useFileForTesting(QString());
    }
    MainWindowOnTheClub(const MainWindowOnTheClub&) = delete;
    MainWindowOnTheClub& operator=(const MainWindowOnTheClub&) = delete;

    // The start-up the main window's timer runs: databases, club and monthly housekeeping.
    void startUp() {
        main->timCheckTimer();
        QCoreApplication::processEvents();
    }

    // Clicks the main window's button and waits until its window is shown and painted.
    template <class Window>
    Window* open(QAbstractButton* button) {
        button->click();
        return shown<Window>();
    }
    // Waits until a window of the class is shown, paints it and lets what it left for the event
    // loop run.
    template <class Window>
    static Window* shown() {
        Window* window = painted<Window>();
        QCoreApplication::processEvents();
        return window;
    }
    // Waits until a window of the class is shown and paints it: what the scorer sees first,
    // before the event loop runs anything the window left for later.
    template <class Window>
    static Window* painted() {
        Window* window = nullptr;
        while (!window) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<Window*>(w);
                    candidate && candidate->isVisible()) {
                    window = candidate;
                }
            }
            if (!window) {
                QCoreApplication::processEvents();
            }
        }
        window->repaint();
        return window;
    }
    // Lets a long list's rest come in after its first paint, as it has by the time the scorer
    // picks a row of it: what the scorer does next is measured apart from the list's reading.
    template <class Window>
    static void wholeListIn(Window& window) {
        while (!window.WholeListRead()) {
            QCoreApplication::processEvents();
        }
    }
    // The window's Exit, back to the main window, the window gone.
    static void exit(WorkForm* window) {
        window->ExitForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<frmVelloscribe> main;
    UiScript ui;

private:
    QTemporaryDir m_dir;
};

// Runs one cold step in a new process of this program; its figure, or nothing when it failed.
inline std::optional<Figure> runColdStep(const char* step) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--step"), QString::fromLatin1(step)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        return std::nullopt;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 4) {
        return std::nullopt;
    }
    return Figure{values[0].toDouble(), values[1].toDouble(), values[2].toDouble(),
                  values[3].toDouble()};
}

inline void report(benchmark::State& state, const Figure& figure) {
    state.SetIterationTime(figure.wallMs / 1e3);
    state.counters["cpu_ms"] = figure.cpuMs;
    state.counters["statements"] = figure.statements;
    state.counters["memory_MB"] = figure.memoryMb;
}

inline void BM_Cold(benchmark::State& state, const char* step) {
    for (auto _ : state) {
        const std::optional<Figure> figure = runColdStep(step);
        if (!figure) {
            state.SkipWithError("the step's process failed");
            return;
        }
        report(state, *figure);
    }
}

// A benchmark run in this process, several times over, with its min, median and max.
inline void warm(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kColdRuns)
        ->ComputeStatistics("min", BenchMin)
        ->ComputeStatistics("max", BenchMax)
        ->Unit(benchmark::kMillisecond);
}

// A step run cold, once per process, in several processes.
inline void cold(const char* name, const char* step) {
    warm(benchmark::RegisterBenchmark(name, BM_Cold, step));
}

// A line of the goals table: the benchmark, what it measures and its goal.
struct Goal {
    std::string benchmark;
    const char* what;
    const char* goal;
};

// The figures beside their goals, through the one goal line of every benchmark.
inline void printGoals(const std::vector<Goal>& goals, const BenchTimes& times) {
    std::printf(
        "\nOn the user's path, a club of twenty years (%d events, %d traveller lines, %d names), "
        "ms (goals on CPU):\n",
        TwentyYearClub::kEvents, TwentyYearClub::kLines, TwentyYearClub::kNames);
    for (const Goal& goal : goals) {
        PrintGoalLine(times, goal.benchmark, goal.what, goal.goal);
    }
}

// The main of a benchmark program on the user's path: with --step, runs that cold step once and
// prints its figure; otherwise builds the clubs (prepare), registers the benchmarks and runs them.
inline int RunUserPathBenchmarks(int argc, char** argv,
                                 const std::function<std::optional<Figure>(const QString&)>& step,
                                 const std::function<void()>& prepare, std::vector<Goal> goals) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--step")) {
        const std::optional<Figure> figure = step(args[2]);
        if (!figure) {
            return 2;
        }
        std::printf("%.3f %.3f %.0f %.3f\n", figure->wallMs, figure->cpuMs, figure->statements,
                    figure->memoryMb);
        return 0;
    }
    prepare();
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(
        [goals = std::move(goals)](const BenchTimes& times) { printGoals(goals, times); });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
}  // namespace UserPath
