// The main function of the benchmarks that open windows or print: an offscreen Qt application
// around Google Benchmark's own run.
#pragma once

#include "BenchTimes.h"

#include <benchmark/benchmark.h>
#include <QApplication>

// printGoals, when given, prints the goals beside the figures once every benchmark has run.
inline int RunWindowBenchmarks(int argc, char** argv,
                               std::function<void(const BenchTimes&)> printGoals = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (printGoals) {
        GoalReporter reporter(std::move(printGoals));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
