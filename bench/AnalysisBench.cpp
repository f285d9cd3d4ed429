// The double-dummy analysis of an evening's 32 boards as the scorer meets it: the progress
// window up, the program's solver process solving each deal's full table and par. The solving
// happens in the child process, so its CPU time (getrusage of the ended children) is added to
// the program's own. The solving library's own search is most of that time and no program can
// do it for less, so the evening is judged against the bare library solving the same deals in
// this process: its CPU as a ratio to the library's, its wall against the library's work shared
// over the solver's threads plus its slowest deal, which one thread alone must wait for. Then the
// same evening with one deal the solver never finishes, as the pathological deals that take
// minutes do: it must be given up at its time limit, the other deals solved, and the window must
// keep answering throughout.

#include "BenchMain.h"

#include <dds/dll.h>

#include "analysis/DealBoards.h"
#include "analysis/frmAnalysisProgress.h"
#include "platform/Settings.h"

#include <sys/resource.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int kBoards = 32;
constexpr int kRuns = 7;
// The pathological run's time limit, well above the slowest of the evening's deals, whose time a
// loaded machine may double; the evening itself runs with the program's own limit.
constexpr int kSecondsPerDeal = 30;
constexpr int kPathologicalRuns = 3;
// Longer than a busy machine's own pauses in scheduling the window, far shorter than any solving.
constexpr double kLongestWindowGapMs = 500;
constexpr int kBareRuns = 3;
// The program's CPU over the bare library's on the same deals.
constexpr double kGoalCpuRatio = 1.1;
// The bare library's slowest deal over all its runs.
double gSlowestBareDealMs = 0;

