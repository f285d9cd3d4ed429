// The main function of the benchmarks that open windows or print: an offscreen Qt application
// around Google Benchmark's own run.
#pragma once

#include <benchmark/benchmark.h>
#include <QApplication>

inline int RunWindowBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
