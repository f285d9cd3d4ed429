// The double-dummy analysis of an evening's 32 boards as the program runs it: the solver
// processes, four at once, each deal's full table and par. The solving happens in the child
// processes, so their CPU time (getrusage of the ended children) is measured beside the wall
// time of the whole run.

#include "analysis/DealBoards.h"
#include "analysis/DealSolver.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kBoards = 32;
constexpr int kProcesses = 4;
constexpr int kRuns = 7;

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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

void printLine(const char* what, std::vector<double> seconds, const char* goal) {
    std::sort(seconds.begin(), seconds.end());
    std::printf("  %-34s min %6.3f / median %6.3f / max %6.3f s  (goal %s)\n", what,
                seconds.front(), seconds[seconds.size() / 2], seconds.back(), goal);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<SolveRequest> requests = evening();
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < kRuns; ++run) {
        DealSolver solver(QStringLiteral(VS_SOLVER_PROGRAM), 60, kProcesses);
        int solved = 0;
        QObject::connect(&solver, &DealSolver::solved, [&solved] { ++solved; });
        QObject::connect(&solver, &DealSolver::finished, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        const double cpuBefore = childCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        solver.start(requests);
        QCoreApplication::exec();
        wall.push_back(double(timer.nsecsElapsed()) / 1e9);
        cpu.push_back(childCpuSeconds() - cpuBefore);
        if (solved != kBoards) {
            std::printf("run %d: only %d of %d deals solved\n", run + 1, solved, kBoards);
            return 1;
        }
    }
    std::printf("Double-dummy tables and par of %d boards, %d solver processes, %d runs:\n",
                kBoards, kProcesses, kRuns);
    printLine("solver CPU (all processes)", cpu, "3 s");
    printLine("wall", wall, "1 s on four cores");
    return 0;
}