double cpuMsOfChildrenAndSelf() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    return double(children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1e3 +
           double(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e3 +
           double(self.tv_sec) * 1e3 + double(self.tv_nsec) / 1e6;
}

std::vector<SolveRequest> evening() {
    std::mt19937 random(32);  // the same evening every run
    std::vector<SolveRequest> requests;
    for (int board = 1; board <= kBoards; ++board) {
        requests.push_back({PbnDealOf(ShuffledPack([&random] { return quint32(random()); })),
                            SolverDealer(QString(), board), SolverVulnerability(QString(), board)});
    }
    return requests;
}

// The pathological deal, none of the evening's.
const SolveRequest kPathological{
    "N:AT62.J73.Q84.K95 K95.AT62.J73.Q84 Q84.K95.AT62.J73 J73.Q84.K95.AT62", "N", "None"};

// The solver as the scorer's program starts it, but never answering the pathological deal: a
// filter in front of it drops that deal's line, as a deal the library never finishes leaves its
// line unanswered. The shell becomes the solver, so that stopping it leaves no solver behind; the
// filter ends with the program's end of the pipe.
QString solverNeverFinishing(const QString& folder) {
    const QString path = folder + QStringLiteral("/never-finishing-solver");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) {
        return QString();
    }
    script.write("#!/bin/bash\nexec '" VS_SOLVER_PROGRAM
                 "' \"$1\" < <(exec grep --line-buffered -v -F '" +
                 kPathological.deal.toLatin1() + "')\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What one run through the progress window came to.
struct Run {
    int solved = 0;
    int pastTheLimit = 0;     // deals given up at their time limit
    double longestGapMs = 0;  // the longest the window's event loop went without a turn
};

Run solveThroughTheWindow(const std::vector<SolveRequest>& requests) {
    QStringList labels;
    for (size_t i = 0; i < requests.size(); ++i) {
        labels << QStringLiteral("Board %1").arg(i + 1);
    }
    Run run;
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    tick.start(10);
    for (const SolveOutcome& outcome : SolveDeals(requests, labels)) {
        run.solved += outcome.analysis ? 1 : 0;
        run.pastTheLimit += outcome.givenUp.contains(QStringLiteral("took longer")) ? 1 : 0;
    }
    return run;
}

// The settings the program reads its solver and time limit from, in a file of the benchmark's.
class SolverSettings {
public:
    SolverSettings() {
        AppSettings::useFileForTesting(m_dir.filePath(QStringLiteral("settings.ini")));
    }
    ~SolverSettings() { AppSettings::useFileForTesting(QString()); }
    SolverSettings(const SolverSettings&) = delete;
    SolverSettings& operator=(const SolverSettings&) = delete;
    QString folder() const { return m_dir.path(); }
    static void useProgram(const QString& program) {
        AppSettings::setValue(QStringLiteral("Analysis"), QStringLiteral("SolverProgram"), program);
    }

private:
    QTemporaryDir m_dir;
};

// One measured run through the window: its wall time, the CPU of the program and its solver,
// and the window's longest pause.
Run measuredRun(benchmark::State& state, const std::vector<SolveRequest>& requests) {
    const double cpu = cpuMsOfChildrenAndSelf();
    QElapsedTimer wall;
    wall.start();
    const Run run = solveThroughTheWindow(requests);
    state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    state.counters["cpu_ms"] = cpuMsOfChildrenAndSelf() - cpu;
    state.counters["window_gap_ms"] = run.longestGapMs;
    return run;
}

void BM_EveningOf32Boards(benchmark::State& state) {
    const SolverSettings settings;
    SolverSettings::useProgram(QStringLiteral(VS_SOLVER_PROGRAM));
    const std::vector<SolveRequest> requests = evening();
    for (auto _ : state) {
        if (measuredRun(state, requests).solved != kBoards) {
            state.SkipWithError("not every deal was solved");
            return;
        }
    }
}

void BM_PathologicalDealGivenUp(benchmark::State& state) {
    const SolverSettings settings;
    SolverSettings::useProgram(solverNeverFinishing(settings.folder()));
    AppSettings::setValue(QStringLiteral("Analysis"), QStringLiteral("SecondsPerDeal"),
                          kSecondsPerDeal);
    std::vector<SolveRequest> requests = evening();
    requests.insert(requests.begin() + kBoards / 2, kPathological);
    for (auto _ : state) {
        const Run run = measuredRun(state, requests);
        if (run.solved != kBoards || run.pastTheLimit != 1) {
            state.SkipWithError("the other deals were not all solved, or not one deal given up");
            return;
        }
        if (run.longestGapMs > kLongestWindowGapMs) {
            state.SkipWithError("the window stopped answering");
            return;
        }
    }
}

// Each deal's table and par by the library alone, one deal after another, each timed by the
// process's CPU clock (the library's own threads share a deal's strains).
void BM_BareLibraryOn32Boards(benchmark::State& state) {
    const std::vector<SolveRequest> requests = evening();
    SetMaxThreads(0);
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        double cpu = 0;
        for (const SolveRequest& request : requests) {
            ddTableDealPBN deal{};
            const QByteArray cards = request.deal.toLatin1();
            std::copy_n(cards.constData(), std::min<qsizetype>(cards.size(), qsizetype(sizeof deal.cards) - 1), deal.cards);
            ddTableResults table{};
            parResultsMaster par{};
            const double before = cpuMsOfChildrenAndSelf();
            if (CalcDDtablePBN(deal, &table) != RETURN_NO_FAULT ||
                DealerParBin(&table, &par, int(QStringLiteral("NESW").indexOf(request.dealer)),
                             int(QStringList{"None", "All", "NS", "EW"}.indexOf(  // its order
                                 request.vulnerable))) != RETURN_NO_FAULT) {
                state.SkipWithError("the library refused a deal");
                return;
            }
            const double dealMs = cpuMsOfChildrenAndSelf() - before;
            cpu += dealMs;
            gSlowestBareDealMs = std::max(gSlowestBareDealMs, dealMs);
        }
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        state.counters["cpu_ms"] = cpu;
    }
}

// The evening judged against the bare library: CPU as a ratio, wall against the library's CPU
// shared over the solver's threads plus its slowest deal.
void printAgainstTheLibrary(const BenchTimes& times) {
    const auto program = times.byName.find("BM_EveningOf32Boards");
    const auto bare = times.byName.find("BM_BareLibraryOn32Boards");
    if (program == times.byName.end() || bare == times.byName.end() || bare->second.cpu <= 0) {
        return;
    }
    const int threads = std::max(1, QThread::idealThreadCount());
    const double wallGoal = bare->second.cpu / threads + gSlowestBareDealMs;
    std::printf("  program / bare library: cpu %.2fx / %.2fx / %.2fx  (goal <= %.2fx)\n",
                program->second.minCpu / bare->second.cpu, program->second.cpu / bare->second.cpu,
                program->second.maxCpu / bare->second.cpu, kGoalCpuRatio);
    std::printf("  program's wall %.1f / %.1f / %.1f  (goal <= %.1f: library cpu %.1f over %d "
                "threads, plus its slowest deal %.1f)\n",
                program->second.minReal, program->second.real, program->second.maxReal, wallGoal,
                bare->second.cpu, threads, gSlowestBareDealMs);
}

template <int Runs>
void withMinMedianMax(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Iterations(1)
        ->Repetitions(Runs)
        ->ComputeStatistics("min", BenchMin)
        ->ComputeStatistics("max", BenchMax)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_EveningOf32Boards)->Apply(withMinMedianMax<kRuns>);
BENCHMARK(BM_BareLibraryOn32Boards)->Apply(withMinMedianMax<kBareRuns>);
BENCHMARK(BM_PathologicalDealGivenUp)->Apply(withMinMedianMax<kPathologicalRuns>);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, [](const BenchTimes& times) {
        std::printf("\nDouble-dummy tables and par of an evening's %d boards, ms:\n", kBoards);
        PrintGoalLine(times, "BM_EveningOf32Boards", "32 boards solved, window up",
                      "judged against the bare library, below");
        PrintGoalLine(times, "BM_BareLibraryOn32Boards", "the same deals, bare library",
                      "the reference");
        printAgainstTheLibrary(times);
        PrintGoalLine(times, "BM_PathologicalDealGivenUp",
                      "32 boards and one never finished, given up",
                      "its limit of 30000 and the rest; window answering");
    });
}
