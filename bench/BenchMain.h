// The main function of the benchmarks that open windows or print: an offscreen Qt application
// around Google Benchmark's own run, with the goals printed beside the figures when given.
#pragma once

#include "BenchTimes.h"

#include <benchmark/benchmark.h>
#include <QApplication>

inline int RunWindowBenchmarks(int argc, char** argv,
                               const std::function<void(const BenchTimes&)>& printGoals = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (printGoals) {
        GoalReporter reporter(printGoals);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
