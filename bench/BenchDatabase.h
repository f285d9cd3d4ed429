// What the benchmarks over a score database share: a fresh score database in a temporary data
// path, open for the length of one benchmark, and the repetitions their figures are reported
// with.
#pragma once

#include "BenchTimes.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

class BenchScoreDatabase {
public:
    BenchScoreDatabase() {
        SetFolderGlobals(m_dir.path());
        AppError error;
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        BuildConstantTables();
    }
    ~BenchScoreDatabase() { CloseScoreDatabase(); }
    BenchScoreDatabase(const BenchScoreDatabase&) = delete;
    BenchScoreDatabase& operator=(const BenchScoreDatabase&) = delete;

    // A file in the temporary data path, gone with it.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A benchmark repeated the given number of times, reported in milliseconds with the min and max
// beside the median.
template <int Runs>
void MinMedianMaxMs(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->Repetitions(Runs)
        ->ComputeStatistics("min", BenchMin)
        ->ComputeStatistics("max", BenchMax);
}
